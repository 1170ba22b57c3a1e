/*
 * Attaches itself to the table when built and detaches when destroyed. It calls clear each time
 * the table reports that it has become inactive.
 */
#include "app/RowCountView.h"

#include "store/TransactionTable.h"

RowCountView::RowCountView(TransactionTable &table, std::function<void()> clear)
    : table_(table), clear_(std::move(clear)) {
    table_.attachView(this);
}

RowCountView::~RowCountView() { table_.detachView(this); }

void RowCountView::tableActiveChanged(TransactionTable &, bool active) {
    if (!active) clear_();
}
