#include "app/preview/WindowHold.h"

#include <QAction>
#include <QWidget>

WindowHold::WindowHold(QWidget *window, const QWidget *box) {
    if (!window) return;
    window = window->window();
    focus_ = window->focusWidget();
    // The window itself stays enabled: the box is its child and would be disabled with it.
    for (QWidget *part : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (part->isWindow() || !part->isEnabled()) continue;
        part->setEnabled(false);
        widgets_.emplace_back(part);
    }
    // A disabled menu still carries out its items' actions when asked directly.
    for (QAction *action : window->findChildren<QAction *>()) {
        const auto *owner = qobject_cast<const QWidget *>(action->parent());
        if (!action->isEnabled() || (box && owner && (owner == box || box->isAncestorOf(owner)))) continue;
        action->setEnabled(false);
        actions_.emplace_back(action);
    }
}

WindowHold::~WindowHold() {
    for (const QPointer<QAction> &action : actions_)
        if (action) action->setEnabled(true);
    for (const QPointer<QWidget> &part : widgets_)
        if (part) part->setEnabled(true);
    if (focus_) focus_->setFocus();
}
