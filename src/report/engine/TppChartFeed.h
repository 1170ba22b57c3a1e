#pragma once
#include "report/chart/ChartTally.h"

#include <QString>

class TppDBPipeline;
class TransactionRow;

// What the chart pages show, set by the refresh before each run; not part of a layout.
struct TppChartSetting {
    bool enabled = false;
    QString groupField;                          // the sort field: one bar per value, in the report's order
    QString groupTitle;                          // its name as people read it: "Totals by <groupTitle>"
    QString subtitle;                            // the accounts, dates and filter the report is for
    QString sumFormat = QStringLiteral("0.00");  // the form of the report's subtotals
};

// Hands every row the report's counting pass walks to the chart's tally: a new group where the
// sort field's value changes (compared as the report compares its group breaks), the amount
// the report's sums add, and the date.
class TppChartFeed {
public:
    // `reportBreakColumn`: the column the report's own group breaks on (-1 for none); when it
    // is the chart's, the report's breaks are the chart's and are not compared again.
    TppChartFeed(const TppDBPipeline &pipeline, const TppChartSetting &setting, int reportBreakColumn);

    // `startsReportGroup`: the row is the first of one of the report's groups; `record` is the
    // row itself.
    void row(int row, bool startsReportGroup, const TransactionRow &record);
    // After the last row.
    ChartTally &finished();
    int groupColumn() const { return groupColumn_; }

private:
    bool sameGroup(int a, int b) const;

    const TppDBPipeline &pipeline_;
    int groupColumn_ = -1;
    int amountColumn_ = -1;
    int dateColumn_ = -1;
    int groupFirstRow_ = -1;
    bool sharesReportBreaks_ = false;
    ChartTally tally_;
};
