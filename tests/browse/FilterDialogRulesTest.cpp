// The advanced filter dialog's rules, driven without a window: the dialog is opened the way
// the window opens it (init event choosing tab "All", then shown and activated).
#include "browse/FilterDialogRules.h"
#include "BrowseFixture.h"
#include "browse/SearchSummary.h"
#include "browse/TwwFilterDialog.h"

namespace {

using Rules = FilterDialogRules;
using Focus = FilterDialogRules::Focus;
using Key = FilterDialogRules::Key;

// Field labels of the "All" tab in alphabetic order, the order the dialog opens in; the tests
// compare whole lists with it and index into it by row.
const QStringList alphabetic = {"Amount", "Category", "Description", "Notes", "OrigDesc", "Tags", "Type"};

// Builds a value-page criterion with only its label, match type and text set, so comparing it with
// session criteria also checks that CaseSensitive and NonMatching kept their defaults.
TwwFieldInfo value(const QString &label, TwwFilterMatchType type, const QString &text) {
    TwwFieldInfo info;
    info.DisplayLabel = label;
    info.MatchType = type;
    info.FilterValue = text;
    return info;
}

// Range criterion with an empty field name, so only its label and bounds take part in comparisons.
TwwFieldInfo range(const QString &label, const QString &min, const QString &max) {
    return TwwFieldInfo::range("", label, min, max);
}

class FilterDialogRulesTest : public BrowseFixture {
protected:
    // Opens on the given working criteria as the window does.
    Rules &open(const QList<TwwFieldInfo> &criteria = {}) {
        // Each call replaces the session's criteria and builds a new rules object, so a loop over
        // cases starts every case from a fresh dialog.
        session.WorkingCriteria = criteria;
        rules = std::make_unique<Rules>(session, filter.tableFields(), table.localeFormats(), prompt);
        rules->open();
        rules->changeFieldTab(Rules::AllFields);  // the main window's init event
        // The four steps run in the window's order (open, tab choice, finish, activate), and every
        // test reads the state that all four leave behind.
        rules->finishOpening();
        rules->activate();
        return *rules;
    }

    // Looks the label up in the list as it is now, so it works in either order and either tab; it
    // fails the test if the label is absent or if the click is refused because the shown field's
    // boxes did not pass.
    void select(const QString &label) {
        const int row = int(rules->listLabels().indexOf(label));
        ASSERT_GE(row, 0) << label.toStdString();
        ASSERT_TRUE(rules->clickField(row));
    }

