#include "browse/AccountList.h"

#include "store/TransactionTable.h"

#include <QSet>

QStringList accountListEntries(TransactionTable &table) {
    QStringList entries{AllAccounts};
    // Case folding is what a comparison without regard to case compares.
    QSet<QString> seen{AllAccounts.toCaseFolded()};
    // The table's distinct names in first-met order stand for its rows: a million rows hold a
    // handful of accounts.
    for (const QString &name : table.distinctTexts(TransactionSchema::AcctName)) {
        const QString folded = name.toCaseFolded();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        entries << name;
    }
    table.last();  // where a walk of every row would have left it
    return entries;
}
