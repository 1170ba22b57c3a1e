#include "TppChartFeed.h"

#include "TppDBPipeline.h"
#include "TransactionTable.h"

TppChartFeed::TppChartFeed(const TppDBPipeline &pipeline, const TppChartSetting &setting) : pipeline_(pipeline) {
    groupColumn_ = pipeline.columnOf(setting.groupField);
    amountColumn_ = pipeline.columnOf("Amount");
    dateColumn_ = pipeline.columnOf("Date");
}

void TppChartFeed::row(int row) {
    if (groupFirstRow_ < 0 || !sameGroup(groupFirstRow_, row)) {
        tally_.startGroup(row);
        groupFirstRow_ = row;
    }
    std::optional<double> day;
    if (dateColumn_ >= 0) {
        const TransactionRow record = pipeline_.record(row);
        if (!record.isNull(dateColumn_)) day = record.date();
    }
    tally_.add(pipeline_.number(row, amountColumn_), day);
}

ChartTally &TppChartFeed::finished() {
    tally_.finish();
    return tally_;
}

// As the report's group breaks: equal stored values, or failing that equal texts.
bool TppChartFeed::sameGroup(int a, int b) const {
    if (groupColumn_ < 0 || pipeline_.sameValue(a, b, groupColumn_)) return true;
    return pipeline_.text(a, groupColumn_) == pipeline_.text(b, groupColumn_);
}
