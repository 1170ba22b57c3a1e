/*
 * Keeps one earlier generation of a table beside it under a derived name and puts it back by
 * swapping the two files through a scratch path. Before swapping, any swap a crash interrupted is
 * finished, the kept copy must open with schema and password, and the current table is opened once
 * so its journal is settled.
 */
#include "store/PreviousTable.h"

#include "core/EngineError.h"
#include "core/FileSwap.h"
#include "store/TableDatabase.h"
#include "store/TableWriterLock.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString scratchFor(const QString &keptPath) { return keptPath + ".swap"; }

}  // namespace

namespace PreviousTable {

QString nameFor(const QString &tableName) {
    const qsizetype dot = tableName.lastIndexOf('.');
    // Inserts before the last dot: "transactions.DAT" gives "transactions.previous.DAT"; a name
    // without a dot, "ledger", gives "ledger.previous".
    return dot < 0 ? tableName + ".previous" : tableName.left(dot) + ".previous" + tableName.mid(dot);
}

void swapFiles(const QString &a, const QString &b, const QString &scratch) {
    for (const QString &path : {a, b}) QFile::remove(path + "-journal");
    FileSwap::swap(a, b, scratch);
}

bool exists(TableDatabase &database, const QString &tableName) {
    const QString kept = database.tablePath(nameFor(tableName));
    FileSwap::finishInterrupted(kept, scratchFor(kept));
    return QFileInfo::exists(kept);
}

void restore(TableDatabase &database, const QString &tableName) {
    const QString current = database.tablePath(tableName);
    const QString kept = database.tablePath(nameFor(tableName));
    if (database.isHeld(tableName)) throw EngineError("Cannot restore a table that is open. Table: " + current);
    const TableWriterLock writing(database.directory(), current);
    FileSwap::finishInterrupted(kept, scratchFor(kept));
    // Throws before any file changes when the kept copy is missing, damaged or has a password that
    // does not fit.
    database.checkTable(nameFor(tableName));
    // Opening settles what an interrupted change left in the table's journal.
    try {
        database.checkTable(tableName);
    } catch (const TableLockedError &) {
        // Another process holding the table must still stop the restore.
        throw;
    } catch (const EngineError &) {
        // A damaged current table is no reason to keep the user from the previous one.
    }
    swapFiles(current, kept, scratchFor(kept));
}

}  // namespace PreviousTable
