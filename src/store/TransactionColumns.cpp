#include "store/TransactionColumns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <ranges>
#include <utility>

using namespace TransactionSchema;

namespace {

template <typename T> int threeWay(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Amounts as unsigned integers in the same order; 0 is left for null.
quint64 amountKey(double amount) {
    if (amount == 0) amount = 0;  // -0 ties with 0
    const auto bits = std::bit_cast<quint64>(amount);
    return std::max<quint64>(1, bits >> 63 ? ~bits : bits | (quint64(1) << 63));
}

// Slots in the order of a key below `range`, equal keys in the order given: one pass counting the
// keys and one placing the slots. A key here is a rank among a column's distinct values, so the
// counts stay small and the rows are read twice, never compared.
template <typename Slots, typename KeyOf> std::vector<int> countingSort(const Slots &given, size_t range, KeyOf keyOf) {
    std::vector<quint32> starts(range + 1, 0);
    for (int slot : given) ++starts[keyOf(slot) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<int> sorted(given.size());
    for (int slot : given) sorted[starts[keyOf(slot)]++] = slot;
    return sorted;
}

// Amounts are nearly all distinct and too many to count: a stable sort by the amount's 64-bit
// key, least significant byte first. A byte that is the same in every key costs no pass. The
// slots come back in the vector they came in, and each key is packed with its slot, so that the
// sort of a large table takes little more room than its two copies of the keys.
template <typename KeyOf> std::vector<int> radixSort(std::vector<int> given, KeyOf keyOf) {
    struct [[gnu::packed]] Keyed {
        quint64 key;
        int slot;
    };
    std::vector<Keyed> keys(given.size());
    for (size_t i = 0; i < given.size(); ++i) keys[i] = {keyOf(given[i]), given[i]};
    std::array<std::array<size_t, 256>, 8> counts{};
    for (const Keyed &keyed : keys)
        for (int b = 0; b < 8; ++b) ++counts[b][(keyed.key >> (8 * b)) & 0xffu];
    std::vector<Keyed> buffer(keys.size());
    for (int b = 0; b < 8; ++b) {
        std::array<size_t, 256> &count = counts[b];
        if (std::find(count.begin(), count.end(), keys.size()) != count.end()) continue;
        size_t next = 0;
        for (size_t &c : count) next += std::exchange(c, next);
        for (const Keyed &keyed : keys) buffer[count[(keyed.key >> (8 * b)) & 0xffu]++] = keyed;
        keys.swap(buffer);
    }
    for (size_t i = 0; i < keys.size(); ++i) given[i] = keys[i].slot;
    return given;
}

}  // namespace

bool TransactionColumns::pooled(int column) {
    return column == Description || column == Type || column == Category || column == AcctName || column == Labels;
}

void TransactionColumns::reserve(size_t rows) {
    rowids_.reserve(rows);
    nulls_.reserve(rows);
    amounts_.reserve(rows);
    dayIds_.reserve(rows);
    for (int c = 0; c < ColumnCount; ++c) {
        if (pooled(c)) textIds_[c].reserve(rows);
        else if (c != Date && c != Amount) arenas_[c].reserve(rows);
    }
}

int TransactionColumns::append(const StoredRow &row) {
    if (!rowids_.empty() && row.rowid <= rowids_.back()) rowidsAscending_ = false;
    slotsByRowid_.clear();
    rowids_.push_back(row.rowid);
    nulls_.push_back(row.nulls);
    dayIds_.push_back(days_.idOf(row.nulls & (1u << Date) ? 0.0 : double(row.date)));
    amounts_.push_back(row.nulls & (1u << Amount) ? 0.0 : row.amount);
    for (int c = 0; c < ColumnCount; ++c) {
        if (c == Date || c == Amount) continue;
        if (pooled(c)) textIds_[c].push_back(row.text[c].isNull() ? 0 : pools_[c].idOf(row.text[c]));
        else arenas_[c].push(row.text[c]);
    }
    return size() - 1;
}

int TransactionColumns::append(const TransactionRecord &record) {
    if (!rowids_.empty() && record.rowid <= rowids_.back()) rowidsAscending_ = false;
    slotsByRowid_.clear();
    rowids_.push_back(record.rowid);
    nulls_.push_back(0);
    amounts_.push_back(0);
    dayIds_.push_back(0);
    for (int c = 0; c < ColumnCount; ++c) {
        if (pooled(c)) textIds_[c].push_back(0);
        else if (c != Date && c != Amount) arenas_[c].push(QByteArrayView());
    }
    set(size() - 1, record);
    return size() - 1;
}

void TransactionColumns::set(int slot, const TransactionRecord &record) {
    nulls_[slot] = record.nulls;
    amounts_[slot] = record.amount;
    dayIds_[slot] = days_.idOf(record.date);
    for (int c = 0; c < ColumnCount; ++c)
        if (c != Date && c != Amount) setText(slot, c, record.isNull(c) ? QString() : record.text[c]);
}

void TransactionColumns::setText(int slot, int column, const QString &text) {
    if (pooled(column)) textIds_[column][slot] = pools_[column].idOf(text);
    else arenas_[column].set(size_t(slot), text);
}

QString TransactionColumns::text(int slot, int column) const {
    if (isNull(slot, column)) return QString();
    if (pooled(column)) return pools_[column].value(textIds_[column][slot]);
    return arenas_[column].text(size_t(slot));
}

bool TransactionColumns::sameText(int a, int b, int column) const {
    if (!pooled(column)) return text(a, column) == text(b, column);
    const quint32 x = textIds_[column][a], y = textIds_[column][b];
    return x == y || pools_[column].value(x) == pools_[column].value(y);
}

TransactionRecord TransactionColumns::record(int slot) const {
    TransactionRecord record;
    record.rowid = rowids_[slot];
    record.nulls = nulls_[slot];
    record.date = date(slot);
    record.amount = amounts_[slot];
    for (int c = 0; c < ColumnCount; ++c)
        if (c != Date && c != Amount) record.text[c] = text(slot, c);
    return record;
}

int TransactionColumns::slotOfRowid(qint64 rowid) {
    if (rowidsAscending_) {
        auto at = std::lower_bound(rowids_.begin(), rowids_.end(), rowid);
        return at != rowids_.end() && *at == rowid ? int(at - rowids_.begin()) : -1;
    }
    if (slotsByRowid_.empty()) {
        slotsByRowid_.resize(rowids_.size());
        std::iota(slotsByRowid_.begin(), slotsByRowid_.end(), 0);
        std::sort(slotsByRowid_.begin(), slotsByRowid_.end(), [this](int a, int b) { return rowids_[a] < rowids_[b]; });
    }
    auto at = std::lower_bound(slotsByRowid_.begin(), slotsByRowid_.end(), rowid,
                               [this](int slot, qint64 id) { return rowids_[slot] < id; });
    return at != slotsByRowid_.end() && rowids_[*at] == rowid ? *at : -1;
}

int TransactionColumns::compare(int a, int b, int column) const {
    const bool nullA = isNull(a, column), nullB = isNull(b, column);
    if (nullA || nullB) return nullA == nullB ? 0 : (nullA ? -1 : 1);
    switch (column) {
    case Date: return threeWay(date(a), date(b));
    case Amount: return threeWay(amounts_[a], amounts_[b]);
    default:
        if (pooled(column)) {
            const quint32 x = textIds_[column][a], y = textIds_[column][b];
            return x == y ? 0 : compareText(pools_[column].value(x), pools_[column].value(y));
        }
        return compareText(text(a, column), text(b, column));
    }
}

quint32 TransactionColumns::dayKey(int slot, const std::vector<quint32> &dayRanks) const {
    return isNull(slot, Date) ? 0 : dayRanks[dayIds_[slot]] + 1;
}

// Sorted by the date first and then, keeping that order among equals, by the first column:
// the order of (first column, date, slot).
std::vector<int> TransactionColumns::sorted(const IndexSchema &index) {
    const std::vector<quint32> &dayRanks = days_.ranks();
    std::vector<int> order = countingSort(std::views::iota(0, size()), dayRanks.size() + 1,
                                          [&](int slot) { return dayKey(slot, dayRanks); });
    const int column = index.columns[0];
    if (column == Date) return order;
    if (pooled(column)) {
        const std::vector<quint32> &ranks = pools_[column].ranks();
        const std::vector<quint32> &ids = textIds_[column];
        return countingSort(order, ranks.size() + 1,
                            [&](int slot) { return isNull(slot, column) ? 0 : ranks[ids[slot]] + 1; });
    }
    if (column == Amount)
        return radixSort(std::move(order),
                         [&](int slot) { return isNull(slot, Amount) ? 0 : amountKey(amounts_[slot]); });
    return order;  // no index is over a long text
}

QStringList TransactionColumns::textsInFirstOrder(const std::vector<int> &sequence, int column) const {
    Q_ASSERT(pooled(column));
    const std::vector<quint32> &ids = textIds_[column];
    // Key 0 stands for null, key id + 1 for a pool entry; edits may leave entries no row holds.
    auto keyOf = [&](int slot) { return isNull(slot, column) ? size_t(0) : size_t(ids[slot]) + 1; };
    std::vector<char> held(pools_[column].size() + 1, 0);
    size_t distinct = 0;
    for (int slot = 0; slot < size(); ++slot) distinct += !std::exchange(held[keyOf(slot)], 1);
    QStringList texts;
    std::vector<char> met(held.size(), 0);
    for (auto at = sequence.begin(); at != sequence.end() && size_t(texts.size()) < distinct; ++at) {
        const size_t key = keyOf(*at);
        if (std::exchange(met[key], 1)) continue;
        texts << (key == 0 ? QString() : pools_[column].value(quint32(key - 1)));
    }
    return texts;
}
