#include "store/TableDatabase.h"

#include "core/EngineError.h"
#include "core/FileSwap.h"
#include "core/FirstFailure.h"
#include "core/PrivateFile.h"
#include "store/Sqlite.h"
#include "store/TableSalvage.h"
#include "store/TableWriterLock.h"
#include "store/TransactionSchema.h"
#include "store/TransactionTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Page cache sizes in KiB (negative, as SQLite takes them): its default, and the room an
// import in one transaction needs.
constexpr int defaultCacheKiB = -2000;
constexpr int transactionCacheKiB = -65536;

QStringList &registeredPasswords() {
    static QStringList passwords;
    return passwords;
}

QString tableText(const QString &path) { return QString(" Table: %1").arg(path); }

QString passwordHash(const QString &password, const QByteArray &salt) {
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(salt, password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Opens a table file and takes the exclusive lock that keeps every other process out for as
// long as the connection lives.
// A table from before files were made owner-only becomes so when it is next opened.
void keepPrivate(const QString &path) {
    for (const QString &file : {path, path + "-journal"})
        if (QFileInfo::exists(file)) PrivateFile::restrict(file);
}

// A new table file starts owner-only; SQLite gives its journal the same mode.
std::unique_ptr<SqliteConnection> createPrivate(const QString &path) {
    QFile::remove(path);
    if (!PrivateFile::createEmpty(path))
        throw EngineError(
            QString("Cannot create the table file: %1.").arg(QString::fromLocal8Bit(std::strerror(errno))) +
            tableText(path));
    return std::make_unique<SqliteConnection>(path, true);
}

std::unique_ptr<SqliteConnection> openLocked(const QString &path) {
    // Held while opening: a table whose file is being given a new name by an import is not
    // opened in the moment between the old file's close and the rename.
    const TableWriterLock opening(QFileInfo(path).absolutePath(), path);
    keepPrivate(path);
    auto connection = std::make_unique<SqliteConnection>(path, false);
    sqlite3_busy_timeout(connection->handle(), 0);
    connection->exec("PRAGMA locking_mode=EXCLUSIVE");
    const int rc = sqlite3_exec(connection->handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw TableLockedError("Table is locked by another program." + tableText(path));
    if (rc != SQLITE_OK) connection->fail(rc);
    connection->exec("COMMIT");
    connection->exec("PRAGMA synchronous=FULL");
    return connection;
}

bool hasSchema(SqliteConnection &connection) {
    SqliteStatement query(connection, "SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                      "name IN ('transactions','spendrake_meta')");
    return query.step() && query.columnInt(0) == 2;
}

QString metaValue(SqliteConnection &connection, const QString &key) {
    SqliteStatement query(connection, "SELECT value FROM spendrake_meta WHERE key=?");
    query.bindText(1, key);
    return query.step() ? query.columnText(0) : QString();
}

void checkPassword(SqliteConnection &connection) {
    const QByteArray salt = metaValue(connection, "salt").toLatin1();
    const QString stored = metaValue(connection, "password");
    const auto &passwords = registeredPasswords();
    const bool fits = std::any_of(passwords.begin(), passwords.end(),
                                  [&](const QString &p) { return passwordHash(p, salt) == stored; });
    if (stored.isEmpty() || !fits) throw EngineError("Invalid password." + tableText(connection.path()));
}

void writeSchema(SqliteConnection &connection) {
    if (registeredPasswords().isEmpty())
        throw EngineError("No table password has been registered." + tableText(connection.path()));
    const QByteArray salt = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    connection.exec("BEGIN");
    for (const QString &statement : TransactionSchema::createStatements()) connection.exec(statement);
    SqliteStatement insert(connection, "INSERT INTO spendrake_meta (key, value) VALUES (?, ?)");
    insert.bindText(1, "salt");
    insert.bindText(2, QString::fromLatin1(salt));
    insert.step();
    insert.reset();
    insert.bindText(1, "password");
    insert.bindText(2, passwordHash(registeredPasswords().first(), salt));
    insert.step();
    connection.exec("COMMIT");
}

bool integrityOk(SqliteConnection &connection) {
    try {
        if (!hasSchema(connection)) return false;
        SqliteStatement check(connection, "PRAGMA integrity_check");
        return check.step() && check.columnText(0) == "ok" && !check.step();
    } catch (const EngineError &) {
        return false;
    }
}

// A readable password that does not fit means the file is someone else's: refuse to touch it.
void checkSalvagedPassword(const std::map<QByteArray, QByteArray> &pairs, const QString &path) {
    const auto salt = pairs.find("salt");
    const auto stored = pairs.find("password");
    if (salt == pairs.end() || stored == pairs.end()) return;
    const auto &passwords = registeredPasswords();
    const bool fits = std::any_of(passwords.begin(), passwords.end(), [&](const QString &p) {
        return passwordHash(p, salt->second) == QString::fromLatin1(stored->second);
    });
    if (!fits) throw EngineError("Invalid password." + tableText(path));
}

}  // namespace

TableDatabase::TableDatabase(QString databaseName) : name_(std::move(databaseName)) {}

TableDatabase::~TableDatabase() = default;

QString TableDatabase::tablePath(const QString &tableName) const {
    return QDir(directory_.isEmpty() ? QString(".") : directory_).filePath(tableName);
}

void TableDatabase::addPassword(const QString &password) {
    if (!registeredPasswords().contains(password)) registeredPasswords().append(password);
}

void TableDatabase::removeAllPasswords() { registeredPasswords().clear(); }

void TableDatabase::createTable(const QString &tableName) {
    const QString path = tablePath(tableName);
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        throw EngineError("Cannot create the table file: something that is not a file has its name." + tableText(path));
    if (existing.exists()) return;
    const QString temporary = TableSalvage::scratchName(path, "new");
    try {
        const auto connection = createPrivate(temporary);
        writeSchema(*connection);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    // A link, unlike a rename, never replaces a table that another process made meanwhile.
    const bool linked = ::link(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
    const int reason = errno;
    QFile::remove(temporary);
    if (!linked && reason != EEXIST)
        throw EngineError("Cannot create the table file: " + QString::fromLocal8Bit(std::strerror(reason)) + "." +
                          tableText(path));
    FileSwap::syncFolderOf(path);
}

RepairSummary TableDatabase::repairTable(const QString &tableName) {
    const QString path = tablePath(tableName);
    if (isHeld(tableName)) throw EngineError("Cannot repair a table that is open." + tableText(path));
    const TableWriterLock writing(directory_, path);
    if (!QFileInfo::exists(path)) {
        createTable(tableName);
        return {RepairSummary::Outcome::Created, 0, {}};
    }
    if (rebuiltIndexes(path)) return {RepairSummary::Outcome::Healthy, 0, {}};
    // Read from the pages themselves: the engine cannot get past a damaged header, schema or
    // inner page, but the rows' own pages usually survive.
    const PageSalvage::Found found = TableSalvage::readRows(path);
    checkSalvagedPassword(found.pairs, path);
    const QString temporary = TableSalvage::scratchName(path, "repair");
    try {
        const auto fresh = createPrivate(temporary);
        writeSchema(*fresh);
        fresh->exec("BEGIN");
        TableSalvage::writeRows(found, *fresh);
        fresh->exec("COMMIT");
    } catch (...) {
        QFile::remove(temporary);
        QFile::remove(temporary + "-journal");
        throw;
    }
    RepairSummary summary{RepairSummary::Outcome::Salvaged, qint64(found.records.size()), {}};
    summary.keptAs = TableSalvage::keepOriginal(path);
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        throw EngineError("Cannot replace the damaged table file." + tableText(path));
    }
    FileSwap::syncFolderOf(path);
    // A journal left by the damaged file belongs to the kept original, not to the new table.
    if (QFileInfo::exists(path + "-journal")) QFile::rename(path + "-journal", summary.keptAs + "-journal");
    return summary;
}

// A file the engine reads without damage only needs its indexes rebuilt; true when that was all.
bool TableDatabase::rebuiltIndexes(const QString &path) {
    std::unique_ptr<SqliteConnection> connection;
    try {
        connection = openLocked(path);
    } catch (const TableLockedError &) {
        throw;
    } catch (const EngineError &) {
        return false;  // not even its header reads: the pages are all there is
    }
    if (!integrityOk(*connection)) return false;
    checkPassword(*connection);
    connection->exec("REINDEX");
    return true;
}

void TableDatabase::checkTable(const QString &tableName) {
    const QString path = tablePath(tableName);
    if (isHeld(tableName)) throw EngineError("Table is open in another table object." + tableText(path));
    const auto connection = openChecked(path);
    SqliteStatement check(*connection, "PRAGMA quick_check");
    if (!check.step() || check.columnText(0) != "ok")
        throw EngineError("Table is damaged or not a transaction table." + tableText(path));
}

std::unique_ptr<SqliteConnection> TableDatabase::openChecked(const QString &path) {
    if (!QFileInfo::exists(path)) throw EngineError("Table does not exist." + tableText(path));
    auto connection = openLocked(path);
    bool schema = false;
    try {
        schema = hasSchema(*connection);
    } catch (const TableLockedError &) {
        throw;
    }
    if (!schema) throw EngineError("Table is damaged or not a transaction table." + tableText(path));
    checkPassword(*connection);
    return connection;
}

TableDatabase::Entry &TableDatabase::entryFor(const QString &tableName) {
    Entry &entry = entries_[tableName];
    if (!entry.connection) {
        try {
            entry.connection = openChecked(tablePath(tableName));
        } catch (...) {
            entries_.erase(tableName);
            throw;
        }
    }
    return entry;
}

void TableDatabase::dropIfUnused(const QString &tableName) {
    auto it = entries_.find(tableName);
    if (it != entries_.end() && it->second.users.empty() && !it->second.inTransaction) entries_.erase(it);
}

SqliteConnection &TableDatabase::acquire(const QString &tableName, TransactionTable *user) {
    Entry &entry = entryFor(tableName);
    if (!entry.users.empty())
        throw EngineError("Table is open in another table object." + tableText(tablePath(tableName)));
    entry.users.push_back(user);
    return *entry.connection;
}

void TableDatabase::release(const QString &tableName, TransactionTable *user) {
    auto it = entries_.find(tableName);
    if (it == entries_.end()) return;
    auto &users = it->second.users;
    users.erase(std::remove(users.begin(), users.end(), user), users.end());
    dropIfUnused(tableName);
}

bool TableDatabase::isHeld(const QString &tableName) const {
    auto it = entries_.find(tableName);
    return it != entries_.end() && (!it->second.users.empty() || it->second.inTransaction);
}

void TableDatabase::startTransaction(const QString &tableName) {
    Entry &entry = entryFor(tableName);
    if (entry.inTransaction) throw EngineError("A transaction is already active." + tableText(tablePath(tableName)));
    // Room for a whole large import in one transaction; without it the pages spill to disk.
    // Only meanwhile: a big cache makes reading the whole table at open several times slower.
    entry.connection->exec("PRAGMA cache_size=" + QString::number(transactionCacheKiB));
    try {
        entry.connection->exec("BEGIN IMMEDIATE");
    } catch (...) {
        try {
            entry.connection->exec("PRAGMA cache_size=" + QString::number(defaultCacheKiB));
        } catch (...) {
            // The failure to begin is the one to report.
        }
        dropIfUnused(tableName);
        throw;
    }
    entry.inTransaction = true;
}

void TableDatabase::commit(const QString &tableName) {
    auto it = entries_.find(tableName);
    if (it == entries_.end() || !it->second.inTransaction)
        throw EngineError("No transaction is active." + tableText(tablePath(tableName)));
    it->second.connection->exec("COMMIT");
    it->second.connection->exec("PRAGMA cache_size=" + QString::number(defaultCacheKiB));
    it->second.inTransaction = false;
    dropIfUnused(tableName);
}

void TableDatabase::rollback(const QString &tableName) {
    auto it = entries_.find(tableName);
    if (it == entries_.end() || !it->second.inTransaction) return;
    Entry &entry = it->second;
    entry.inTransaction = false;
    const auto users = entry.users;
    FirstFailure steps;
    // After some failures (a full disk, an I/O error) SQLite has already rolled back by itself;
    // a second rollback would only fail.
    if (!sqlite3_get_autocommit(entry.connection->handle())) steps.attempt([&] { entry.connection->exec("ROLLBACK"); });
    steps.attempt([&] { entry.connection->exec("PRAGMA cache_size=" + QString::number(defaultCacheKiB)); });
    dropIfUnused(tableName);
    // An open table object holds rows that no longer exist: let it read the file again.
    for (TransactionTable *user : users) steps.attempt([user] { user->reloadAfterRollback(); });
    steps.rethrow();
}

void TableDatabase::createIndexes(const QString &tableName) {
    SqliteConnection &connection = *entryFor(tableName).connection;
    // In the small default cache the rows are sorted in runs, on two threads, and merged:
    // faster than one sort of them all in the large one, even for rows that fit in it.
    connection.exec("PRAGMA cache_size=" + QString::number(defaultCacheKiB));
    connection.exec("PRAGMA threads=2");
    for (const QString &statement : TransactionSchema::createIndexStatements()) connection.exec(statement);
    connection.exec("PRAGMA threads=0");
    connection.exec("PRAGMA cache_size=" + QString::number(transactionCacheKiB));
}

bool TableDatabase::inTransaction(const QString &tableName) const {
    auto it = entries_.find(tableName);
    return it != entries_.end() && it->second.inTransaction;
}
