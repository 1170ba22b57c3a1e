/*
 * Checks the chart pages that ReportRefresh adds after a report, against that report's own Totals
 * only subtotals and grand total, on tables filled from a seeded random generator. A ReportSession
 * is built from the controls, a prompt, the locale and a fixed text measure, and gives access to
 * the table, filter, report and refresher. Each test sets control fields and an index and runs the
 * refresher. It then reads texts back by their left position and font size from every page and
 * compares sums in whole cents.
 */
#include "core/DayNumber.h"
#include "report/refresh/ReportControls.h"
#include "report/session/ReportSession.h"
#include "support/RecordingPrompt.h"
#include "support/TableFixture.h"

#include <QRegularExpression>
#include <cmath>
#include <map>
#include <random>

// The chart pages against the report's own subtotals and grand total, on generated tables,
// through the same refresh the window and the companion program run.

namespace {

// One group or bar as printed: its label and its sum text.
struct Bar {
    QString label;
    QString sum;
};

// Positions on the page (margin included) of what the tests read.
constexpr int Margin = 6350;
constexpr int TotalsValueLeft = Margin + 4233;   // ppDBText8, the group's value in Totals only
constexpr int TotalsSumLeft = Margin + 104246;   // ppDBCalc2, its subtotal
constexpr int GrandTotalLeft = Margin + 102924;  // ppDBCalc3 in Totals only
// The chart's sum column: 215900 - 6350 - 26000 = 183550.
constexpr int ChartSumLeft = 215900 - Margin - 26000;

// Rounding to whole cents lets printed sums compare exactly despite the error from parsing into a
// double. Text that does not parse fails the test and counts as 0.
qint64 cents(const QString &sum) {
    bool ok = false;
    const double value = sum.toDouble(&ok);
    EXPECT_TRUE(ok) << sum.toStdString();
    return std::llround(value * 100);
}

class ChartRefreshTest : public TableFixture {
protected:
    // The database must point at the fixture's folder before the table is opened.
    void SetUp() override {
        TableFixture::SetUp();
        session.database().setDirectory(folder.path());
        table.open();
    }

    // `rows` transactions from `first` over `months` months, over `categories` categories,
    // three accounts, a few descriptions; amounts in cents, mostly money going out.
    void generate(int rows, QDate first, int months, int categories, unsigned seed = 7) {
        // A fixed seed gives the same table on every run.
        std::mt19937 random(seed);
        const double start = DayNumber::fromDate(first);
        // span is the number of days from first to the same day `months` later, so dates fall in
        // [first, first + months).
        const double span = DayNumber::fromDate(first.addMonths(months)) - start;
        const char *accounts[] = {"Checking", "Visa", "Savings"};
        session.database().startTransaction("transactions.DAT");
        for (int i = 0; i < rows; ++i) {
            // random() % 90000 - 60000 lies in -60000..29999, so about two thirds of the rows are
            // spending. Rows below zero are typed "debit".
            const int cents = int(random() % 90000) - 60000;
            // Drawn in the order the rows always were, so the table stays the same.
            const double date = start + double(random() % unsigned(span));
            const QString description = QString("Shop %1").arg(random() % 45);
            const QString account = accounts[random() % 3];
            const QString labels = QString("Tag %1").arg(random() % 4);
            // Categories are dealt round-robin by row number, not drawn at random, so every
            // category gets rows when rows ≥ categories. The two-digit padding ("Category 07")
            // makes the names sort in numeric order.
            appendRow(table, {.date = date,
                              .description = description,
                              .amount = cents / 100.0,
                              .account = account,
                              .category = QString("Category %1").arg(i % categories, 2, 10, QChar('0')),
                              .type = QString(cents < 0 ? "debit" : "credit"),
                              .labels = labels});
        }
        // The appends between startTransaction and commit are written to transactions.DAT
        // together.
        session.database().commit("transactions.DAT");
    }

    // One flag turns both Totals only and Subtotal on or off. Charts are always on here.
    void refresh(const char *index, bool totalsOnly) {
        table.setIndexName(index);
        controls.charts = true;
        controls.totals = totalsOnly;
        controls.subtotals = totalsOnly;
        refresher.run();
    }

    std::vector<TppPage> allPages() {
        std::vector<TppPage> pages;
        for (int no = 1; no <= report.pageCount(); ++no) pages.push_back(report.page(no));
        return pages;
    }

    static std::vector<const TppDrawText *> textsOf(const TppPage &page) {
        std::vector<const TppDrawText *> texts;
        for (const TppDrawCommand &command : page.commands)
            if (const auto *text = std::get_if<TppDrawText>(&command)) texts.push_back(text);
        return texts;
    }

    // Chart pages are recognised by their first text. A page with no texts never matches.
    static bool startsWith(const TppPage &page, const QString &title) {
        const auto texts = textsOf(page);
        return !texts.empty() && texts.front()->text.startsWith(title);
    }

