/*
 * Drives the report refresh through a ReportSession built over a four-row table, with
 * PlainReportControls holding the values the window's pickers and checkboxes would hold. Each test
 * sets fields on `controls` or criteria on `filter.FieldInfo`, then calls `run`, `describe`,
 * `optionChanged` or `totalsOnlyChanged` on the refresh. It then reads back the table's row count,
 * the description text, or the captions, visibility and positions of named report components. The
 * session's measurer fixes every text extent, so captions and positions do not depend on the fonts
 * installed. The last test calls the template's event handlers directly against the same report
 * and pipeline.
 */
#include "report/refresh/ReportControls.h"
#include "report/refresh/ReportHandlers.h"
#include "report/session/ReportSession.h"
#include "support/RecordingPrompt.h"
#include "support/TableFixture.h"

namespace {

// A small table, the built-in layout over it, and the refresh wired as the window wires it.
class ReportRefreshTest : public TableFixture {
protected:
    // The database folder must be set before the table opens. The four rows span two accounts,
    // four categories and three dates, so each filter below removes a known set: Food and Checking
    // together keep only Grocer.
    void SetUp() override {
        TableFixture::SetUp();
        session.database().setDirectory(folder.path());
        table.open();
        add(45000, "Rent", -1200, "Rent", "Checking");
        add(45000, "Grocer", -82.45, "Food", "Checking");
        add(45001, "Paycheck", 2500, "Income", "Checking");
        add(45002, "Coffee", -4.5, "Food", "Visa");
    }

    void add(double date, const char *description, double amount, const char *category, const char *account) {
        appendRow(
            table,
            {.date = date, .description = description, .amount = amount, .account = account, .category = category});
    }

    // Index 0 is the all-accounts entry and any other name is treated as the second entry;
    // `accountShown` keeps the text the description reads.
    void chooseAccount(const QString &name) {
        controls.account = name == "All Account(s)" ? 0 : 1;
        controls.accountShown = name;
    }

    // Field names of the filter's criteria in order, so a test sees both which criteria exist and
    // whether one was written twice.
    QStringList fieldNames() const {
        QStringList names;
        for (const TwwFieldInfo &entry : filter.FieldInfo) names << entry.FieldName;
        return names;
    }

    QString caption(const char *name) { return report.find<TppLabel>(name)->caption; }

