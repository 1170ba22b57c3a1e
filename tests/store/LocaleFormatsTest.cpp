/*
 * Tests how LocaleFormats writes and reads currency, short dates and general numbers. Fixed cases
 * cover the United States form, a German locale and six system locales. Dates are compared with
 * what QDate::toString writes for the same pattern. Rounding is compared, over tens of thousands
 * of doubles, with referenceRounded and referenceUsCurrency, which build the expected text without
 * using the code under test.
 */
#include "core/LocaleFormats.h"
#include "core/DayNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

TEST(LocaleFormats, CurrencyInTheUnitedStatesForm) {
    const LocaleFormats us = LocaleFormats::unitedStates();
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {-12.3, "($12.30)"}, {1234567.891, "$1,234,567.89"}, {0.005, "$0.01"}, {-0.004, "$0.00"},
        {2.675, "$2.68"},    {999.995, "$1,000.00"},         {0, "$0.00"},
    };
    for (const auto &c : cases) EXPECT_EQ(us.formatCurrency(c.value), c.text) << c.value;
}

// Day 41654 is 1/15/2014 both ways. A two-digit year of 50 reads as 1950. An impossible date,
// garbage or an empty string gives an empty optional.
TEST(LocaleFormats, ShortDatesRoundTripAndTwoDigitYearsPivotAt1950) {
    const LocaleFormats us = LocaleFormats::unitedStates();
    EXPECT_EQ(us.formatShortDate(41654), "1/15/2014");
    EXPECT_EQ(us.parseShortDate("1/15/2014"), 41654);
    EXPECT_EQ(us.parseShortDate("01/15/14"), 41654);
    EXPECT_EQ(us.formatShortDate(*us.parseShortDate("1/1/50")), "1/1/1950");
    EXPECT_FALSE(us.parseShortDate("2/30/2014"));
    EXPECT_FALSE(us.parseShortDate("nonsense"));
    EXPECT_FALSE(us.parseShortDate(""));
}

TEST(LocaleFormats, ReadsAGermanLocale) {
    const LocaleFormats de = LocaleFormats::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.decimalSeparator, ',');
    EXPECT_EQ(de.formatShortDate(41654), "15.01.2014");
    // The German form uses a comma decimal, dot grouping, a leading minus instead of parentheses,
    // and the euro sign after a space.
    EXPECT_EQ(de.formatCurrency(-1234.5), "-1.234,50 €");
}

