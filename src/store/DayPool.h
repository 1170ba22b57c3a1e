#pragma once
#include "store/IdTable.h"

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
    std::vector<double> values_;
    IdTable ids_;  // looked up by the value's bits, so -0 keeps its sign
    std::vector<quint32> ranks_;
    bool ranksValid_ = false;
    quint64 lastBits_ = 0;  // of the day last looked up, and its id
    quint32 lastId_ = 0;
};
