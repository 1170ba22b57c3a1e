/*
 * Converts one field's text to the value a table field of the given type holds. convertField turns
 * a conversion exception into a failure kind and a message carried as data. setRecordValue writes
 * a converted value into a record's date, amount or text column.
 */
#include "import/StoreConversion.h"

#include "store/TransactionRecord.h"

ConvertedValue convertFieldText(FieldType type, int size, const QByteArray &text, const ConversionRules &rules) {
    ConvertedValue value;
    switch (type) {
    case FieldType::Date:
        // When dateFieldValue gives no value, the field stays null with number 0.
        if (auto day = dateFieldValue(text, rules)) value = {false, *day, {}};
        break;
    case FieldType::Currency:
        if (auto amount = floatFieldValue(text, rules)) value = {false, *amount, {}};
        break;
    case FieldType::String:
        // The text is cut to `size` characters; an empty result counts as null.
        value.text = cutToCharacters(fieldTextToString(text), size);
        value.null = value.text.isEmpty();
        break;
    }
    return value;
}

ConvertedField convertField(FieldType type, int size, const QByteArray &text, const ConversionRules &rules) {
    ConvertedField field;
    try {
        field.value = convertFieldText(type, size, text, rules);
    } catch (const MemoTooLongError &error) {
        field.failure = ConvertedField::Failure::MemoTooLong;
        field.why = error.text();
    } catch (const ConversionError &error) {
        field.failure = ConvertedField::Failure::Conversion;
        field.why = error.text();
    }
    return field;
}

void setRecordValue(TransactionRecord &record, int column, FieldType type, const ConvertedValue &value) {
    record.setNull(column, value.null);
    if (value.null) {
        // A null string also empties the stored text, so a reused record keeps no old text. A null
        // date or amount keeps its old number, and only the null flag marks it.
        if (type == FieldType::String) record.text[column].clear();
        return;
    }
    switch (type) {
    case FieldType::Date: record.date = value.number; break;
    case FieldType::Currency: record.amount = value.number; break;
    case FieldType::String: record.text[column] = value.text; break;
    }
}
