/*
 * Keeps the whole transactions table in memory as TransactionColumns and shows it as a cursor over
 * slots in the order of the chosen index, optionally narrowed by a predicate. order_ holds the
 * slots in index order and is extended lazily; sequence() returns it, or the filtered visible_
 * list, and positionOf maps slots back to positions on demand. Changes go into pending_ through
 * edit or append; post writes them through a prepared insert or a per-column-set update, then
 * updates the columns and the order. Attached views hear of data, suspension and open/close
 * changes.
 */
#include "store/TransactionTable.h"

#include "core/EngineError.h"
#include "store/RowReader.h"
#include "store/Sqlite.h"
#include "store/TableDatabase.h"
#include "store/TableView.h"
#include "store/TableWriterLock.h"

#include <sqlite3.h>

#include <algorithm>

using namespace TransactionSchema;

namespace {

// The order matches the storage columns: bindRecord binds column c at position c + 1, and
// updateRecord splits this list to name column c.
const char *columnList = "Date, Description, OrigDesc, Amount, Type, Category, AcctName, Labels, Notes";

// Date is stored as an integer, so a fractional date loses its fraction: 45000.7 is written as
// 45000.
void bindColumn(SqliteStatement &statement, int position, const TransactionRecord &record, int c) {
    if (record.isNull(c)) statement.bindNull(position);
    else if (c == Date) statement.bindInt(position, qint64(record.date));
    else if (c == Amount) statement.bindDouble(position, record.amount);
    else statement.bindText(position, record.text[c]);
}

void bindRecord(SqliteStatement &statement, const TransactionRecord &record) {
    for (int c = 0; c < ColumnCount; ++c) bindColumn(statement, c + 1, record, c);
}

// Bit c is set when column c differs under compareColumn, with two nulls counting as equal. A
// change to Amount alone gives 1 << 3 = 8.
unsigned changedColumns(const TransactionRecord &before, const TransactionRecord &after) {
    unsigned changed = 0;
    for (int c = 0; c < ColumnCount; ++c)
        if (compareColumn(before, after, c) != 0) changed |= 1u << c;
    return changed;
}

}  // namespace

// A new table starts on DateIndex, the first index, with one TableField per presentation entry in
// grid order.
TransactionTable::TransactionTable(TableDatabase &database, QString tableName)
    : database_(database), tableName_(std::move(tableName)), index_(&indexes[0]) {
    for (const auto &presentation : TransactionSchema::presentation)
        fields_.push_back(std::make_unique<TableField>(*this, presentation));
    updateIndexDefs();
}

TransactionTable::~TransactionTable() {
    try {
        // close posts a pending change, which can throw.
        close();
    } catch (...) {
        // A destructor cannot report; the file keeps what was posted.
    }
}

void TransactionTable::requireActive(const char *operation) const {
    if (!active())
        throw EngineError(
            QString("Cannot %1 a closed table. Table: %2").arg(operation, database_.tablePath(tableName_)));
}

void TransactionTable::requireBrowsing(const char *operation) const {
    if (state_ != State::Edit && state_ != State::Insert)
        throw EngineError(QString("Cannot %1: the table is not in edit or insert mode. Table: %2")
                              .arg(operation, database_.tablePath(tableName_)));
}

// --- opening and closing ---------------------------------------------------------------

void TransactionTable::open() { openFilled(nullptr); }

void TransactionTable::openWithRows(TransactionColumns rows) { openFilled(&rows); }

// Posts first so that a pending change is part of the rows handed back. The rows are moved out
// before close, because its clearCache would otherwise discard them.
TransactionColumns TransactionTable::closeKeepingRows() {
    postIfPending();
    TransactionColumns rows = std::move(columns_);
    close();
    return rows;
}

void TransactionTable::reopenInIndex(const QString &indexName) {
    // A closed table hands back empty columns; passing those on would open it empty, so it reads
    // the file instead.
    const bool holdsRows = active();  // a closed table has none: it reads the file
    TransactionColumns rows = closeKeepingRows();
    setIndexName(indexName);
    openFilled(holdsRows ? &rows : nullptr);
}

