#pragma once
#include "store/TransactionSchema.h"
#include "store/TransactionTable.h"

#include <QString>

#include <optional>

// One transaction as a test writes it; a field left out stays null in the table.
struct TestRow {
    std::optional<double> date = std::nullopt;
    std::optional<QString> description = std::nullopt;
    std::optional<double> amount = std::nullopt;
    std::optional<QString> account = std::nullopt;
    std::optional<QString> category = std::nullopt;
    std::optional<QString> type = std::nullopt;
    std::optional<QString> origDesc = std::nullopt;
    std::optional<QString> labels = std::nullopt;
};

// The one place the tests write a transaction field by field: appends the row and posts it.
inline void appendRow(TransactionTable &table, const TestRow &row) {
    using namespace TransactionSchema;
    const auto field = [&table](Column column) -> TableField & { return table.fieldByName(fields[column].name); };
    const auto text = [&field](Column column, const std::optional<QString> &value) {
        if (value) field(column).setAsString(*value);
    };
    table.append();
    if (row.date) field(Date).setAsFloat(*row.date);
    text(Description, row.description);
    if (row.amount) field(Amount).setAsFloat(*row.amount);
    text(AcctName, row.account);
    text(Category, row.category);
    text(Type, row.type);
    text(OrigDesc, row.origDesc);
    text(Labels, row.labels);
    table.post();
}

// A text that a fixture keeps as a C string, null for "leave the field out".
inline std::optional<QString> optionalText(const char *text) {
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}
