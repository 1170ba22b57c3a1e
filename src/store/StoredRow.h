#pragma once
#include "store/TransactionSchema.h"

#include <QByteArrayView>
#include <array>

// One row as the file holds it: the texts are the stored UTF-8, null views for nulls (and for
// the two columns that are numbers). Valid only as long as what it was read from.
struct StoredRow {
    qint64 rowid = 0;
    quint16 nulls = 0;
    qint64 date = 0;
    double amount = 0;
    std::array<QByteArrayView, TransactionSchema::ColumnCount> text;
};
