#pragma once
#include "store/TransactionRow.h"

#include <vector>

// The table's rows in view, in order, read by position without the table's checks on every
// read: for a pass over many rows (the report's counting pass walks every one). Good only
// while the table holds still; positions are the caller's to keep in range.
class RowsInView {
public:
    RowsInView() = default;  // no rows
    RowsInView(const std::vector<int> &order, const TransactionColumns &columns) : slots_(&order), columns_(&columns) {}

    int size() const { return slots_ ? int(slots_->size()) : 0; }
    TransactionRow at(int row) const { return TransactionRow(*columns_, (*slots_)[size_t(row)]); }
    // Asks for a column of the row a little way after `row` (the Amount or Date) to be fetched
    // while `row` is worked on.
    void prefetchAfter(int row, int column) const {
        const int ahead = row + TransactionColumns::RowsAhead;
        if (ahead < size()) columns_->prefetch((*slots_)[size_t(ahead)], column);
    }

private:
    const std::vector<int> *slots_ = nullptr;
    const TransactionColumns *columns_ = nullptr;
};
