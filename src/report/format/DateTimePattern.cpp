/*
 * Turns a day number into text by following a date-time pattern. splitDayNumber rounds the number
 * to whole milliseconds and splits it into a calendar date, a whole day part and the milliseconds
 * of the day. PatternWriter then walks the pattern: each element appends its text and returns how
 * many characters it consumed, and afterHour_ carries over between elements so that an "m" right
 * after an hour means minutes. The short date and the long time come from LocaleFormats, while day
 * and month names use the C locale. "/" and ":" print as the first separator found in the locale's
 * own formats.
 */
#include "report/format/DateTimePattern.h"

#include "core/DayNumber.h"

#include <QTime>
#include <cmath>

namespace {

constexpr qint64 msPerDay = 86400000;
// Beyond about the year 10000 a day number is no date a report can print.
constexpr double largestDayNumber = 3000000;

// dayPart is the floor of the day number, msOfDay lies in 0 to msPerDay - 1, and date is the
// calendar date of dayPart.
struct Moment {
    QDate date;
    qint64 msOfDay = 0;
    qint64 dayPart = 0;
};

// A non-finite day number, or one beyond largestDayNumber in either direction, gives nullopt. The
// public functions turn nullopt into the empty text.
std::optional<Moment> splitDayNumber(double dayNumber) {
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > largestDayNumber) return std::nullopt;
    // Rounding to milliseconds comes before the split. For example, 0.9999999999 gives 86400000
    // ms, which is day 1 at 00:00 and never a time of 24:00.
    const qint64 ms = std::llround(dayNumber * double(msPerDay));
    Moment m;
    // This is floor division for negative values, which keeps msOfDay non-negative. For example,
    // -0.25 gives ms = -21600000 and dayPart = -1, so msOfDay = 64800000, which is 18:00 on the
    // previous day.
    m.dayPart = ms >= 0 ? ms / msPerDay : -((-ms + msPerDay - 1) / msPerDay);
    m.msOfDay = ms - m.dayPart * msPerDay;
    m.date = DayNumber::epoch().addDays(m.dayPart);
    return m;
}

// Text inside single quotes is skipped. The first character that is neither a letter nor a space
// is the separator, so "dd.MM.yyyy" gives '.'. A format with no such character gives the fallback.
QChar firstSeparator(const QString &qtPattern, QChar fallback) {
    bool quoted = false;
    for (QChar c : qtPattern) {
        if (c == '\'') quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace()) return c;
    }
    return fallback;
}

QString longTimeOf(qint64 msOfDay, const LocaleFormats &formats) {
    return QTime::fromMSecsSinceStartOfDay(int(msOfDay)).toString(formats.longTimeFormat);
}

// The seconds are dropped by deleting the separator followed by "ss", then the separator followed
// by "s". For example, "HH:mm:ss" with ':' becomes "HH:mm". A format that lacks these sequences
// keeps its seconds.
QString shortTimeOf(qint64 msOfDay, const LocaleFormats &formats) {
    QString format = formats.longTimeFormat;
    const QChar separator = timeSeparator(formats);
    format.remove(QString(separator) + "ss").remove(QString(separator) + "s");
    return QTime::fromMSecsSinceStartOfDay(int(msOfDay)).toString(format);
}

// The run is counted without regard to case, so "Dd" counts as 2 and "dddd" at position 0 counts
// as 4.
int runLength(const QString &pattern, qsizetype at) {
    const QChar letter = pattern.at(at).toLower();
    int n = 1;
    while (at + n < pattern.size() && pattern.at(at + n).toLower() == letter) ++n;
    return n;
}

