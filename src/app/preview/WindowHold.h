#pragma once
#include <QPointer>
#include <vector>

class QAction;
class QWidget;

// Holds a window still while a run with a modal box lasts. The box keeps the mouse and the
// keyboard away, but an accessibility client can still press the window's buttons and trigger
// its menu items, and a command in the middle of a run would change the rows under the pages
// still to come. So every control and command of the window, the box's own aside, is disabled
// for the hold's life, then given back as it was; its keyboard focus as well.
class WindowHold {
public:
    WindowHold(QWidget *window, const QWidget *box);
    ~WindowHold();
    WindowHold(const WindowHold &) = delete;
    WindowHold &operator=(const WindowHold &) = delete;

private:
    std::vector<QPointer<QWidget>> widgets_;
    std::vector<QPointer<QAction>> actions_;
    QPointer<QWidget> focus_;
};
