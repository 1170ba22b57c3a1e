/*
 * Exercises TransactionTable as a cursor over the transactions file: index orders, edits and
 * cursor positions, text length limits, nulls and locale-dependent conversions, filters,
 * bookmarks, notices to views, reopening in another index, emptying, rollback, exclusive opening,
 * and the date span of the rows in view. Rows go in through the fixture's fill and appendRow,
 * which need an open table. walk reads the rows back in index order, giving Description unless
 * another field is named. An existing row is changed with edit, then field setters, then post,
 * which writes it to the file.
 */
#include "core/EngineError.h"
#include "store/TableView.h"
#include "store/TransactionDateSpan.h"
#include "support/TableFixture.h"

TEST_F(TableFixture, IndexesOrderTextByCharacterCodeAndAmountsFromMostNegative) {
    TransactionTable table(database);
    table.open();
    fill(table, {{100, "apple", 5}, {101, "Zebra", -20}, {102, "app", 5}, {99, "Apple", -20}, {98, "b", 0}});

    table.setIndexName("DescIndex");
    // Text sorts by character code: capitals first, and "app" before "apple" because it is a
    // prefix.
    EXPECT_EQ(walk(table), (QStringList{"Apple", "Zebra", "app", "apple", "b"}));

    table.setIndexName("AmountIndex");
    // Equal amounts run by date.
    EXPECT_EQ(walk(table), (QStringList{"Apple", "Zebra", "b", "apple", "app"}));

    table.setIndexName("DateIndex");
    // Dates 98 to 102, in that order.
    EXPECT_EQ(walk(table), (QStringList{"b", "Apple", "apple", "Zebra", "app"}));
}