    RecordingPrompt prompt;
    PlainReportControls controls;
    ReportSession session{controls, controls, prompt, LocaleFormats::unitedStates(),
                          [](const QString &text, const TppFont &) {
                              return TextExtent{int(text.size()) * 2000, 4000};
                          }};
    // These references bind to parts of `session` and must stay declared after it, since members
    // are initialised in declaration order.
    TransactionTable &table = session.table();
    TwwFilterDialog &filter = session.filter();
    TppReport &report = session.report();
    TppDBPipeline &pipeline = session.pipeline();
    ReportRefresh &refresh = session.refresh();
};

TEST_F(ReportRefreshTest, ToolbarCriteriaAreRewrittenNeverDuplicated) {
    controls.startDate = "3/15/2023";
    controls.endDate = "3/16/2023";
    // With only dates chosen the refresh writes a single Date criterion.
    refresh.run();
    EXPECT_EQ(fieldNames(), QStringList{"Date"});
    EXPECT_EQ(filter.FieldInfo[0].FilterValue, "R");

    // A criterion added through the dialog goes in front. The toolbar's Date and account criteria
    // must follow it, and two runs must replace them rather than append a second copy.
    filter.FieldInfo.prepend(TwwFieldInfo::exact("Category", "Category", "Food"));
    chooseAccount("Checking");
    refresh.run();
    refresh.run();
    EXPECT_EQ(fieldNames(), (QStringList{"Category", "Date", "AcctName"}));
    EXPECT_EQ(table.recordCount(), 1);  // Grocer: Food, Checking, in range
}

TEST_F(ReportRefreshTest, EmptyPickersLeaveTheDatesOpen) {
    // No dates and the all-accounts entry leave every row. The empty dates leave only the
    // separator, hence the two spaces in the description.
    refresh.run();
    EXPECT_EQ(table.recordCount(), 4);
    EXPECT_EQ(caption("ppLabel15"), " - ");
    EXPECT_EQ(controls.description, " All Account(s)  - ");
}

TEST_F(ReportRefreshTest, DescriptionsReadAsTheUserChoseThem) {
    controls.startDate = "1/1/2009";
    controls.endDate = "3/31/2009";
    chooseAccount("Checking");
    refresh.run();
    // The description joins the account and the date range, each after one space.
    EXPECT_EQ(controls.description, " Checking 1/1/2009 - 3/31/2009");
    EXPECT_EQ(caption("AcctLbl"), "Checking");
    EXPECT_EQ(caption("ppLabel15"), "1/1/2009 - 3/31/2009");
    // No dialog criteria give an empty filter caption.
    EXPECT_EQ(caption("ppLabel16"), "");

    chooseAccount("All Account(s)");
    filter.FieldInfo.prepend(TwwFieldInfo::exact("Category", "Category", "Food"));
    refresh.run();
    // Dialog criteria are appended as a "where" clause, while the toolbar's own Date criterion is
    // not repeated in it.
    EXPECT_EQ(controls.description, " All Account(s) 1/1/2009 - 3/31/2009 where Category = 'Food'");
    EXPECT_EQ(caption("ppLabel16"), " where Category = 'Food'");
}

TEST_F(ReportRefreshTest, NonMatchingSecondCriterionNegatesTheWholeFilterText) {
    TwwFieldInfo second = TwwFieldInfo::exact("Description", "Description", "Rent");
    second.NonMatching = true;
    filter.FieldInfo = {TwwFieldInfo::exact("Category", "Category", "Food"), second};
    // `describe` alone rebuilds the captions from the criteria as they stand.
    refresh.describe();
    // A non-matching flag on the second criterion puts "NOT " before the whole text, not just
    // before that criterion, and " where " keeps its leading space.
    EXPECT_TRUE(caption("ppLabel16").startsWith("NOT  where "));
    EXPECT_EQ(caption("ppLabel16"), "NOT  where Category = 'Food' and Description = 'Rent'");
}

TEST_F(ReportRefreshTest, DescriptionWordsPerMatchType) {
    // Expected account caption and filter caption for each match type, given one AcctName and one
    // Notes criterion of that type.
    struct Case {
        TwwFilterMatchType type;
        const char *accounts;
        const char *filter;
    } cases[] = {
        {fdMatchExact, "Visa", " where Notes = 'x'"},
        {fdMatchAny, "...Visa...", " where Notes = ...'x..."},
        {fdMatchStart, "Visa...", " where Notes = x..."},
        {fdMatchEnd, "All Account(s)", " where "},
    };
    for (const Case &c : cases) {
        TwwFieldInfo account = TwwFieldInfo::exact("AcctName", "Account Name", "Visa");
        TwwFieldInfo notes = TwwFieldInfo::exact("Notes", "Notes", "x");
        // Both criteria get the same type, so one case shows how that type reads in both captions.
        account.MatchType = notes.MatchType = c.type;
        filter.FieldInfo = {account, notes};
        refresh.describe();
        EXPECT_EQ(caption("AcctLbl"), c.accounts) << int(c.type);
        EXPECT_EQ(caption("ppLabel16"), c.filter) << int(c.type);
        // Whatever the match type, the picker's text takes the criterion's bare value.
        EXPECT_EQ(controls.accountShown, "Visa");
    }
}

TEST_F(ReportRefreshTest, SubtotalGroupsByTheSortField) {
    // ppGroup2's break field follows the table's index, and ppDBText13 prints the value it breaks
    // on.
    auto *group = report.find<TppGroup>("ppGroup2");
    auto *groupValue = report.find<TppDBText>("ppDBText13");
    refresh.run();
    // Subtotals start off, so the group has no break field and its footer band is hidden.
    EXPECT_TRUE(group->breakName.isEmpty());
    EXPECT_FALSE(report.find<TppBand>("ppGroupFooterBand2")->visible);

    controls.subtotals = true;
    table.setIndexName("AmountIndex");
    // With subtotals on, the break field comes from the current index: AmountIndex breaks on
    // Amount, and ppDBText8 is pointed at the same field.
    refresh.optionChanged();
    EXPECT_EQ(group->breakName, "Amount");
    EXPECT_TRUE(groupValue->visible);
    EXPECT_EQ(report.find<TppDBText>("ppDBText8")->dataField, "Amount");

    table.setIndexName("CatIndex");
    refresh.optionChanged();
    EXPECT_EQ(group->breakName, "Category");

    // Names compare exactly; an order the report does not group by keeps the last field.
    EXPECT_TRUE(ReportRefresh::breakFieldForIndex(table.indexDefs(), "catindex").isEmpty());
    // PrimaryKey gives no break field at all.
    EXPECT_TRUE(ReportRefresh::breakFieldForIndex(table.indexDefs(), "PrimaryKey").isEmpty());
    EXPECT_EQ(ReportRefresh::breakFieldForIndex(table.indexDefs(), "AcctIndex"), "AcctName");

    controls.subtotals = false;
    refresh.optionChanged();
    EXPECT_TRUE(group->breakName.isEmpty());
    // Turning subtotals off clears the break and hides the value, but its data field keeps the
    // last one set, here Category.
    EXPECT_FALSE(groupValue->visible);
    EXPECT_EQ(groupValue->dataField, "Category");
}

TEST_F(ReportRefreshTest, TotalsOnlyDrivesSubtotalAndMovesTheGrandTotal) {
    auto *grandTotal = report.find<TppComponent>("ppDBCalc3");
    controls.totals = true;
    // Totals only forces subtotals on and disables their checkbox while it holds.
    refresh.totalsOnlyChanged();
    EXPECT_TRUE(controls.subtotals);
    EXPECT_FALSE(controls.subtotalEnabled);
    // The change is also recorded as a criteria change.
    EXPECT_TRUE(refresh.criteriaChanged());
    // The grand total and ppLine5 move to the same left position, and the detail band is hidden,
    // so only group and grand totals print.
    EXPECT_EQ(grandTotal->mmLeft, 102924);
    EXPECT_EQ(grandTotal->mmWidth, 20373);
    EXPECT_EQ(report.find<TppComponent>("ppLine5")->mmLeft, 102924);
    EXPECT_FALSE(report.find<TppBand>("ppDetailBand1")->visible);
    EXPECT_TRUE(report.find<TppComponent>("ppDBCalc2")->visible);

    controls.totals = false;
    refresh.totalsOnlyChanged();
    // Turning totals only off clears the forced subtotal, enables its checkbox again and puts the
    // grand total back at 177800.
    EXPECT_FALSE(controls.subtotals);
    EXPECT_TRUE(controls.subtotalEnabled);
    EXPECT_EQ(grandTotal->mmLeft, 177800);
    EXPECT_TRUE(report.find<TppBand>("ppDetailBand1")->visible);
}

TEST_F(ReportRefreshTest, StartUpOnlyMarksTheChange) {
    // During start-up an option change only sets the changed flag; no criteria are written to the
    // filter.
    refresh.beginStartUp();
    controls.subtotals = true;
    refresh.optionChanged();
    EXPECT_TRUE(refresh.criteriaChanged());
    EXPECT_TRUE(filter.FieldInfo.isEmpty());
}

TEST_F(ReportRefreshTest, NoMatchingRowGivesOneBlankPage) {
    controls.startDate = "1/1/1990";
    controls.endDate = "1/2/1990";
    // A date range before every row empties the table, yet the report still yields one page with
    // nothing drawn on it.
    refresh.run();
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_EQ(report.pageCount(), 1);
    EXPECT_TRUE(report.page(1).commands.empty());
}

}  // namespace

namespace {

TEST_F(ReportRefreshTest, TemplateHandlersShowTheImportTotalAndARunningSum) {
    double importTotal = 70;
    QString text;
    TppLabel label;
    // The handler reads `importTotal` at each call rather than when it was made, so changing the
    // value between calls changes the text. A whole number prints without decimals.
    const auto getText = ppLabel8GetText(importTotal, LocaleFormats::unitedStates());
    getText(label, text);
    EXPECT_EQ(text, "70");
    importTotal = 70.5;
    getText(label, text);
    EXPECT_EQ(text, "70.5");

    auto &variable = report.band(TppBandType::btDetail)->add<TppVariable>("ppVariable1", "Variable1");
    // The calc handler adds the current row's amount to `value` on each call: starting from 0,
    // rows 2 and 3 give 2500 - 4.5 = 2495.5.
    const auto calc = ppVariable1Calc();
    TppValue value = 0.0;
    pipeline.open();
    for (int row : {2, 3}) {  // Paycheck 2500, Coffee -4.5
        pipeline.setCurrentRow(row);
        calc(variable, value);
    }
    EXPECT_DOUBLE_EQ(std::get<double>(value), 2495.5);
}

}  // namespace
