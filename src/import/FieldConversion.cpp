/*
 * Turns the field texts of an import into typed values under a ConversionRules. Float and integer
 * texts are first filtered to the characters their syntax allows, then parsed strictly; dates are
 * scanned into numbers, placed by the date order, and have short years windowed. Absent values
 * come back as empty optionals, and unreadable texts throw ConversionError or MemoTooLongError
 * quoting the original text.
 */
#include "import/FieldConversion.h"

#include "core/DayNumber.h"

#include <QDate>
#include <cmath>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Keeps what the predicate accepts and marks a bracketed amount negative, e.g. "(1,234.50)" with
// '.' kept gives "-1234.50"; a text already starting with '-' gets no second sign.
QByteArray keepOnly(const QByteArray &text, auto keeps) {
    QByteArray kept;
    for (char c : text)
        if (keeps(c)) kept.append(c);
    // A bracketed amount is a negative one.
    if (text.contains('(') && !kept.startsWith('-')) kept.prepend('-');
    return kept;
}

// Reads the cleaned text of a float field: [-]digits[sep digits][(E|e)[-]digits].
std::optional<double> parseCleanFloat(const QByteArray &text, char decimalSeparator) {
    QByteArray plain;
    qsizetype i = 0;
    if (i < text.size() && text[i] == '-') plain.append(text[i++]);
    int digits = 0;
    while (i < text.size() && isDigit(text[i])) plain.append(text[i++]), ++digits;
    if (i < text.size() && text[i] == decimalSeparator) {
        plain.append('.');
        ++i;
        while (i < text.size() && isDigit(text[i])) plain.append(text[i++]), ++digits;
    }
    // At least one digit must stand before or after the separator, so "-" or a lone separator is
    // refused.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        plain.append('e');
        ++i;
        if (i < text.size() && text[i] == '-') plain.append(text[i++]);
        int exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) plain.append(text[i++]), ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    // Anything left over, such as a second '-' or separator, makes the text invalid.
    if (i != text.size()) return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

struct DateScanner {
    const QByteArray &text;
    qsizetype at = 0;

    void skipBlanks() {
        while (at < text.size() && text[at] == ' ') ++at;
    }
    // Digits are read while the value so far is below 1000.
    bool number(int &value, int &digits) {
        skipBlanks();
        value = digits = 0;
        // The loop stops once the value reaches 1000, so "12345" yields 1234 and leaves the '5'
        // for a later check to refuse.
        while (at < text.size() && isDigit(text[at]) && value < 1000) {
            value = value * 10 + (text[at++] - '0');
            ++digits;
        }
        return digits > 0;
    }
    bool separator(char separator) {
        skipBlanks();
        if (at < text.size() && text[at] == separator) {
            ++at;
            return true;
        }
        return false;
    }
};

// A year written with one or two digits lands in the hundred years starting 50 years ago.
int windowedYear(int year, int digits, int currentYear) {
    if (digits > 2) return year;
    // E.g. current year 2024 gives base 1974: 30 becomes 1930, below the base, so 2030; 80 becomes
    // 1980.
    const int base = currentYear - 50;
    year += base / 100 * 100;
    return year < base ? year + 100 : year;
}

[[noreturn]] void invalidDate(const QByteArray &text) {
    throw ConversionError(QString("'%1' is not a valid date").arg(fieldTextToString(text)));
}

double dayOf(int year, int month, int day, const QByteArray &text) {
    // Years outside 1..9999 and impossible days such as 30 February are refused.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) invalidDate(text);
    return DayNumber::fromDate(QDate(year, month, day));
}

int bcdPart(const QByteArray &part) {
    // An empty or non-digit part yields 0, which BCDTextToDate refuses.
    if (part.isEmpty()) return 0;
    for (char c : part)
        if (!isDigit(c)) return 0;
    return part.toInt();
}

}  // namespace

DateOrder dateOrderOf(const QString &shortDateFormat) {
    // E.g. "dd.MM.yyyy" gives DayMonthYear; a pattern with none of the letters falls back to
    // month/day/year.
    for (QChar c : shortDateFormat) {
        switch (c.toLower().unicode()) {
        case 'y': return DateOrder::YearMonthDay;
        case 'm': return DateOrder::MonthDayYear;
        case 'd': return DateOrder::DayMonthYear;
        default: break;
        }
    }
    return DateOrder::MonthDayYear;
}

DateOrder dateOrderFor(TDBcvtDateFormat format, const QString &shortDateFormat) {
    switch (format) {
    case dfMDY: return DateOrder::MonthDayYear;
    case dfDMY: return DateOrder::DayMonthYear;
    case dfYMD: return DateOrder::YearMonthDay;
    // Any other format, such as dfWindows or dfBCD, takes its order from the pattern.
    default: return dateOrderOf(shortDateFormat);
    }
}

QByteArray CleanFloatText(const QByteArray &text, char decimalSeparator) {
    return keepOnly(text, [decimalSeparator](char c) {
        // Thousands separators, currency signs and blanks are dropped; only sign, digits, exponent
        // letters and the decimal separator stay.
        return c == '-' || isDigit(c) || c == 'E' || c == 'e' || c == decimalSeparator;
    });
}

