#include "app/SavedFiltersMenu.h"

#include "app/GuardedConnect.h"
#include "core/Prompt.h"
#include "report/session/ReportSession.h"

#include <QFileInfo>

namespace {

// The caption shows the name exactly: an "&" is doubled so it is not taken as a mnemonic.
// The handlers read the name from the item's data, never from the caption.
QAction *addNamedItem(QMenu *menu, const QString &name) {
    QAction *item = menu->addAction(QString(name).replace('&', "&&"));
    item->setData(name);
    return item;
}

}  // namespace

// The design items until the file is read at start-up.
SavedFiltersMenu::SavedFiltersMenu(ReportSession &session, Prompt &prompt, const ErrorBox &errorBox, QWidget *parent)
    : QMenu(parent), session_(session), prompt_(prompt), errorBox_(errorBox), store_(session.filter(), prompt) {
    setObjectName("PopupMenu2");
    addAction("Clear Filter");
    addAction("&Delete Saved Filter");
    addSeparator();
    connectGuarded(this, &QMenu::aboutToShow, this, errorBox_, [this] { enableItems(); });
}

void SavedFiltersMenu::reload() {
    if (!QFileInfo::exists(store_.FilePath)) return;
    QStringList names;
    store_.ListNamedFilters(names);
    if (store_.lastReadFailed()) return;  // reported; the menu stays as it was
    clear();
    QAction *clearItem = addAction("&Clear Filter");
    connectGuarded(clearItem, &QAction::triggered, this, errorBox_, [this] { clearFilter(); });
    auto *deleteMenu = new QMenu("&Delete Filter", this);
    addMenu(deleteMenu);
    addSeparator();
    for (const QString &name : names) {
        QAction *item = addNamedItem(this, name);
        connectGuarded(item, &QAction::triggered, this, errorBox_, [this, item] { load(item); });
    }
    for (const QString &name : names) {
        QAction *item = addNamedItem(deleteMenu, name);
        connectGuarded(item, &QAction::triggered, this, errorBox_, [this, item] { remove(item); });
    }
}

void SavedFiltersMenu::enableItems() {
    const QList<QAction *> items = actions();
    const bool anyStored = items.size() > 3;
    for (int i = 0; i < 2 && i < items.size(); ++i) items[i]->setEnabled(anyStored);
    if (items.size() > 2) items[2]->setVisible(anyStored);
}

void SavedFiltersMenu::clearFilter() {
    session_.filter().ClearCriteria();
    session_.filter().ApplyCriteria();
    session_.refresh().run();
    session_.refresh().describe();
}

// A stored filter brings back only the advanced criteria: the refresh puts the account and
// dates of the tool bar in place of the stored ones.
void SavedFiltersMenu::load(QAction *item) {
    store_.RestoreNamedFilter(item->data().toString());
    session_.refresh().run();
    session_.refresh().describe();
}

void SavedFiltersMenu::remove(QAction *item) {
    const QString name = item->data().toString();
    if (!prompt_.confirmed(Prompt::Kind::Warning, "Are you sure you want to delete the " + name + " filter?")) return;
    store_.RemoveNamedFilter(name);
    reload();
}

void SavedFiltersMenu::saveCurrent() {
    if (const std::optional<QString> name = prompt_.askText("Save Filter", "Enter name to save filter as", {}))
        store_.StoreNamedFilter(*name);
    reload();
}
