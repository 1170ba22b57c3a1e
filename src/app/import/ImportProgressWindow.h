#pragma once
#include <QWidget>
#include <functional>

class QPushButton;

// The small window an import shows while it runs: a red bar with the percentage over the
// upper half and, when the user may abort, a button over the lower half. Its frame has a
// title and no buttons; where a window manager draws a close button anyway, closing the window
// is the abort button's work and the window stays until the import ends.
class ImportProgressWindow : public QWidget {
    Q_OBJECT
public:
    ImportProgressWindow(QWidget *owner, const QString &caption, int width, int height, bool withAbortButton,
                         const QString &abortCaption, std::function<void()> onAbort);

    void setProgress(int barWidth, int percent);
    QPushButton *abortButton() const { return button_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPushButton *button_ = nullptr;
    int givenWidth_ = 0;  // the width the import measures its bar against
    int barWidth_ = 0;
    int percent_ = 0;
};
