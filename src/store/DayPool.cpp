/*
 * Interns dates as small ids. idOf looks a day up by its bit pattern through IdTable, appends an
 * unseen day to values_, and marks the ranks stale. ranks sorts ids by value only when stale and
 * caches the result.
 */
#include "store/DayPool.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace {

quint64 spread(quint64 bits) {
    // IdTable places by the low bits. The multiply carries changes upward, and the xor folds the
    // high half back down into them.
    const quint64 mixed = bits * 0x9e3779b97f4a7c15ull;
    return mixed ^ (mixed >> 32);
}

}  // namespace

quint32 DayPool::idOf(double day) {
    const auto bits = std::bit_cast<quint64>(day);
    // Rows come mostly grouped by day: the day of the row before is the likeliest.
    if (!values_.empty() && bits == lastBits_) return lastId_;
    lastBits_ = bits;
    const quint64 hash = spread(bits);
    lastId_ = ids_.find(hash, [&](quint32 id) { return std::bit_cast<quint64>(values_[id]) == bits; });
    if (lastId_ != IdTable::None) return lastId_;
    lastId_ = quint32(values_.size());
    values_.push_back(day);
    ids_.insert(hash, lastId_);
    ranksValid_ = false;
    return lastId_;
}

const std::vector<quint32> &DayPool::ranks() {
    if (ranksValid_) return ranks_;
    std::vector<quint32> byDay(values_.size());
    std::iota(byDay.begin(), byDay.end(), 0u);
    std::sort(byDay.begin(), byDay.end(), [this](quint32 a, quint32 b) { return values_[a] < values_[b]; });
    ranks_.assign(values_.size(), 0);
    quint32 rank = 0;
    for (size_t i = 0; i < byDay.size(); ++i) {
        // Equal values share a rank, so the days 5, 3, 5 under ids 0, 1, 2 give the ranks 1, 0, 1.
        if (i > 0 && values_[byDay[i - 1]] < values_[byDay[i]]) ++rank;
        ranks_[byDay[i]] = rank;
    }
    ranksValid_ = true;
    return ranks_;
}
