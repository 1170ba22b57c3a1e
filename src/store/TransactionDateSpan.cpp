/*
 * Finds the earliest and latest date among the rows in view, where an undated row counts as 0.
 * When the table is ordered by DateIndex, the first and last rows already give the span. Otherwise
 * every row is read, with the date prefetched a few rows ahead.
 */
#include "store/TransactionDateSpan.h"

#include "store/TransactionTable.h"

#include <algorithm>

std::pair<double, double> transactionDateSpan(TransactionTable &table) {
    const RowsInView rows = table.rowsInView();
    const auto dateOf = [](const TransactionRow &row) { return row.isNull(TransactionSchema::Date) ? 0 : row.date(); };
    // In date order, undated rows first, the rows in view begin and end the span: nothing to walk.
    const IndexSchema *index = TransactionSchema::indexNamed(table.indexName());
    // Only DateIndex has Date as its first key, and it puts nulls first, so the first row carries
    // the smallest value.
    if (index && index->columns[0] == TransactionSchema::Date)
        return rows.size() == 0 ? std::pair<double, double>{0, 0}
                                : std::pair{dateOf(rows.at(0)), dateOf(rows.at(rows.size() - 1))};
    bool undated = false, dated = false;
    double earliest = 0, latest = 0;
    for (int row = 0; row < rows.size(); ++row) {
        rows.prefetchAfter(row, TransactionSchema::Date);
        const TransactionRow record = rows.at(row);
        if (record.isNull(TransactionSchema::Date)) {
            undated = true;
            continue;
        }
        const double date = record.date();
        earliest = dated ? std::min(earliest, date) : date;
        latest = dated ? std::max(latest, date) : date;
        dated = true;
    }
    // Any undated row makes the start 0. With no dated rows at all, both ends stay 0.
    return {undated ? 0 : earliest, latest};
}
