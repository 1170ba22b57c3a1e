// The account list, the sort selector's entries and the grid's title and colour rules.
#include "BrowseFixture.h"
#include "browse/AccountList.h"
#include "browse/GridRules.h"
#include "browse/TwwKeyCombo.h"
#include "core/LocaleFormats.h"
#include "store/Sqlite.h"

#include <QSet>

#include <optional>
#include <random>

// Checks the account list against a reference built by walking rows, over tables written directly
// with SQLite.
class CriteriaRulesTest : public BrowseFixture {
protected:
    // The account list as a walk of every visible row finds it.
    static QStringList walkedAccountList(TransactionTable &walked) {
        // The reference keeps the first spelling met of each name, ignoring case, and always
        // starts with the all-accounts entry, so an account spelled like it never appears a second
        // time.
        QStringList entries{AllAccounts};
        QSet<QString> seen{AllAccounts.toCaseFolded()};
        for (walked.first(); !walked.eof(); walked.next()) {
            const QString name = walked.fieldByName("AcctName").asString();
            if (!seen.contains(name.toCaseFolded())) {
                seen.insert(name.toCaseFolded());
                entries << name;
            }
        }
        return entries;
    }

    // Rows written straight to the file, so that an empty account name can be stored as such
    // besides null; the amount alternates in sign for a filter to bite on.
    void writeAccounts(const std::vector<std::optional<QString>> &accounts) {
        // The table is closed while SQLite writes the file behind its back, and reopened
        // afterwards so it reads the new rows.
        table.close();
        {
            // The inner scope destroys the statement and then the connection before table.open()
            // runs.
            SqliteConnection connection(database.tablePath("transactions.DAT"), false);
            connection.exec("BEGIN");
            SqliteStatement insert(connection, "INSERT INTO transactions (Date, Description, Amount, AcctName) "
                                               "VALUES (?, ?, ?, ?)");
            for (size_t i = 0; i < accounts.size(); ++i) {
                // Spreads the dates over 400 day numbers from 45000, e.g. row 1 gets 45000 + 7919
                // % 400 = 45319 and row 2 gets 45238, so date order differs from insertion order.
                insert.bindInt(1, 45000 + qint64(i * 7919 % 400));
                insert.bindText(2, QString("Payee %1").arg(i * 31 % 97));
                // Even rows get -10 and odd rows +10, so the Amount > 0 filter below keeps exactly
                // the odd rows.
                insert.bindDouble(3, i % 2 ? 10.0 : -10.0);
                // A missing optional becomes SQL null, while an empty QString is bound as an empty
                // text, so the two stay apart.
                if (accounts[i]) insert.bindText(4, *accounts[i]);
                else insert.bindNull(4);
                insert.step();
                insert.reset();
            }
            connection.exec("COMMIT");
        }
        table.open();
    }
};

TEST_F(CriteriaRulesTest, AccountListFollowsTheCurrentOrderAndIgnoresCase) {
    // With no rows the list holds only the all-accounts entry.
    EXPECT_EQ(accountListEntries(table), QStringList{AllAccounts}) << "an empty table";
    fill({{QDate(2024, 1, 3), "a", 1, "Savings"},
          {QDate(2024, 1, 1), "b", 1, "Checking"},
          {QDate(2024, 1, 2), "c", 1, "checking"},
          {QDate(2024, 1, 4), "d", 1, ""},
          {QDate(2024, 1, 5), "e", 1, ""}});
    // In date order Checking comes first; the later checking folds to the same name and is
    // dropped, and the two empty names give one entry.
    EXPECT_EQ(accountListEntries(table), QStringList({AllAccounts, "Checking", "Savings", ""}));
    EXPECT_TRUE(table.eof()) << "the walk ends past the last row";
    table.setIndexName("AcctIndex");  // null first, then character order: Checking before checking
    EXPECT_EQ(accountListEntries(table), QStringList({AllAccounts, "", "Checking", "Savings"}));
}

// The list is built from the table's distinct names, not from a walk of its rows; both must
// agree in every order, under a filter, and with names met only at the far end.
TEST_F(CriteriaRulesTest, AccountListFromTheDistinctNamesMatchesTheWalk) {
    QStringList many;
    // Builds case variants of the same number: i = 0 gives ACCOUNT 0, i = 1 Account 0, i = 2
    // Account 1 and i = 3 ACCOUNT 1.
    for (int i = 0; i < 300; ++i) many << (i % 3 ? QString("Account %1") : QString("ACCOUNT %1")).arg(i / 2);
    const struct {
        const char *name;
        QStringList names;  // "<null>" stands for a null name
    } cases[] = {
        {"case variants", {"Checking", "checking", "CHECKING", "Savings", "savings", "\u00c4rzte", "\u00e4rzte"}},
        {"blanks", {"", "<null>", " ", "Visa", "visa "}},
        {"one name", {"Checking"}},
        {"many accounts", many},
    };
    const char *indexes[] = {"DateIndex", "DescIndex", "AmountIndex", "AcctIndex"};
    for (const auto &testCase : cases) {
        // The generator is reseeded for each case, so every run writes the same rows.
        std::mt19937 random(11);
        std::vector<std::optional<QString>> accounts;
        auto named = [](const QString &name) { return name == "<null>" ? std::nullopt : std::optional(name); };
        // The first name is common; the last is held by the very last row only.
        for (int i = 0; i < 3000; ++i)
            accounts.push_back(named(testCase.names[i % 4 ? 0 : int(random() % unsigned(testCase.names.size()))]));
        // The very last row holds the last name, so a builder that stops early would miss it.
        accounts.push_back(named(testCase.names.back()));
        writeAccounts(accounts);
        for (const char *index : indexes) {
            for (const bool filtered : {false, true}) {
                table.setIndexName(index);
                // The filter predicate is set on every pass but takes effect only when filtering
                // is switched on.
                table.setOnFilterRecord([](TransactionTable &t) { return t.fieldByName("Amount").asFloat() > 0; });
                table.setFiltered(filtered);
                // The reference walk runs under the same index and filter as the list being
                // checked.
                const QStringList expected = walkedAccountList(table);
                EXPECT_EQ(accountListEntries(table), expected) << testCase.name << " " << index << " " << filtered;
                EXPECT_TRUE(table.eof()) << testCase.name;
            }
        }
        table.setFiltered(false);
        // Filtering is turned off before the table is emptied, and writeAccounts then refills it
        // for the next case.
        table.emptyTable();
    }
}

