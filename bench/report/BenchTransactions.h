/*
 * Fills the given table with made-up transactions for the report benchmarks, each field derived
 * from the row number alone, so every run and every benchmark sees the same data for the same row
 * count. The caller must have opened the table; this function opens and commits the database
 * transaction around the appends.
 */
#pragma once
#include "store/TableDatabase.h"
#include "store/TransactionTable.h"

#include <QStringList>

// `rows` made-up transactions over 1,500 days, 977 payees, 40 categories and five accounts,
// posted in one database transaction.
inline void fillBenchTransactions(TableDatabase &database, TransactionTable &table, int rows) {
    database.startTransaction("transactions.DAT");
    const QStringList accounts{"Checking", "Savings", "Visa", "Mastercard", "Brokerage"};
    for (int i = 0; i < rows; ++i) {
        table.append();
        table.fieldByName("Date").setAsFloat(40000 + i % 1500);
        table.fieldByName("Description").setAsString(QString("Payee %1").arg(i % 977));
        // Row 3 gives 3 * 7919 = 23757, then 237.57 - 1000 = -762.43.
        table.fieldByName("Amount").setAsFloat((i * 7919 % 200000) / 100.0 - 1000);
        // Rows 0, 3, 6 and so on are credits, the rest debits; rows 0, 5, 10 and so on carry the
        // "tax" label.
        table.fieldByName("Type").setAsString(i % 3 ? "debit" : "credit");
        table.fieldByName("Category").setAsString(QString("Category %1").arg(i % 40));
        table.fieldByName("AcctName").setAsString(accounts[i % accounts.size()]);
        table.fieldByName("Labels").setAsString(i % 5 ? "" : "tax");
        table.post();
    }
    database.commit("transactions.DAT");
}
