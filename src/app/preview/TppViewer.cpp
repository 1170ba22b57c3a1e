/*
 * Shows one report page at a time. Each redraw recomputes the zoom layout from the shown page's
 * paper, or from the report's setup paper when no page is shown. It then sets the scroll bars from
 * that layout, renders the page into an image at that scale and schedules a repaint. Redraws
 * follow a new report, a zoom change, a page arriving from the paging object and a resize; the
 * last two also call OnPageChange.
 */
#include "app/preview/TppViewer.h"

#include "report/engine/TppReport.h"
#include "report/render/PageRenderer.h"

#include <QPainter>
#include <QScrollBar>

TppViewer::TppViewer(QWidget *parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    paging_.setOnPage([this] { pageReceived(); });
    layOut();
}

void TppViewer::setReport(TppReport *report) {
    paging_.setReport(report);
    redraw();
}

void TppViewer::setZoomSetting(TppZoomSettingType setting) {
    zoomSetting_ = setting;
    redraw();
    // redraw sets the new scroll ranges first, then both bars go back to the top-left.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void TppViewer::setZoomPercentage(int percentage) {
    zoomPercentage_ = std::min(percentage, largestZoomPercentage);
    setZoomSetting(TppZoomSettingType::zsPercentage);
}

void TppViewer::redraw() {
    layOut();
    renderPage();
    viewport()->update();
}

void TppViewer::pageReceived() {
    redraw();
    if (OnPageChange) OnPageChange();
}

void TppViewer::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    redraw();
    if (OnPageChange) OnPageChange();
}

// A logical DPI of 0 or less is read as 1.
double TppViewer::pixelsPerInch() const { return std::max(1, logicalDpiX()); }

// The visible area is the whole viewport without scroll bars, so that their coming and going
// does not change the zoom.
void TppViewer::layOut() {
    ZoomInput input;
    input.pixelsPerInch = pixelsPerInch();
    const TppPageDefinition paper = paging_.shown() ? paging_.shown()->pageDefinition
                                    : report()      ? report()->printerSetup.pageDefinition()
                                                    : TppPageDefinition();
    input.mmPaperWidth = paper.mmPaperWidth;
    input.mmPaperHeight = paper.mmPaperHeight;
    input.area = maximumViewportSize();
    input.setting = zoomSetting_;
    input.percentage = zoomPercentage_;
    layout_ = computeZoom(input);
    updateScrollBars();
}

// A scroll bar shows only when the image is larger than the area left beside the other one.
void TppViewer::updateScrollBars() {
    const QSize area = maximumViewportSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    bool across = layout_.image.width() > area.width(), down = layout_.image.height() > area.height();
    // Example with an 800 by 600 area and 17-pixel bars: an image 790 by 700 needs a vertical bar,
    // and then 790 is more than 800 - 17 = 783, so it needs a horizontal one too.
    if (across && !down) down = layout_.image.height() > area.height() - barHeight;
    if (down && !across) across = layout_.image.width() > area.width() - barWidth;
    const QSize visible(area.width() - (down ? barWidth : 0), area.height() - (across ? barHeight : 0));
    horizontalScrollBar()->setRange(0, std::max(0, layout_.image.width() - visible.width()));
    horizontalScrollBar()->setPageStep(visible.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, layout_.image.height() - visible.height()));
    verticalScrollBar()->setPageStep(visible.height());
    verticalScrollBar()->setSingleStep(20);
}

// The page renderer draws the page's commands at the zoomed resolution on paper of the
// window colour.
void TppViewer::renderPage() {
    pageImage_ = QImage();
    const std::optional<TppPage> &page = paging_.shown();
    // Leaves a null image for no page, an empty layout or a paper without width; paintEvent then
    // draws blank paper if the layout has a size.
    if (!page || layout_.page.isEmpty() || page->pageDefinition.mmPaperWidth <= 0) return;
    pageImage_ = QImage(layout_.page, QImage::Format_RGB32);
    if (pageImage_.isNull()) return;
    pageImage_.fill(palette().color(QPalette::Base));
    // Paper widths are in thousandths of a millimetre, 25400 to the inch: a page 1700 pixels wide
    // on 215900 paper gives 1700 / 8.5 = 200 dots per inch.
    const double dotsPerInch = layout_.page.width() / (page->pageDefinition.mmPaperWidth / 25400.0);
    QPainter painter(&pageImage_);
    drawPage(painter, *page, dotsPerInch);
}

void TppViewer::paintEvent(QPaintEvent *) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    // An image smaller than the area sits in its middle; a larger one scrolls.
    const QSize spare = viewport()->size() - layout_.image;
    // A negative spare, when the image is larger than the viewport, is kept at 0, so the image
    // starts at the edge and scrolls.
    const QPoint centred(std::max(0, spare.width() / 2), std::max(0, spare.height() / 2));
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QPoint origin = centred + layout_.pageOrigin - scrolled;
    if (!pageImage_.isNull()) painter.drawImage(origin, pageImage_);
    else if (!layout_.page.isEmpty()) painter.fillRect(QRect(origin, layout_.page), palette().color(QPalette::Base));
}
