#include "store/RowReader.h"

#include "store/Sqlite.h"

#include <algorithm>

using namespace TransactionSchema;

namespace {

constexpr size_t BatchRows = 4096;
// Made and waiting, besides the one being made and the one being kept: enough to keep both
// threads busy.
constexpr size_t BatchesAhead = 2;
// Fewer rows than two batches are read on the calling thread.
constexpr qint64 SecondThreadRows = 2 * BatchRows;

}  // namespace

void RowReader::Batch::add(const SqliteStatement &query) {
    Row &row = rows.emplace_back();  // filled in place: a row is about a hundred bytes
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
}

StoredRow RowReader::Batch::row(size_t index) const {
    const Row &row = rows[index];
    StoredRow stored{row.rowid, row.nulls, row.date, row.amount, {}};
    for (int c = 0; c < ColumnCount; ++c)
        if (c != Date && c != Amount && !(row.nulls & (1u << c)))
            stored.text[c] = QByteArrayView(bytes.data() + row.start[c], row.length[c]);
    return stored;
}

RowReader::RowReader(SqliteStatement &query, qint64 expectedRows)
    : query_(query), batchRows_(size_t(std::clamp<qint64>(expectedRows, 1, BatchRows))),
      batches_([this] { return nextBatch(); }, BatchesAhead, expectedRows >= SecondThreadRows) {}

// Up to a batch of the query's next rows; nothing after the last. A batch already read is
// filled again: its memory is in place, where a new one would grow and fault in fresh pages.
std::optional<RowReader::Batch> RowReader::nextBatch() {
    Batch batch = batches_.reuse().value_or(Batch());
    batch.rows.clear();
    batch.bytes.clear();
    batch.rows.reserve(batchRows_);
    while (!finished_ && batch.rows.size() < BatchRows) {
        finished_ = !query_.step();
        if (!finished_) batch.add(query_);
    }
    if (batch.rows.empty()) return std::nullopt;
    return batch;
}

void RowReader::forEach(const std::function<void(const StoredRow &)> &take) {
    while (std::optional<Batch> batch = batches_.next()) {
        for (size_t i = 0; i < batch->rows.size(); ++i) take(batch->row(i));
        batches_.giveBack(std::move(*batch));
    }
}