namespace {

// The plain way to the same digits: printf's 15 significant digits, padded with zeros, then
// rounded half away from zero on the decimal text.
std::string referenceRounded(double value, int decimals) {
    char buffer[64];
    // %.14e writes one digit, the point and 14 more, which is 15 significant digits of the
    // absolute value; the sign is left to the caller. For example, 2.675 gives
    // "2.67500000000000e+00".
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string digits;
    const char *p = buffer;
    for (; *p != 'e'; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
    // The exponent plus one is the count of integer digits: e+00 gives 1 and e-03 gives -2.
    int point = std::atoi(p + 1) + 1;  // digits before the decimal point
    // Values below 1 get leading zeros until one integer digit exists. For example, 0.005 becomes
    // "000500…" with point 1.
    for (; point < 1; ++point) digits.insert(0, "0");
    while (int(digits.size()) <= point + decimals) digits += '0';
    // The first dropped digit decides, so ties round away from zero. With 0.005 to 2 places, index
    // 3 is '5', "000" becomes "001", and the result is "0.01".
    bool carry = digits[point + decimals] >= '5';
    digits.resize(point + decimals);
    for (int i = int(digits.size()) - 1; carry && i >= 0; --i) {
        carry = digits[i] == '9';
        digits[i] = carry ? '0' : char(digits[i] + 1);
    }
    // A carry out of all nines adds a digit. For example, 999.995 gives "99999", which becomes
    // "100000" with point 4, read as 1000.00.
    if (carry) digits.insert(0, "1"), ++point;
    std::string integer = digits.substr(0, point);
    // Strips leading zeros but always keeps the last integer digit, so zero stays "0".
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    return decimals ? integer + "." + digits.substr(point) : integer;
}

// Groups the integer part by threes from the right and adds the dollar sign. Parentheses are used
// only when the value is negative and its rounded text has a non-zero digit, so -0.004 gives
// "$0.00".
std::string referenceUsCurrency(double value) {
    const std::string plain = referenceRounded(value, 2);
    std::string grouped = plain.substr(0, plain.size() - 3);
    for (int i = int(grouped.size()) - 3; i > 0; i -= 3) grouped.insert(i, ",");
    grouped = "$" + grouped + plain.substr(plain.size() - 3);
    const bool zero = plain.find_first_not_of("0.") == std::string::npos;
    return value < 0 && !zero ? "(" + grouped + ")" : grouped;
}

}  // namespace

TEST(LocaleFormats, RoundingAgreesWithAPlainDecimalReference) {
    const LocaleFormats us = LocaleFormats::unitedStates();
    // A fixed seed makes every run test the same values.
    std::mt19937_64 random(11);
    // Hand-picked edges: both zeros, decimal ties, values just off a tie, integers near 2^53, the
    // largest double and the smallest subnormal.
    std::vector<double> values = {0.0,    -0.0, 0.005, -0.0049999,        1.005, 2.675, 999.995,
                                  0.095,  9.5,  -0.5,  999999999999999.5, 1e15,  1e21,  1.7976931348623157e308,
                                  5e-324, 1e-7};
    for (int i = 0; i < 60000; ++i) {
        // Four generators in turn: cents between -10,000,000.00 and 9,999,999.99; values ending in
        // 0.5 scaled down by 10^0 to 10^6; 53-bit mantissas scaled by 2^-100 to 2^39; and raw bit
        // patterns with non-finite values skipped.
        switch (i % 4) {
        case 0: values.push_back(double(std::int64_t(random() % 2'000'000'000) - 1'000'000'000) / 100); break;
        case 1: values.push_back((double(random() % 1'000'000) + 0.5) / std::pow(10.0, double(random() % 7))); break;
        case 2: values.push_back(std::ldexp(double(random() >> 11), int(random() % 140) - 100)); break;
        default: {
            const std::uint64_t bits = random();
            double any;
            std::memcpy(&any, &bits, sizeof any);
            if (std::isfinite(any)) values.push_back(any);
        }
        }
    }
    for (const double value : values) {
        // hexfloat prints the exact double of the first mismatch, and the ASSERT stops the test
        // there.
        ASSERT_EQ(us.formatCurrency(value).toStdString(), referenceUsCurrency(value)) << std::hexfloat << value;
        for (const int decimals : {0, 1, 4, 9})
            ASSERT_EQ(LocaleFormats::roundedDecimal(value, decimals).toStdString(), referenceRounded(value, decimals))
                << std::hexfloat << value << " to " << decimals;
    }
}

// Each pattern must match Qt's output for every 97th day from -800000 up to 3,100,000. The
// patterns cover quoted literals, month and weekday names, two-digit years and non-ASCII text.
TEST(LocaleFormats, ShortDatesAreWhatQtWritesForTheirPattern) {
    LocaleFormats formats = LocaleFormats::unitedStates();
    for (const char *pattern : {"M/d/yyyy", "dd.MM.yyyy", "yyyy-MM-dd", "d. M. yyyy", "dd/MM/yyyy", "d-M-yyyy г.",
                                "MMM d, yyyy", "dd 'de' MMMM yyyy", "yy/M/d", "ddd d/M/yyyy"}) {
        formats.shortDateFormat = QString::fromUtf8(pattern);
        for (int day = -800000; day < 3'100'000; day += 97) {
            const QDate date = DayNumber::toDate(day);
            ASSERT_EQ(formats.formatShortDate(day).toStdString(), date.toString(formats.shortDateFormat).toStdString())
                << pattern << " " << day;
        }
    }
}

// Amounts as the grid's edit text, the report's field text and CSV rows write them, and as
// typed amounts and criteria read them: one form per locale, read back to the same value.
TEST(LocaleFormats, GeneralNumbersWriteAndReadTheSameInEveryLocale) {
    // Each amount with the text it must have in point locales and in comma locales. 1e16 is
    // written with an exponent in both.
    const struct {
        double amount;
        const char *point, *comma;
    } amounts[] = {
        {12.5, "12.5", "12,5"},
        {-12.5, "-12.5", "-12,5"},
        {1234567.0, "1234567", "1234567"},
        {0.1, "0.1", "0,1"},
        {-0.005, "-0.005", "-0,005"},
        {0, "0", "0"},
        {1e16, "1e+16", "1e+16"},
        {123456789.12, "123456789.12", "123456789,12"},
    };
    // Among these locales only de_DE uses a comma decimal.
    const struct {
        const char *locale;
        bool comma;
    } locales[] = {{"en_US", false}, {"en_GB", false}, {"de_DE", true},
                   {"en_CA", false}, {"ja_JP", false}, {"C", false}};
    for (const auto &l : locales) {
        const LocaleFormats formats = LocaleFormats::fromSystemLocale(QLocale(l.locale));
        for (const auto &a : amounts) {
            SCOPED_TRACE(std::string(l.locale) + " " + std::to_string(a.amount));
            const QString text = l.comma ? a.comma : a.point;
            EXPECT_EQ(formats.generalNumber(a.amount), text);
            // Reading must give back exactly the written double, with surrounding spaces accepted.
            EXPECT_EQ(formats.parseGeneralNumber(text), a.amount);
            EXPECT_EQ(formats.parseGeneralNumber(" " + text + " "), a.amount);
        }
        // Rejected inputs: empty or blank text, trailing junk in either separator style, infinity
        // and NaN words, an overflowing exponent and a currency sign.
        for (const char *bad : {"", "  ", "abc", "12.5x", "12,5x", "inf", "nan", "1e999", "$12"}) {
            SCOPED_TRACE(std::string(l.locale) + " " + bad);
            EXPECT_FALSE(formats.parseGeneralNumber(bad));
        }
    }
}
