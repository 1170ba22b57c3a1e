/*
 * Adapts the transaction table to the report. A field list maps aliases to table columns, and
 * records are read by row position. A column's stored value becomes text, a typed value or a
 * number according to its schema type. The readers taking a column return an empty or zero result
 * for a column outside the schema, and text and value do so for null fields, so an unknown alias
 * (column -1) prints blank. The field* methods apply the same readers to currentRow. open and
 * close follow the openDataSource and closeDataSource flags.
 */
#include "report/engine/TppDBPipeline.h"

#include "core/EngineError.h"
#include "report/engine/TppPropertyHelpers.h"
#include "store/TransactionTable.h"

using namespace TransactionSchema;

TppDBPipeline::TppDBPipeline() {
    setName("ppDBPipeline1");
    setUserName("DBPipeline1");
    setTransactionFields();
}

void TppDBPipeline::setTransactionFields() {
    // Each field's position is its index in this order. Alias and name both take the schema name,
    // so columnOf can map an alias back to its column.
    static const std::array<Column, ColumnCount> order{Date,     Description, Amount, Type,    Category,
                                                       AcctName, Labels,      Notes,  OrigDesc};
    fields.clear();
    for (size_t i = 0; i < order.size(); ++i) {
        TppField field;
        field.fieldAlias = field.fieldName = QString::fromLatin1(TransactionSchema::fields[order[i]].name);
        field.position = int(i);
        fields.push_back(field);
    }
}

void TppDBPipeline::open() {
    // Every failure raises this same message, and the table's own error is replaced by it.
    const QString failure = QStringLiteral("Could not open DataSet.") + ": " + userName();
    if (!table_) throw EngineError(failure);
    // A table that is already open is used as is.
    if (table_->active()) return;
    // A closed table fails when openDataSource is off.
    if (!openDataSource) throw EngineError(failure);
    try {
        table_->open();
    } catch (const EngineError &) {
        throw EngineError(failure);
    }
}

void TppDBPipeline::close() {
    if (closeDataSource && table_) table_->close();
}

// A missing or closed table counts as zero records, so isEmpty and atEnd are both true.
int TppDBPipeline::recordCount() const { return table_ && table_->active() ? table_->recordCount() : 0; }

TransactionRow TppDBPipeline::record(int row) const { return table_->rowAt(row); }

RowsInView TppDBPipeline::rows() const { return table_ && table_->active() ? table_->rowsInView() : RowsInView(); }

// An empty alias gives -1. Aliases are compared ignoring case, and with duplicates the first
// listed field wins.
int TppDBPipeline::columnOf(const QString &fieldAlias) const {
    if (fieldAlias.isEmpty()) return -1;
    for (const TppField &field : fields)
        if (field.fieldAlias.compare(fieldAlias, Qt::CaseInsensitive) == 0)
            return TransactionSchema::columnOf(field.fieldName);
    return -1;
}

TppDataType TppDBPipeline::dataType(int column) const {
    if (column < 0 || column >= ColumnCount) return TppDataType::dtNotKnown;
    switch (TransactionSchema::fields[column].type) {
    case FieldType::Date: return TppDataType::dtDate;
    case FieldType::Currency: return TppDataType::dtCurrency;
    case FieldType::String: return TppDataType::dtString;
    }
    // Reached only for a type outside the three cases, which reads as a string.
    return TppDataType::dtString;
}

QString TppDBPipeline::text(int row, int column) const {
    if (column < 0 || column >= ColumnCount) return QString();
    const TransactionRow r = record(row);
    if (r.isNull(column)) return QString();
    switch (TransactionSchema::fields[column].type) {
    // Dates use the locale's short form and currency its general number form.
    case FieldType::Date: return formats_.formatShortDate(r.date());
    case FieldType::Currency: return formats_.generalNumber(r.amount());
    case FieldType::String: break;
    }
    return r.text(column);
}

TppValue TppDBPipeline::value(int row, int column) const {
    if (column < 0 || column >= ColumnCount) return std::monostate{};
    const TransactionRow r = record(row);
    if (r.isNull(column)) return std::monostate{};
    switch (TransactionSchema::fields[column].type) {
    case FieldType::Date: return TppDateTime{r.date()};
    case FieldType::Currency: return TppCurrency{r.amount()};
    case FieldType::String: break;
    }
    return r.text(column);
}

double TppDBPipeline::number(int row, int column) const {
    return column < 0 || column >= ColumnCount ? 0 : number(record(row), column);
}

double TppDBPipeline::number(const TransactionRow &record, int column) {
    if (column < 0 || column >= ColumnCount) return 0;
    // Only currency columns give numbers, so a date column yields 0 even though its value is
    // numeric.
    if (record.isNull(column) || TransactionSchema::fields[column].type != FieldType::Currency) return 0;
    return record.amount();
}

bool TppDBPipeline::sameValue(int rowA, int rowB, int column) const {
    // An out-of-range column counts as equal, so grouping on an unknown column never breaks.
    if (column < 0 || column >= ColumnCount) return true;
    return record(rowA).sameValue(record(rowB), column);
}

QString TppDBPipeline::fieldText(const QString &fieldAlias) const {
    // Before a run (currentRow -1) the handlers read empty text, no value, or 0.
    return currentRow_ < 0 ? QString() : text(currentRow_, columnOf(fieldAlias));
}

TppValue TppDBPipeline::fieldValue(const QString &fieldAlias) const {
    return currentRow_ < 0 ? TppValue{} : value(currentRow_, columnOf(fieldAlias));
}

double TppDBPipeline::fieldAsFloat(const QString &fieldAlias) const {
    return currentRow_ < 0 ? 0 : number(currentRow_, columnOf(fieldAlias));
}

TppDataType TppDBPipeline::fieldDataType(const QString &fieldAlias) const { return dataType(columnOf(fieldAlias)); }

const TppPropertyTable &TppDBPipeline::propertyTable() const {
    using tpp::member;
    using P = TppDBPipeline;
    static const TppPropertyTable table = [] {
        TppPropertyTable t = objectProperties();
        // The pipeline adds only the two open/close flags to the common object properties.
        t += {member("OpenDataSource", &P::openDataSource), member("CloseDataSource", &P::closeDataSource)};
        return t;
    }();
    return table;
}
