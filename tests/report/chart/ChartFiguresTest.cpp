/*
 * Tests the chart figures: ChartTally gathers signed amounts into groups, months and an undated
 * bucket from startGroup and add calls closed by finish. periodBars turns a finished tally into
 * month, quarter or year bars, monthYearFormat derives a month label format from a short date
 * format, and roundAxisValues picks round axis ticks. The helpers build one-row groups and read
 * back which groups survive. Every test calls finish on its tally before reading any groups or
 * sums.
 */
#include "core/DayNumber.h"
#include "core/LocaleFormats.h"
#include "report/chart/ChartAxis.h"
#include "report/chart/ChartBars.h"
#include "report/chart/ChartTally.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Turns a calendar date into the double day number that ChartTally::add takes as its date.
double day(int year, int month, int dayOfMonth) { return DayNumber::fromDate(QDate(year, month, dayOfMonth)); }

// One group per net, one row each, dated the first of January 2024.
ChartTally groupsOf(const std::vector<double> &nets) {
    ChartTally tally;
    for (std::size_t i = 0; i < nets.size(); ++i) {
        // Each group is keyed by its position in nets, so a group's firstRow equals its index and
        // keptRows can report exactly which positions survived.
        tally.startGroup(int(i));
        tally.add(nets[i], day(2024, 1, 1));
    }
    tally.finish();
    return tally;
}

// Lists the firstRow of each shown group in the order groups() returns them, so one comparison
// checks both which groups were kept and that their order held.
std::vector<int> keptRows(const ChartTally &tally) {
    std::vector<int> rows;
    for (const ChartGroup &group : tally.groups()) rows.push_back(group.firstRow);
    return rows;
}

}  // namespace

TEST(ChartTally, GroupsSplitMoneyOutAndInAndKeepTheNetInRowOrder) {
    ChartTally tally;
    tally.startGroup(0);
    for (double amount : {0.1, -0.3, 0.2}) tally.add(amount, day(2024, 3, 5));
    tally.startGroup(3);
    tally.add(-5, std::nullopt);
    tally.finish();
    ASSERT_EQ(tally.groups().size(), 2u);
    const ChartSums &first = tally.groups()[0].sums;
    EXPECT_EQ(first.net, 0.1 + -0.3 + 0.2);  // the very double a running sum gives
    // Out gathers only the negative amount (-0.3) and in only the positive ones (0.1 + 0.2 = 0.3),
    // while count takes every add.
    EXPECT_DOUBLE_EQ(first.out, -0.3);
    EXPECT_DOUBLE_EQ(first.in, 0.3);
    EXPECT_EQ(first.count, 3);
    EXPECT_EQ(tally.total().net, 0.1 + -0.3 + 0.2 + -5);
    // Only the row added with std::nullopt as its date lands in undated.
    EXPECT_EQ(tally.undated().net, -5);
    // A month key is year * 12 + month - 1, so March 2024 is 2024 * 12 + 2 = 24290.
    EXPECT_EQ(tally.months().at(2024 * 12 + 2).count, 3);
    EXPECT_EQ(tally.otherGroupCount(), 0);
}

// Thirty groups are still all shown, with nothing folded into the other bucket.
TEST(ChartTally, ThirtyGroupsAreAllShown) {
    std::vector<double> nets(30, 1.0);
    const ChartTally tally = groupsOf(nets);
    EXPECT_EQ(tally.groups().size(), 30u);
    EXPECT_EQ(tally.otherGroupCount(), 0);
}

TEST(ChartTally, BeyondThirtyTheLargestTwentyNineStayInOrderAndTheRestFold) {
    // 31 groups; the two smallest by absolute net are rows 5 (0.5) and 20 (-0.25).
    std::vector<double> nets(31);
    // Nets alternate in sign with magnitude 10 + i, so every row except 5 and 20 has an absolute
    // net of at least 10, and ranking by absolute net drops exactly those two.
    for (int i = 0; i < 31; ++i) nets[i] = (i % 2 ? -1.0 : 1.0) * (10 + i);
    nets[5] = 0.5;
    nets[20] = -0.25;
    const ChartTally tally = groupsOf(nets);
    std::vector<int> expected;
    for (int i = 0; i < 31; ++i)
        if (i != 5 && i != 20) expected.push_back(i);
    EXPECT_EQ(keptRows(tally), expected);
    EXPECT_EQ(tally.otherGroupCount(), 2);
    // The two folded groups sum to 0.5 + -0.25 = 0.25 net, split into -0.25 out and 0.5 in, while
    // groupCount still counts all 31.
    EXPECT_DOUBLE_EQ(tally.otherSums().net, 0.25);
    EXPECT_DOUBLE_EQ(tally.otherSums().out, -0.25);
    EXPECT_DOUBLE_EQ(tally.otherSums().in, 0.5);
    EXPECT_EQ(tally.groupCount(), 31);
}

