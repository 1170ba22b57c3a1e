/*
 * A filter parented to the button, and so deleted with it, catches Alt+Down or the menu key on a
 * button that has a menu. It opens the menu and consumes the key; every other event passes on.
 */
#include "app/DropDownKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace {

class DropDownFilter : public QObject {
public:
    explicit DropDownFilter(QToolButton *button) : QObject(button), button_(button) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress || !button_->menu()) return false;
        if (!dropsDownMenu(static_cast<const QKeyEvent &>(*event))) return false;
        button_->showMenu();
        return true;
    }

private:
    QToolButton *button_;
};

}  // namespace

bool dropsDownMenu(const QKeyEvent &key) {
    // The keypad flag is masked off so that Alt with the keypad's Down arrow counts as well.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return key.key() == Qt::Key_Menu || (key.key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

void dropDownOnKeys(QToolButton *button) { button->installEventFilter(new DropDownFilter(button)); }
