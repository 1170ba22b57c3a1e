/*
 * Tracks a date box's text. Each change is checked against the locale's short date form, and only
 * a text that parses, or a blank, replaces the held text; a blank is held as an empty string.
 */
#include "browse/DateEntry.h"

#include "core/DayNumber.h"

#include <QDate>

// Re-checks the shown text under the new formats. A text that parsed only in the old form becomes
// unacceptable, and the held text stays as it was.
void DateEntry::setLocaleFormats(const LocaleFormats &formats) {
    formats_ = formats;
    textChanged(shown_);
}

void DateEntry::textChanged(const QString &text) {
    shown_ = text;
    acceptable_ = isAcceptable(text);
    if (acceptable_) held_ = text.trimmed().isEmpty() ? QString() : text;
}

bool DateEntry::isAcceptable(const QString &text) const {
    return text.trimmed().isEmpty() || formats_.parseShortDate(text).has_value();
}

QString DateEntry::problem() const {
    if (acceptable_) return {};
    const QString example = formats_.formatShortDate(DayNumber::fromDate(QDate(2025, 12, 31)));
    return QString("\"%1\" is not a date in the short date form %2 (for example %3).")
        .arg(shown_, formats_.shortDateFormat, example);
}
