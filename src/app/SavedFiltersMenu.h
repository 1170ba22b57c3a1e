#pragma once
#include "app/ErrorBox.h"
#include "browse/TwwSaveFilter.h"

#include <QMenu>

class Prompt;
class ReportSession;

// The drop-down menu of the "Advanced Filter" button: the saved filters to load and to delete,
// and "Clear Filter", which drops the advanced criteria. It also stores the criteria in force
// under a name (the filter dialog's "Save Filter").
class SavedFiltersMenu : public QMenu {
public:
    SavedFiltersMenu(ReportSession &session, Prompt &prompt, const ErrorBox &errorBox, QWidget *parent);

    TwwSaveFilter &store() { return store_; }
    // The file the filters are kept in; the menu lists it from the next reload.
    void setFile(const QString &path) { store_.FilePath = path; }
    const QString &file() const { return store_.FilePath; }

    // Lists the file's filters; without the file, or when it cannot be read, the menu stays.
    void reload();
    // Just before the menu shows: its commands only when a filter is stored.
    void enableItems();
    void clearFilter();
    void load(QAction *item);
    void remove(QAction *item);
    // Asks for a name and stores the criteria in force under it.
    void saveCurrent();

private:
    ReportSession &session_;
    Prompt &prompt_;
    const ErrorBox &errorBox_;
    TwwSaveFilter store_;
};
