#pragma once
#include "store/PageSalvage.h"

#include <QString>

class SqliteConnection;

// The steps of a repair that work on files: reading the damaged file's rows from its pages,
// writing them into a fresh table, keeping the damaged original under a dated name.
namespace TableSalvage {

// The rows of the transactions table (and the key/value rows beside them) still readable in
// the file. Read through a descriptor of its own: call it only while no connection of this
// process has the file open, or closing it would drop the connection's locks.
PageSalvage::Found readRows(const QString &path);

// Inserts the rows, with their rowids, into the transactions table of `to`.
void writeRows(const PageSalvage::Found &found, SqliteConnection &to);

// A name beside `path` that no other process can guess, for a file being made.
QString scratchName(const QString &path, const QString &purpose);

// Gives the damaged file a second, dated name beside it ("transactions.damaged-20260115-093000.DAT"),
// so that replacing the table keeps it. Returns that name.
QString keepOriginal(const QString &path);

}  // namespace TableSalvage
