#include "report/engine/TppChartFeed.h"

#include "report/engine/TppDBPipeline.h"
#include "store/TransactionTable.h"

#include <algorithm>
#include <cmath>

namespace {

// Numbers whose fifteen-digit texts cannot be equal.
bool clearlyApart(double a, double b) { return std::abs(a - b) > 1e-13 * std::max(std::abs(a), std::abs(b)); }

}  // namespace

TppChartFeed::TppChartFeed(const TppDBPipeline &pipeline, const TppChartSetting &setting, int reportBreakColumn)
    : pipeline_(pipeline) {
    groupColumn_ = pipeline.columnOf(setting.groupField);
    amountColumn_ = pipeline.columnOf(TransactionSchema::fields[TransactionSchema::Amount].name);
    dateColumn_ = pipeline.columnOf(TransactionSchema::fields[TransactionSchema::Date].name);
    sharesReportBreaks_ = groupColumn_ >= 0 && groupColumn_ == reportBreakColumn;
}

void TppChartFeed::row(int row, bool startsReportGroup, const TransactionRow &record) {
    const bool starts =
        groupFirstRow_ < 0 || (sharesReportBreaks_ ? startsReportGroup : !sameGroup(groupFirstRow_, row));
    if (starts) {
        tally_.startGroup(row);
        groupFirstRow_ = row;
    }
    std::optional<double> day;
    if (dateColumn_ >= 0 && !record.isNull(dateColumn_)) day = record.date();
    tally_.add(amountColumn_ < 0 || record.isNull(amountColumn_) ? 0 : record.amount(), day);
}

ChartTally &TppChartFeed::finished() {
    tally_.finish();
    return tally_;
}

// As the report's group breaks: equal stored values, or failing that equal texts. Two dates
// of different days, or two amounts apart by more than their fifteen digits show, have
// different texts without forming them (a sort by amount changes group at nearly every row).
bool TppChartFeed::sameGroup(int a, int b) const {
    if (groupColumn_ < 0 || pipeline_.sameValue(a, b, groupColumn_)) return true;
    const TransactionRow first = pipeline_.record(a), second = pipeline_.record(b);
    if (!first.isNull(groupColumn_) && !second.isNull(groupColumn_)) {
        if (groupColumn_ == TransactionSchema::Date && std::floor(first.date()) != std::floor(second.date()))
            return false;
        if (groupColumn_ == TransactionSchema::Amount && clearlyApart(first.amount(), second.amount())) return false;
    }
    return pipeline_.text(a, groupColumn_) == pipeline_.text(b, groupColumn_);
}
