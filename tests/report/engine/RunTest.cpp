/*
 * Tests whole report runs: an empty table, following the table's index and filter, opening the
 * pipeline and failing to, wrapping errors raised inside a run, the print timestamp, resolving
 * page requests and the page count of a one-pass run. Each fixture test adds rows, regenerates,
 * and then asks for pages by number.
 */
#include "core/EngineError.h"
#include "support/ReportFixture.h"

#include <QThread>

TEST_F(ReportFixture, EmptyTableGivesOneBlankPage) {
    report.regenerate();
    EXPECT_EQ(report.pageCount(), 1);
    // An empty table gives one page with no commands, and asking for page 5 still returns that
    // first page.
    for (int n : {1, 5}) {
        const TppPage page = report.page(n);
        EXPECT_TRUE(page.commands.empty());
        EXPECT_EQ(page.absolutePageNo, 1);
        EXPECT_TRUE(page.firstPage && page.lastPage);
        EXPECT_EQ(page.pageDefinition.mmPaperWidth, 215900);
    }
}

TEST_F(ReportFixture, RunFollowsTheTablesOrderAndFilterAndLeavesItsCurrentRecord) {
    add({{45000, "a", 30}, {45001, "b", -5}, {45002, "c", 20}, {45003, "d", 10}});
    table.setIndexName("AmountIndex");
    // The filter keeps positive amounts, and AmountIndex orders them ascending: d 10, c 20, a 30,
    // with a total of 60.
    table.setOnFilterRecord([](TransactionTable &t) { return t.fieldByName("Amount").asFloat() > 0; });
    table.setFiltered(true);
    table.setRecNo(1);
    report.regenerate();
    const TppPage page = report.page(1);
    EXPECT_EQ(textsAt(page, DescriptionLeft), (QStringList{"Description", "d", "c", "a"}));
    EXPECT_EQ(grandTotal(page), QStringList{"60.00"});
    // The run puts back the record that was current before it.
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_EQ(table.fieldByName("Description").asString(), "c");
    // A record chosen after the run began stays chosen when a page is made.
    table.setRecNo(2);
    report.page(1);
    EXPECT_EQ(table.recNo(), 2);
}

TEST_F(ReportFixture, PipelineThatCannotOpenStopsTheRun) {
    table.close();
    // A closed table with openDataSource off makes the run throw an error that names the pipeline.
    pipeline.openDataSource = false;
    try {
        report.regenerate();
        FAIL() << "no error";
    } catch (const EngineError &error) {
        EXPECT_EQ(error.text(), "Could not open DataSet.: DBPipeline1");
    }
    // Allowed to open it, the pipeline opens the table itself.
    pipeline.openDataSource = true;
    report.regenerate();
    EXPECT_TRUE(table.active());
    pipeline.setDataSource(nullptr);
    // With no data source at all the run throws again.
    EXPECT_THROW(report.regenerate(), EngineError);
}

TEST_F(ReportFixture, OtherErrorsOfARunAreReportedAsCannotGenerate) {
    add({{45000, "a", 1}});
    auto &variable = report.find<TppBand>("ppDetailBand1")->add<TppVariable>("ppVariable1", "Variable1");
    variable.onCalc = [](TppVariable &, TppValue &) { throw EngineError("Invalid floating point value"); };
    try {
        report.regenerate();
        FAIL() << "no error";
    } catch (const EngineError &error) {
        // An error raised by a handler reaches the caller prefixed with "Cannot generate report."
        // and a blank line.
        EXPECT_EQ(error.text(), "Cannot generate report.\n\nInvalid floating point value");
    }
    variable.onCalc = nullptr;
    report.addGroup("ppGroup3", "Group3");
    // A bare added group also makes the run fail.
    EXPECT_THROW(report.regenerate(), EngineError);
}

TEST_F(ReportFixture, RegenerateTakesANewPrintDateTimeThatEveryPageCarries) {
    addRows(60);
    report.regenerate();
    const QDateTime first = report.printDateTime();
    EXPECT_EQ(report.page(2).printDateTime, first);
    // The pause makes sure that the next run's timestamp is strictly later.
    QThread::msleep(5);
    report.regenerate();
    EXPECT_GT(report.printDateTime(), first);
    EXPECT_EQ(report.page(1).printDateTime, report.printDateTime());
}

TEST(PageRequest, ResolvesToPageNumbers) {
    using S = TppPageSetting;
    const struct {
        TppPageRequest request;
        int current;
        std::vector<int> expected;
    } cases[] = {
        {{S::psAll, 0, {}}, 1, {1, 2, 3}},   {{S::psSinglePage, 0, {}}, 2, {1}},
        {{S::psSinglePage, -4, {}}, 2, {1}}, {{S::psSinglePage, 2, {}}, 1, {2}},
        {{S::psSinglePage, 99, {}}, 1, {3}}, {{S::psFirstPage, 0, {}}, 2, {1}},
        {{S::psFirstPage, 0, {}}, 1, {}},    {{S::psLastPage, 0, {}}, 1, {3}},
        {{S::psLastPage, 0, {}}, 3, {}},     {{S::psPageList, 0, {3, 0, 1, 7}}, 1, {3, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resolvePageRequest(c.request, 3, c.current), c.expected) << int(c.request.pageSetting);
}

TEST_F(ReportFixture, OnePassReportLearnsItsPageCountAtTheEndUnlessAVariableNeedsItFirst) {
    addRows(100);
    report.passSetting = TppPassSetting::psOnePass;
    report.regenerate();
    // In one pass the page count stays 0 until pageCount() is asked for, and after that every page
    // carries 3.
    EXPECT_EQ(report.page(1).absolutePageCount, 0);
    EXPECT_EQ(report.pageCount(), 3);
    EXPECT_EQ(report.page(1).absolutePageCount, 3);

    // A variable that shows the total page count needs it before the run ends, so "Page 1 of 3" is
    // printed on page 1.
    report.find<TppSystemVariable>("ppSystemVariable2")->varType = TppVarType::vtPageSetDesc;
    report.regenerate();
    EXPECT_TRUE(find(report.page(1), "Page 1 of 3"));
}