bool startsWithNoCase(const QString &pattern, qsizetype at, const char *word) {
    return QStringView(pattern).mid(at).startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// The scan skips text inside single or double quotes. One am/pm, a/p or ampm anywhere, in any
// case, switches every hour field of the pattern to 12 hours.
bool usesTwelveHours(const QString &pattern) {
    bool quoted = false;
    QChar quote;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (quoted) {
            if (c == quote) quoted = false;
        } else if (c == '\'' || c == '"') {
            quoted = true;
            quote = c;
        } else if (startsWithNoCase(pattern, i, "am/pm") || startsWithNoCase(pattern, i, "a/p") ||
                   startsWithNoCase(pattern, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// The value is padded to two digits at least, so a value of 100 or more stays at its full width.
QString twoDigits(int value) { return QString::number(value).rightJustified(2, '0'); }

// Writes the text of the pattern element at `at` and returns how many characters it used.
class PatternWriter {
public:
    PatternWriter(const QString &pattern, const Moment &moment, const LocaleFormats &formats)
        : pattern_(pattern), m_(moment), formats_(formats), twelveHours_(usesTwelveHours(pattern)) {}

    // Every element returns at least 1, so the loop always advances and ends.
    QString write() {
        QString out;
        for (qsizetype at = 0; at < pattern_.size();) at += element(at, out);
        return out;
    }

private:
    int hour() const { return int(m_.msOfDay / 3600000); }
    int minute() const { return int(m_.msOfDay / 60000 % 60); }
    int second() const { return int(m_.msOfDay / 1000 % 60); }
    int millisecond() const { return int(m_.msOfDay % 1000); }

    // Quotes are tested before letters, so quoted text is never read as a field. A 'c' resets
    // afterHour_, while "/", ":" and other literal characters leave it as it is, so in "hh:mm" the
    // "mm" is minutes.
    int element(qsizetype at, QString &out) {
        const QChar c = pattern_.at(at);
        const QChar lower = c.toLower();
        if (c == '\'' || c == '"') return quoted(at, out);
        if (lower == 'a') return amPm(at, out);
        if (lower == 'c') {
            afterHour_ = false;
            out += formats_.formatShortDate(double(m_.dayPart));
            // At exactly midnight no time is appended after the short date.
            if (m_.msOfDay != 0) out += ' ' + longTimeOf(m_.msOfDay, formats_);
            return 1;
        }
        if (c == '/') {
            out += dateSeparator(formats_);
            return 1;
        }
        if (c == ':') {
            out += timeSeparator(formats_);
            return 1;
        }
        if (QStringLiteral("dmyhnszt").contains(lower)) return field(at, lower, out);
        out += c;
        return 1;
    }

    // The text up to the matching quote is copied without the quotes. An unclosed quote takes the
    // rest of the pattern, and the count consumed then stops at the pattern's end.
    int quoted(qsizetype at, QString &out) {
        const QChar quote = pattern_.at(at);
        qsizetype end = pattern_.indexOf(quote, at + 1);
        if (end < 0) end = pattern_.size();
        out += pattern_.mid(at + 1, end - at - 1);
        return int(std::min(end + 1, pattern_.size()) - at);
    }

    // For "am/pm" the pattern's own letters are copied, so case follows the pattern: at 15:00
    // "AM/PM" gives "PM" and "am/pm" gives "pm". "a/p" copies one letter the same way, "ampm"
    // always prints uppercase, and a lone "a" is copied as it stands.
    int amPm(qsizetype at, QString &out) {
        const bool pm = hour() >= 12;
        if (startsWithNoCase(pattern_, at, "am/pm")) {
            const QString word = pattern_.mid(pm ? at + 3 : at, 2);
            out += word;
            return 5;
        }
        if (startsWithNoCase(pattern_, at, "a/p")) {
            out += pattern_.at(pm ? at + 2 : at);
            return 3;
        }
        if (startsWithNoCase(pattern_, at, "ampm")) {
            out += pm ? "PM" : "AM";
            return 4;
        }
        out += pattern_.at(at);
        return 1;
    }

    int field(qsizetype at, QChar letter, QString &out) {
        const int n = runLength(pattern_, at);
        // The minutes test reads afterHour_ before it is updated for this field. "n" always means
        // minutes.
        const bool minutes = letter == 'n' || (letter == 'm' && afterHour_);
        afterHour_ = letter == 'h';
        if (minutes) return numberField(minute(), std::min(n, 2), out);
        switch (letter.toLatin1()) {
        case 'd': return dayField(n, out);
        case 'm': return monthField(n, out);
        case 'y':
            // "y" and "yy" print the year modulo 100 with two digits, so 2024 gives "24". Three or
            // more print the full year padded to four digits, but a run consumes at most 4, so
            // "yyyyy" prints the four-digit year followed by a two-digit one.
            out += n <= 2 ? twoDigits(m_.date.year() % 100) : QString::number(m_.date.year()).rightJustified(4, '0');
            return n <= 2 ? n : std::min(n, 4);
        case 'h': {
            int h = hour();
            // On a 12-hour clock, hours 0 and 12 print as 12 and 13 prints as 1.
            if (twelveHours_) h = h % 12 == 0 ? 12 : h % 12;
            return numberField(h, std::min(n, 2), out);
        }
        case 's': return numberField(second(), std::min(n, 2), out);
        case 'z':
            // "z" prints the milliseconds unpadded and consumes only one character, so "zz" prints
            // them twice. "zzz" or more pads to three digits and consumes 3.
            out += n >= 3 ? QString::number(millisecond()).rightJustified(3, '0') : QString::number(millisecond());
            return n >= 3 ? 3 : 1;
        default:  // 't'
            // "t" prints the short time and "tt" the long time. Longer runs consume 2 characters
            // at a time.
            out += n >= 2 ? longTimeOf(m_.msOfDay, formats_) : shortTimeOf(m_.msOfDay, formats_);
            return std::min(n, 2);
        }
    }

    static int numberField(int value, int width, QString &out) {
        out += width >= 2 ? twoDigits(value) : QString::number(value);
        return width;
    }

    // Runs longer than 6 consume 6 characters, and the rest starts a new element. Lengths 1 to 6
    // give the day number, the padded day, the short and long English day names, the locale short
    // date, and a fixed English long date.
    int dayField(int n, QString &out) {
        const QLocale english = QLocale::c();
        switch (std::min(n, 6)) {
        case 1: out += QString::number(m_.date.day()); return 1;
        case 2: out += twoDigits(m_.date.day()); return 2;
        case 3: out += english.dayName(m_.date.dayOfWeek(), QLocale::ShortFormat); return 3;
        case 4: out += english.dayName(m_.date.dayOfWeek(), QLocale::LongFormat); return 4;
        case 5: out += formats_.formatShortDate(double(m_.dayPart)); return 5;
        default: out += english.toString(m_.date, "dddd, MMMM d, yyyy"); return 6;
        }
    }

    int monthField(int n, QString &out) {
        const QLocale english = QLocale::c();
        switch (std::min(n, 4)) {
        case 1: out += QString::number(m_.date.month()); return 1;
        case 2: out += twoDigits(m_.date.month()); return 2;
        case 3: out += english.monthName(m_.date.month(), QLocale::ShortFormat); return 3;
        default: out += english.monthName(m_.date.month(), QLocale::LongFormat); return 4;
        }
    }

    // These are references, so the writer must not outlive the pattern, moment and formats it was
    // built from. formatDateTimePattern uses it only as a temporary.
    const QString &pattern_;
    const Moment &m_;
    const LocaleFormats &formats_;
    const bool twelveHours_;
    bool afterHour_ = false;
};

}  // namespace

QChar dateSeparator(const LocaleFormats &formats) { return firstSeparator(formats.shortDateFormat, '/'); }

QChar timeSeparator(const LocaleFormats &formats) { return firstSeparator(formats.longTimeFormat, ':'); }

// A day number that splitDayNumber rejects gives the empty text whatever the pattern is.
QString formatDateTimePattern(const QString &pattern, double dayNumber, const LocaleFormats &formats) {
    const auto moment = splitDayNumber(dayNumber);
    if (!moment) return {};
    // The short date alone is every date field's default form and needs no pattern reading.
    if (pattern == QLatin1String("ddddd")) return formats.formatShortDate(double(moment->dayPart));
    return PatternWriter(pattern, *moment, formats).write();
}

QString formatLongTime(double dayNumber, const LocaleFormats &formats) {
    const auto moment = splitDayNumber(dayNumber);
    return moment ? longTimeOf(moment->msOfDay, formats) : QString();
}
