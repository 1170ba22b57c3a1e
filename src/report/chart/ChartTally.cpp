#include "ChartTally.h"

#include "DayNumber.h"

#include <cmath>

namespace {

// Day numbers of 1 January 1 and 31 December 9999: outside them a date is taken as none.
constexpr double firstDay = -693593;
constexpr double lastDay = 2958465;

} // namespace

int monthKeyOf(double day) {
    const QDate date = DayNumber::toDate(day);
    return date.year() * 12 + date.month() - 1;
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
    // One place is left for the bar of all the others.
    if (groupCount_ > shownGroups) foldSmallest();
}

void ChartTally::closeGroup() {
    if (!open_) return;
    open_ = false;
    ++groupCount_;
    keep(current_);
}

void ChartTally::keep(const ChartGroup &group) {
    kept_.push_back(group);
    if (int(kept_.size()) > shownGroups) foldSmallest();
}

// The smallest kept group by absolute net goes into the other sum; of equals the later goes,
// so the earlier groups keep their places.
void ChartTally::foldSmallest() {
    auto victim = kept_.begin();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (std::abs(it->sums.net) <= std::abs(victim->sums.net)) victim = it;
    other_.add(victim->sums);
    ++otherCount_;
    kept_.erase(victim);
}

ChartSums &ChartTally::monthOf(double day) {
    const auto whole = qint64(std::floor(day));
    if (lastMonth_ && whole >= lastMonthFirstDay_ && whole <= lastMonthLastDay_) return *lastMonth_;
    const QDate date = DayNumber::toDate(day);
    const QDate first(date.year(), date.month(), 1);
    lastMonthFirstDay_ = qint64(DayNumber::fromDate(first));
    lastMonthLastDay_ = lastMonthFirstDay_ + date.daysInMonth() - 1;
    lastMonth_ = &months_[monthKeyOf(day)];
    return *lastMonth_;
}
