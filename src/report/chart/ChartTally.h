#pragma once
#include "report/chart/ChartSums.h"

#include <map>
#include <optional>
#include <vector>

// A group of consecutive rows: its first row (where its label is read later) and its sums.
struct ChartGroup {
    int firstRow = 0;
    ChartSums sums;
};

// The chart's figures, fed one row at a time in the report's own pass over the rows: the sums
// of each group of the sort field, of each calendar month and of everything.
//
// A million rows sorted by Description or Amount make hundreds of thousands of groups, and
// the chart shows at most `shownGroups` of them; so only the largest groups by absolute net
// are kept, in their order, and every other group goes into one "other" sum as it is pushed
// out. Each group's sums stay those of its own rows in their order.
class ChartTally {
public:
    static constexpr int shownGroups = 30;

    // A new group starts at `row`; the rows that follow belong to it until the next start.
    void startGroup(int row);
    // One row's amount; `day` is its date as a day number, none for a row without a date.
    void add(double amount, std::optional<double> day);
    // Closes the last group; call once after the last row.
    void finish();

    // The kept groups in the report's order: all of them when there were no more than
    // shownGroups, else the shownGroups - 1 largest by absolute net.
    const std::vector<ChartGroup> &groups() const { return kept_; }
    // The groups folded away (none when every group is kept) and their sums.
    qint64 otherGroupCount() const { return otherCount_; }
    const ChartSums &otherSums() const { return other_; }
    qint64 groupCount() const { return groupCount_; }

    const ChartSums &total() const { return total_; }
    // Sums of the months that have rows, keyed year * 12 + month - 1 (after finish); rows
    // without a date apart.
    const std::map<int, ChartSums> &months() const { return months_; }
    const ChartSums &undated() const { return undated_; }

private:
    void closeGroup();
    void keep(const ChartGroup &group);
    void foldSmallest();
    std::size_t smallest() const;
    void fold(const ChartSums &sums);
    ChartSums &monthOf(double day);

    bool open_ = false;
    bool finished_ = false;
    ChartGroup current_;
    std::vector<ChartGroup> kept_;
    ChartSums other_;
    qint64 otherCount_ = 0;
    qint64 groupCount_ = 0;
    ChartSums total_;
    // While rows come: every month from firstMonthKey_ on, one slot each, so that a row in any
    // order finds its month at once.
    std::vector<ChartSums> monthSlots_;
    int firstMonthKey_ = 0;
    std::map<int, ChartSums> months_;
    ChartSums undated_;
};

// The month key (year * 12 + month - 1) of a day number.
int monthKeyOf(double day);
