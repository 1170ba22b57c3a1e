// A few thousand generated rows, sorted and filtered by the table in every order, against a
// plain sort and filter written here: ties by date and then by the order rows were added,
// upper before lower case, nulls first, texts cut to their field sizes.
#include "BrowseFixture.h"
#include "browse/TwwFilterDialog.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>

namespace {

using namespace TransactionSchema;

// The order here is only the starting list; expectEveryOrder rotates it so the current index comes
// last. Each name must also be known to TransactionSchema::indexNamed, whose first column is the
// reference's sort key.
const std::array<const char *, 7> indexNames{"DateIndex", "DescIndex", "AmountIndex", "TypeIndex",
                                             "CatIndex",  "AcctIndex", "LblIndex"};

// One row as the test expects the table to hold it; a missing value is null.
struct Expected {
    // Taken from the table's bookmark after post. Generated values repeat, so this is what matches
    // a reference row to a table record, in describe and in the edit loop.
    qint64 rowid = 0;
    std::optional<double> date, amount;
    // Indexed by schema column; the Date and Amount slots stay empty because those columns live in
    // date and amount.
    std::array<std::optional<QString>, ColumnCount> text;
};

// Counts code points, not UTF-16 units: the description with a character beyond the basic plane is
// 7 code points but 8 QChars. A text at or under the limit comes back unchanged.
QString cut(const QString &text, int characters) {
    const QList<uint> codes = text.toUcs4();
    return codes.size() <= characters
               ? text
               : QString::fromUcs4(reinterpret_cast<const char32_t *>(codes.constData()), characters);
}

// Character-code order written out plainly: code point by code point, a prefix first.
int compareCodes(const QString &a, const QString &b) {
    // Code points, not UTF-16 units, matter beyond the basic plane: U+1D11E is stored with a
    // surrogate starting 0xD834, below U+FFFD in UTF-16, but as a code point it sorts above, so
    // the U+FFFD text precedes the music text here. Case follows the codes too, so APP comes
    // before app.
    const QList<uint> x = a.toUcs4(), y = b.toUcs4();
    if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end())) return -1;
    return x == y ? 0 : 1;
}

template <typename T>
int compareNullsFirst(const std::optional<T> &a, const std::optional<T> &b,
                      const std::function<int(const T &, const T &)> &compare) {
    // Two missing values are equal; otherwise the missing one sorts first, so a null date, amount
    // or text comes before every value, negative amounts included.
    if (!a || !b) return a.has_value() == b.has_value() ? 0 : (a ? 1 : -1);
    return compare(*a, *b);
}