QByteArray CleanIntegerText(const QByteArray &text) {
    // Letters A-F survive cleaning for '$' hex texts; a decimal text that keeps any of them is
    // refused by integerFieldValue.
    return keepOnly(text, [](char c) { return c == '$' || c == '-' || isHexDigit(c); });
}

double BCDTextToDate(const QByteArray &text) {
    // Fixed positions yyyymmdd: "20240131" gives 2024, 1, 31; a shorter text leaves a part empty
    // and is refused.
    const int year = bcdPart(text.mid(0, 4)), month = bcdPart(text.mid(4, 2)), day = bcdPart(text.mid(6, 2));
    if (year == 0 || month == 0 || day == 0) throw ConversionError("Invalid BCDdate format.");
    return dayOf(year, month, day, text);
}

double dateTextToDay(const QByteArray &text, const ConversionRules &rules) {
    DateScanner scan{text};
    int n1, n2, n3 = 0, d1, d2, d3 = 0;
    // Two numbers around a separator are required; the third number and its separator are
    // optional.
    if (!scan.number(n1, d1) || !scan.separator(rules.dateSeparator) || !scan.number(n2, d2)) invalidDate(text);
    int year = 0, month = 0, day = 0;
    if (scan.separator(rules.dateSeparator)) {
        if (!scan.number(n3, d3)) invalidDate(text);
        switch (rules.dateOrder) {
        case DateOrder::MonthDayYear: month = n1, day = n2, year = windowedYear(n3, d3, rules.currentYear); break;
        case DateOrder::DayMonthYear: day = n1, month = n2, year = windowedYear(n3, d3, rules.currentYear); break;
        case DateOrder::YearMonthDay: year = windowedYear(n1, d1, rules.currentYear), month = n2, day = n3; break;
        }
        // One trailing separator is allowed before the closing blanks.
        scan.separator(rules.dateSeparator);
    } else {
        // Without a year the current one is used, and year-first order reads the two numbers as
        // month then day; e.g. "3/4" in 2024 under month/day/year is 4 March 2024.
        year = rules.currentYear;
        if (rules.dateOrder == DateOrder::DayMonthYear) day = n1, month = n2;
        else month = n1, day = n2;
    }
    scan.skipBlanks();
    // Any other text after the date refuses it.
    if (scan.at != text.size()) invalidDate(text);
    return dayOf(year, month, day, text);
}

std::optional<double> floatFieldValue(const QByteArray &text, const ConversionRules &rules) {
    const QByteArray clean = CleanFloatText(text, rules.decimalSeparator);
    // A text with nothing numeric left is null, not an error.
    if (clean.isEmpty()) return std::nullopt;
    if (auto value = parseCleanFloat(clean, rules.decimalSeparator)) return value;
    throw ConversionError(QString("'%1' is not a valid floating point value").arg(fieldTextToString(text)));
}

std::optional<qint64> integerFieldValue(const QByteArray &text, IntegerKind kind) {
    const QByteArray clean = CleanIntegerText(text);
    if (clean.isEmpty()) return std::nullopt;
    bool ok = false;
    qint64 value = 0;
    if (clean.startsWith('$')) {
        const QByteArray digits = clean.mid(1);
        // '$' introduces hexadecimal digits, e.g. "$FFFF" is 65535, within Word but beyond
        // SmallInt.
        ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isHexDigit);
        if (ok) value = digits.toLongLong(&ok, 16);
    } else {
        const qsizetype start = clean.startsWith('-') ? 1 : 0;
        ok = clean.size() > start && std::all_of(clean.begin() + start, clean.end(), isDigit);
        if (ok) value = clean.toLongLong(&ok, 10);
    }
    // Bounds per kind: SmallInt -32768..32767, Word 0..65535, any other kind the 32-bit signed
    // range.
    const qint64 low = kind == IntegerKind::SmallInt ? -32768 : kind == IntegerKind::Word ? 0 : INT32_MIN;
    const qint64 high = kind == IntegerKind::SmallInt ? 32767 : kind == IntegerKind::Word ? 65535 : INT32_MAX;
    if (!ok || value < low || value > high)
        throw ConversionError(QString("'%1' is not a valid integer value").arg(fieldTextToString(text)));
    return value;
}

std::optional<double> dateFieldValue(const QByteArray &text, const ConversionRules &rules) {
    const QByteArray trimmed = text.trimmed();
    // Tested before emptiness, which is why empty BCD text is refused rather than null.
    if (rules.dateFormat == dfBCD) return BCDTextToDate(trimmed);
    if (trimmed.isEmpty()) return std::nullopt;
    return dateTextToDay(trimmed, rules);
}

bool booleanFieldValue(const QByteArray &text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // Blank or empty text is false; otherwise only the first non-blank character counts,
    // case-insensitively, so "yes" and "True" are true and "no" is false.
    if (i == text.size()) return false;
    const char first = char(std::toupper(static_cast<unsigned char>(text[i])));
    return first == '1' || first == 'T' || first == 'U' || first == 'Y';
}

const QByteArray &memoFieldValue(const QByteArray &bytes) {
    // Texts longer than MemoLimit bytes throw; others are handed back as the same buffer.
    if (bytes.size() > MemoLimit) throw MemoTooLongError("Record to long for a memofield.");
    return bytes;
}
