#pragma once
#include <QString>

class TableDatabase;

// A new, empty table file made beside a table, to be filled and then put in the table's
// place in one step; the file it replaces becomes the kept previous table. Until then the
// table is untouched, so a failure or a crash at any moment leaves it exactly as it was.
// Make it while holding the folder's writer lock and the table open: no other process may
// open the table between the moment it is closed and the moment the new file has its name.
class ReplacementTable {
public:
    ReplacementTable(TableDatabase &database, const QString &tableName);
    ~ReplacementTable();  // the file goes unless it was put in place
    ReplacementTable(const ReplacementTable &) = delete;
    ReplacementTable &operator=(const ReplacementTable &) = delete;

    // The name the database opens it by.
    const QString &name() const { return name_; }

    // Gives the new file the table's name; the old file becomes the previous table when
    // `keepPrevious`, else it goes. Both must be closed. Once the name is given the import is
    // done: a failure to keep the old file loses only that copy, and is not thrown.
    void putInPlace(bool keepPrevious);

private:
    TableDatabase &database_;
    QString table_;
    QString name_;
    bool placed_ = false;
};