// Opens with the given rows, or with the file's rows when there are none.
void TransactionTable::openFilled(TransactionColumns *rows) {
    // Does nothing on an open table. If preparing or loading fails, everything set up so far is
    // undone and the connection released before rethrowing, so the table stays closed.
    if (active()) return;
    connection_ = &database_.acquire(tableName_, this);
    try {
        insertStatement_ = std::make_unique<SqliteStatement>(
            *connection_, QString("INSERT INTO transactions (%1) VALUES (?,?,?,?,?,?,?,?,?)").arg(columnList));
        if (rows) {
            // clearCache also empties columns_, so it must run before the rows are moved in, not
            // after.
            clearCache();
            columns_ = std::move(*rows);
            sortAll();
        } else {
            load();
        }
    } catch (...) {
        insertStatement_.reset();
        updateStatements_.clear();
        clearCache();
        connection_ = nullptr;
        database_.release(tableName_, this);
        throw;
    }
    state_ = State::Browse;
    first();
    notifyActive(true);
}

void TransactionTable::close() {
    if (!active()) return;
    postIfPending();
    insertStatement_.reset();
    updateStatements_.clear();
    connection_ = nullptr;
    database_.release(tableName_, this);
    clearCache();
    state_ = State::Inactive;
    notifyActive(false);
}

// Drops everything derived from the rows and leaves the cursor where an empty table has it: no
// current slot, with eof and bof both set.
void TransactionTable::clearCache() {
    columns_ = TransactionColumns{};
    forgetCachedRecords();
    order_.clear();
    orderedSlots_ = 0;
    visible_.clear();
    positions_.clear();
    forgetSequence();
    current_ = -1;
    eof_ = bof_ = true;
}

void TransactionTable::load() {
    clearCache();
    // A plain scan reads the file front to back; sorting in memory beats walking the index,
    // whose every entry costs a lookup into the table.
    qint64 rows = 0;
    {
        // Growing the columns as they fill would copy them again and again.
        SqliteStatement count(*connection_, "SELECT count(*) FROM transactions");
        // The count only sizes the columns, so a negative value is treated as 0.
        if (count.step()) rows = std::max<qint64>(0, count.columnInt(0));
        columns_.reserve(size_t(rows));
    }
    {
        // The reader's batches go before the sort needs its room.
        SqliteStatement query(*connection_, QString("SELECT rowid, %1 FROM transactions").arg(columnList));
        RowReader reader(query, rows);
        reader.forEach([this](const StoredRow &row) { columns_.append(row); });
    }
    sortAll();
}

// Drops a pending change without writing it, since the state is set to Browse before load, and
// then rereads every row from the file.
void TransactionTable::reloadAfterRollback() {
    if (!active()) return;
    state_ = State::Browse;
    load();
    first();
}

// --- views ----------------------------------------------------------------------------

void TransactionTable::attachView(TableView *view) {
    // Adding a view that is already attached does nothing.
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void TransactionTable::detachView(TableView *view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

void TransactionTable::disableControls() {
    // Suspension nests: only the first disable notifies. enableControls resumes only when the
    // count is back to 0, then sends the data notification that was held back; surplus enables are
    // ignored.
    if (disableCount_++ == 0) notifySuspended(true);
}

void TransactionTable::enableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ > 0) return;
    notifySuspended(false);
    notifyData();
}

void TransactionTable::notifySuspended(bool suspended) {
    // Iterates a copy, so a view may detach itself inside its callback.
    const auto views = views_;
    for (TableView *view : views) view->tableUpdatesSuspended(*this, suspended);
}

void TransactionTable::notifyData() {
    if (disableCount_ > 0) return;
    const auto views = views_;
    for (TableView *view : views) view->tableDataChanged(*this);
}

void TransactionTable::notifyActive(bool active) {
    const auto views = views_;
    for (TableView *view : views) view->tableActiveChanged(*this, active);
}

// --- order and filter -----------------------------------------------------------------

bool TransactionTable::lessInIndex(int a, int b) const {
    // Compares the first key, then the second. Returning false on a full tie lets the stable sort
    // keep slot order.
    for (int column : index_->columns) {
        const int c = columns_.compare(a, b, column);
        if (c != 0) return c < 0;
    }
    return false;
}

void TransactionTable::ensureOrdered() {
    // orderedSlots_ counts the slots already in order_; only posted inserts append slots beyond
    // it.
    const size_t rows = size_t(rowCount());
    if (orderedSlots_ == rows) return;
    // Rows appended since the last look: sort them alone and merge them in.
    const size_t before = order_.size();
    for (size_t slot = orderedSlots_; slot < rows; ++slot) order_.push_back(int(slot));
    auto less = [this](int a, int b) { return lessInIndex(a, b); };
    // With 1000 ordered rows and 3 appended, only the 3 are sorted, then merged into 1003. The
    // merge is stable, so an older row stays ahead of an equal new one.
    std::stable_sort(order_.begin() + before, order_.end(), less);
    std::inplace_merge(order_.begin(), order_.begin() + before, order_.end(), less);
    orderedSlots_ = rows;
    forgetSequence();
}

