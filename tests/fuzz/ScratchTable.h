#pragma once
#include "store/TableDatabase.h"
#include "store/TablePassword.h"
#include "store/TransactionTable.h"

#include <QTemporaryDir>

// A fresh transaction table in a folder of its own, open, for the targets that need one.
struct ScratchTable {
    QTemporaryDir folder;
    TableDatabase database;
    TransactionTable table{database};

    ScratchTable() {
        TableDatabase::addPassword(TablePassword);
        database.setDirectory(folder.path());
        database.createTable(table.tableName());
        table.open();
    }
};