    // Shares the fixture's table and prompt, so messages from the filter and from the rules both
    // land in prompt.asked.
    TwwFilterDialog filter{table, prompt};
    FilterDialogSession session;
    std::unique_ptr<Rules> rules;
};

// Date is not one of the listed labels, so a Date range alone gives the same first view as no
// criteria: row 0, Amount, the range page and empty boxes.
TEST_F(FilterDialogRulesTest, FirstOpeningShowsAmountByRangeWithOkDisabled) {
    // Without criteria, and with only the date range the refresh adds: the same first view.
    for (const QList<TwwFieldInfo> &criteria : {QList<TwwFieldInfo>{}, {range("Date", "1/1/2014", "1/31/2014")}}) {
        Rules &r = open(criteria);
        EXPECT_EQ(r.fieldTab(), Rules::AllFields);
        EXPECT_EQ(r.listLabels(), alphabetic);
        EXPECT_EQ(r.selectedRow(), 0);
        EXPECT_EQ(r.criteriaCaption(), "Amount");
        EXPECT_EQ(r.page(), Rules::RangePage);
        EXPECT_TRUE(r.minText().isEmpty() && r.maxText().isEmpty());
        // OK stays disabled until a box is edited, and WorkingListChanged staying false shows that
        // opening writes nothing back.
        EXPECT_FALSE(r.okEnabled());
        EXPECT_FALSE(session.WorkingListChanged);
    }
}

// Logical order moves Description from row 2 to row 3, and the selection follows the label, not
// the row number.
TEST_F(FilterDialogRulesTest, LogicalOrderKeepsTheSelectedField) {
    Rules &r = open();
    select("Description");
    r.clickFieldOrder(Rules::Logical);
    EXPECT_EQ(r.listLabels(), QStringList({"Amount", "Type", "Category", "Description", "OrigDesc", "Tags", "Notes"}));
    EXPECT_EQ(r.listLabels()[r.selectedRow()], "Description");
    EXPECT_EQ(r.shownField(), "Description");
    r.clickFieldOrder(Rules::Alphabetic);
    EXPECT_EQ(r.listLabels(), alphabetic);
}

// Text fields open at match at beginning with the search type enabled; Amount moves to the range
// page with exact match and the search type disabled.
TEST_F(FilterDialogRulesTest, TextAndAmountFieldsShowTheirPagesAndSearchTypes) {
    Rules &r = open();
    select("Description");
    EXPECT_EQ(r.page(), Rules::ValuePage);
    EXPECT_EQ(r.matchItem(), Rules::MatchAtBeginning);
    EXPECT_TRUE(r.searchTypeEnabled());
    EXPECT_FALSE(r.caseSensitive());
    EXPECT_FALSE(r.nonMatching());
    select("Amount");
    EXPECT_EQ(r.page(), Rules::RangePage);
    EXPECT_EQ(r.matchItem(), Rules::ExactMatch);
    EXPECT_FALSE(r.searchTypeEnabled());
}

// Each case names the box that should be refused. The value box takes numbers and "null" joined by
// "or", in any case and with spaces around them; "12.5 or" leaves an empty term after "or" and
// "12.5 or  or 3" an empty middle term, so both are refused. "null" is refused in the max box, and
// "1e3" is accepted.
TEST_F(FilterDialogRulesTest, AmountBoxesTakeOnlyNumbersAndTheNullWord) {
    struct Case {
        const char *value, *min, *max;
        bool accepted;
        Focus refusedBox;
    };
    const Case cases[] = {
        {"12.5 or 20", "", "", true, {}},
        {"null OR -3", "", "", true, {}},
        {" 7 ", "-10", "1e3", true, {}},
        {"12,5x", "", "", false, Focus::ValueBox},
        {"12.5 or", "", "", false, Focus::ValueBox},
        {"12.5 or  or 3", "", "", false, Focus::ValueBox},
        {"", "ten", "", false, Focus::MinBox},
        {"", "10", "null", false, Focus::MaxBox},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.value + QString("|") + c.min + "|" + c.max).toStdString());
        // Amount is selected at open, so the edits land on Amount's boxes, and clicking Type is
        // the moment they are checked.
        Rules &r = open();
        r.editValue(c.value);
        r.editMin(c.min);
        r.editMax(c.max);
        EXPECT_EQ(r.clickField(int(r.listLabels().indexOf("Type"))), c.accepted);
        if (c.accepted) continue;
        // A refused click puts the selection back on Amount instead of moving it on.
        EXPECT_EQ(r.listLabels()[r.selectedRow()], "Amount") << "the list goes back to the refused field";
        EXPECT_EQ(r.shownField(), "Amount");
        EXPECT_EQ(r.focus(), c.refusedBox);
        EXPECT_TRUE(r.focusedTextSelected());
        // The value box belongs to the value page, so a refusal there switches Amount away from
        // the range page it opened on.
        EXPECT_EQ(r.page(), c.refusedBox == Focus::ValueBox ? Rules::ValuePage : Rules::RangePage);
        EXPECT_FALSE(r.closeQuery()) << "OK is refused too";
        EXPECT_TRUE(prompt.asked.empty()) << "no message";
    }
}

// The typed value stays in the box until another field is chosen; choosing Tags stores it as one
// criterion with the default match at beginning and empties the box for Tags.
TEST_F(FilterDialogRulesTest, TypingAValueThenChoosingAnotherFieldStoresIt) {
    Rules &r = open();
    select("Description");
    r.editValue("coffee");
    EXPECT_TRUE(r.okEnabled());
    EXPECT_TRUE(r.clearSearchEnabled());
    EXPECT_TRUE(r.valueClearEnabled());
    select("Tags");
    EXPECT_TRUE(r.valueText().isEmpty());
    ASSERT_TRUE(r.closeQuery());
    ASSERT_EQ(session.WorkingCriteria.size(), 1);
    EXPECT_EQ(session.WorkingCriteria[0], value("Description", fdMatchStart, "coffee"));
    EXPECT_TRUE(session.WorkingListChanged);
}