void TransactionTable::sortAll() {
    order_ = columns_.sorted(*index_);
    orderedSlots_ = size_t(rowCount());
    forgetSequence();
}

// While evaluating_ holds the slot, currentRecord gives that row to the predicate. Restore sets it
// back to -1 even when the predicate throws.
bool TransactionTable::accepts(int slot) {
    struct Restore {
        int &target;
        ~Restore() { target = -1; }
    } restore{evaluating_};
    evaluating_ = slot;
    return predicate_(*this);
}

void TransactionTable::rebuildVisible() {
    // The predicate sees the rows in storage order, where reading the columns runs straight
    // through memory; the accepted rows are then taken in index order.
    std::vector<char> accepted(static_cast<size_t>(rowCount()));
    for (int slot = 0; slot < rowCount(); ++slot) accepted[size_t(slot)] = accepts(slot);
    visible_.clear();
    // Counted first: grown by doubling, a million rows would be copied twice over.
    visible_.reserve(size_t(std::count(accepted.begin(), accepted.end(), 1)));
    for (int slot : order_)
        if (accepted[size_t(slot)]) visible_.push_back(slot);
    visibleDirty_ = false;
    forgetPositions();
}

const std::vector<int> &TransactionTable::sequence() {
    ensureOrdered();
    // Filtering applies only when the filtered flag is on and a predicate is set; otherwise the
    // full index order is the sequence.
    if (!(filtered_ && predicate_)) return order_;
    if (visibleDirty_) rebuildVisible();
    return visible_;
}

// Mostly the current row's position is asked for, and a move knows it: a map of every row's
// position (a scattered write per row) is made only when another row's is wanted.
int TransactionTable::positionOf(int slot) {
    // There are three cases: the remembered slot is answered at once; with nothing remembered, a
    // linear search finds and remembers the slot; any other slot builds the full map. Once built,
    // the map answers every slot until forgetPositions.
    const auto &seq = sequence();
    if (positionsDirty_) {
        if (slot == knownSlot_) return knownPosition_;
        if (knownSlot_ < 0 && slot >= 0) {
            const auto found = std::find(seq.begin(), seq.end(), slot);
            knowPosition(slot, found == seq.end() ? -1 : int(found - seq.begin()));
            return knownPosition_;
        }
        // Slots outside the sequence, such as rows that are filtered out, keep -1.
        positions_.assign(size_t(rowCount()), -1);
        for (size_t i = 0; i < seq.size(); ++i) positions_[seq[i]] = int(i);
        positionsDirty_ = false;
    }
    return slot >= 0 && slot < int(positions_.size()) ? positions_[slot] : -1;
}

void TransactionTable::knowPosition(int slot, int position) {
    knownSlot_ = slot;
    knownPosition_ = position;
}

void TransactionTable::forgetPositions() {
    positionsDirty_ = true;
    knownSlot_ = -1;
}

void TransactionTable::forgetSequence() {
    visibleDirty_ = true;
    forgetPositions();
}

void TransactionTable::setOnFilterRecord(Predicate predicate) {
    predicate_ = std::move(predicate);
    // Changing the predicate or the filtered flag moves an open table back to its first row.
    refilter();
}

void TransactionTable::setFiltered(bool filtered) {
    if (filtered_ == filtered) return;
    filtered_ = filtered;
    refilter();
}

void TransactionTable::refilter() {
    forgetSequence();
    if (active()) first();
}

// --- navigation -----------------------------------------------------------------------

void TransactionTable::postIfPending() {
    if (state_ == State::Edit || state_ == State::Insert) post();
}

// Clamps the position: 12 among 10 rows goes to 9, and -1 goes to 0. It sets eof and bof only when
// the sequence is empty; callers set them otherwise.
void TransactionTable::moveToPosition(int position) {
    const auto &seq = sequence();
    if (seq.empty()) {
        current_ = -1;
        eof_ = bof_ = true;
    } else {
        const int at = std::clamp(position, 0, int(seq.size()) - 1);
        current_ = seq[at];
        // While there is no full map, remembering the landing position lets the next positionOf of
        // the current row skip a search.
        if (positionsDirty_) knowPosition(current_, at);
    }
    notifyData();
}

