#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <map>
#include <vector>

// Reads the records of a damaged table file straight from its pages, without the engine: every
// table leaf cell that still decodes is returned, whatever became of the file header, the
// schema or the tree's inner pages. Nothing read from the file is trusted: every length, count
// and page number is checked against the bytes at hand.
namespace PageSalvage {

struct Value {
    enum class Kind { Null, Integer, Real, Text, Blob } kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;
};

struct Record {
    qint64 rowid = 0;
    std::vector<Value> values;
};

struct Found {
    // Records of `columns` values, one per rowid, in rowid order.
    std::vector<Record> records;
    // The key/value rows of two-column tables (the password and its salt live there).
    std::map<QByteArray, QByteArray> pairs;
};

// `accepts` says whether a record belongs to the wanted table; records it refuses are skipped.
using RecordFilter = bool (*)(const Record &);

Found scan(QByteArrayView file, RecordFilter accepts);

}  // namespace PageSalvage
