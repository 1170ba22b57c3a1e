#include "store/RowReader.h"

#include "store/Sqlite.h"

using namespace TransactionSchema;

namespace {

constexpr size_t BatchRows = 4096;
constexpr int MostBatches = 4;
// Fewer rows than two batches are read on the calling thread.
constexpr qint64 SecondThreadRows = 2 * BatchRows;

}  // namespace

void RowReader::Batch::add(const SqliteStatement &query) {
    Row row{};
    row.rowid = query.columnInt(0);
    for (int c = 0; c < ColumnCount; ++c) {
        // A null reads as 0: only a 0 needs the second look at the column.
        if (c == Date) {
            row.date = query.columnInt(c + 1);
            if (row.date == 0 && query.isNull(c + 1)) row.nulls |= quint16(1u << c);
            continue;
        }
        if (c == Amount) {
            row.amount = query.columnDouble(c + 1);
            if (row.amount == 0 && query.isNull(c + 1)) row.nulls |= quint16(1u << c);
            continue;
        }
        const QByteArrayView text = query.columnBytes(c + 1);
        if (text.isNull()) row.nulls |= quint16(1u << c);
        row.start[c] = quint32(bytes.size());
        row.length[c] = quint32(text.size());
        bytes.append(text.data(), size_t(text.size()));
    }
    rows.push_back(row);
}

StoredRow RowReader::Batch::row(size_t index) const {
    const Row &row = rows[index];
    StoredRow stored{row.rowid, row.nulls, row.date, row.amount, {}};
    for (int c = 0; c < ColumnCount; ++c)
        if (c != Date && c != Amount && !(row.nulls & (1u << c)))
            stored.text[c] = QByteArrayView(bytes.data() + row.start[c], row.length[c]);
    return stored;
}

RowReader::RowReader(SqliteStatement &query, qint64 expectedRows) : query_(query) {
    if (expectedRows >= SecondThreadRows) thread_ = std::thread([this] { read(); });
}

RowReader::~RowReader() {
    if (!thread_.joinable()) return;
    stop();
    thread_.join();
}

void RowReader::stop() {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
}

// An empty batch to fill; false when the reader is stopping.
bool RowReader::takeFree(Batch &batch) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || !free_.empty() || batches_ < MostBatches; });
    if (stopping_) return false;
    if (free_.empty()) {
        ++batches_;
        batch = Batch{};  // grows to its size once and keeps it when reused
    } else {
        batch = std::move(free_.back());
        free_.pop_back();
    }
    batch.rows.clear();
    batch.bytes.clear();
    return true;
}

void RowReader::hand(Batch &batch) {
    const std::lock_guard lock(mutex_);
    full_.push_back(std::move(batch));
    changed_.notify_all();
}

void RowReader::read() {
    try {
        Batch batch;
        bool more = takeFree(batch);
        while (more && query_.step()) {
            batch.add(query_);
            if (batch.rows.size() < BatchRows) continue;
            hand(batch);
            more = takeFree(batch);
        }
        if (more && !batch.rows.empty()) hand(batch);
    } catch (...) {
        const std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
    }
    const std::lock_guard lock(mutex_);
    done_ = true;
    changed_.notify_all();
}

void RowReader::readHere(const std::function<void(const StoredRow &)> &take) {
    Batch batch;
    while (query_.step()) {
        batch.rows.clear();
        batch.bytes.clear();
        batch.add(query_);
        take(batch.row(0));
    }
}

void RowReader::forEach(const std::function<void(const StoredRow &)> &take) {
    if (!thread_.joinable()) return readHere(take);
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !full_.empty() || done_; });
            if (full_.empty()) break;
            batch = std::move(full_.front());
            full_.pop_front();
        }
        for (size_t i = 0; i < batch.rows.size(); ++i) take(batch.row(i));
        const std::lock_guard lock(mutex_);
        free_.push_back(std::move(batch));
        changed_.notify_all();
    }
    std::exception_ptr failure;
    {
        const std::lock_guard lock(mutex_);
        failure = failure_;
    }
    if (failure) std::rethrow_exception(failure);
}