// The text "rent or fees" is stored exactly as typed; the operator is not split at this point.
TEST_F(FilterDialogRulesTest, SearchTypeAndCheckBoxesGoIntoTheCriterion) {
    Rules &r = open();
    select("Category");
    r.editValue("rent or fees");
    r.clickMatchType(Rules::MatchAnywhere);
    r.setCaseSensitive(true);
    r.setNonMatching(true);
    ASSERT_TRUE(r.closeQuery());
    TwwFieldInfo expected = value("Category", fdMatchAny, "rent or fees");
    expected.CaseSensitive = expected.NonMatching = true;
    EXPECT_EQ(session.WorkingCriteria, QList<TwwFieldInfo>{expected});
}

// Changing the page empties the boxes of the page being left and removes that field's criterion,
// so Description loses "coffee", Category loses its a to f range, and no criteria remain.
TEST_F(FilterDialogRulesTest, SwitchingThePageWithEmptyBoxesRemovesTheCriterion) {
    Rules &r = open({value("Description", fdMatchStart, "coffee"), range("Category", "a", "f")});
    select("Description");
    EXPECT_EQ(r.valueText(), "coffee");
    ASSERT_TRUE(r.changePage(Rules::RangePage));
    EXPECT_TRUE(r.valueText().isEmpty());
    EXPECT_EQ(r.focus(), Focus::MinBox);
    select("Category");
    EXPECT_EQ(r.page(), Rules::RangePage);
    EXPECT_EQ(r.minText(), "a");
    ASSERT_TRUE(r.changePage(Rules::ValuePage));
    EXPECT_TRUE(r.minText().isEmpty() && r.maxText().isEmpty());
    EXPECT_TRUE(session.WorkingCriteria.isEmpty());
    EXPECT_TRUE(session.WorkingListChanged);
}

// The shown field is the first searched field in list order (Category comes before Tags), not the
// first entry of the criteria; Date has no row and is passed over.
TEST_F(FilterDialogRulesTest, OpeningWithCriteriaShowsTheFirstSearchedField) {
    Rules &r = open({range("Date", "1/1/2014", ""), value("Tags", fdMatchExact, "travel"),
                     value("Category", fdMatchStart, "food")});
    EXPECT_EQ(r.fieldTab(), Rules::AllFields);
    EXPECT_EQ(r.listLabels(), alphabetic);
    EXPECT_EQ(r.shownField(), "Category") << "first of the searched list, which is alphabetic";
    EXPECT_EQ(r.valueText(), "food");
    EXPECT_EQ(r.matchItem(), Rules::MatchAtBeginning);
    // OK is enabled here, yet WorkingListChanged stays false because nothing has been stored.
    EXPECT_TRUE(r.okEnabled()) << "loading a criterion counts as an edit";
    EXPECT_FALSE(session.WorkingListChanged);
}