TEST(ChartTally, OfEqualGroupsTheEarlierStay) {
    // Forty equal nets of -2: ties keep the earlier rows 0 to 28, and the 11 folded rows give 11 *
    // -2 = -22.
    const ChartTally tally = groupsOf(std::vector<double>(40, -2.0));
    std::vector<int> first29(29);
    for (int i = 0; i < 29; ++i) first29[i] = i;
    EXPECT_EQ(keptRows(tally), first29);
    EXPECT_EQ(tally.otherGroupCount(), 11);
    EXPECT_EQ(tally.otherSums().net, -22.0);
}

TEST(ChartTally, DatesOutsideTheCalendarCountAsUndated) {
    ChartTally tally;
    tally.startGroup(0);
    // Huge, negative huge, NaN and year 10000 all fall outside the calendar that month keys cover,
    // so each goes to undated and no month is made.
    for (double bad : {1e300, -1e300, std::nan(""), day(10000, 1, 1)}) tally.add(1, bad);
    tally.finish();
    EXPECT_TRUE(tally.months().empty());
    EXPECT_EQ(tally.undated().count, 4);
}

TEST(PeriodBars, MonthsQuartersOrYearsByTheSpanOfTheDates) {
    struct Case {
        QDate first, last;
        ChartPeriod period;
        // The cases sit at each switch point: 36 months stay monthly and 37 switch to quarters,
        // then 36 quarters stay quarterly and 37 switch to years. For example, January 2023 to
        // January 2026 spans 37 months and so gives 13 quarters, Q1 2023 to Q1 2026.
        std::size_t bars;
        const char *firstLabel, *lastLabel;
    } cases[] = {
        {{2023, 1, 31}, {2025, 12, 1}, ChartPeriod::Month, 36, "1/2023", "12/2025"},
        {{2023, 1, 31}, {2026, 1, 1}, ChartPeriod::Quarter, 13, "Q1 2023", "Q1 2026"},   // 37 months
        {{2015, 2, 1}, {2023, 12, 31}, ChartPeriod::Quarter, 36, "Q1 2015", "Q4 2023"},  // 36 quarters
        {{2015, 1, 1}, {2024, 1, 1}, ChartPeriod::Year, 10, "2015", "2024"},             // 37 quarters
        {{2024, 5, 9}, {2024, 5, 9}, ChartPeriod::Month, 1, "5/2024", "5/2024"},
    };
    for (const Case &c : cases) {
        ChartTally tally;
        tally.startGroup(0);
        tally.add(-10, DayNumber::fromDate(c.last));
        // Adding 0.75 to the day number puts a time of day inside the first date, and it must
        // still count in that date's month.
        tally.add(25, DayNumber::fromDate(c.first) + 0.75);  // a time of day stays in its day
        tally.finish();
        const PeriodBars bars = periodBars(tally, "M/d/yyyy");
        EXPECT_EQ(bars.period, c.period) << c.firstLabel;
        ASSERT_EQ(bars.bars.size(), c.bars) << c.firstLabel;
        EXPECT_EQ(bars.bars.front().label, c.firstLabel);
        EXPECT_EQ(bars.bars.back().label, c.lastLabel);
        double net = 0;
        for (const ChartBar &bar : bars.bars) net += bar.sums.net;
        // Every dated amount lands in exactly one bar, so the bars' nets add back to -10 + 25 =
        // 15.
        EXPECT_EQ(net, 15);
    }
}

