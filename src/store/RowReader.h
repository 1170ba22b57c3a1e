#pragma once
#include "core/MadeAhead.h"
#include "store/StoredRow.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SqliteStatement;

// Steps a query of the rowid and the nine columns on a second thread and hands its rows over
// in batches, so that SQLite's reading and our keeping of the rows run at the same time. The
// statement belongs to that thread until the reader is destroyed; only one thread ever uses
// the connection at a time. A query expected to give few rows is stepped on the calling thread:
// starting a thread would cost more than it saves, and on a busy machine waiting for it to be
// scheduled takes longer than the whole read.
class RowReader {
public:
    RowReader(SqliteStatement &query, qint64 expectedRows);

    // Calls `take` for every row in the query's order; rethrows what failed in the reading.
    void forEach(const std::function<void(const StoredRow &)> &take);

private:
    struct Row {
        qint64 rowid, date;
        double amount;
        quint16 nulls;
        std::array<quint32, TransactionSchema::ColumnCount> start, length;
    };
    struct Batch {
        std::vector<Row> rows;
        std::string bytes;
        void add(const SqliteStatement &query);
        StoredRow row(size_t index) const;
    };

    std::optional<Batch> nextBatch();

    SqliteStatement &query_;
    size_t batchRows_;
    bool finished_ = false;     // stepping a finished query would start it again
    MadeAhead<Batch> batches_;  // last: its thread reads the members above
};