// Returns 0 when neither is less, so -0.0 and 0.0 tie and fall through to the date, then to the
// order added.
int compareNumbers(const double &a, const double &b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Every column other than Date and Amount is compared as text, so column must be a valid index
// into text.
int compareOn(const Expected &a, const Expected &b, int column) {
    if (column == Date) return compareNullsFirst<double>(a.date, b.date, compareNumbers);
    if (column == Amount) return compareNullsFirst<double>(a.amount, b.amount, compareNumbers);
    return compareNullsFirst<QString>(a.text[column], b.text[column], compareCodes);
}

// Sorts a copy. Rows that tie on both key and date keep their order in expected, which is the
// order they were added, because std::stable_sort preserves it. For the date key the second
// comparison never separates anything. Example: two rows with null category and date 43005 keep
// their add order, after every null-category row with a null or earlier date.
std::vector<Expected> referenceOrder(std::vector<Expected> rows, int keyColumn) {
    std::stable_sort(rows.begin(), rows.end(), [&](const Expected &a, const Expected &b) {
        if (const int c = compareOn(a, b, keyColumn)) return c < 0;
        return compareOn(a, b, Date) < 0;
    });
    return rows;
}

QString describe(const Expected &row) {
    // Fields are joined by '|' in schema order, with '-' for null and quotes around texts. Adding
    // 0.0 turns -0.0 into 0.0 under IEEE rounding, so both print as 0.
    QStringList parts{QString::number(row.rowid), row.date ? QString::number(*row.date) : "-",
                      row.amount ? QString::number(*row.amount + 0.0) : "-"};  // the file keeps no -0
    for (int c = 0; c < ColumnCount; ++c)
        if (c != Date && c != Amount) parts << (row.text[c] ? "'" + *row.text[c] + "'" : "-");
    return parts.join('|');
}

// The table's visible rows, read as the grid and the report read them: through the fields.
QStringList describeVisible(TransactionTable &table) {
    QStringList rows;
    // Walks from first to eof under the table's current index and filter, so the list is exactly
    // what a reader of the fields sees.
    for (table.first(); !table.eof(); table.next()) {
        Expected row;
        // Compared with the rowid that addRows saved after post.
        row.rowid = table.getBookmark();
        if (!table.fieldByName("Date").isNull()) row.date = table.fieldByName("Date").asDateTime();
        if (!table.fieldByName("Amount").isNull()) row.amount = table.fieldByName("Amount").asFloat();
        for (int c = 0; c < ColumnCount; ++c) {
            TableField &field = table.fieldByName(fields[c].name);
            // A null text field leaves its slot empty, matching generate, where empty texts become
            // null.
            if (c != Date && c != Amount && !field.isNull()) row.text[c] = field.asString();
        }
        rows << describe(row);
    }
    return rows;
}

// Filters after ordering, so the kept rows stay in reference order.
QStringList describeAll(const std::vector<Expected> &rows, const std::function<bool(const Expected &)> &keep) {
    QStringList described;
    for (const Expected &row : rows)
        if (keep(row)) described << describe(row);
    return described;
}

class TableOrderReference : public BrowseFixture {
protected:
    // A fixed seed gives the same rows on every run. Every pick consumes the sequence, so adding,
    // removing or reordering a pick call changes all later rows.
    std::mt19937 random{20261210};
    std::vector<Expected> expected;

    // n must be positive; yields 0 to n-1.
    int pick(int n) { return int(random() % unsigned(n)); }
    template <size_t N> const char *pickFrom(const std::array<const char *, N> &values) { return values[pick(N)]; }

    // Values chosen to collide: few days, repeated amounts, texts that differ only in case,
    // prefixes, characters beyond the basic plane, empty texts (stored as null), long texts.
    void generate(Expected &row) {
        // apple/Apple and éclair/Éclair differ only in case, app/apple form a prefix, and the
        // empty entry becomes null.
        static const std::array<const char *, 16> descriptions{"apple",
                                                               "Apple",
                                                               "app",
                                                               "APP",
                                                               "Zebra",
                                                               "zebra",
                                                               "b",
                                                               "",
                                                               "\u00e9clair",
                                                               "\u00c9clair",
                                                               "\U0001D11E music",
                                                               "\uFFFD odd",
                                                               "Coffee Shop",
                                                               "coffee",
                                                               "Payee 7",
                                                               "An exceptionally long description"};
        static const std::array<const char *, 6> types{"debit", "credit", "Debit", "", "debit ", "DEBIT"};
        static const std::array<const char *, 7> categories{"Food", "food", "Fuel", "", "Auto", "Gifts", "F"};
        static const std::array<const char *, 5> accounts{"Checking", "CHECKING", "Checking 2", "Savings", ""};
        static const std::array<const char *, 4> labels{"tax", "Tax deductible", "",
                                                        "a label well over fifty characters long, to be cut there"};
        // One date in 30 is null. The rest fall on 40 day numbers, 43000 to 43039, so the 2900 or
        // so dated rows share a day about 72 at a time and the date tiebreak is used heavily.
        row.date = pick(30) == 0 ? std::nullopt : std::optional<double>(43000 + pick(40));
        static const std::array<double, 8> amounts{0, -0.0, 12.5, -12.5, 100, -100, 0.01, -99.99};
        // Half the present amounts come from the list, which repeats values and holds -0.0. The
        // other half are whole cents from (0-2000)/100 = -20.00 to (3999-2000)/100 = 19.99.
        row.amount = pick(30) == 0 ? std::nullopt
                                   : std::optional<double>(pick(2) ? amounts[pick(8)] : (pick(4000) - 2000) / 100.0);
        auto text = [&](int column, QString value) {
            value = cut(value, fields[column].size);
            // Cut to the field size before the emptiness test, and an empty text always becomes
            // null; a non-empty one is null one time in 20. pick(20) is drawn only for non-empty
            // texts, which shapes the rest of the random sequence.
            row.text[column] = value.isEmpty() || pick(20) == 0 ? std::nullopt : std::optional<QString>(value);
        };
        text(Description, QString::fromUtf8(pickFrom(descriptions)));
        text(Type, pickFrom(types));
        text(Category, pickFrom(categories));
        text(AcctName, pickFrom(accounts));
        text(Labels, pickFrom(labels));
        // Two times in three, a numbered phrase is repeated 1 to 20 times, producing texts that
        // cut must shorten. Otherwise the text is empty and so null.
        text(OrigDesc, pick(3) ? QString("Original \u00fc %1 ").arg(pick(100000)).repeated(1 + pick(20)) : QString());
        // Empty, hence null, three times in four.
        text(Notes, pick(4) ? QString() : QString("note %1").arg(pick(50)));
    }

    // A null date or amount is cleared. A null text is written as an empty string, and the
    // comparisons expect it to read back as null.
    void write(const Expected &row) {
        if (row.date) table.fieldByName("Date").setAsFloat(*row.date);
        else table.fieldByName("Date").clear();
        if (row.amount) table.fieldByName("Amount").setAsFloat(*row.amount);
        else table.fieldByName("Amount").clear();
        for (int c = 0; c < ColumnCount; ++c)
            if (c != Date && c != Amount)
                table.fieldByName(fields[c].name).setAsString(row.text[c].value_or(QString()));
    }

    // All rows go in one transaction. The rowid is read only after post, and rows are pushed in
    // insertion order, which becomes the last tiebreak of referenceOrder.
    void addRows(int count) {
        database.startTransaction("transactions.DAT");
        for (int i = 0; i < count; ++i) {
            Expected row;
            generate(row);
            table.append();
            write(row);
            table.post();
            row.rowid = table.getBookmark();
            expected.push_back(row);
        }
        database.commit("transactions.DAT");
    }

    // Every order, each one sorted afresh (an index chosen again keeps its order, so the
    // current one comes last).
    void expectEveryOrder(const std::function<bool(const Expected &)> &keep, const char *when) {
        std::vector<const char *> names(indexNames.begin(), indexNames.end());
        // Rotating to just past the current index puts it last. With TypeIndex current, the visit
        // is CatIndex, AcctIndex, LblIndex, DateIndex, DescIndex, AmountIndex, TypeIndex, and the
        // table ends on the index it started with.
        std::rotate(names.begin(), std::find(names.begin(), names.end(), table.indexName()) + 1, names.end());
        for (const char *name : names) {
            table.setIndexName(name);
            // Only the index's first column feeds the reference, so the table is expected to break
            // ties by date and then by add order, whatever else the index holds.
            const int keyColumn = TransactionSchema::indexNamed(name)->columns[0];
            const QStringList want = describeAll(referenceOrder(expected, keyColumn), keep);
            ASSERT_EQ(describeVisible(table), want) << when << ", " << name;
            // The count must match the walk, so a filter has to show in recordCount as well.
            ASSERT_EQ(table.recordCount(), want.size()) << when << ", " << name;
        }
    }
};

bool everyRow(const Expected &) { return true; }

TEST_F(TableOrderReference, EveryOrderMatchesAPlainSortAfterAddingReopeningAndEditing) {
    addRows(3000);
    expectEveryOrder(everyRow, "as added");

    // The orders are checked again once the table is opened afresh.
    table.close();
    table.open();
    expectEveryOrder(everyRow, "reopened");

    // Whole records by position agree with the walk.
    const std::vector<Expected> byDate = referenceOrder(expected, Date);
    // First, second, middle and last positions. Comparing with date order expects the table to
    // stand in date order here.
    for (int row : {0, 1, 1500, 2999}) {
        const TransactionRecord &record = table.recordAt(row);
        EXPECT_EQ(record.rowid, byDate[size_t(row)].rowid);
        // A null description must report null and give an empty text, as value_or does.
        EXPECT_EQ(record.isNull(Description), !byDate[size_t(row)].text[Description].has_value());
        EXPECT_EQ(record.text[Description], byDate[size_t(row)].text[Description].value_or(QString()));
    }

    // Edits and more rows, then every order afresh.
    table.setIndexName("CatIndex");
    database.startTransaction("transactions.DAT");
    for (int i = 0; i < 200; ++i) {
        // Positions are drawn in CatIndex order, which the edits reshuffle, so the reference row
        // is found by bookmark rather than by position.
        const int row = pick(table.recordCount());
        table.setRecNo(row);
        auto found = std::find_if(expected.begin(), expected.end(),
                                  [&](const Expected &e) { return e.rowid == table.getBookmark(); });
        ASSERT_NE(found, expected.end());
        // rowid is put back after regeneration so the row still matches the same record. The row
        // keeps its place in expected, so its tiebreak rank stays that of its first addition.
        const qint64 rowid = found->rowid;
        generate(*found);
        found->rowid = rowid;
        table.edit();
        write(*found);
        table.post();
    }
    database.commit("transactions.DAT");
    // Adds rows after the edits, for 3300 in all.
    addRows(300);
    expectEveryOrder(everyRow, "edited");
    table.close();
    table.open();
    expectEveryOrder(everyRow, "edited and reopened");
}

// Pairs the dialog's criteria with the predicate that should keep the same rows.
struct ReferenceFilter {
    const char *name;
    QList<TwwFieldInfo> criteria;
    std::function<bool(const Expected &)> keep;
};

// FieldName and DisplayLabel both get the field name; nonMatching inverts the match.
TwwFieldInfo criterion(const char *field, TwwFilterMatchType type, const char *value, bool nonMatching = false) {
    TwwFieldInfo info;
    info.FieldName = info.DisplayLabel = field;
    info.MatchType = type;
    info.FilterValue = value;
    info.NonMatching = nonMatching;
    return info;
}

// A null text is treated as empty, and upper-casing makes every predicate ignore case.
QString upper(const std::optional<QString> &text) { return text.value_or(QString()).toUpper(); }

TEST_F(TableOrderReference, EveryOrderFilteredMatchesAPlainFilter) {
    addRows(2500);
    // Date bounds are formatted with the table's own locale so the dialog reads them the way the
    // table shows dates.
    const LocaleFormats &formats = table.localeFormats();
    // value_or(0) drops a null date from the 43010 to 43020 range but lets a null amount pass the
    // -100 bound. A null label does not start with TAX and is kept. The exact value null must
    // select rows with no category.
    const std::vector<ReferenceFilter> filters{
        {"description contains",
         {criterion("Description", fdMatchAny, "pp")},
         [](const Expected &r) { return upper(r.text[Description]).contains("PP"); }},
        {"date range",
         {TwwFieldInfo::range("Date", "Date", formats.formatShortDate(43010), formats.formatShortDate(43020))},
         [](const Expected &r) { return r.date.value_or(0) >= 43010 && r.date.value_or(0) <= 43020; }},
        {"empty category",
         {criterion("Category", fdMatchExact, "null")},
         [](const Expected &r) { return !r.text[Category]; }},
        {"amount from -100",
         {TwwFieldInfo::range("Amount", "Amount", "-100", "")},
         [](const Expected &r) { return r.amount.value_or(0) >= -100; }},
        {"tags not starting with tax",
         {criterion("Labels", fdMatchStart, "tax", true)},
         [](const Expected &r) { return !upper(r.text[Labels]).startsWith("TAX"); }},
        {"account and text range on type",
         {TwwFieldInfo::exact("AcctName", "Account Name", "checking"), TwwFieldInfo::range("Type", "Type", "c", "d")},
         [](const Expected &r) {
             const QString type = upper(r.text[Type]);
             // CHECKING must match exactly, ignoring case, so Checking 2 is excluded. The upper
             // bound D plus 24 lowercase z sorts after any upper-cased type starting with D, so
             // DEBIT, DEBIT with a trailing space and CREDIT are kept, while a null type,
             // upper-cased to empty, sorts below C and is dropped.
             return upper(r.text[AcctName]) == "CHECKING" && compareCodes(type, "C") >= 0 &&
                    compareCodes(type, "D" + QString(24, 'z')) <= 0;
         }},
    };
    TwwFilterDialog filter(table, prompt);
    for (const ReferenceFilter &reference : filters) {
        // Only this filter's predicate is checked, so each ApplyCriteria must replace the previous
        // filter rather than add to it.
        filter.FieldInfo = reference.criteria;
        ASSERT_TRUE(filter.ApplyCriteria());
        expectEveryOrder(reference.keep, reference.name);
    }
}

}  // namespace