void TransactionTable::first() {
    requireActive("move in");
    postIfPending();
    moveToPosition(0);
    eof_ = sequence().empty();
    bof_ = true;
}

void TransactionTable::last() {
    requireActive("move in");
    postIfPending();
    const int count = int(sequence().size());
    moveToPosition(count - 1);
    // After last, eof is set even on a non-empty table, and bof only when the table is empty.
    eof_ = true;
    bof_ = count == 0;
}

// Returns how far the cursor actually moved. At position 2 of 5, moveBy(5) aims at 7, stops at 4,
// sets eof, clears bof and returns 2. A distance of 0 keeps both flags.
int TransactionTable::moveBy(int distance) {
    requireActive("move in");
    postIfPending();
    const int count = int(sequence().size());
    if (count == 0) {
        moveToPosition(0);
        return 0;
    }
    int from = positionOf(current_);
    // A current row that is no longer in the sequence, for example one filtered out, is counted
    // from position 0.
    if (from < 0) from = 0;
    const long target = long(from) + distance;
    const int to = int(std::clamp(target, 0L, long(count - 1)));
    moveToPosition(to);
    eof_ = target > count - 1 || (distance == 0 && eof_);
    bof_ = target < 0 || (distance == 0 && bof_);
    if (distance != 0 && target <= count - 1 && target >= 0) eof_ = bof_ = false;
    return to - from;
}

void TransactionTable::next() { moveBy(1); }
void TransactionTable::prior() { moveBy(-1); }

int TransactionTable::recordCount() {
    requireActive("count the records of");
    return int(sequence().size());
}

int TransactionTable::recNo() {
    // Returns -1 on a closed table or with no current row. It can also be -1 when the current row
    // is outside the filtered sequence.
    if (!active() || current_ < 0) return -1;
    return positionOf(current_);
}

void TransactionTable::setRecNo(int row) {
    requireActive("move in");
    postIfPending();
    moveToPosition(row);
    eof_ = bof_ = sequence().empty();
}

int TransactionTable::slotAt(int row) {
    requireActive("read");
    const auto &seq = sequence();
    // Unlike moveToPosition, this throws rather than clamping a row outside 0 to count - 1.
    if (row < 0 || row >= int(seq.size()))
        throw EngineError(QString("Row %1 is out of range. Table: %2").arg(row).arg(database_.tablePath(tableName_)));
    return seq[row];
}

TransactionRow TransactionTable::rowAt(int row) { return TransactionRow(columns_, slotAt(row)); }

RowsInView TransactionTable::rowsInView() {
    requireActive("read");
    return RowsInView(sequence(), columns_);
}

const TransactionRecord &TransactionTable::recordAt(int row) { return cachedRecord(slotAt(row)); }

QStringList TransactionTable::distinctTexts(int column) {
    requireActive("read");
    postIfPending();
    return columns_.textsInFirstOrder(sequence(), column);
}

// Holds a small ring of copied records. A returned reference stays good only until the ring's slot
// is reused, after as many misses as the ring has entries.
const TransactionRecord &TransactionTable::cachedRecord(int slot) {
    for (const CachedRecord &cached : cachedRecords_)
        if (cached.slot == slot) return cached.record;
    CachedRecord &cached = cachedRecords_[nextCachedRecord_];
    nextCachedRecord_ = (nextCachedRecord_ + 1) % cachedRecords_.size();
    cached.record = columns_.record(slot);
    cached.slot = slot;
    return cached.record;
}

void TransactionTable::forgetCachedRecords() {
    // No slot is negative, so -1 never matches.
    for (CachedRecord &cached : cachedRecords_) cached.slot = -1;
}

// --- bookmarks ------------------------------------------------------------------------

TransactionTable::Bookmark TransactionTable::getBookmark() const {
    // The rowid serves as the bookmark, with 0 meaning no current row.
    return active() && current_ >= 0 ? columns_.rowid(current_) : 0;
}

bool TransactionTable::bookmarkValid(Bookmark bookmark) {
    if (!active()) return false;
    const int slot = columns_.slotOfRowid(bookmark);
    // Valid only when the rowid exists and its row is in the current sequence, so a row that is
    // filtered out fails.
    return slot >= 0 && positionOf(slot) >= 0;
}

