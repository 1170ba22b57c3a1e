// Writing one parsed record through the work table.
#include "import/Ascii2DB.h"

#include "import/StoreConversion.h"
#include "import/TransferRun.h"
#include "store/TableField.h"
#include "store/TransactionRecord.h"
#include "store/TransactionTable.h"

namespace {

// Compares two records in the index's column order; the first column that differs decides the
// sign, and 0 means every index column is equal.
int compareKey(const TransactionRecord &a, const TransactionRecord &b, const IndexSchema &index) {
    for (int column : index.columns)
        if (const int c = compareColumn(a, b, column)) return c;
    return 0;
}

}  // namespace

// A stream's field converted, ahead or now; valid until the next call.
const ConvertedField &TAscii2DB::convertedField(Run &run, size_t position) {
    // When the record source converts ahead, its stored result is returned; otherwise the stream's
    // text is converted with the run's rules into run.convertedNow, which the next call
    // overwrites.
    if (run.records->convertsAhead()) return run.records->converted(position);
    const TFieldStream &stream = run.streams[position];
    run.convertedNow = convertField(stream.Field->dataType(), stream.Field->size(), stream.Text, run.rules);
    return run.convertedNow;
}

// The row whose index key equals the record's key fields becomes current; key fields the
// record does not list stay null in the key.
bool TAscii2DB::locateExisting(Run &run) {
    TransactionTable &table = *run.work;
    const IndexSchema &index = *TransactionSchema::indexNamed(table.indexName());
    TransactionRecord key;
    for (size_t position = 0; position < run.streams.size(); ++position) {
        const TFieldStream &stream = run.streams[position];
        if (!stream.Field) continue;
        const int column = stream.Field->column();
        // Only streams mapped to the first two index columns feed the key; every other stream is
        // skipped.
        if (column != index.columns[0] && column != index.columns[1]) continue;
        // A key text that does not convert is passed on to the caller.
        const ConvertedField &field = convertedField(run, position);
        if (field.failure == ConvertedField::Failure::MemoTooLong) throw MemoTooLongError(field.why);
        if (field.failure == ConvertedField::Failure::Conversion) throw ConversionError(field.why);
        setRecordValue(key, column, stream.Field->dataType(), field.value);
    }
    // Lower-bound binary search over the rows in index order: low ends at the first row whose key
    // is not below the record's, e.g. keys 3, 5, 5, 8 searched for 5 give low 1.
    int low = 0, high = table.recordCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (compareKey(table.recordAt(middle), key, index) < 0) low = middle + 1;
        else high = middle;
    }
    // A match needs that row to exist and its key to be equal; the cursor moves only then.
    if (low == table.recordCount() || compareKey(table.recordAt(low), key, index) != 0) return false;
    table.setRecNo(low);
    return true;
}

bool TAscii2DB::writeRecord(Run &run) {
    TransactionTable &table = *run.work;
    bool append = true;
    if (Mode_ == mUpdate || Mode_ == mAppendUpdate) {
        const bool found = locateExisting(run);
        // In update mode a record with no matching row is passed over, and true lets the transfer
        // go on.
        if (!found && Mode_ == mUpdate) return true;
        append = !found;
    }
    try {
        // Failing to start the append or edit ends the transfer: false, with the code and the
        // engine's text kept.
        append ? table.append() : table.edit();
    } catch (const EngineError &error) {
        ErrorCode_ = TransferCode::AppendFailed;
        ErrorDetail_ = error.text();
        return false;
    }
    bool okToPost = true;
    for (size_t position = 0; position < run.streams.size(); ++position) {
        const TFieldStream &stream = run.streams[position];
        if (!stream.Field) continue;
        const ConvertedField &field = convertedField(run, position);
        if (field.failure == ConvertedField::Failure::None) {
            setRecordValue(table.pendingRecord(), stream.Field->column(), stream.Field->dataType(), field.value);
            continue;
        }
        // One field that does not convert spoils the whole row; RecordError decides whether to
        // keep checking fields, and its false stops the loop early.
        okToPost = false;
        const bool memo = field.failure == ConvertedField::Failure::MemoTooLong;
        ErrorCode_ = memo ? TransferCode::MemoTooLong : TransferCode::ConversionFailed;
        if (!RecordError(run, int(position))) break;
    }
    // The pre-post handler sees only rows whose fields all converted, and may clear okToPost to
    // drop the row.
    if (okToPost && OnPrePost_) OnPrePost_(*this, table, okToPost);
    if (!okToPost) {
        // A dropped row is cancelled, yet true lets the transfer continue.
        table.cancel();
        return true;
    }
    try {
        table.post();
    } catch (const EngineError &error) {
        table.cancel();
        ErrorCode_ = TransferCode::PostFailed;
        ErrorDetail_ = error.text();
        return false;
    }
    // Only posted rows are counted, as appended or updated by the path taken above.
    ++(append ? counters_.RecordsAppended : counters_.RecordsUpdated);
    return true;
}
