/*
 * Renders pages to images with renderPageImage and PageDrawer and checks the pixels. It covers
 * line thickness and position, where aligned or auto-sized text starts and ends, clipping, and
 * pixel-for-pixel agreement with text drawn by Qt's own layout of the same box. Texts are first
 * sized by placeText with deviceTextMeasure, as the report sizes them, then drawn at the same or
 * another resolution. Helpers round page units to pixels, find the columns holding dark ink, and
 * draw reference images with a plain QPainter and the font reportFont gives. The last tests feed
 * broken values and paper sizes and expect an image, or a null one for paper that cannot be drawn.
 */
#include "GuiApplication.h"
#include "report/format/TextPlacement.h"
#include "report/render/DeviceTextMeasure.h"
#include "report/render/PageRenderer.h"
#include "report/render/ReportFont.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr QRgb teal = qRgb(0, 128, 128);
constexpr double screenDpi = 96;

class Render : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

// Rounds toDevicePixels to the nearest whole pixel, halves away from zero as std::lround does.
int px(int thousandths, double dpi = screenDpi) { return int(std::lround(toDevicePixels(thousandths, dpi))); }

// The first and last columns with dark ink within the given rows.
std::pair<int, int> inkColumns(const QImage &image, int top, int bottom) {
    // The columns start at values any ink found will replace.
    int first = image.width(), last = -1;
    // Rows are clamped to the image, so a band partly off the image scans only the rows that
    // exist.
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(row[x]) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    }
    // With no ink, both ends come back as -1.
    return {last < 0 ? -1 : first, last};
}

// The same box for every text test, with a 9-point font; only the text, alignment and auto-size
// vary.
TppDrawText footerText(const QString &text, TppTextAlignment alignment, bool autoSize) {
    TppDrawText t;
    t.left = 120000;
    t.top = 50000;
    t.width = 17216;
    t.height = 4498;
    t.text = text;
    t.font.size = 9;
    t.alignment = alignment;
    t.autoSize = autoSize;
    return t;
}

QImage drawnAlone(const TppDrawText &text, double dpi) {
    TppPage page;
    page.commands = {text};
    return renderPageImage(page, dpi);
}

// `heights` stretches the box downward only, so a reference can be drawn without cutting off what
// hangs below the line.
QRectF deviceBox(const TppDrawText &text, double dpi, double heights = 1) {
    return QRectF(toDevicePixels(text.left, dpi), toDevicePixels(text.top, dpi), toDevicePixels(text.width, dpi),
                  heights * toDevicePixels(text.height, dpi));
}

// The text as Qt's own layout of `box` draws it, clipped to the box when asked, on white paper
// the size of `like`.
QImage qtsOwnLine(const QImage &like, const TppDrawText &text, double dpi, const QRectF &box, int alignment,
                  bool clipped) {
    // The reference uses the font reportFont gives for this image, so any difference comes from
    // where the text is drawn, not from the font.
    QImage image(like.size(), like.format());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(reportFont(text.font, dpi, image));
    if (clipped) painter.setClipRect(box);
    // TextSingleLine keeps a tab or line break on one line, as the page's text box draws it.
    painter.drawText(box, alignment | Qt::AlignTop | Qt::TextSingleLine, text.text);
    return image;
}

TEST_F(Render, ArialComesFromLiberationSansAndMeasuresAlikeAtAnyResolution) {
    TppFont arial;
    QImage device(1, 1, QImage::Format_RGB32);
    // Through reportFont, Arial resolves to Liberation Sans.
    EXPECT_EQ(QFontInfo(reportFont(arial, screenDpi, device)).family(), "Liberation Sans");

    const TextExtent screen = deviceTextMeasure(screenDpi)("Transaction Report", arial);
    const TextExtent printer = deviceTextMeasure(600)("Transaction Report", arial);
    // Widths measured at 96 and 600 dpi, in page units, differ by at most 3 %, so a layout
    // measured on screen still fits on paper.
    EXPECT_NEAR(screen.width, printer.width, printer.width * 0.03);
    EXPECT_GT(printer.height, 3500);  // about 1.15 em of 10 points
    EXPECT_LT(printer.height, 4500);

    TppFont bold = arial;
    bold.bold = true;
    const TextMeasure measure = deviceTextMeasure(600);
    EXPECT_GT(measure("Amount", bold).width, measure("Amount", arial).width);
    // The empty string measures zero wide.
    EXPECT_EQ(measure("", arial).width, 0);
}

