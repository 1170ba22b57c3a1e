/*
 * Turns a ChartTally's figures into labelled bars. Dated rows become one bar per month, quarter or
 * year, whichever keeps the bars within mostPeriods, with empty periods filled in and undated rows
 * last. Groups become one bar per kept group plus one for the folded rest. It also cuts the day
 * out of a short date format to label month bars, and names the period for a title.
 */
#include "report/chart/ChartBars.h"

#include "report/chart/ChartTally.h"

#include <QDate>

namespace {

// Months of a key (year * 12 + month - 1) in one period.
int monthsIn(ChartPeriod period) {
    switch (period) {
    case ChartPeriod::Month: return 1;
    case ChartPeriod::Quarter: return 3;
    case ChartPeriod::Year: return 12;
    }
    return 1;
}

// Keys are never negative (years from 1 on), so plain division floors.
int periodOf(int monthKey, ChartPeriod period) { return monthKey / monthsIn(period); }

// Example: January 2020 (key 24240) to June 2023 (key 24281) differ by 41 months, which is not
// below 36. By quarter, 24281 / 3 - 24240 / 3 = 8093 - 8080 = 13, so quarters are chosen.
ChartPeriod periodFor(int firstMonth, int lastMonth) {
    for (ChartPeriod period : {ChartPeriod::Month, ChartPeriod::Quarter}) {
        if (periodOf(lastMonth, period) - periodOf(firstMonth, period) < mostPeriods) return period;
    }
    return ChartPeriod::Year;
}

QString periodLabel(int periodNo, ChartPeriod period, const QString &monthFormat) {
    const int firstMonth = periodNo * monthsIn(period);
    const int year = firstMonth / 12;
    switch (period) {
    case ChartPeriod::Month: return QDate(year, firstMonth % 12 + 1, 1).toString(monthFormat);
    // Example: quarter 8081 starts at month key 24243. 24243 % 12 = 3, and 3 / 3 + 1 = 2, so the
    // label reads "Q2 2020".
    case ChartPeriod::Quarter: return QString("Q%1 %2").arg(firstMonth % 12 / 3 + 1).arg(year);
    case ChartPeriod::Year: return QString::number(year);
    }
    return {};
}

}  // namespace

PeriodBars periodBars(const ChartTally &tally, const QString &shortDateFormat) {
    PeriodBars result;
    const auto &months = tally.months();
    if (!months.empty()) {
        const int first = months.begin()->first;
        const int last = months.rbegin()->first;
        result.period = periodFor(first, last);
        const int firstPeriod = periodOf(first, result.period);
        const QString monthFormat = monthYearFormat(shortDateFormat);
        // A bar is made for every period number from first to last, so periods with no rows get a
        // bar with a count of 0. The month map is ordered, so its first and last keys are the
        // earliest and latest dated months.
        for (int no = firstPeriod; no <= periodOf(last, result.period); ++no)
            result.bars.push_back({periodLabel(no, result.period, monthFormat), {}});
        // Each month's sums are added into the bar of its period, found by its period number minus
        // firstPeriod.
        for (const auto &[key, sums] : months) result.bars[periodOf(key, result.period) - firstPeriod].sums.add(sums);
    }
    if (tally.undated().count > 0) result.bars.push_back({"No date", tally.undated()});
    return result;
}

QString monthYearFormat(const QString &shortDateFormat) {
    // Only the first run of 'd' is cut, together with the separators on one side of it. A format
    // without 'd' comes back unchanged.
    const qsizetype start = shortDateFormat.indexOf('d');
    if (start < 0) return shortDateFormat;
    qsizetype end = start;
    while (end < shortDateFormat.size() && shortDateFormat[end] == 'd') ++end;
    auto separator = [&](qsizetype i) {
        return i >= 0 && i < shortDateFormat.size() && !shortDateFormat[i].isLetter();
    };
    QString format = shortDateFormat;
    // Example: "dd.MM.yyyy" has start 0 and end 2; the dot moves end to 3, and remove(0, 3) leaves
    // "MM.yyyy".
    if (start == 0) {
        while (separator(end)) ++end;  // "dd.MM.yyyy": the day and the dot after it
        return format.remove(0, end);
    }
    // Example: "M/d/yyyy" has start 2 and end 3. The slash moves from back to 1, and 'M' stops it,
    // so remove(1, 2) leaves "M/yyyy".
    qsizetype from = start;
    while (separator(from - 1)) --from;  // "M/d/yyyy": the slash before the day and the day
    return format.remove(from, end - from);
}

std::vector<ChartBar> groupBars(const ChartTally &tally, const std::function<QString(int firstRow)> &labelOf) {
    std::vector<ChartBar> bars;
    // The caller's labelOf gets the group's first row, so labels are read from the rows only for
    // the groups that are shown.
    for (const ChartGroup &group : tally.groups()) bars.push_back({labelOf(group.firstRow), group.sums});
    if (tally.otherGroupCount() > 0)
        bars.push_back({QString("Other (%1 values)").arg(tally.otherGroupCount()), tally.otherSums()});
    return bars;
}

QString periodTitle(ChartPeriod period) {
    switch (period) {
    case ChartPeriod::Month: return "Month by month";
    case ChartPeriod::Quarter: return "Quarter by quarter";
    case ChartPeriod::Year: return "Year by year";
    }
    return {};
}