    // The group values and subtotals of the Totals only report, and its grand total.
    static std::vector<Bar> subtotals(const std::vector<TppPage> &pages, QString *grandTotal) {
        std::vector<Bar> found;
        for (const TppPage &page : pages) {
            if (startsWith(page, "Totals") || startsWith(page, "Month") || startsWith(page, "Quarter") ||
                startsWith(page, "Year"))
                break;
            // A group's line draws its subtotal first, then its value.
            for (const TppDrawText *text : textsOf(page)) {
                if (text->left == TotalsSumLeft) found.push_back({{}, text->text});
                else if (text->left == TotalsValueLeft && !found.empty()) found.back().label = text->text;
                else if (text->left == GrandTotalLeft) *grandTotal = text->text;
            }
        }
        return found;
    }

    // A chart's bars: each row's label (left edge, small type) and its sum.
    static std::vector<Bar> chartBars(const std::vector<TppPage> &pages, const QString &title) {
        std::vector<Bar> bars;
        for (const TppPage &page : pages) {
            if (!startsWith(page, title)) continue;
            for (const TppDrawText *text : textsOf(page)) {
                if (text->left == Margin && text->font.size == 8) bars.push_back({text->text, {}});
                else if (text->left == ChartSumLeft && !bars.empty()) bars.back().sum = text->text;
            }
        }
        return bars;
    }

    static qint64 centsOf(const std::vector<Bar> &bars) {
        qint64 total = 0;
        for (const Bar &bar : bars) total += cents(bar.sum);
        return total;
    }

    // Every shown bar is its group's subtotal to the letter; all bars add up to the grand total.
    void expectChartMatchesReport(const char *index, int *groupCount = nullptr) {
        refresh(index, true);
        const std::vector<TppPage> pages = allPages();
        QString grandTotal;
        const std::vector<Bar> groups = subtotals(pages, &grandTotal);
        ASSERT_FALSE(grandTotal.isEmpty()) << index;
        std::map<QString, QString> subtotalOf;
        for (const Bar &group : groups) subtotalOf[group.label] = group.sum;
        const QString field = report.chart.groupTitle;
        const std::vector<Bar> bars = chartBars(pages, "Totals by " + field);
        ASSERT_FALSE(bars.empty()) << index;
        const bool folded = bars.back().label.startsWith("Other (");
        EXPECT_EQ(bars.size(), folded ? 30u : groups.size()) << index;
        for (std::size_t i = 0; i + (folded ? 1 : 0) < bars.size(); ++i)
            EXPECT_EQ(bars[i].sum, subtotalOf[bars[i].label]) << index << " " << bars[i].label.toStdString();
        if (folded) {
            EXPECT_EQ(bars.back().label, QString("Other (%1 values)").arg(groups.size() - 29)) << index;
        }
        EXPECT_EQ(centsOf(bars), cents(grandTotal)) << index;

        const std::vector<Bar> months = chartBars(pages, "Month by month");
        const std::vector<Bar> quarters = chartBars(pages, "Quarter by quarter");
        EXPECT_EQ(centsOf(months.empty() ? quarters : months), cents(grandTotal)) << index;

        // The same bars with Subtotal and Totals only off: the chart does not follow the grouping.
        refresh(index, false);
        std::vector<Bar> plain = chartBars(allPages(), "Totals by " + field);
        ASSERT_EQ(plain.size(), bars.size()) << index;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(plain[i].label, bars[i].label) << index;
            EXPECT_EQ(plain[i].sum, bars[i].sum) << index;
        }
        if (groupCount) *groupCount = int(groups.size());
    }

    RecordingPrompt prompt;
    PlainReportControls controls;
    // Both control roles are filled by the same PlainReportControls. Text measures 1500 units per
    // character with a 3500-unit line height.
    ReportSession session{controls, controls, prompt, LocaleFormats::unitedStates(),
                          [](const QString &text, const TppFont &) {
                              return TextExtent{int(text.size()) * 1500, 3500};
                          }};
    // These references are declared after session, so they bind only once it is built.
    TransactionTable &table = session.table();
    TwwFilterDialog &filter = session.filter();
    TppReport &report = session.report();
    ReportRefresh &refresher = session.refresh();
};

}  // namespace

// 900 rows over 30 months in 12 categories. Each of the seven indexes must give a matching chart
// whose group title is the sorted field.
TEST_F(ChartRefreshTest, BarsAreTheSubtotalsAndAddUpToTheGrandTotalInEverySortOrder) {
    generate(900, QDate(2023, 1, 1), 30, 12);
    const std::map<const char *, const char *> titles{
        {"DateIndex", "Date"},    {"DescIndex", "Description"},  {"AmountIndex", "Amount"}, {"TypeIndex", "Type"},
        {"CatIndex", "Category"}, {"AcctIndex", "Account Name"}, {"LblIndex", "Tags"}};
    for (const auto &[index, title] : titles) {
        expectChartMatchesReport(index);
        EXPECT_EQ(report.chart.groupTitle, title);
    }
}

