/*
 * Shared test fixture that gives each test an open transaction table in its own temporary folder.
 * SetUp registers the table password, points the database at the folder, creates the table file
 * and opens it. fill() appends rows, and visible() reads back the descriptions that the current
 * index and filter leave visible.
 */
#pragma once
#include "store/TableDatabase.h"
#include "store/TablePassword.h"
#include "store/TransactionTable.h"
#include "support/QtPrinters.h"
#include "support/RecordingPrompt.h"
#include "support/TableRows.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

// One row for fill(); the dates are turned into the table's day numbers when the row is written.
struct Transaction {
    QDate date;
    const char *description;
    double amount;
    const char *account;
    const char *category = "";  // empty is stored as null
};

// Day number of a calendar date, counted in whole days from the same base date that fill() uses,
// so expected values can be compared with stored ones.
inline double day(int year, int month, int dayOfMonth) {
    return double(QDate(1899, 12, 30).daysTo(QDate(year, month, dayOfMonth)));
}

// An open table in a temporary folder holding the given rows.
class BrowseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The password is registered before the table is created or opened.
        TableDatabase::addPassword(TablePassword);
        database.setDirectory(folder.path());
        database.createTable("transactions.DAT");
        table.open();
    }

    void fill(const std::vector<Transaction> &rows) {
        for (const Transaction &row : rows) {
            appendRow(table, {.date = double(QDate(1899, 12, 30).daysTo(row.date)),
                              .description = row.description,
                              .amount = row.amount,
                              .account = row.account,
                              .category = row.category});
        }
    }

    // Descriptions of the visible rows in date order.
    QStringList visible() {
        QStringList values;
        // Walks from the first row to eof, so the table is left at eof afterwards.
        for (table.first(); !table.eof(); table.next()) values << table.fieldByName("Description").asString();
        return values;
    }

    QTemporaryDir folder;
    TableDatabase database;
    // Declared after database because it is built from it; the members are destroyed in reverse
    // order, so the table goes before the database and the folder goes last.
    TransactionTable table{database};
    RecordingPrompt prompt;
};
