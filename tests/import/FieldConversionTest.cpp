/*
 * Tests the conversions that turn raw field text from an import file into values. Numeric text is
 * first cleaned to the characters a number can use, then parsed as a float or as a range-checked
 * integer. Date text is split by a day/month/year order and a two-digit-year window, or read as an
 * eight-digit date. Booleans, memo length and byte-to-string decoding are checked too. Bad input
 * shows up as a thrown ConversionError, or MemoTooLongError for memos, while blank input generally
 * gives an empty optional.
 */
#include "import/FieldConversion.h"
#include "core/DayNumber.h"

#include <gtest/gtest.h>

namespace {

// Turns a calendar date into the day number the date functions return, so expected values and
// results are compared in the same units.
double day(int y, int m, int d) { return DayNumber::fromDate(QDate(y, m, d)); }

TEST(CleanText, KeepsOnlyNumberCharacters) {
    struct Case {
        QByteArray in, floatOut, integerOut;
    };
    // Parentheses become a leading minus and currency and grouping marks go away; the float
    // cleaner keeps only the given decimal separator, while the integer cleaner drops both '.' and
    // ',' but keeps '$' and letters such as 'a' and 'e'.
    for (const Case &c : {
             Case{"$1,234.56", "1234.56", "$123456"},
             Case{"(45.00)", "-45.00", "-4500"},
             Case{"-12.50", "-12.50", "-1250"},
             Case{"1.234,56", "1.23456", "123456"},
             Case{"$", "", "$"},
             Case{"-(3)", "-3", "-3"},
             Case{" 1e5 ", "1e5", "1e5"},
             Case{"n/a", "", "a"},
         }) {
        EXPECT_EQ(CleanFloatText(c.in, '.'), c.floatOut) << c.in.constData();
        // The integer form keeps '$' and letters so that hex text like "$ff" reaches
        // integerFieldValue whole.
        EXPECT_EQ(CleanIntegerText(c.in), c.integerOut) << c.in.constData();
    }
    // With ',' as the separator the dot is the mark dropped, so "1.234,56" keeps only its comma.
    EXPECT_EQ(CleanFloatText("1.234,56", ','), "1234,56");
}

TEST(FloatField, ConvertsCleanedTextOrRefuses) {
    const ConversionRules rules;
    struct Case {
        QByteArray in;
        std::optional<double> value;
    };
    // Text that cleans to nothing, such as "" or "n/a", is a null value and not an error;
    // "(45.00)" cleans to "-45.00" and gives -45.
    for (const Case &c : {Case{"(45.00)", -45}, Case{"$1,000.00", 1000}, Case{"", std::nullopt},
                          Case{"n/a", std::nullopt}, Case{"1.5E3", 1500}, Case{"-2.5e-1", -0.25}})
        EXPECT_EQ(floatFieldValue(c.in, rules), c.value) << c.in.constData();
    // Text that is left non-numeric after cleaning throws, and so does "1e999", which is beyond
    // the range of a double.
    for (const QByteArray bad : {"-", "none", "1.2.3", "12-5", "1e", "1e999", "."})
        EXPECT_THROW(floatFieldValue(bad, rules), ConversionError) << bad.constData();
    ConversionRules comma;
    comma.decimalSeparator = ',';
    // With ',' as the separator, "1.234,56" cleans to "1234,56" and reads as 1234.56.
    EXPECT_EQ(floatFieldValue("1.234,56", comma), 1234.56);
}

TEST(IntegerField, DecimalOrHexWithinRange) {
    // The kind sets the allowed range: 40000 is too big for SmallInt and -1 is below Word's range.
    // A leading '$' marks hex, so "$ff" is 255, while "$" alone or a leftover "12ab" is refused.
    EXPECT_EQ(integerFieldValue("1,234", IntegerKind::Integer), 1234);
    EXPECT_EQ(integerFieldValue("(7)", IntegerKind::SmallInt), -7);
    EXPECT_EQ(integerFieldValue("$ff", IntegerKind::Word), 255);
    EXPECT_EQ(integerFieldValue("", IntegerKind::Integer), std::nullopt);
    EXPECT_THROW(integerFieldValue("40000", IntegerKind::SmallInt), ConversionError);
    EXPECT_THROW(integerFieldValue("-1", IntegerKind::Word), ConversionError);
    EXPECT_THROW(integerFieldValue("12ab", IntegerKind::Integer), ConversionError);
    EXPECT_THROW(integerFieldValue("$", IntegerKind::Integer), ConversionError);
    EXPECT_THROW(integerFieldValue("99999999999999999999", IntegerKind::Integer), ConversionError);
}

struct DateCase {
    const char *text;
    DateOrder order;
    // A nullopt entry means the text must throw.
    std::optional<double> expected;  // nullopt: a conversion failure
};

class DateTexts : public ::testing::TestWithParam<DateCase> {};

// currentYear is fixed so the two-digit window and the missing year stay the same whatever the
// date today.
TEST_P(DateTexts, FollowTheOrderAndTheWindow) {
    ConversionRules rules;
    rules.dateOrder = GetParam().order;
    rules.currentYear = 2014;
    if (GetParam().expected) EXPECT_EQ(dateTextToDay(GetParam().text, rules), *GetParam().expected);
    else EXPECT_THROW(dateTextToDay(GetParam().text, rules), ConversionError);
}

constexpr auto MDY = DateOrder::MonthDayYear;
constexpr auto DMY = DateOrder::DayMonthYear;
constexpr auto YMD = DateOrder::YearMonthDay;

// With 2014 as the current year, two-digit years land from 1964 to 2063: "63" is 2063 and "64" is
// 1964. "1/15" takes 2014. Spaces and a trailing separator after a full date are accepted, but
// "1/15/" is refused. A time part, '-' separators, year 0000, a five-digit year and an impossible
// day all throw.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTexts,
    ::testing::Values(DateCase{"1/15/2014", MDY, day(2014, 1, 15)}, DateCase{"1/15/14", MDY, day(2014, 1, 15)},
                      DateCase{"12/31/70", MDY, day(1970, 12, 31)}, DateCase{"1/1/63", MDY, day(2063, 1, 1)},
                      DateCase{"1/1/64", MDY, day(1964, 1, 1)}, DateCase{"1/15", MDY, day(2014, 1, 15)},
                      DateCase{" 1 / 15 / 2014 / ", MDY, day(2014, 1, 15)},
                      DateCase{"2/29/2012", MDY, day(2012, 2, 29)}, DateCase{"1/5/2014", DMY, day(2014, 5, 1)},
                      DateCase{"5/1", DMY, day(2014, 1, 5)}, DateCase{"2014/1/15", YMD, day(2014, 1, 15)},
                      DateCase{"14/1/15", YMD, day(2014, 1, 15)}, DateCase{"2/29/2013", MDY, std::nullopt},
                      DateCase{"2014-01-15", MDY, std::nullopt}, DateCase{"15/1/2014", MDY, std::nullopt},
                      DateCase{"1/15/2014 10:30", MDY, std::nullopt}, DateCase{"1/15/2014", DMY, std::nullopt},
                      DateCase{"1/15/", MDY, std::nullopt}, DateCase{"1/1/0000", MDY, std::nullopt},
                      DateCase{"1/1/20145", MDY, std::nullopt}, DateCase{"15", MDY, std::nullopt},
                      DateCase{"", MDY, std::nullopt}));

