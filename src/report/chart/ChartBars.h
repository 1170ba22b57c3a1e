#pragma once
#include "report/chart/ChartSums.h"

#include <QString>
#include <functional>
#include <vector>

class ChartTally;

// One bar of a chart: what it stands for and its sums. An empty period has a count of 0.
struct ChartBar {
    QString label;
    ChartSums sums;
};

enum class ChartPeriod { Month, Quarter, Year };

struct PeriodBars {
    ChartPeriod period = ChartPeriod::Month;
    std::vector<ChartBar> bars;
};

// More than this many months are shown by quarter, more quarters by year.
constexpr int mostPeriods = 36;

// Every period from the first dated row's to the last's, empty ones too, in the longest
// period that gives no more than mostPeriods bars (years are never merged further); then a
// "No date" bar when some rows have no date.
PeriodBars periodBars(const ChartTally &tally, const QString &shortDateFormat);

// The short date format without its day: "M/d/yyyy" gives "M/yyyy", "yyyy-MM-dd" "yyyy-MM".
QString monthYearFormat(const QString &shortDateFormat);

// A bar per kept group in the report's order, labelled by `labelOf` its first row, then the
// "Other (N values)" bar when groups were folded away.
std::vector<ChartBar> groupBars(const ChartTally &tally, const std::function<QString(int firstRow)> &labelOf);

// "Month by month", "Quarter by quarter" or "Year by year".
QString periodTitle(ChartPeriod period);
