#include "store/ReplacementTable.h"

#include "core/FileSwap.h"
#include "core/PrivateFile.h"
#include "store/PreviousTable.h"
#include "store/TableDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace {

QString prefixOf(const QString &tableName) { return tableName + ".import-"; }

void removeWithJournal(const QString &path) {
    QFile::remove(path);
    QFile::remove(path + "-journal");
}

// Files of imports that a crash stopped: the writer lock says none is being made now.
void removeLeftOvers(const QDir &folder, const QString &tableName) {
    for (const QString &name : folder.entryList({prefixOf(tableName) + "*"}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder.filePath(name));
}

}  // namespace

ReplacementTable::ReplacementTable(TableDatabase &database, const QString &tableName)
    : database_(database), table_(tableName),
      name_(prefixOf(tableName) + QString::number(QRandomGenerator::system()->generate64(), 16)) {
    removeLeftOvers(QFileInfo(database.tablePath(tableName)).absoluteDir(), tableName);
    database.createTable(name_);  // whole or not there at all
}

ReplacementTable::~ReplacementTable() {
    if (!placed_) removeWithJournal(database_.tablePath(name_));
}

void ReplacementTable::putInPlace(bool keepPrevious) {
    const QString current = database_.tablePath(table_), fresh = database_.tablePath(name_);
    PreviousTable::swapFiles(current, fresh, fresh + ".swap");
    placed_ = true;
    // `fresh` now names the old table; a table from before files were private becomes so.
    const QString previous = database_.tablePath(PreviousTable::nameFor(table_));
    if (!keepPrevious || !PrivateFile::restrict(fresh) ||
        std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(previous).constData()) != 0)
        QFile::remove(fresh);
    FileSwap::syncFolderOf(current);
}