// The Searched tab is refused with an information message while no criterion exists; the tab stays
// on All Fields.
TEST_F(FilterDialogRulesTest, SearchedTabListsOnlyFieldsWithCriteriaAndDeleteRemovesOne) {
    Rules &r = open();
    EXPECT_FALSE(r.changeFieldTab(Rules::SearchedFields));
    EXPECT_EQ(prompt.texts(), QStringList{"You have not selected any search criteria"});
    EXPECT_EQ(prompt.asked[0].kind, Prompt::Kind::Information);
    EXPECT_EQ(r.fieldTab(), Rules::AllFields);

    select("Notes");
    r.editValue("gift");
    select("Amount");
    // The max edit is not followed by another field click, yet Amount is listed below, so the tab
    // change stores the pending edit.
    r.editMax("100");
    ASSERT_TRUE(r.changeFieldTab(Rules::SearchedFields));
    EXPECT_EQ(r.listLabels(), QStringList({"Amount", "Notes"}));
    EXPECT_EQ(r.shownField(), "Amount") << "the selected field stays selected";
    EXPECT_EQ(r.maxText(), "100");

    // The tab change leaves the focus on the field list, which is why the box must be focused
    // explicitly before the first Delete.
    EXPECT_EQ(r.focus(), Focus::FieldList);
    r.focusMoved(Focus::MaxBox);
    EXPECT_FALSE(r.keyDown(Key::Delete, false, 10)) << "Delete belongs to the box that has the focus";
    r.focusMoved(Focus::FieldList);
    // Delete in the list removes the shown field's criterion and shows the next remaining field
    // together with its stored value.
    EXPECT_TRUE(r.keyDown(Key::Delete, false, 10));
    EXPECT_EQ(r.listLabels(), QStringList{"Notes"});
    EXPECT_EQ(r.shownField(), "Notes");
    EXPECT_EQ(r.valueText(), "gift");
    EXPECT_EQ(session.WorkingCriteria, QList<TwwFieldInfo>{value("Notes", fdMatchStart, "gift")});

    // Deleting the last criterion empties both the list and the value box.
    EXPECT_TRUE(r.keyDown(Key::Delete, false, 10));
    EXPECT_TRUE(r.listLabels().isEmpty());
    EXPECT_TRUE(r.valueText().isEmpty()) << "the deleted value does not linger in the box";
    EXPECT_TRUE(session.WorkingCriteria.isEmpty());
    EXPECT_TRUE(r.keyDown(Key::Delete, false, 10)) << "an empty list takes the key too";
}

// The third keyDown argument is the page step (3): PageDown goes from row 1 to row 4, and from row
// 5 it stops at row 6, the last of seven rows. At row 0, Up and PageUp are left to the box, and so
// are Alt+Down and any other key.
TEST_F(FilterDialogRulesTest, KeysInTheEditorsMoveThroughTheList) {
    struct Case {
        Key key;
        bool alt;
        int from;
        int to;  // -1: the key is left to the box
    };
    const Case cases[] = {
        {Key::Down, false, 0, 1},   {Key::Up, false, 3, 2},       {Key::Up, false, 0, -1},
        {Key::Down, true, 0, -1},   {Key::PageDown, false, 1, 4}, {Key::PageDown, false, 5, 6},
        {Key::PageUp, false, 5, 2}, {Key::PageUp, false, 0, -1},  {Key::Other, false, 2, -1},
    };
    for (const Case &c : cases) {
        // The trace number identifies the case, e.g. 104 for a move from row 1 to row 4, or 199
        // for a key from row 2 that is left to the box.
        SCOPED_TRACE(c.from * 100 + c.to);
        Rules &r = open();
        ASSERT_TRUE(r.clickField(c.from));
        r.focusMoved(Focus::ValueBox);
        EXPECT_EQ(r.keyDown(c.key, c.alt, 3), c.to >= 0);
        EXPECT_EQ(r.selectedRow(), c.to >= 0 ? c.to : c.from);
        if (c.to < 0) continue;
        EXPECT_EQ(r.shownField(), alphabetic[c.to]);
        // After a move, the focus goes to the new field's first box, the value box or the min box,
        // with its text selected so that typing replaces it.
        EXPECT_EQ(r.focus(), r.page() == Rules::ValuePage ? Focus::ValueBox : Focus::MinBox);
        EXPECT_TRUE(r.focusedTextSelected());
    }
}

// A new search drops criteria that have no row in the list, such as the Date range and the
// account, and OK afterwards keeps the list empty.
TEST_F(FilterDialogRulesTest, NewSearchDropsEveryCriterionAlsoDateAndAccount) {
    Rules &r =
        open({range("Date", "1/1/2014", "1/31/2014"), TwwFieldInfo::exact("AcctName", "Account Name", "Checking"),
              value("Description", fdMatchAny, "coffee")});
    EXPECT_TRUE(r.clearSearchEnabled());
    r.newSearch();
    EXPECT_TRUE(session.WorkingCriteria.isEmpty());
    EXPECT_TRUE(session.WorkingListChanged);
    EXPECT_FALSE(r.clearSearchEnabled());
    EXPECT_TRUE(r.valueText().isEmpty());
    EXPECT_EQ(r.fieldTab(), Rules::AllFields);
    ASSERT_TRUE(r.closeQuery());
    EXPECT_TRUE(session.WorkingCriteria.isEmpty());
}