TEST_F(Render, LineThicknessFollowsWeightAndResolution) {
    struct Case {
        double weight, dpi;
        int pixels;
    };
    // The expected values match the weight in points, at 72 to the inch, turned into pixels and
    // rounded, never below one pixel. For example, 1.5 pt at 600 dpi is 12.5, giving 13, and 0.1
    // pt at 96 dpi still gives 1.
    const Case cases[] = {{0.75, 96, 1}, {1.5, 96, 2},   {3.75, 96, 5},   {0.1, 96, 1},
                          {0, 300, 1},   {1.5, 600, 13}, {3.75, 1200, 63}};
    for (const Case &c : cases) EXPECT_EQ(lineThickness(c.weight, c.dpi), c.pixels) << c.weight << " pt at " << c.dpi;
}

TEST_F(Render, DrawsALineAlongTheTopEdgeOfItsRectangle) {
    TppPage page;
    // The rectangle is 1588 high, but the line is drawn only as thick as its 3.75-point weight,
    // down from the rectangle's top edge.
    page.commands.push_back(TppDrawLine{10000, 20000, 50000, 1588, teal, 3.75});
    const QImage image = renderPageImage(page, screenDpi);
    ASSERT_EQ(image.size(), QSize(816, 1056));  // Letter at 96 dpi

    // A column midway between the line's ends at 10000 and 60000.
    const int column = px(35000);
    std::vector<int> tealRows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(column, y) == (teal | 0xff000000)) tealRows.push_back(y);
    // 3.75 points at 96 dpi is five pixels, as the thickness table above expects.
    ASSERT_EQ(tealRows.size(), 5u);
    EXPECT_EQ(tealRows.front(), px(20000));
    EXPECT_EQ(tealRows.back(), px(20000) + 4);
    // Just outside each end the paper is still white, so the line spans exactly its width.
    EXPECT_EQ(image.pixel(px(10000) - 1, px(20000)), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(px(60000) + 1, px(20000)), qRgb(255, 255, 255));
}

TEST_F(Render, AutoSizedTextsKeepTheEdgeOfTheirAlignment) {
    const double dpi = 200;
    const TextMeasure measure = deviceTextMeasure(dpi);
    const int rightEdge = px(120000 + 17216, dpi), leftEdge = px(120000, dpi);
    for (const QString text : {"Page 1", "Page 12", "Page 1234"}) {
        TppPage page;
        TppDrawText right = footerText(text, TppTextAlignment::taRightJustified, true);
        // placeText sizes auto-sized texts to their measured width; the right-justified one must
        // keep its right edge.
        placeText(right, measure);
        TppDrawText left = footerText(text, TppTextAlignment::taLeftJustified, true);
        left.top = 60000;
        placeText(left, measure);
        page.commands = {right, left};
        const QImage image = renderPageImage(page, dpi);

        const auto [rightFirst, rightLast] = inkColumns(image, px(50000, dpi), px(55000, dpi));
        // The last ink lies within 4 pixels inside the box's right edge, whatever the length of
        // the text.
        EXPECT_LE(rightLast, rightEdge) << text.toStdString();
        EXPECT_GE(rightLast, rightEdge - 4) << text.toStdString();
        EXPECT_NEAR(rightFirst, px(right.left, dpi), 4);
        const auto [leftFirst, leftLast] = inkColumns(image, px(60000, dpi), px(65000, dpi));
        EXPECT_GE(leftFirst, leftEdge);
        EXPECT_LE(leftFirst, leftEdge + 4);
        // The same text drawn with either alignment has ink of the same width, within 2 pixels.
        EXPECT_NEAR(leftLast - leftFirst, rightLast - rightFirst, 2);
    }
}

