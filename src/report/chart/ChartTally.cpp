#include "report/chart/ChartTally.h"

#include <algorithm>
#include <cmath>

namespace {

// Day numbers of 1 January 1 and 31 December 9999: outside them a date is taken as none.
constexpr double firstDay = -693593;
constexpr double lastDay = 2958465;

}  // namespace

// The civil calendar from a day count (days from 1 March of year 0, in 400-year eras): a few
// integer steps instead of QDate's conversions, for every row of a long report.
int monthKeyOf(double day) {
    const qint64 days = qint64(std::floor(day)) + 693899;  // from 30 December 1899 to from 1 March 0
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 ofEra = days - era * 146097;
    const qint64 yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
    const qint64 ofYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * ofYear + 2) / 153;  // 0 is March
    const qint64 month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const qint64 year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return int(year * 12 + month - 1);
}

void ChartTally::startGroup(int row) {
    closeGroup();
    current_ = ChartGroup{row, {}};
    open_ = true;
}

void ChartTally::add(double amount, std::optional<double> day) {
    current_.sums.add(amount);
    total_.add(amount);
    if (day && *day >= firstDay && *day < lastDay + 1) monthOf(*day).add(amount);
    else undated_.add(amount);
}

void ChartTally::finish() {
    if (finished_) return;
    finished_ = true;
    closeGroup();
    for (std::size_t slot = 0; slot < monthSlots_.size(); ++slot)
        if (monthSlots_[slot].count > 0) months_[firstMonthKey_ + int(slot)] = monthSlots_[slot];
    monthSlots_.clear();
    // One place is left for the bar of all the others.
    if (groupCount_ > shownGroups) foldSmallest();
}

void ChartTally::closeGroup() {
    if (!open_) return;
    open_ = false;
    ++groupCount_;
    keep(current_);
}

// Of equal groups the later goes, so the earlier keep their places: a new group no larger
// than the smallest kept one goes into the other sum at once (most groups of a long sort by
// amount or description do), a larger one takes the smallest one's place.
void ChartTally::keep(const ChartGroup &group) {
    if (int(kept_.size()) < shownGroups) {
        kept_.push_back(group);
        return;
    }
    if (std::abs(group.sums.net) <= std::abs(kept_[smallest()].sums.net)) {
        fold(group.sums);
        return;
    }
    foldSmallest();
    kept_.push_back(group);
}

void ChartTally::foldSmallest() {
    const auto victim = kept_.begin() + smallest();
    fold(victim->sums);
    kept_.erase(victim);
}

// The kept group with the smallest absolute net, the later of equals.
std::size_t ChartTally::smallest() const {
    std::size_t found = 0;
    for (std::size_t i = 1; i < kept_.size(); ++i)
        if (std::abs(kept_[i].sums.net) <= std::abs(kept_[found].sums.net)) found = i;
    return found;
}

void ChartTally::fold(const ChartSums &sums) {
    other_.add(sums);
    ++otherCount_;
}

ChartSums &ChartTally::monthOf(double day) {
    const int key = monthKeyOf(day);
    if (monthSlots_.empty()) firstMonthKey_ = key;
    if (key < firstMonthKey_) {
        // Room for as many earlier months again as there are, so rows in falling date order
        // do not move the slots for every new month.
        const int added = std::max(firstMonthKey_ - key, int(monthSlots_.size()));
        monthSlots_.insert(monthSlots_.begin(), std::size_t(added), ChartSums{});
        firstMonthKey_ -= added;
    }
    const auto slot = std::size_t(key - firstMonthKey_);
    if (slot >= monthSlots_.size()) monthSlots_.resize(slot + 1);
    return monthSlots_[slot];
}