// The order comes from the first of d, M or y in the short date format, and text without them
// falls back to month/day/year; an explicit dfDMY overrides the format, and dfBCD gives
// year/month/day.
TEST(DateOrder, FirstLetterOfTheShortDateFormat) {
    EXPECT_EQ(dateOrderOf("M/d/yyyy"), MDY);
    EXPECT_EQ(dateOrderOf("dd.MM.yyyy"), DMY);
    EXPECT_EQ(dateOrderOf("yyyy-MM-dd"), YMD);
    EXPECT_EQ(dateOrderOf("-"), MDY);
    EXPECT_EQ(dateOrderFor(dfDMY, "M/d/yyyy"), DMY);
    EXPECT_EQ(dateOrderFor(dfBCD, "yyyy-MM-dd"), YMD);
}

// Blank text is null, except with dfBCD: there the text is trimmed and then read as eight digits,
// so even "" throws.
TEST(DateField, EmptyIsNullExceptForEightDigitDates) {
    ConversionRules rules;
    EXPECT_EQ(dateFieldValue("  ", rules), std::nullopt);
    rules.dateFormat = dfBCD;
    EXPECT_EQ(dateFieldValue(" 20140115 ", rules), day(2014, 1, 15));
    EXPECT_THROW(dateFieldValue("", rules), ConversionError);
}

TEST(BCDDate, EightDigitsOrInvalid) {
    // Only the first eight characters count, so trailing text is ignored.
    EXPECT_EQ(BCDTextToDate("20140115"), day(2014, 1, 15));
    EXPECT_EQ(BCDTextToDate("20140115xyz"), day(2014, 1, 15));
    // Short text, non-digits, month 00 and year 0000 all give this same message.
    for (const QByteArray bad : {"20140015", "201401", "abcd0115", "00000101"}) {
        try {
            BCDTextToDate(bad);
            ADD_FAILURE() << bad.constData();
        } catch (const ConversionError &error) {
            EXPECT_EQ(error.text(), "Invalid BCDdate format.") << bad.constData();
        }
    }
    // Well-formed digits that name no real day (Feb 31) are refused as well.
    EXPECT_THROW(BCDTextToDate("20140231"), ConversionError);
}

TEST(BooleanField, FirstCharacterDecides) {
    // Leading spaces are skipped and the first character decides: y, t, 1 and U read as true, as
    // shown here, while blank text is false.
    for (const QByteArray yes : {" yes", "true", "1", "U", "Yikes"})
        EXPECT_TRUE(booleanFieldValue(yes)) << yes.constData();
    for (const QByteArray no : {"no", "0", "false", "", "   "}) EXPECT_FALSE(booleanFieldValue(no)) << no.constData();
}

TEST(MemoField, LimitIsInclusive) {
    // A memo of exactly MemoLimit bytes passes; one byte more throws.
    EXPECT_NO_THROW(memoFieldValue(QByteArray(MemoLimit, 'm')));
    EXPECT_THROW(memoFieldValue(QByteArray(MemoLimit + 1, 'm')), MemoTooLongError);
}

TEST(StringText, Utf8OrWindows1252UpToNul) {
    // Valid UTF-8 is decoded as UTF-8, and anything else as Windows-1252, where 0xE9 is é and 0x80
    // is €. A NUL byte ends the text.
    EXPECT_EQ(fieldTextToString("Caf\xc3\xa9"), QString::fromUtf8("Café"));
    EXPECT_EQ(fieldTextToString("Caf\xe9 \x80"), QString::fromUtf8("Café €"));
    EXPECT_EQ(fieldTextToString(QByteArray("ab\0cd", 5)), "ab");
    EXPECT_EQ(fieldTextToString("\xc3"), QString::fromUtf8("Ã"));  // a cut-off sequence is no UTF-8
}

}  // namespace