TEST_F(Render, FixedSizeTextsAreClippedAtTheirEdges) {
    const double dpi = 200;
    TppPage page;
    TppDrawText longText =
        footerText("A description far longer than its column", TppTextAlignment::taLeftJustified, false);
    page.commands = {longText};
    const QImage image = renderPageImage(page, dpi);
    const auto [first, last] = inkColumns(image, px(50000, dpi), px(55000, dpi));
    EXPECT_NEAR(first, px(120000, dpi), 4);
    EXPECT_LE(last, px(120000 + 17216, dpi));
    // Ink stops within 6 pixels inside the right edge: the cut falls at the box, not earlier.
    EXPECT_GE(last, px(120000 + 17216, dpi) - 6);
}

// Texts that fit are drawn at their baseline without Qt's line layout; they must come out
// exactly where Qt's own layout of the box puts them, and texts that do not fit still clip.
TEST_F(Render, EveryTextLandsWhereQtsOwnLayoutOfItsBoxPutsIt) {
    using enum TppTextAlignment;
    struct Case {
        const char *text;
        TppTextAlignment alignment;
        bool autoSize;
        int width;
    };
    const Case cases[] = {
        {"Groceries", taLeftJustified, false, 30000},
        {"($311.79)", taRightJustified, false, 30000},
        {"Page 12", taCentered, false, 30000},
        {"Amount ", taRightJustified, false, 30000},
        {"tab\there", taLeftJustified, false, 30000},
        {"line\nbreak", taCentered, false, 30000},
        {"Everyday Checking", taLeftJustified, false, 12000},
        {"Everyday Checking", taRightJustified, false, 12000},
        {"Page 1234", taRightJustified, true, 17216},
        {"Page 1234", taLeftJustified, true, 17216},
        {"Total", taFullJustified, false, 30000},
    };
    const double dpi = 300;
    for (const Case &c : cases) {
        TppDrawText text = footerText(c.text, c.alignment, c.autoSize);
        text.width = c.width;
        placeText(text, deviceTextMeasure(dpi));
        const QImage drawn = drawnAlone(text, dpi);
        const QRectF box = deviceBox(text, dpi);
        // Full justification is compared with the left-aligned reference, so one justified word
        // must draw as if left-aligned.
        const int align = c.alignment == taRightJustified ? Qt::AlignRight
                          : c.alignment == taCentered     ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
        const QFont font = reportFont(text.font, dpi, drawn);
        // The reference clips only a fixed-size text that Qt measures wider than its box, so texts
        // that fit are drawn whole.
        const bool clipped = !c.autoSize && QFontMetricsF(font, &drawn).horizontalAdvance(c.text) > box.width();
        // The images must be equal pixel for pixel.
        EXPECT_EQ(drawn, qtsOwnLine(drawn, text, dpi, box, align, clipped))
            << c.text << " aligned " << int(c.alignment);
    }
}

// The window lays the report out with the screen's text heights at 100 %; the preview draws
// those pages at every zoom, where the font's metrics round its height up past the box. The
// descenders of g, y, p and q must still be drawn whole, as on paper: each zoom draws what an
// unclipped line of the same text draws.
TEST_F(Render, ARowsDescendersAreDrawnWholeAtEveryZoom) {
    // Zooms of 100 %, 111 %, 125 %, 150 % and 250 % of a 96 dpi screen, and 300 dpi.
    for (const double dpi : {96.0, 96.0 * 1.11, 96.0 * 1.25, 96.0 * 1.5, 96.0 * 2.5, 300.0}) {
        TppDrawText text = footerText("Everyday Checking gypq", TppTextAlignment::taLeftJustified, false);
        text.font.size = 10;
        text.width = 60000;
        // Placed with screen measures, as the window lays the report out, whatever resolution it
        // is later drawn at.
        placeText(text, deviceTextMeasure(screenDpi));
        const QImage drawn = drawnAlone(text, dpi);
        // The reference box is three heights tall and unclipped, so nothing below the baseline is
        // cut off in it.
        EXPECT_EQ(drawn, qtsOwnLine(drawn, text, dpi, deviceBox(text, dpi, 3), Qt::AlignLeft, false))
            << "at " << dpi << " dots per inch";
    }
}