// Account 1 ("Visa") with March to August 2023 must narrow the month chart to six bars starting at
// "3/2023". Then an exact "Tag 2" criterion on Labels is added with no account or dates. Grouped
// by account, the report shows three groups, one for each account.
TEST_F(ChartRefreshTest, AnAccountAndADateRangeOrAnAdvancedCriterionNarrowTheChartLikeTheReport) {
    generate(700, QDate(2023, 1, 1), 24, 9);
    controls.account = 1;
    controls.accountShown = "Visa";
    controls.startDate = "3/1/2023";
    controls.endDate = "8/31/2023";
    expectChartMatchesReport("CatIndex");
    const std::vector<Bar> months = chartBars(allPages(), "Month by month");
    ASSERT_EQ(months.size(), 6u);
    EXPECT_EQ(months.front().label, "3/2023");

    controls.account = 0;
    controls.accountShown = "All Account(s)";
    controls.startDate = controls.endDate = "";
    filter.FieldInfo.prepend(TwwFieldInfo::exact("Labels", "Tags", "Tag 2"));
    int groups = 0;
    expectChartMatchesReport("AcctIndex", &groups);
    EXPECT_EQ(groups, 3);
}

// With a single category, the one bar must equal the grand total.
TEST_F(ChartRefreshTest, OneGroupIsOneBarOfTheGrandTotal) {
    generate(120, QDate(2024, 1, 1), 3, 1);
    int groups = 0;
    expectChartMatchesReport("CatIndex", &groups);
    EXPECT_EQ(groups, 1);
}

// Rows are dealt over 31 categories, so every category is a group and the chart must fold two of
// them into Other.
TEST_F(ChartRefreshTest, ThirtyOneGroupsFoldTheSmallestTwoIntoOther) {
    generate(620, QDate(2024, 1, 1), 6, 31);
    int groups = 0;
    expectChartMatchesReport("CatIndex", &groups);
    EXPECT_EQ(groups, 31);
    EXPECT_EQ(chartBars(allPages(), "Totals by Category").back().label, "Other (2 values)");
}

// Dates run from January 2022 to before February 2025, so the quarter chart's 13 bars run from Q1
// 2022 to Q1 2025, and no month chart is drawn.
TEST_F(ChartRefreshTest, ThirtySevenMonthsAreShownByQuarter) {
    generate(800, QDate(2022, 1, 1), 37, 5);
    expectChartMatchesReport("DateIndex");
    const std::vector<TppPage> pages = allPages();
    EXPECT_TRUE(chartBars(pages, "Month by month").empty());
    const std::vector<Bar> quarters = chartBars(pages, "Quarter by quarter");
    ASSERT_EQ(quarters.size(), 13u);
    EXPECT_EQ(quarters.front().label, "Q1 2022");
    EXPECT_EQ(quarters.back().label, "Q1 2025");
}

// An empty selection keeps its single blank page: no totals, so no chart either.
TEST_F(ChartRefreshTest, AnEmptySelectionHasNoChartPage) {
    // Every row falls in January or February 2024, so a start date in 2030 selects nothing.
    generate(50, QDate(2024, 1, 1), 2, 3);
    controls.startDate = "1/1/2030";
    refresh("CatIndex", false);
    EXPECT_EQ(report.pageCount(), 1);
    EXPECT_TRUE(report.page(1).commands.empty());
}

// The report is first run without a chart, and its last page is kept with any h:mm text removed,
// since the print time can differ between runs. Turning charts on and calling optionChanged must
// run once more and append exactly two pages. The report's own last page must stay unchanged.
TEST_F(ChartRefreshTest, ChartOffLeavesTheReportAsItWasAndChartOnAddsTwoPagesAfterIt) {
    generate(300, QDate(2024, 1, 1), 12, 6);
    table.setIndexName("CatIndex");
    refresher.run();
    const int reportPages = report.pageCount();
    // The page's texts but the print date-time.
    const auto textsBarTheTime = [&](int pageNo) {
        const TppPage page = report.page(pageNo);
        QStringList texts;
        for (const TppDrawText *text : textsOf(page))
            if (!text->text.contains(QRegularExpression("\\d:\\d\\d"))) texts << text->text;
        return texts;
    };
    const QStringList lastTexts = textsBarTheTime(reportPages);
    controls.charts = true;
    const int before = refresher.runCount();
    refresher.optionChanged();
    EXPECT_EQ(refresher.runCount(), before + 1);
    EXPECT_TRUE(refresher.criteriaChanged());
    ASSERT_EQ(report.pageCount(), reportPages + 2);
    EXPECT_TRUE(startsWith(report.page(reportPages + 1), "Totals by Category"));
    EXPECT_TRUE(startsWith(report.page(reportPages + 2), "Month by month"));
    // Chart pages carry the report's page footer with their own numbers.
    const TppPage monthly = report.page(reportPages + 2);
    bool numbered = false;
    for (const TppDrawText *text : textsOf(monthly))
        numbered = numbered || text->text == QString("Page %1").arg(reportPages + 2);
    EXPECT_TRUE(numbered);
    EXPECT_EQ(textsBarTheTime(reportPages), lastTexts);
}