TEST_F(TableFixture, OrderSurvivesReopenAndIndexSetWhileClosedTakesEffectAtOpen) {
    {
        TransactionTable table(database);
        table.open();
        fill(table, {{3, "c", -1}, {1, "a", 30}, {2, "b", -50}});
    }
    TransactionTable table(database);
    // The index is chosen while the table is closed; the amounts then read -50, -1, 30.
    table.setIndexName("AmountIndex");
    table.open();
    EXPECT_EQ(walk(table), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(table.indexName(), "AmountIndex");
}

TEST_F(TableFixture, EditThatMovesARowKeepsTheCursorOnIt) {
    TransactionTable table(database);
    table.open();
    table.setIndexName("AmountIndex");
    fill(table, {{1, "a", 10}, {2, "b", 20}, {3, "c", 30}});
    table.first();
    // The cursor is now on b (20); setting its amount to -5 moves b to the front, and the cursor
    // goes with it to recNo 0.
    table.next();
    table.edit();
    table.fieldByName("Amount").setAsFloat(-5);
    table.post();
    EXPECT_EQ(table.fieldByName("Description").asString(), "b");
    EXPECT_EQ(table.recNo(), 0);
    EXPECT_EQ(walk(table), (QStringList{"b", "a", "c"}));
}

TEST_F(TableFixture, EditsReachTheFileWhateverColumnsChange) {
    {
        TransactionTable table(database);
        table.open();
        fill(table, {{1, "a", 10}, {2, "b", 20}});
        table.first();
        table.edit();
        table.fieldByName("Amount").setAsFloat(-10);  // one column
        table.post();
        table.next();
        table.edit();
        table.fieldByName("Description").setAsString("");  // to null, with another column
        table.fieldByName("Date").setAsFloat(5);
        table.post();
        table.edit();  // nothing changed
        table.post();
    }
    TransactionTable table(database);
    table.open();
    // Amounts written without a fractional part read back as "-10" and "20".
    EXPECT_EQ(walk(table, "Amount"), (QStringList{"-10", "20"}));
    table.last();
    // An empty string is stored as null.
    EXPECT_TRUE(table.fieldByName("Description").isNull());
    EXPECT_EQ(table.fieldByName("Date").asFloat(), 5);
}

TEST_F(TableFixture, TextIsCutToTheFieldSizeOnCharacterBoundaries) {
    TransactionTable table(database);
    table.open();
    table.append();
    table.fieldByName("Description").setAsString(QString(30, 'x'));
    table.fieldByName("Category").setAsString(QString(24, 'y') + QString::fromUtf8("é€😀z"));
    table.post();
    table.close();
    table.open();
    // Both fields come back 25 characters long: 30 x's are cut to 25, and Category keeps its 24
    // y's and é and loses the rest.
    EXPECT_EQ(table.fieldByName("Description").asString(), QString(25, 'x'));
    EXPECT_EQ(table.fieldByName("Category").asString(), QString(24, 'y') + QString::fromUtf8("é"));
}

TEST_F(TableFixture, NullsAndConversions) {
    TransactionTable table(database);
    table.setLocaleFormats(LocaleFormats::unitedStates());
    table.open();
    // A table with no rows is at both ends; a null date reads as 0.
    EXPECT_TRUE(table.eof() && table.bof());
    EXPECT_TRUE(table.fieldByName("Date").isNull());
    EXPECT_EQ(table.fieldByName("Date").asDateTime(), 0);

    table.append();
    table.fieldByName("Date").setAsString("1/15/2014");
    table.fieldByName("Amount").setAsString("-12.3");
    EXPECT_THROW(table.fieldByName("Amount").setAsString("abc"), EngineError);
    // In United States order, month 31 does not exist, so the date is refused.
    EXPECT_THROW(table.fieldByName("Date").setAsString("31/31/2014"), EngineError);
    table.post();
    EXPECT_EQ(table.fieldByName("Date").displayText(), "1/15/2014");
    // A negative amount is shown in parentheses with a currency sign and two decimals.
    EXPECT_EQ(table.fieldByName("Amount").displayText(), "($12.30)");
    EXPECT_TRUE(table.fieldByName("Notes").isNull());
}

// The amount's edit text is written and read in the table's locale.
TEST_F(TableFixture, AmountEditTextFollowsTheLocale) {
    const struct {
        const char *locale, *typed, *shown;
    } cases[] = {{"en_US", "-12.30", "-12.3"}, {"en_GB", " 1234.5 ", "1234.5"}, {"de_DE", "-12,30", "-12,3"},
                 {"en_CA", "0.05", "0.05"},    {"ja_JP", "99.99", "99.99"},     {"C", "-0.5", "-0.5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        TransactionTable table(database);
        table.setLocaleFormats(LocaleFormats::fromSystemLocale(QLocale(c.locale)));
        table.open();
        table.append();
        // A currency suffix is refused in every locale.
        EXPECT_THROW(table.fieldByName("Amount").setAsString("12 EUR"), EngineError);
        table.fieldByName("Amount").setAsString(c.typed);
        table.post();
        EXPECT_EQ(table.fieldByName("Amount").asString(), c.shown);
        // Closed before the next pass, because a second table object is refused while this one is
        // open.
        table.close();
    }
}

TEST_F(TableFixture, FilterThatAcceptsNothingLeavesAnEmptyView) {
    TransactionTable table(database);
    table.open();
    fill(table, {{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
    table.setOnFilterRecord([](TransactionTable &t) { return t.fieldByName("Amount").asFloat() > 100; });
    table.setFiltered(true);
    // No row passes the filter: the count is 0, and first leaves the table at both ends.
    EXPECT_EQ(table.recordCount(), 0);
    table.first();
    EXPECT_TRUE(table.bof());
    EXPECT_TRUE(table.eof());

    // Changing the callback while the filter is on applies the new test at once.
    table.setOnFilterRecord([](TransactionTable &t) { return t.fieldByName("Amount").asFloat() >= 2; });
    EXPECT_EQ(walk(table), (QStringList{"b", "c"}));
    table.setFiltered(false);
    EXPECT_EQ(table.recordCount(), 3);
}

TEST_F(TableFixture, NavigationFlagsAndRandomAccess) {
    TransactionTable table(database);
    table.open();
    fill(table, {{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
    table.last();
    // Stepping past the last row sets eof but leaves the cursor on c.
    table.next();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.fieldByName("Description").asString(), "c");
    table.first();
    table.prior();
    EXPECT_TRUE(table.bof());
    // From row 0 only two steps are possible; moveBy returns the distance actually moved and sets
    // eof.
    EXPECT_EQ(table.moveBy(5), 2);
    EXPECT_TRUE(table.eof());
    table.setRecNo(1);
    EXPECT_EQ(table.fieldByName("Description").asString(), "b");
    EXPECT_EQ(table.recordAt(2).text[TransactionSchema::Description], "c");

    const auto mark = table.getBookmark();
    table.first();
    EXPECT_TRUE(table.bookmarkValid(mark));
    table.gotoBookmark(mark);
    EXPECT_EQ(table.recNo(), 1);
    // Two bookmarks of the same row compare as 0.
    EXPECT_EQ(table.compareBookmarks(table.getBookmark(), mark), 0);
}

// The current row's position is kept through each change of order or of the rows, and any
// other row's is found as well.
TEST_F(TableFixture, PositionsFollowChangesOfOrderAndRows) {
    TransactionTable table(database);
    table.open();
    table.setIndexName("AmountIndex");
    fill(table, {{1, "a", 30}, {2, "b", -50}, {3, "c", -1}});
    // fill leaves the cursor on the row it added last: c, with amount -1, at position 1 between
    // -50 and 30.
    EXPECT_EQ(table.fieldByName("Description").asString(), "c");  // the row just added
    EXPECT_EQ(table.recNo(), 1);

    table.edit();
    table.fieldByName("Amount").setAsFloat(40);  // c moves to the end, the cursor with it
    table.post();
    EXPECT_EQ(table.recNo(), 2);
    const auto c = table.getBookmark();
    // From position 2 the cursor moves back to b; b's bookmark compares as -1 against c's, since b
    // comes first.
    EXPECT_EQ(table.moveBy(-2), -2);
    EXPECT_EQ(table.fieldByName("Description").asString(), "b");
    EXPECT_EQ(table.compareBookmarks(table.getBookmark(), c), -1);

    table.gotoBookmark(c);
    EXPECT_EQ(table.recNo(), 2);
    table.setOnFilterRecord([](TransactionTable &t) { return t.fieldByName("Description").asString() != "a"; });
    table.setFiltered(true);
    table.gotoBookmark(c);
    // With a filtered out, c moves up to position 1.
    EXPECT_EQ(table.recNo(), 1);
}

// Counts the notices a table sends to an attached view.
struct CountingView : TableView {
    int activations = 0, deactivations = 0, changes = 0;
    void tableActiveChanged(TransactionTable &, bool active) override { (active ? activations : deactivations)++; }
    void tableDataChanged(TransactionTable &) override { ++changes; }
};

TEST_F(TableFixture, ViewsHearOpenCloseAndOneRefreshAfterSuspendedWalks) {
    TransactionTable table(database);
    CountingView view;
    table.attachView(&view);
    table.open();
    fill(table, {{1, "a", 1}, {2, "b", 2}});
    table.disableControls();
    // disableControls nests: the second enableControls sends a single refresh, however many moves
    // happened in between.
    table.disableControls();
    view.changes = 0;
    walk(table);
    table.enableControls();
    EXPECT_EQ(view.changes, 0);
    table.enableControls();
    EXPECT_EQ(view.changes, 1);
    table.close();
    EXPECT_EQ(view.activations, 1);
    EXPECT_EQ(view.deactivations, 1);
}

// Reopening in another index starts from the rows in memory; they must be exactly the file's,
// including an edit still pending, and views must hear the close and the open as before.
TEST_F(TableFixture, ReopenInIndexKeepsTheFilesRowsAndTellsViews) {
    CountingView view;  // outlives the table, which tells it of its closing
    TransactionTable table(database);
    table.attachView(&view);
    table.open();
    fill(table, {{3, "c", -1}, {1, "a", 30}, {2, "b", -50}});
    table.setRecNo(2);
    table.edit();
    table.fieldByName("Amount").setAsFloat(-70);  // "c" becomes the most negative

    // The pending edit is applied to the rows in memory: c is now the most negative and comes
    // first, the table is back in Browse, and views saw one close and a second open.
    table.reopenInIndex("AmountIndex");
    EXPECT_EQ(table.indexName(), "AmountIndex");
    EXPECT_EQ(table.state(), TransactionTable::State::Browse);
    EXPECT_EQ(table.recNo(), 0);
    EXPECT_EQ(walk(table), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(view.deactivations, 1);
    EXPECT_EQ(view.activations, 2);

    fill(table, {{0, "d", 5}});  // the reopened table still writes through
    table.close();
    TransactionTable fromFile(database);
    fromFile.setIndexName("AmountIndex");
    fromFile.open();
    // d, at 5, falls between b at -50 and a at 30.
    EXPECT_EQ(walk(fromFile), (QStringList{"c", "b", "d", "a"}));
    fromFile.close();

    // A closed table has no rows to keep: it reads the file.
    table.reopenInIndex("DescIndex");
    EXPECT_EQ(walk(table), (QStringList{"a", "b", "c", "d"}));
}

TEST_F(TableFixture, EmptyOnAnOpenAndOnAClosedTable) {
    TransactionTable table(database);
    table.open();
    fill(table, {{1, "a", 1}, {2, "b", 2}});
    // Emptying an open table keeps it open, and it can take rows again right away.
    table.emptyTable();
    EXPECT_TRUE(table.active());
    EXPECT_EQ(table.recordCount(), 0);
    fill(table, {{1, "a", 1}});
    table.close();
    // On a closed table, emptying works without opening it.
    table.emptyTable();
    EXPECT_FALSE(table.active());
    table.open();
    EXPECT_EQ(table.recordCount(), 0);
}

TEST_F(TableFixture, RollbackRestoresWhatWasThereAcrossTableObjects) {
    TransactionTable table(database);
    table.open();
    fill(table, {{1, "kept", 1}});
    table.close();
    // The transaction spans another table object: the rollback undoes both its emptying and its
    // new row.
    database.startTransaction("transactions.DAT");
    {
        TransactionTable second(database);
        second.open();
        second.emptyTable();
        fill(second, {{5, "new", 5}});
    }
    database.rollback("transactions.DAT");
    table.open();
    EXPECT_EQ(walk(table), QStringList{"kept"});
}

TEST_F(TableFixture, ASecondTableObjectIsRefusedWhileTheFirstIsOpen) {
    TransactionTable table(database);
    table.open();
    TransactionTable second(database);
    // A second object on the same file is refused until the first closes.
    EXPECT_THROW(second.open(), EngineError);
    table.close();
    EXPECT_NO_THROW(second.open());
}

// The span of the rows in view: an undated row among them puts the start at 0. In date order
// it is read from the ends of the rows in view, in any other order from every row: the same.
TEST_F(TableFixture, DateSpanCoversTheRowsInViewAndAnUndatedRowStartsItAtZero) {
    TransactionTable table(database);
    // A closed table has no span; the call throws.
    EXPECT_THROW(transactionDateSpan(table), EngineError);
    table.open();
    // No rows gives {0, 0}, as does a single undated row.
    EXPECT_EQ(transactionDateSpan(table), (std::pair<double, double>{0, 0}));
    appendRow(table, {.description = "undated", .amount = 5});
    EXPECT_EQ(transactionDateSpan(table), (std::pair<double, double>{0, 0}));
    fill(table, {{45010, "a", 1}, {44990, "b", 2}, {45100, "c", 3}});
    appendRow(table, {.description = "undated", .amount = 4});
    for (const char *index : {"DateIndex", "AmountIndex"}) {
        table.setIndexName(index);
        table.setFiltered(false);
        // With no filter, the undated rows are in view, so the span starts at 0 and ends at the
        // latest date, 45100.
        EXPECT_EQ(transactionDateSpan(table), (std::pair<double, double>{0, 45100})) << index;
        table.setOnFilterRecord([](TransactionTable &t) { return t.fieldByName("Amount").asFloat() <= 2; });
        table.setFiltered(true);
        // Only a (1) and b (2) pass the filter; the undated rows, with amounts 5 and 4, do not, so
        // the span runs from 44990 to 45010.
        EXPECT_EQ(transactionDateSpan(table), (std::pair<double, double>{44990, 45010})) << index;
        table.setOnFilterRecord([](TransactionTable &t) { return t.fieldByName("Amount").asFloat() > 10; });
        // No row passes, so the span is {0, 0}.
        EXPECT_EQ(transactionDateSpan(table), (std::pair<double, double>{0, 0})) << index;
        // The callback is cleared so that the next index starts from the same state as this one.
        table.setOnFilterRecord(nullptr);
    }
}
