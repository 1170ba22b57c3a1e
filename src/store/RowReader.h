#pragma once
#include "store/StoredRow.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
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
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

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

    void read();
    void readHere(const std::function<void(const StoredRow &)> &take);
    bool takeFree(Batch &batch);
    void hand(Batch &batch);
    void stop();

    SqliteStatement &query_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> full_;
    std::vector<Batch> free_;
    int batches_ = 0;  // made so far: a few are enough to keep both threads busy
    bool done_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};
