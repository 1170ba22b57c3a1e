#pragma once
#include "core/LocaleFormats.h"

#include <QString>

// What a date box holds while the user types in it. Only a date or a blank text ever becomes
// the box's held text, the one the report's criteria take; any other text is marked until it
// is mended or the box loses focus, which puts the held text back.
class DateEntry {
public:
    explicit DateEntry(const LocaleFormats &formats = LocaleFormats::unitedStates()) : formats_(formats) {}

    void setLocaleFormats(const LocaleFormats &formats);

    // Every change of the shown text, typed or set by the program.
    void textChanged(const QString &text);

    // The shown text is a date in the short date form, or blank.
    bool acceptable() const { return acceptable_; }
    // The last acceptable text: what the report's criteria read.
    const QString &heldText() const { return held_; }
    // The text the box shows once it loses focus.
    const QString &textAfterLeaving() const { return held_; }
    // Why the shown text is refused; empty while it is acceptable.
    QString problem() const;

private:
    bool isAcceptable(const QString &text) const;

    LocaleFormats formats_;
    QString shown_, held_;
    bool acceptable_ = true;
};
