/*
 * Draws an import's progress window. The constructor widens it to fit its bold caption, optionally
 * puts an abort button over the lower half and centres it on the owner. setProgress rescales the
 * import's bar width to the actual width and paints at once, and paintEvent draws the bar and
 * percentage. A close from the window manager is turned into a click on the abort button.
 */
#include "app/import/ImportProgressWindow.h"
#include "app/import/ProgressWindowWidth.h"
#include "app/import/TitleOnlyFrame.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// Title bars set their caption in bold.
int titleAdvance(const QWidget &window, const QString &caption) {
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption);
}

}  // namespace

ImportProgressWindow::ImportProgressWindow(QWidget *owner, const QString &caption, int width, int height,
                                           bool withAbortButton, const QString &abortCaption,
                                           std::function<void()> onAbort)
    : QWidget(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      givenWidth_(width) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(caption);
    // Example: a caption 150 pixels wide and a given width of 200 give max(200, 150 + 80) = 230.
    width = progressWindowWidth(titleAdvance(*this, caption), width);
    setFixedSize(width, height);
    if (withAbortButton) {
        button_ = new QPushButton(abortCaption, this);
        button_->setGeometry(0, height / 2, width, 20);
        connect(button_, &QPushButton::clicked, this, [onAbort = std::move(onAbort)] {
            // An empty abort function makes the button do nothing.
            if (onAbort) onAbort();
        });
    }
    if (owner) {
        const QRect o = owner->geometry();
        move(o.left() + o.width() / 2 - width / 2, o.top() + o.height() / 2 - height / 2);
    }
}

void ImportProgressWindow::setProgress(int barWidth, int percent) {
    // Example: given 200, widened to 230, a bar of 100 becomes 115; a given width of 0 keeps the
    // bar as passed, and the result is held within 0 to the width.
    barWidth_ = std::clamp(givenWidth_ > 0 ? barWidth * width() / givenWidth_ : barWidth, 0, width());
    percent_ = std::clamp(percent, 0, 100);
    repaint();  // the import does not return to the event loop between marks
}

void ImportProgressWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // With no button the bar fills the whole height.
    const int barHeight = button_ ? height() / 2 : height();
    painter.fillRect(0, 0, barWidth_, barHeight, Qt::red);
    painter.fillRect(barWidth_, 0, width() - barWidth_, barHeight, palette().button());
    painter.setPen(palette().buttonText().color());
    // The percentage is drawn 90 pixels in from the left, over the bar.
    painter.drawText(QRect(90, 2, width() - 90, barHeight - 2), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(percent_) + "%");
}

void ImportProgressWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    askForTitleOnlyFrame(this);
}

// Only a close from the window manager is refused; the program's own (the import's end, quitting) go through.
void ImportProgressWindow::closeEvent(QCloseEvent *event) {
    if (!event->spontaneous()) return;
    event->ignore();
    // Without a button the close is simply refused.
    if (button_) button_->click();
}
