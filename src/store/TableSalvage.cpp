/*
 * Salvages a damaged table file. readRows scans the raw file pages for records shaped like a
 * transactions row, and writeRows copies those rows, with their rowids, into another connection.
 * scratchName and keepOriginal choose names beside the table, one for a file being built and one
 * for the damaged original. The damaged file is read as bytes, never opened through SQLite, and
 * the row-shape test decides which records count.
 */
#include "store/TableSalvage.h"

#include "core/EngineError.h"
#include "core/FileSwap.h"
#include "store/Sqlite.h"
#include "store/TransactionSchema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace TableSalvage {
namespace {

using PageSalvage::Record;
using PageSalvage::Value;

bool isTextOrNull(const Value &value) { return value.kind == Value::Kind::Text || value.kind == Value::Kind::Null; }

// Integer, Real and Null pass; a text or blob in a number column marks the record as some other
// kind of row.
bool isNumberOrNull(const Value &value) { return value.kind != Value::Kind::Text && value.kind != Value::Kind::Blob; }

// A row of the transactions table: its column count and the kinds of value each column holds.
bool isTransaction(const Record &record) {
    using namespace TransactionSchema;
    // A record with any other column count is not a transactions row, whatever its values.
    if (record.values.size() != ColumnCount) return false;
    for (int column = 0; column < ColumnCount; ++column) {
        const Value &value = record.values[size_t(column)];
        const bool fits = column == Date     ? value.kind == Value::Kind::Integer || value.kind == Value::Kind::Null
                          : column == Amount ? isNumberOrNull(value)
                                             : isTextOrNull(value);
        if (!fits) return false;
    }
    return true;
}

void bindValue(SqliteStatement &insert, int index, const Value &value) {
    switch (value.kind) {
    case Value::Kind::Null: insert.bindNull(index); break;
    case Value::Kind::Integer: insert.bindInt(index, value.integer); break;
    case Value::Kind::Real: insert.bindDouble(index, value.real); break;
    case Value::Kind::Text:
    // A blob is bound as text decoded from its bytes as UTF-8, so that it fits a text column.
    case Value::Kind::Blob: insert.bindText(index, QString::fromUtf8(value.bytes)); break;
    }
}

[[noreturn]] void keepFailed(const QString &path) {
    throw EngineError(QString("Cannot keep the damaged table before replacing it: %1. Table: %2")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)), path));
}

QString datedName(const QString &path, int attempt) {
    const QFileInfo info(path);
    QString name = info.completeBaseName() + ".damaged-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    if (attempt > 0) name += QString("-%1").arg(attempt + 1);
    if (!info.suffix().isEmpty()) name += "." + info.suffix();
    return info.dir().filePath(name);
}

}  // namespace

PageSalvage::Found readRows(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EngineError("Table cannot be opened (" + file.errorString() + "). Table: " + path);
    const qint64 size = file.size();
    // An empty file has no pages, so it yields no rows.
    if (size == 0) return {};
    // Mapping avoids copying the file; when the map fails, the whole file is read into memory
    // instead.
    if (const uchar *mapped = file.map(0, size))
        return PageSalvage::scan(QByteArrayView(reinterpret_cast<const char *>(mapped), size), isTransaction);
    const QByteArray bytes = file.readAll();
    return PageSalvage::scan(bytes, isTransaction);
}

void writeRows(const PageSalvage::Found &found, SqliteConnection &to) {
    QStringList names;
    for (const auto &field : TransactionSchema::fields) names << field.name;
    // One placeholder for the rowid, then one per column: "?" followed by ",?" repeated
    // ColumnCount times. The rowid binds at 1 and column c at c + 2.
    SqliteStatement insert(to, QString("INSERT INTO transactions (rowid, %1) VALUES (?%2)")
                                   .arg(names.join(", "), QString(",?").repeated(TransactionSchema::ColumnCount)));
    for (const Record &record : found.records) {
        insert.bindInt(1, record.rowid);
        for (int column = 0; column < TransactionSchema::ColumnCount; ++column)
            bindValue(insert, column + 2, record.values[size_t(column)]);
        insert.step();
        // Resetting lets the one prepared statement take the next record's values.
        insert.reset();
    }
}

QString scratchName(const QString &path, const QString &purpose) {
    // 64 random bits as 16 zero-padded hex digits; a value of 255 gives
    // "<path>.<purpose>-00000000000000ff".
    return QString("%1.%2-%3").arg(path, purpose).arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
}

QString keepOriginal(const QString &path) {
    for (int attempt = 0;; ++attempt) {
        const QString kept = datedName(path, attempt);
        // A second name for the same file: the original stays whole under both until the
        // table's name is given to the repaired file.
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0) {
            FileSwap::syncFolderOf(kept);
            return kept;
        }
        // A name already taken, as by two repairs within one second, tries "-2", "-3" and so on,
        // up to 100 attempts.
        if (errno == EEXIST && attempt < 100) continue;
        // When the link fails for any other reason, the file is copied under the dated name
        // instead. A name still taken after 100 attempts, or a failed copy, throws.
        if (errno == EEXIST || !QFile::copy(path, kept)) keepFailed(path);
        return kept;
    }
}

}  // namespace TableSalvage
