#pragma once
#include "store/DayPool.h"
#include "store/StoredRow.h"
#include "store/TextArena.h"
#include "store/TextPool.h"
#include "store/TransactionRecord.h"
#include "store/TransactionSchema.h"

#include <QStringList>

#include <array>
#include <vector>

// The rows of the table in memory, laid out by column: per row the rowid, the amount, null
// flags and small ids into per-column pools of distinct days and texts; the long texts in
// arenas. A row is addressed by its slot, its place in the order it was loaded or added.
class TransactionColumns {
public:
    int size() const { return int(rowids_.size()); }
    void reserve(size_t rows);
    // Adds a row read from the file.
    int append(const StoredRow &row);
    int append(const TransactionRecord &record);  // returns the new slot
    void set(int slot, const TransactionRecord &record);

    qint64 rowid(int slot) const { return rowids_[slot]; }
    bool isNull(int slot, int column) const { return nulls_[slot] & (1u << column); }
    double date(int slot) const { return days_.value(dayIds_[slot]); }
    double amount(int slot) const { return amounts_[slot]; }
    // Asks for the slot's null flags and its amount or date to be fetched from memory while
    // other work goes on. A pass over the rows in any order but this one meets them scattered,
    // each a trip to memory: it asks for the row this far on while it works on the current one.
    // Only what the pass reads: the trips that can be under way at once are few.
    static constexpr int RowsAhead = 16;
    void prefetch(int slot, int column) const {
        fetchSoon(nulls_.data() + slot);
        if (column == TransactionSchema::Amount) fetchSoon(amounts_.data() + slot);
        if (column == TransactionSchema::Date) fetchSoon(dayIds_.data() + slot);
    }
    QString text(int slot, int column) const;
    bool sameText(int a, int b, int column) const;  // of two non-null texts
    TransactionRecord record(int slot) const;

    // The slot of a rowid, -1 when there is none.
    int slotOfRowid(qint64 rowid);
    // Index order of one column between two rows: nulls first, text by character code.
    int compare(int a, int b, int column) const;
    // Every slot in the order of the index; equal keys keep slot order.
    std::vector<int> sorted(const IndexSchema &index);
    // The distinct values of a pooled text column in the order the given sequence of slots first meets
    // them, a null as an empty text. Looks at pool ids only, and stops once every value the
    // rows hold has been met.
    QStringList textsInFirstOrder(const std::vector<int> &sequence, int column) const;

private:
    // The compiler drops a plain prefetch here as if it did nothing; this one it keeps.
    static void fetchSoon(const void *address) {
#if defined(__x86_64__) || defined(__i386__)
        asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char *>(address)));
#else
        __builtin_prefetch(address);
#endif
    }
    static bool pooled(int column);
    void setText(int slot, int column, const QString &text);
    quint32 dayKey(int slot, const std::vector<quint32> &dayRanks) const;

    std::vector<qint64> rowids_;
    std::vector<quint16> nulls_;
    std::vector<double> amounts_;
    std::vector<quint32> dayIds_;
    DayPool days_;
    std::array<std::vector<quint32>, TransactionSchema::ColumnCount> textIds_;  // pooled columns
    std::array<TextPool, TransactionSchema::ColumnCount> pools_;
    std::array<TextArena, TransactionSchema::ColumnCount> arenas_;  // long-text columns
    bool rowidsAscending_ = true;    // rows come in rowid order and new rowids are larger
    std::vector<int> slotsByRowid_;  // otherwise
};
