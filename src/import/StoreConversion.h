#pragma once
#include "import/FieldConversion.h"
#include "store/TransactionSchema.h"

#include <QString>

struct TransactionRecord;

// A field text converted for one of the table's field types.
struct ConvertedValue {
    bool null = true;
    double number = 0;  // day number for a date, the amount for currency
    QString text;
};

// Throws ConversionError when the text does not fit the type.
ConvertedValue convertFieldText(FieldType type, int size, const QByteArray &text, const ConversionRules &rules);

// A field converted for its table field: its value, or why it does not convert.
struct ConvertedField {
    enum class Failure : quint8 { None, Conversion, MemoTooLong };
    ConvertedValue value;
    Failure failure = Failure::None;
    QString why;  // the conversion's message when it failed
};

ConvertedField convertField(FieldType type, int size, const QByteArray &text, const ConversionRules &rules);
void setRecordValue(TransactionRecord &record, int column, FieldType type, const ConvertedValue &value);
