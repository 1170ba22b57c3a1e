/*
 * Test base giving each test a fresh table file in its own temporary folder, with the table
 * password registered first, plus helpers that append rows and read one field across all rows.
 */
#pragma once
#include "store/TableDatabase.h"
#include "store/TablePassword.h"
#include "store/TransactionTable.h"
#include "support/TableRows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>

// Fields other than these four stay null in the table.
struct Row {
    double date;
    const char *description;
    double amount;
    const char *account = "Checking";
};

// A fresh table file in a temporary folder.
class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TableDatabase::addPassword(TablePassword);
        database.setDirectory(folder.path());
        database.createTable("transactions.DAT");
    }

    void fill(TransactionTable &table, std::initializer_list<Row> rows) {
        for (const Row &row : rows) {
            appendRow(table,
                      {.date = row.date, .description = row.description, .amount = row.amount, .account = row.account});
        }
    }

    // Starts again from the first row and leaves the table at its end.
    QStringList walk(TransactionTable &table, const QString &field = "Description") {
        QStringList values;
        for (table.first(); !table.eof(); table.next()) values << table.fieldByName(field).asString();
        return values;
    }

    QString path() const { return database.tablePath("transactions.DAT"); }

    QTemporaryDir folder;
    TableDatabase database;
};
