/*
 * Tests group breaks through ReportFixture: each test adds rows, sets the grouping options,
 * regenerates the report, and then reads the texts drawn at fixed column positions on a page. The
 * pages show group values, column captions, details, subtotals per group and a grand total in
 * print order. Other tests change break fields, break on a component's printed text, attach text
 * and calc handlers, and start each group on a new page.
 */
#include "support/ReportFixture.h"

namespace {

// Group values, column caption and descriptions, subtotals and the grand total, in print order.
QStringList outline(const TppPage &page) {
    QStringList found;
    for (const TppDrawCommand &command : page.commands) {
        const auto *text = std::get_if<TppDrawText>(&command);
        if (!text) continue;
        // Positions are measured from the page margin, and only the four column offsets that the
        // outline cares about are kept.
        const int left = text->left - ReportFixture::Margin;
        if (left == 3440 || left == 24077 || left == 180975 || left == 177800) found << text->text;
    }
    return found;
}

}  // namespace

TEST_F(ReportFixture, GroupsByDateWithPerDateSumsAndTheGrandTotal) {
    // Rows print sorted by date: day 45000 prints as 3/15/2023 with subtotal 10 + -2.5 = 7.50, day
    // 45001 prints as 3/16/2023 with subtotal 100, and the grand total is 107.50.
    add({{45001, "c", 100}, {45000, "a", 10}, {45000, "b", -2.5}});
    setOptions(true, false);
    report.regenerate();
    ASSERT_EQ(report.pageCount(), 1);
    EXPECT_EQ(outline(report.page(1)), (QStringList{"3/15/2023", "Description", "Amount", "a", "b", "7.50", "3/16/2023",
                                                    "Description", "Amount", "c", "100.00", "107.50"}));
}

TEST_F(ReportFixture, EmptyBreakNameMakesTheWholeReportOneGroup) {
    add({{45001, "c", 100}, {45000, "a", 10}, {45000, "b", -2.5}});
    setOptions(false, false);
    report.find<TppBand>("ppGroupFooterBand2")->visible = true;
    report.regenerate();
    // With grouping off, the forced-visible footer totals every row once, so the subtotal and the
    // grand total are both 107.50.
    EXPECT_EQ(outline(report.page(1)), (QStringList{"Description", "Amount", "a", "b", "c", "107.50", "107.50"}));
}

TEST_F(ReportFixture, BreakValuesCompareAsText) {
    // 0.1 + 0.2 and 0.3 differ as numbers but print alike: one group. Letter case differs: two.
    add({{45000, "sum", 0.1 + 0.2, "Food"}, {45001, "plain", 0.3, "food"}});
    table.setIndexName("AmountIndex");
    setOptions(true, false, "Amount");
    report.regenerate();
    // 0.1 + 0.2 prints as 0.30 just as 0.3 does, so both rows form one group with subtotal 0.60,
    // while "Food" and "food" make two groups.
    EXPECT_EQ(textsAt(report.page(1), SubtotalLeft), QStringList{"0.60"});

    table.setIndexName("CatIndex");
    setOptions(true, false, "Category");
    report.regenerate();
    EXPECT_EQ(textsAt(report.page(1), GroupValueLeft), (QStringList{"Food", "food"}));
    EXPECT_EQ(textsAt(report.page(1), SubtotalLeft), (QStringList{"0.30", "0.30"}));
}

TEST_F(ReportFixture, HiddenDetailStillSumsAndFooterShowsTheEndingGroupsValue) {
    add({{45001, "c", 100}, {45000, "a", 10}, {45000, "b", -2.5}, {45002, "d", -1}});
    setOptions(true, true);
    report.regenerate();
    const TppPage page = report.page(1);
    EXPECT_EQ(detailRows(page), 0);
    EXPECT_FALSE(find(page, "a"));
    EXPECT_EQ(textsAt(page, FooterValueLeft), (QStringList{"3/15/2023", "3/16/2023", "3/17/2023"}));
    // Hidden details still feed the sums: 7.50, 100.00 and -1.00, giving the grand total 7.5 + 100
    // - 1 = 106.50.
    EXPECT_EQ(textsAt(page, SideTotalLeft), (QStringList{"7.50", "100.00", "-1.00"}));
    EXPECT_EQ(grandTotal(page), QStringList{"106.50"});
}

TEST_F(ReportFixture, HandlersSupplyLabelTextsAndRunningVariables) {
    add({{45000, "a", 10}, {45000, "b", -2.5}, {45001, "c", 100}});
    // onGetText replaces the label's text just before it is drawn.
    report.find<TppLabel>("ppLabel8")->onGetText = [](TppLabel &, QString &text) { text = "70.5"; };
    auto &balance = report.find<TppBand>("ppDetailBand1")->add<TppVariable>("ppVariable1", "Variable1");
    balance.mmLeft = 1000;
    // onCalc runs once per detail row and adds that row's Amount to the running value, giving 10,
    // then 7.5, then 107.5.
    balance.onCalc = [this](TppVariable &, TppValue &value) {
        value = std::get<double>(value) + pipeline.fieldAsFloat("Amount");
    };
    report.regenerate();
    const TppPage page = report.page(1);
    EXPECT_TRUE(find(page, "70.5"));
    EXPECT_EQ(textsAt(page, Margin + 1000), (QStringList{"10", "7.5", "107.5"}));
}

TEST_F(ReportFixture, GroupOnANewPageEachAndBreakOnAComponentsText) {
    add({{45000, "a", 1, "Food"}, {45001, "b", 2, "Rent"}, {45002, "c", 4, "Rent"}});
    setOptions(true, false);
    TppGroup &group = *report.find<TppGroup>("ppGroup2");
    // A custom-field break compares the printed text of the named component, and newPage starts
    // each group on a page of its own: Food with 1.00, then Rent with 2 + 4 = 6.00, and the grand
    // total 7.00 on the last page.
    group.breakType = TppBreakType::btCustomField;
    group.breakName = "ppDBText3";  // the Category column's text
    group.newPage = true;
    report.regenerate();
    ASSERT_EQ(report.pageCount(), 2);
    EXPECT_EQ(textsAt(report.page(1), SubtotalLeft), QStringList{"1.00"});
    EXPECT_EQ(textsAt(report.page(2), SubtotalLeft), QStringList{"6.00"});
    EXPECT_EQ(grandTotal(report.page(2)), QStringList{"7.00"});
}