// One drawer draws a whole document: what it kept from a page (fonts, widths, the font the
// painter held) must not change how the next page looks, even when the device reset the
// painter's font between pages.
TEST_F(Render, PagesDrawnInARowLookAsEachDrawnAlone) {
    TppPage first, second;
    TppDrawText bold = footerText("Groceries", TppTextAlignment::taRightJustified, false);
    bold.font.bold = true;
    first.commands = {footerText("Everyday Checking", TppTextAlignment::taLeftJustified, false), bold};
    TppDrawText coloured = bold;
    coloured.top = 70000;
    coloured.font.color = teal;
    second.commands = {bold, coloured, footerText("Page 2", TppTextAlignment::taCentered, true)};
    // Every command on both pages is text, so std::get cannot throw here.
    for (TppPage *page : {&first, &second})
        for (TppDrawCommand &command : page->commands)
            placeText(std::get<TppDrawText>(command), deviceTextMeasure(screenDpi));

    QImage inARow(renderPageImage(second, screenDpi).size(), QImage::Format_RGB32);
    inARow.fill(Qt::white);
    QPainter painter(&inARow);
    // One drawer serves both pages, as it does when a document is printed.
    PageDrawer drawer(painter, screenDpi);
    drawer.draw(first);
    // Clearing the image and then changing the painter's font and pen between pages acts like a
    // device that resets them.
    inARow.fill(Qt::white);
    painter.setFont(QFont("Liberation Serif", 30));
    painter.setPen(Qt::red);
    drawer.draw(second);
    painter.end();
    // Drawn after the first page, the second must equal the second page rendered by itself.
    EXPECT_EQ(inARow, renderPageImage(second, screenDpi));
}

TEST_F(Render, OnlyOpaqueTextsPaintABackground) {
    TppPage page;
    TppDrawText transparent = footerText("Total", TppTextAlignment::taLeftJustified, false);
    TppDrawText opaque = transparent;
    opaque.top = 70000;
    opaque.transparent = false;
    page.commands = {transparent, opaque};
    const QColor gray(200, 200, 200);
    // The third argument gives the paper colour, so any unpainted area shows gray.
    const QImage image = renderPageImage(page, screenDpi, gray);
    const int x = px(120000 + 16000);  // right of the short text, inside its box
    EXPECT_EQ(image.pixelColor(x, px(51000)), gray);
    // The transparent text leaves the paper gray beside its words; the opaque one fills its box
    // with white.
    EXPECT_EQ(image.pixelColor(x, px(71000)), QColor(Qt::white));
}

TEST_F(Render, DamagedCommandsDrawWithoutHarm) {
    TppPage page;
    TppDrawText text = footerText("odd", TppTextAlignment::taCentered, false);
    text.font.size = std::nan("");
    TppDrawText huge = text;
    huge.font.size = 1e9;
    huge.width = -5;
    TppDrawText far = text;
    far.left = far.top = 2'000'000'000;
    // A NaN font size, a huge size with a negative width, far-off coordinates, and lines with NaN,
    // negative and huge values.
    page.commands = {text, huge, far, TppDrawLine{0, 1000, 100000, 0, teal, std::nan("")},
                     TppDrawLine{0, 2000, -100000, 0, teal, 1e300}};
    const QImage image = renderPageImage(page, screenDpi);
    // The page still renders to an image despite the broken values.
    EXPECT_FALSE(image.isNull());
    // A NaN weight draws one pixel thick.
    EXPECT_EQ(lineThickness(std::nan(""), screenDpi), 1);
    EXPECT_GT(deviceTextMeasure(screenDpi)("odd", huge.font).height, 0);
}

TEST_F(Render, PaperThatCannotBeDrawnGivesNoImage) {
    TppPage page;
    page.pageDefinition.mmPaperWidth = 0;
    // A zero-wide paper gives a null image.
    EXPECT_TRUE(renderPageImage(page, screenDpi).isNull());
    page.pageDefinition.mmPaperWidth = 2'000'000'000;
    page.pageDefinition.mmPaperHeight = 2'000'000'000;
    // Paper this large also gives a null image.
    EXPECT_TRUE(renderPageImage(page, screenDpi).isNull());
}

}  // namespace
