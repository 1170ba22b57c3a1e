/*
 * Reads and writes one column of the table's current record. Reads go through
 * table_.currentRecord() and turn the stored date, amount or text into the asked type. Writes
 * change table_.pendingRecord() and then mark the column not null. Date and Currency columns keep
 * numbers, every other type keeps text cut to the field's size, and the table's locale formats
 * turn dates and amounts to and from text.
 */
#include "store/TableField.h"

#include "core/EngineError.h"
#include "store/TransactionTable.h"

#include <cmath>

using namespace TransactionSchema;

TableField::TableField(TransactionTable &table, const FieldPresentation &presentation)
    : table_(table), presentation_(presentation), displayLabel_(presentation.displayLabel),
      displayWidth_(presentation.displayWidth), visible_(presentation.visible) {}

QString TableField::fieldName() const { return fields[column()].name; }
FieldType TableField::dataType() const { return fields[column()].type; }
int TableField::size() const { return fields[column()].size; }

// A table with no current record reads as null too, so each getter below then returns 0 or a null
// string.
bool TableField::isNull() const {
    const TransactionRow row = table_.currentRecord();
    return !row || row.isNull(column());
}

double TableField::asDateTime() const {
    if (isNull()) return 0;
    const TransactionRow row = table_.currentRecord();
    switch (dataType()) {
    case FieldType::Date: return row.date();
    case FieldType::Currency: return row.amount();
    default: {
        // In a text column the text must parse as a locale short date; text that does not parse
        // throws instead of reading as 0.
        const QString text = row.text(column());
        if (auto day = table_.localeFormats().parseShortDate(text)) return *day;
        throw EngineError(QString("'%1' is not a valid date").arg(text));
    }
    }
}

double TableField::asFloat() const {
    if (isNull()) return 0;
    const TransactionRow row = table_.currentRecord();
    switch (dataType()) {
    case FieldType::Date: return row.date();
    case FieldType::Currency: return row.amount();
    default: {
        const QString text = row.text(column());
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        if (!ok) throw EngineError(QString("'%1' is not a valid floating point value").arg(text));
        return value;
    }
    }
}

QString TableField::asString() const {
    if (isNull()) return QString();
    const TransactionRow row = table_.currentRecord();
    switch (dataType()) {
    case FieldType::Date: return table_.localeFormats().formatShortDate(row.date());
    case FieldType::Currency: return table_.localeFormats().generalNumber(row.amount());
    default: return row.text(column());
    }
}

QString TableField::displayText() const {
    const TransactionRow row = table_.currentRecord();
    // Unlike asString, this does not check the null flag; the formatting is left to the table's
    // displayText.
    return row ? table_.displayText(row, column()) : QString();
}

void TableField::setAsFloat(double value) {
    TransactionRecord &record = table_.pendingRecord();
    switch (dataType()) {
    // A date keeps whole days only: 45000.75 stores day 45000.
    case FieldType::Date: record.date = std::floor(value); break;
    case FieldType::Currency: record.amount = value; break;
    // A text column gets the number with 15 significant digits, then cut to the field size.
    default: record.text[column()] = cutToCharacters(QString::number(value, 'g', 15), size());
    }
    record.setNull(column(), false);
}

void TableField::setAsDateTime(double dayNumber) { setAsFloat(dayNumber); }

void TableField::setAsString(const QString &text) {
    TransactionRecord &record = table_.pendingRecord();
    if (text.isEmpty()) {
        // An empty text stores null, for every type.
        record.setNull(column(), true);
        record.text[column()].clear();
        return;
    }
    switch (dataType()) {
    case FieldType::Date: {
        const auto day = table_.localeFormats().parseShortDate(text);
        // Text that does not parse throws before the record is touched, so the pending value stays
        // as it was.
        if (!day) throw EngineError(QString("'%1' is not a valid date").arg(text));
        record.date = *day;
        break;
    }
    case FieldType::Currency: {
        const auto value = table_.localeFormats().parseGeneralNumber(text);
        if (!value) throw EngineError(QString("'%1' is not a valid floating point value").arg(text));
        record.amount = *value;
        break;
    }
    default: record.text[column()] = cutToCharacters(text, size());
    }
    record.setNull(column(), false);
}

void TableField::clear() {
    TransactionRecord &record = table_.pendingRecord();
    record.setNull(column(), true);
    record.text[column()].clear();
}