void TransactionTable::gotoBookmark(Bookmark bookmark) {
    requireActive("move in");
    // The check runs before posting, so an invalid bookmark leaves a pending change still pending.
    if (!bookmarkValid(bookmark)) throw EngineError("Record not found. Table: " + database_.tablePath(tableName_));
    postIfPending();
    current_ = columns_.slotOfRowid(bookmark);
    eof_ = bof_ = false;
    notifyData();
}

// Bookmarks are ordered by their position in the sequence; 0 comes before all others. Rowids not
// found fall back to rowid order.
int TransactionTable::compareBookmarks(Bookmark a, Bookmark b) {
    if (a == b) return 0;
    if (a == 0) return -1;
    if (b == 0) return 1;
    const int sa = columns_.slotOfRowid(a), sb = columns_.slotOfRowid(b);
    if (sa < 0 || sb < 0) return a < b ? -1 : 1;
    const int pa = positionOf(sa), pb = positionOf(sb);
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

// --- fields ---------------------------------------------------------------------------

TableField *TransactionTable::findField(const QString &name) const {
    for (const auto &field : fields_)
        if (field->fieldName().compare(name, Qt::CaseInsensitive) == 0) return field.get();
    return nullptr;
}

TableField &TransactionTable::fieldByName(const QString &name) const {
    if (TableField *field = findField(name)) return *field;
    throw EngineError(QString("Field '%1' not found. Table: %2").arg(name, database_.tablePath(tableName_)));
}

TransactionRow TransactionTable::currentRecord() const {
    // Precedence: first the row the filter is checking, then the pending record while editing or
    // inserting, then the current row; otherwise an empty row.
    if (evaluating_ >= 0) return TransactionRow(columns_, evaluating_);
    if (state_ == State::Edit || state_ == State::Insert) return TransactionRow(pending_);
    if (current_ >= 0 && current_ < rowCount()) return TransactionRow(columns_, current_);
    return TransactionRow();
}

TransactionRecord &TransactionTable::pendingRecord() {
    requireBrowsing("change a field");
    return pending_;
}

QString TransactionTable::displayText(const TransactionRow &row, int column) const {
    // Null values show as empty text whatever the column type.
    if (row.isNull(column)) return QString();
    switch (column) {
    case Date: return formats_.formatShortDate(row.date());
    case Amount: return formats_.formatCurrency(row.amount());
    default: return row.text(column);
    }
}

// --- changes --------------------------------------------------------------------------

void TransactionTable::edit() {
    requireActive("edit");
    // Calling edit again while editing or inserting keeps the pending record as it is.
    if (state_ != State::Browse) return;
    if (current_ < 0)
        throw EngineError("Cannot edit: the table has no current record. Table: " + database_.tablePath(tableName_));
    // The pending record is a copy, so cancel only has to switch the state back.
    pending_ = columns_.record(current_);
    state_ = State::Edit;
}

void TransactionTable::append() {
    requireActive("append to");
    postIfPending();
    // A default record has every null bit set, so a new row starts with all columns null.
    pending_ = TransactionRecord{};
    state_ = State::Insert;
}

void TransactionTable::cancel() {
    if (state_ == State::Edit || state_ == State::Insert) state_ = State::Browse;
}

// Every parameter is bound, and the statement is reset after each step, also a failing one.
void TransactionTable::insertRecord(const TransactionRecord &record) {
    bindRecord(*insertStatement_, record);
    insertStatement_->step();
    insertStatement_->reset();
}

// Writes only the columns that changed, so that SQLite touches only the indexes over them
// (negating a debit then updates one index, not seven).
void TransactionTable::updateRecord(const TransactionRecord &record, unsigned changed) {
    // Statements are cached by their changed-column mask. Mask 8 prepares "UPDATE transactions SET
    // Amount=? WHERE rowid=?" once and reuses it.
    std::unique_ptr<SqliteStatement> &statement = updateStatements_[changed];
    if (!statement) {
        const QStringList names = QString(columnList).split(", ");
        QStringList assignments;
        for (int c = 0; c < ColumnCount; ++c)
            if (changed & (1u << c)) assignments << names[c] + "=?";
        statement = std::make_unique<SqliteStatement>(*connection_, "UPDATE transactions SET " +
                                                                        assignments.join(", ") + " WHERE rowid=?");
    }
    statement->reset();
    int position = 1;
    for (int c = 0; c < ColumnCount; ++c)
        if (changed & (1u << c)) bindColumn(*statement, position++, record, c);
    // The rowid follows the assignments: with mask 8 it binds at position 2.
    statement->bindInt(position, record.rowid);
    statement->step();
    statement->reset();
}

void TransactionTable::post() {
    if (state_ == State::Insert) {
        insertRecord(pending_);
        // The new row takes the rowid SQLite just assigned, so the in-memory row and the file
        // agree.
        pending_.rowid = sqlite3_last_insert_rowid(connection_->handle());
        // The new slot lies beyond orderedSlots_, so the next sequence() call merges it into the
        // order and forgets the filtered list.
        current_ = columns_.append(pending_);
        forgetPositions();
        state_ = State::Browse;
        eof_ = bof_ = false;
        notifyData();
        return;
    }
    if (state_ != State::Edit) return;
    // Read before set so that the changed columns and the key comparison see the old values.
    const TransactionRecord before = columns_.record(current_);
    // A mask of 0 means nothing changed, and no SQL runs.
    if (const unsigned changed = changedColumns(before, pending_)) updateRecord(pending_, changed);
    columns_.set(current_, pending_);
    // The cached copies may hold the old values of this slot.
    forgetCachedRecords();
    state_ = State::Browse;
    bool keyChanged = false;
    for (int column : index_->columns) keyChanged = keyChanged || compareColumn(before, pending_, column) != 0;
    // Only a slot already in order_ is moved. upper_bound places it after every row with an equal
    // key, and the rest of the order keeps its positions.
    if (keyChanged && size_t(current_) < orderedSlots_) {
        // Move the row to its new place; the rest of the order stays valid.
        order_.erase(std::find(order_.begin(), order_.end(), current_));
        auto at = std::upper_bound(order_.begin(), order_.end(), current_,
                                   [this](int a, int b) { return lessInIndex(a, b); });
        order_.insert(at, current_);
        forgetSequence();
    } else if (filtered_ && predicate_ && !visibleDirty_ && !accepts(current_)) {
        forgetSequence();
    }
    notifyData();
}

void TransactionTable::emptyTable() {
    // An open table deletes through its own connection and empties the memory, leaving the cursor
    // on an empty table.
    if (active()) {
        postIfPending();
        connection_->exec("DELETE FROM transactions");
        clearCache();
        moveToPosition(0);
        return;
    }
    // A closed table takes the writer lock and a connection just for the delete, and releases the
    // connection even when the delete fails.
    const TableWriterLock writing(database_.directory(), database_.tablePath(tableName_));
    SqliteConnection &connection = database_.acquire(tableName_, this);
    try {
        connection.exec("DELETE FROM transactions");
    } catch (...) {
        database_.release(tableName_, this);
        throw;
    }
    database_.release(tableName_, this);
}

RepairSummary TransactionTable::repairTable() {
    // Repair runs only on a closed table.
    if (active()) throw EngineError("Cannot repair a table that is open. Table: " + database_.tablePath(tableName_));
    return database_.repairTable(tableName_);
}

// --- indexes --------------------------------------------------------------------------

void TransactionTable::updateIndexDefs() {
    indexDefs_.clear();
    // Each definition pairs an index name with its key list, for example CatIndex with
    // "Category;Date" and DateIndex with "Date".
    for (const auto &index : indexes) indexDefs_.append({index.name, keyFieldList(index), {}});
}

void TransactionTable::suspendIndexes() {
    requireActive("suspend the indexes of");
    // Autocommit being on means no transaction is open. The indexes are dropped only inside one,
    // and restoreIndexes builds them again before it ends.
    if (sqlite3_get_autocommit(connection_->handle()))
        throw EngineError("Indexes are dropped only inside a store transaction. Table: " +
                          database_.tablePath(tableName_));
    for (const QString &statement : dropIndexStatements()) connection_->exec(statement);
}

void TransactionTable::restoreIndexes() {
    requireActive("restore the indexes of");
    // Outside a transaction, this returns quietly instead of throwing.
    if (sqlite3_get_autocommit(connection_->handle())) return;
    database_.createIndexes(tableName_);
}

QString TransactionTable::indexName() const { return index_->name; }

void TransactionTable::setIndexName(const QString &name) {
    // An empty name means DateIndex, and names match without regard to case. A closed table only
    // records the choice; an open one posts, sorts again and moves to its first row.
    const IndexSchema *index = indexNamed(name.isEmpty() ? QString("DateIndex") : name);
    if (!index)
        throw EngineError(QString("Index '%1' does not exist. Table: %2").arg(name, database_.tablePath(tableName_)));
    if (index == index_) return;
    index_ = index;
    if (!active()) return;
    postIfPending();
    sortAll();
    first();
}
