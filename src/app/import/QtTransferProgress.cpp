/*
 * Gives the import engine its window-system side. showWindow replaces any earlier window with a
 * new one centred on the owner, drawProgress forwards to the window only while one exists, and
 * closeWindow closes and deletes it.
 */
#include "app/import/QtTransferProgress.h"

#include "app/import/ImportProgressWindow.h"

#include <QCoreApplication>

QtTransferProgress::QtTransferProgress(QWidget *owner) : owner_(owner) {}

QtTransferProgress::~QtTransferProgress() = default;

void QtTransferProgress::processEvents() { QCoreApplication::processEvents(); }

void QtTransferProgress::showWindow(const QString &caption, int width, int height, bool withAbortButton,
                                    const QString &abortCaption, std::function<void()> onAbort) {
    window_ = std::make_unique<ImportProgressWindow>(owner_, caption, width, height, withAbortButton, abortCaption,
                                                     std::move(onAbort));
    window_->show();
    window_->activateWindow();  // its Cancel within reach of the keyboard, whatever the window type makes of focus
    // Painted at once because the import may not return to the event loop before its first mark.
    window_->repaint();
}

void QtTransferProgress::drawProgress(int barWidth, int percent) {
    if (window_) window_->setProgress(barWidth, percent);
}

void QtTransferProgress::closeWindow() {
    if (!window_) return;
    window_->close();
    // With delete-on-close switched off in the window, close only hides it; this reset deletes it.
    window_.reset();
}
