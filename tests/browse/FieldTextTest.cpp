/*
 * Tests how field values become text: amounts in a locale's separators and case conversion with a
 * reused buffer, which must give what QString::toUpper gives.
 */
#include "browse/FieldText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Decimal comma with a dot as thousands separator, to show that amounts are written without
// grouping.
LocaleFormats decimalComma() {
    LocaleFormats formats;
    formats.decimalSeparator = ',';
    formats.thousandsSeparator = '.';
    return formats;
}

// Rounds to four decimals and drops trailing zeros, e.g. 0.12345 gives 0.1235; a value that rounds
// to zero prints as 0 with no minus sign.
TEST(FieldText, AmountsReadAsTheShortestTextOfAtMostFourDecimals) {
    const struct {
        double amount;
        const char *us, *comma;
    } cases[] = {
        {12.5, "12.5", "12,5"},
        {-12.5, "-12.5", "-12,5"},
        {1234567.0, "1234567", "1234567"},
        {0.12345, "0.1235", "0,1235"},
        {-0.00001, "0", "0"},
        {0, "0", "0"},
        {99.99, "99.99", "99,99"},
        {-100000, "-100000", "-100000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(currencyFieldText(c.amount, LocaleFormats::unitedStates()), c.us);
        EXPECT_EQ(currencyFieldText(c.amount, decimalComma()), c.comma);
    }
}

TEST(FieldText, UpperCasingMatchesQtForEveryText) {
    // The buffer is shared across every text, so a longer earlier result must not leak into a
    // shorter or empty later one.
    QString buffer;
    for (const QString &text : {QString("coffee Shop 12"), QString("CHECKING"), QString(""),
                                QString::fromUtf8("caf\u00e9 stra\u00dfe"), QString("mixed then caf\u00e9")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(upperCased(text, buffer), text.toUpper());
    }
}

}  // namespace