TEST_F(CriteriaRulesTest, AccountListLeavesOutNamesNoRowHoldsAnyMore) {
    fill({{QDate(2024, 1, 1), "a", 1, "Checking"}, {QDate(2024, 1, 2), "b", 1, "Travel"}});
    // The only Travel row is changed to Savings, so Travel must drop out of the list.
    table.last();
    table.edit();
    table.fieldByName("AcctName").setAsString("Savings");
    table.post();
    EXPECT_EQ(accountListEntries(table), QStringList({AllAccounts, "Checking", "Savings"}));
    table.append();
    table.fieldByName("AcctName").setAsString("Travel");  // pending, without a date: posted, then first
    EXPECT_EQ(accountListEntries(table), QStringList({AllAccounts, "Travel", "Checking", "Savings"}));
}

TEST_F(CriteriaRulesTest, SelectorEntriesComeFromTheIndexesAndTheirFieldLabels) {
    TwwKeyCombo selector(table);
    // Entries appear in the order of the table's indexes, each under its field's display label,
    // and the first is current after a rebuild.
    selector.rebuild();
    EXPECT_EQ(selector.entries(),
              QStringList({"Date", "Description", "Amount", "Type", "Category", "Account Name", "Tags"}));
    EXPECT_EQ(selector.currentEntry(), 0);

    table.fieldByName("Category").setDisplayLabel("Spending~Kind");
    // Hiding the Labels field removes its index's entry, labelled Tags.
    table.fieldByName("Labels").setVisible(false);
    selector.rebuild();
    EXPECT_EQ(selector.entries(),
              QStringList({"Date", "Description", "Amount", "Type", "Spending Kind", "Account Name"}))
        << "a hidden field's index has no entry; ~ reads as a blank";

    EXPECT_TRUE(selector.apply("Account Name"));
    EXPECT_EQ(table.indexName(), "AcctIndex");
    EXPECT_TRUE(table.active()) << "applying an entry keeps the table open";
    // Account Name is at position 5 (counted from 0) in the six entries left after Tags is hidden.
    EXPECT_EQ(selector.currentEntry(), 5);
    // Tags no longer has an entry, so applying it fails and the index stays as it was.
    EXPECT_FALSE(selector.apply("Tags"));
    EXPECT_EQ(table.indexName(), "AcctIndex");

    table.close();
    // A closed table rejects the choice, and its index name stays AcctIndex.
    EXPECT_FALSE(selector.apply("Amount")) << "a closed table ignores the choice";
    EXPECT_EQ(table.indexName(), "AcctIndex");
}

TEST_F(CriteriaRulesTest, TitleClicksChooseTheIndexOfTheirField) {
    const QList<IndexDefinition> indexes = table.indexDefs();
    const std::pair<const char *, const char *> cases[] = {
        {"Date", "DateIndex"},    {"Description", "DescIndex"}, {"Amount", "AmountIndex"}, {"Type", "TypeIndex"},
        {"Category", "CatIndex"}, {"AcctName", "AcctIndex"},    {"Labels", "LblIndex"},    {"Notes", ""},
        {"acctname", ""},  // exact texts
    };
    // A field with no index, such as Notes, gives an empty name, as does a field name differing
    // only in case.
    for (const auto &[field, index] : cases) EXPECT_EQ(indexForTitle(indexes, field), index) << field;
}

TEST(GridRules, OnlyAnExactDebitTypeColoursTheAmountAndHighlightWins) {
    struct Case {
        const char *column, *type;
        bool highlight;
        CellInk ink;
    } cases[] = {
        {"Amount", "debit", false, CellInk::Red},         {"Amount", "debit", true, CellInk::Black},
        {"Amount", "Debit", false, CellInk::Normal},      {"Amount", "credit", false, CellInk::Normal},
        {"Description", "debit", false, CellInk::Normal}, {"Description", "credit", true, CellInk::Black},
    };
    // Red needs the Amount column and a type of exactly "debit"; a highlighted cell is Black in
    // any column, even in the Red case.
    for (const Case &c : cases)
        EXPECT_EQ(cellInk(c.column, c.type, c.highlight), c.ink) << c.column << " " << c.type << " " << c.highlight;
}

TEST(SystemFormats, TheCLocaleReadsUsExportsAndNamedLocalesKeepTheirOwn) {
    // The C locale yields the US short form M/d/yyyy, and parsing with it gives the same day
    // number as the fixture's day().
    const LocaleFormats c = LocaleFormats::fromSystemLocale(QLocale::c());
    EXPECT_EQ(c.shortDateFormat, "M/d/yyyy");
    EXPECT_EQ(c.parseShortDate("12/31/2025"), day(2025, 12, 31));
    const LocaleFormats german = LocaleFormats::fromSystemLocale(QLocale(QLocale::German, QLocale::Germany));
    // A named locale keeps its own date form and decimal separator rather than the US ones.
    EXPECT_NE(german.shortDateFormat, "M/d/yyyy");
    EXPECT_EQ(german.decimalSeparator, QChar(','));
}
