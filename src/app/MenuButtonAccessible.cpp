/*
 * Installs, once per process, an accessibility factory that gives each tool button marked by
 * offerMenuToScreenReaders a ButtonMenu interface. For any other object the factory returns
 * nullptr, so Qt falls back to its default interface. A marked button reports its menu as its only
 * child and names itself from its caption. Both of its actions drop the menu through a queued
 * call.
 */
#include "app/MenuButtonAccessible.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QToolButton>

namespace {

// Dynamic property that marks a button for the factory; it is set to true here and never cleared.
constexpr const char *offeredProperty = "spendrakeOffersMenu";

class MenuButtonAccessible : public QAccessibleWidget {
public:
    explicit MenuButtonAccessible(QToolButton *button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    QString text(QAccessible::Text kind) const override {
        // With no accessible name set, the caption serves with its ampersands removed, so "&Print"
        // is read as "Print".
        if (kind == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text().remove('&');
        return QAccessibleWidget::text(kind);
    }
    // Child 0 is the menu whenever one is set, and indexOfChild answers 0 for that same object and
    // -1 for anything else, so the two agree.
    int childCount() const override { return button()->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override {
        return index == 0 && button()->menu() ? QAccessible::queryAccessibleInterface(button()->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child && button()->menu() && child->object() == button()->menu() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    // The menu runs its own event loop; queued, it leaves the screen reader's call answered.
    void doAction(const QString &name) override {
        if (name == showMenuAction() || name == pressAction())
            QMetaObject::invokeMethod(button(), &QToolButton::showMenu, Qt::QueuedConnection);
    }

private:
    QToolButton *button() const { return static_cast<QToolButton *>(widget()); }
};

// Qt calls each installed factory with a class name and an object; returning nullptr leaves the
// object to other factories or the default.
QAccessibleInterface *menuButtonFactory(const QString &, QObject *object) {
    auto *button = qobject_cast<QToolButton *>(object);
    if (!button || !button->property(offeredProperty).toBool()) return nullptr;
    return new MenuButtonAccessible(button);
}

}  // namespace

void offerMenuToScreenReaders(QToolButton *button) {
    // The comma expression runs installFactory only when the static is first initialised; later
    // calls only mark their button.
    static const bool installed = (QAccessible::installFactory(menuButtonFactory), true);
    Q_UNUSED(installed);
    button->setProperty(offeredProperty, true);
}
