/*
 * Writes every row of the transaction table as comma-separated text: first a header of field
 * names, then one line per record. A field is quoted only when it holds a quote, comma or line
 * break. saveRowsCsv writes through a ReplacingFile and commits only once the stream reports no
 * error, throwing EngineError otherwise.
 */
#include "browse/RowsCsv.h"

#include "core/EngineError.h"
#include "core/ReplacingFile.h"
#include "store/ControlsDisabled.h"
#include "store/TransactionTable.h"

#include <QStringList>

namespace {

bool needsQuotes(const QString &text) {
    for (const QChar c : text)
        if (c == '"' || c == ',' || c == '\r' || c == '\n') return true;
    return false;
}

// Inner quotes are doubled, e.g. `say "hi"` becomes `"say ""hi"""`.
QString csvField(const QString &text) {
    if (!needsQuotes(text)) return text;
    QString quoted = text;
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

QString cellText(TransactionTable &table, const TableField &field) {
    if (field.isNull()) return QString();
    // Currency goes through the locale's general number format; every other type uses the field's
    // own string.
    if (field.dataType() == FieldType::Currency) return table.localeFormats().generalNumber(field.asFloat());
    return field.asString();  // dates come out in the short date format
}

}  // namespace

void writeRowsCsv(TransactionTable &table, QTextStream &out) {
    QStringList header;
    for (int i = 0; i < table.fieldCount(); ++i) header << table.field(i).fieldName();
    out << header.join(',') << "\n";
    // Held for the whole scan of records and released when the function returns.
    const ControlsDisabled suspended(table);
    for (table.first(); !table.eof(); table.next()) {
        QStringList cells;
        for (int i = 0; i < table.fieldCount(); ++i) cells << csvField(cellText(table, table.field(i)));
        out << cells.join(',') << "\n";
    }
}

void saveRowsCsv(TransactionTable &table, const QString &fileName) {
    ReplacingFile file(fileName, ReplacingFile::followingUmask());
    const auto failed = [&] { return EngineError(QString("Cannot write %1: %2").arg(fileName, file.errorString())); };
    if (!file.open()) throw failed();
    QTextStream out(&file.device());
    writeRowsCsv(table, out);
    out.flush();
    // The status is checked after the flush so that text still buffered is counted; a stream error
    // and a failed commit both throw the same message.
    if (out.status() != QTextStream::Ok || !file.commit()) throw failed();
}