TEST(PeriodBars, EmptyMonthsAreShownAndUndatedRowsComeLast) {
    ChartTally tally;
    tally.startGroup(0);
    tally.add(-3, day(2024, 1, 15));
    tally.add(7, day(2024, 4, 2));
    tally.add(-1, std::nullopt);
    tally.finish();
    // January and April rows give four month bars, with February and March empty at count 0, then
    // the undated row becomes a fifth bar labelled "No date" at the end.
    const PeriodBars bars = periodBars(tally, "dd.MM.yyyy");
    ASSERT_EQ(bars.bars.size(), 5u);
    EXPECT_EQ(bars.bars[0].label, "01.2024");
    EXPECT_EQ(bars.bars[1].sums.count, 0);
    EXPECT_EQ(bars.bars[2].sums.count, 0);
    EXPECT_EQ(bars.bars[3].sums.in, 7);
    EXPECT_EQ(bars.bars[4].label, "No date");
    EXPECT_EQ(bars.bars[4].sums.out, -1);
}

TEST(PeriodBars, MonthLabelsFollowTheShortDateOrder) {
    const std::pair<const char *, const char *> cases[] = {
        {"M/d/yyyy", "M/yyyy"},    {"dd/MM/yyyy", "MM/yyyy"}, {"dd.MM.yyyy", "MM.yyyy"},
        {"yyyy-MM-dd", "yyyy-MM"}, {"yyyy/MM/dd", "yyyy/MM"}, {"MM/yyyy", "MM/yyyy"},
    };
    // The day field and its separator are dropped, while month and year keep the order of the
    // short date format.
    for (const auto &[shortDate, monthYear] : cases) EXPECT_EQ(monthYearFormat(shortDate), monthYear) << shortDate;
}

TEST(ChartAxis, RoundValuesCoverTheRangeAndZero) {
    struct Case {
        double low, high;
        std::vector<double> values;
    } cases[] = {
        {-1234.56, 0, {-1500, -1000, -500, 0}},
        {-870, 2300, {-1000, 0, 1000, 2000, 3000}},
        {0, 0.37, {0, 0.1, 0.2, 0.3, 0.4}},
        {5, 95, {0, 20, 40, 60, 80, 100}},
        {0, 0, {0, 1}},
    };
    for (const Case &c : cases) {
        // Ticks are evenly spaced round steps, such as 500, 1000, 0.1 or 20, that cover both ends
        // and include zero. The empty range 0..0 still gets two ticks, 0 and 1.
        const std::vector<double> values = roundAxisValues(c.low, c.high);
        ASSERT_EQ(values.size(), c.values.size()) << c.low << " " << c.high;
        // A tolerance is needed because step multiples such as 0.3 need not be exact doubles.
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.values[i], 1e-9) << c.low << " " << c.high;
    }
}

TEST(PeriodBars, MonthLabelsInEachLocaleShowMonthAndYearOnly) {
    for (const char *name : {"en_US", "en_GB", "de_DE", "en_CA", "ja_JP", "C"}) {
        const LocaleFormats formats = LocaleFormats::fromSystemLocale(QLocale(name));
        ChartTally tally;
        tally.startGroup(0);
        tally.add(1, day(2024, 5, 17));
        tally.finish();
        // For 17 May 2024 each locale's month label must show the year and the month 5, leave out
        // the day 17, and stay within 8 characters.
        const QString label = periodBars(tally, formats.shortDateFormat).bars.front().label;
        EXPECT_TRUE(label.contains("2024")) << name << " " << label.toStdString();
        EXPECT_TRUE(label.contains("5")) << name << " " << label.toStdString();
        EXPECT_FALSE(label.contains("17")) << name << " " << label.toStdString();
        EXPECT_LE(label.size(), 8) << name << " " << label.toStdString();
    }
}

TEST(ChartTally, MonthKeysAgreeWithTheCalendar) {
    // Walks in steps of 97 days from year 1 to 9999, adding half a day so that each probe sits
    // well inside its date, and checks monthKeyOf against QDate's own year and month.
    for (double dayNumber = day(1, 1, 1); dayNumber < day(9999, 12, 31); dayNumber += 97) {
        const QDate date = DayNumber::toDate(dayNumber + 0.5);
        ASSERT_EQ(monthKeyOf(dayNumber + 0.5), date.year() * 12 + date.month() - 1) << dayNumber;
    }
    // The edges cover a leap day, the non-leap century year 1900 and a year end.
    for (const QDate &edge :
         {QDate(2024, 2, 29), QDate(2024, 3, 1), QDate(1900, 2, 28), QDate(1900, 3, 1), QDate(2000, 12, 31)})
        EXPECT_EQ(monthKeyOf(DayNumber::fromDate(edge)), edge.year() * 12 + edge.month() - 1)
            << edge.toString().toStdString();
}
