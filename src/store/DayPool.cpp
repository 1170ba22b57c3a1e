#include "store/DayPool.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace {

size_t spread(quint64 bits) {
    const quint64 mixed = bits * 0x9e3779b97f4a7c15ull;
    return size_t(mixed ^ (mixed >> 32));
}

}  // namespace

size_t DayPool::placeOf(quint64 bits) const {
    const size_t mask = slots_.size() - 1;
    for (size_t place = spread(bits) & mask;; place = (place + 1) & mask) {
        const quint32 entry = slots_[place];
        if (entry == 0 || std::bit_cast<quint64>(values_[entry - 1]) == bits) return place;
    }
}

void DayPool::grow() {
    slots_.assign(std::max<size_t>(64, slots_.size() * 2), 0);
    for (size_t id = 0; id < values_.size(); ++id)
        slots_[placeOf(std::bit_cast<quint64>(values_[id]))] = quint32(id + 1);
}

quint32 DayPool::idOf(double day) {
    const auto bits = std::bit_cast<quint64>(day);
    // Rows come mostly grouped by day: the day of the row before is the likeliest.
    if (!values_.empty() && bits == lastBits_) return lastId_;
    lastBits_ = bits;
    if (!slots_.empty())
        if (const quint32 entry = slots_[placeOf(bits)]) return lastId_ = entry - 1;
    const auto id = lastId_ = quint32(values_.size());
    values_.push_back(day);
    ranksValid_ = false;
    // At most half full, so that a probe meets an empty place soon.
    if (2 * values_.size() > slots_.size()) grow();
    else slots_[placeOf(bits)] = id + 1;
    return id;
}

const std::vector<quint32> &DayPool::ranks() {
    if (ranksValid_) return ranks_;
    std::vector<quint32> byDay(values_.size());
    std::iota(byDay.begin(), byDay.end(), 0u);
    std::sort(byDay.begin(), byDay.end(), [this](quint32 a, quint32 b) { return values_[a] < values_[b]; });
    ranks_.assign(values_.size(), 0);
    quint32 rank = 0;
    for (size_t i = 0; i < byDay.size(); ++i) {
        if (i > 0 && values_[byDay[i - 1]] < values_[byDay[i]]) ++rank;
        ranks_[byDay[i]] = rank;
    }
    ranksValid_ = true;
    return ranks_;
}
