#pragma once
#include <QtGlobal>

#include <vector>

// The distinct dates of the table, each stored once; rows hold small ids into it. A table of
// many years has a few thousand days, so ranking them costs nothing next to the rows.
class DayPool {
public:
    quint32 idOf(double day);
    double value(quint32 id) const { return values_[id]; }
    // By id: equal days share a rank, earlier days have smaller ranks.
    const std::vector<quint32> &ranks();

private:
    // The place in slots_ holding the day's id, or the empty place where it would go.
    size_t placeOf(quint64 bits) const;
    void grow();

    std::vector<double> values_;
    // Looked up by the value's bits, so -0 keeps its sign; an open-addressing table, as a
    // node-based map costs a cache miss or two for each of a million rows.
    std::vector<quint32> slots_;  // id + 1, or 0 for an empty place; a power of two long
    std::vector<quint32> ranks_;
    bool ranksValid_ = false;
    quint64 lastBits_ = 0;  // of the day last looked up, and its id
    quint32 lastId_ = 0;
};
