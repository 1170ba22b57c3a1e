#include "store/TransactionDateSpan.h"

#include "store/TransactionTable.h"

#include <algorithm>

std::pair<double, double> transactionDateSpan(TransactionTable &table) {
    bool undated = false, dated = false;
    double earliest = 0, latest = 0;
    table.forEachRow([&](const TransactionRow &record) {
        if (record.isNull(TransactionSchema::Date)) {
            undated = true;
            return;
        }
        const double date = record.date();
        earliest = dated ? std::min(earliest, date) : date;
        latest = dated ? std::max(latest, date) : date;
        dated = true;
    });
    return {undated ? 0 : earliest, latest};
}