// Visiting every field and choosing the page that is already shown stores nothing, so the
// criteria, including the unlisted Date range, come back unchanged.
TEST_F(FilterDialogRulesTest, OkAfterOnlyMovingChangesNothing) {
    Rules &r = open({value("Description", fdMatchStart, "coffee"), range("Date", "1/1/2014", "")});
    const QList<TwwFieldInfo> before = session.WorkingCriteria;
    for (const QString &label : alphabetic) select(label);
    select("Description");
    r.changePage(Rules::ValuePage);
    ASSERT_TRUE(r.closeQuery());
    EXPECT_FALSE(session.WorkingListChanged);
    EXPECT_EQ(session.WorkingCriteria, before);
}

// With no criteria, viewSummary shows the same message as the Searched tab; with criteria, it
// first stores the pending Amount range, and closing the summary returns the focus to the min box.
TEST_F(FilterDialogRulesTest, ViewSummaryCommitsFirstAndNeedsCriteria) {
    Rules &r = open();
    EXPECT_FALSE(r.viewSummary());
    EXPECT_EQ(prompt.texts(), QStringList{"You have not selected any search criteria"});
    r.editMin("10");
    r.editMax("100");
    EXPECT_TRUE(r.viewSummary());
    EXPECT_EQ(session.WorkingCriteria, QList<TwwFieldInfo>{range("Amount", "10", "100")});
    r.summaryClosed();
    EXPECT_EQ(r.focus(), Focus::MinBox);
}

// Clearing the only edited box disables its own clear button and Clear Search, but OK stays
// enabled.
TEST_F(FilterDialogRulesTest, ClearButtonsEmptyTheirBoxes) {
    Rules &r = open();
    r.editMin("5");
    EXPECT_TRUE(r.minClearEnabled());
    EXPECT_FALSE(r.maxClearEnabled());
    r.clearMin();
    EXPECT_FALSE(r.minClearEnabled());
    EXPECT_FALSE(r.clearSearchEnabled());
    EXPECT_TRUE(r.okEnabled()) << "stays enabled once a box was edited";
}

// Ranges read ">=min, <=max" and leave out an empty bound, and NonMatching has no effect on them.
// A non-matching value gets "NOT", with parentheses when it contains an operator word. The
// match-at-end criterion gives an all-empty row.
TEST(SearchSummary, RowsReadAsTheUserTypedThem) {
    TwwFieldInfo notCoffee = value("Description", fdMatchAny, "coffee");
    notCoffee.NonMatching = true;
    TwwFieldInfo notEither = value("Category", fdMatchExact, "rent or fees");
    notEither.NonMatching = true;
    TwwFieldInfo ignoredOnRange = range("Amount", "", "100");
    ignoredOnRange.NonMatching = true;
    const QList<TwwFieldInfo> criteria = {
        range("Amount", "10", "100"),
        ignoredOnRange,
        value("Tags", fdMatchStart, "travel"),
        notCoffee,
        notEither,
        range("Date", "1/1/2014", "1/31/2014"),
        TwwFieldInfo::exact("AcctName", "Account Name", "Checking"),
        value("Notes", fdMatchEnd, "x"),
    };
    const QList<SearchSummaryRow> expected = {
        {"Amount", "By Range", ">=10, <=100"},
        {"Amount", "By Range", "<=100"},
        {"Tags", "Partial Match at Beginning", "travel"},
        {"Description", "Partial Match Anywhere", "NOT coffee"},
        {"Category", "Exact Match", "NOT (rent or fees)"},
        {"Date", "By Range", ">=1/1/2014, <=1/31/2014"},
        {"Account Name", "Exact Match", "Checking"},
        {"", "", ""},
    };
    EXPECT_EQ(searchSummary(criteria, TwwFieldOperators{}), expected);
}

}  // namespace
