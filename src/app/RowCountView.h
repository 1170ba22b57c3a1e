#pragma once
#include "store/TableView.h"

#include <functional>

class TransactionTable;

// Hears the table's own notice of its closing (Repair closes it, say) and has the row count
// shown elsewhere taken down, so that it never outlives the rows it counted. The count itself
// is written by the report refresh, which also reopens the table; counting here, in the middle
// of the table's own notices, would make the table settle its rows before its other views
// have heard of the change.
class RowCountView : public TableView {
public:
    RowCountView(TransactionTable &table, std::function<void()> clear);
    ~RowCountView() override;
    RowCountView(const RowCountView &) = delete;
    RowCountView &operator=(const RowCountView &) = delete;

    void tableActiveChanged(TransactionTable &table, bool active) override;

private:
    TransactionTable &table_;
    std::function<void()> clear_;
};
