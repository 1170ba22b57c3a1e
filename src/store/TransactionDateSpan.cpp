#include "store/TransactionDateSpan.h"

#include "store/TransactionTable.h"

#include <algorithm>
#include <optional>

namespace {

// In date order, undated rows first, the rows in view begin and end the span: nothing to walk.
std::optional<std::pair<double, double>> spanFromTheEnds(TransactionTable &table) {
    const IndexSchema *index = TransactionSchema::indexNamed(table.indexName());
    if (!index || index->columns[0] != TransactionSchema::Date) return std::nullopt;
    const int rows = table.recordCount();
    if (rows == 0) return std::pair<double, double>{0, 0};
    const auto dateOf = [](const TransactionRow &row) { return row.isNull(TransactionSchema::Date) ? 0 : row.date(); };
    return std::pair{dateOf(table.rowAt(0)), dateOf(table.rowAt(rows - 1))};
}

}  // namespace

std::pair<double, double> transactionDateSpan(TransactionTable &table) {
    if (const auto span = spanFromTheEnds(table)) return *span;
    bool undated = false, dated = false;
    double earliest = 0, latest = 0;
    const RowsInView rows = table.rowsInView();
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
    return {undated ? 0 : earliest, latest};
}
