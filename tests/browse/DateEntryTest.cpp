/*
 * Tests DateEntry, which is fed typed texts and holds the last text that was a date or blank.
 * textAfterLeaving() gives back that held text, and acceptable() and problem() judge the latest
 * text typed. The short date form comes from LocaleFormats, and the problem text names that form
 * with an example date.
 */
#include "browse/DateEntry.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Typed texts one after another: only a date or a blank text is ever held, and leaving the
// box puts the held text back.
TEST(DateEntry, HoldsOnlyADateOrNothing) {
    const struct {
        const char *name;
        QStringList typed;
        const char *held;
        bool acceptable;
    } cases[] = {
        {"a date", {"1/5/2025"}, "1/5/2025", true},
        {"no date after a date", {"1/5/2025", "13/45/2025"}, "1/5/2025", false},
        {"half typed after a date", {"12/31/2025", "12/31/"}, "12/31/2025", false},
        {"blank after a date", {"1/5/2025", "  "}, "", true},
        {"no date after blank", {"", "tomorrow"}, "", false},
        {"mended", {"1/5/2025", "2/30/2025", "2/28/2025"}, "2/28/2025", true},
    };
    for (const auto &c : cases) {
        // A new entry for each case, so nothing held carries over from the previous one.
        DateEntry entry;
        for (const QString &text : c.typed) entry.textChanged(text);
        EXPECT_EQ(entry.heldText(), c.held) << c.name;
        EXPECT_EQ(entry.textAfterLeaving(), c.held) << c.name;
        EXPECT_EQ(entry.acceptable(), c.acceptable) << c.name;
        // problem() is empty exactly when the latest text typed is acceptable.
        EXPECT_EQ(entry.problem().isEmpty(), c.acceptable) << c.name;
    }
}

// What is a date follows the locale's short form, and the tool tip names that form.
TEST(DateEntry, TheLocalesFormDecides) {
    const struct {
        const char *locale, *date, *notADate, *problem;
    } cases[] = {
        {"en_US", "12/31/2025", "31/12/2025",
         "\"31/12/2025\" is not a date in the short date form M/d/yyyy (for example 12/31/2025)."},
        {"en_GB", "31/12/2025", "12/31/2025",
         "\"12/31/2025\" is not a date in the short date form dd/MM/yyyy (for example 31/12/2025)."},
        {"de_DE", "31.12.2025", "12.31.2025",
         "\"12.31.2025\" is not a date in the short date form dd.MM.yyyy (for example 31.12.2025)."},
        {"en_CA", "2025-12-31", "2025-31-12",
         "\"2025-31-12\" is not a date in the short date form yyyy-MM-dd (for example 2025-12-31)."},
        {"ja_JP", "2025/12/31", "2025/31/12",
         "\"2025/31/12\" is not a date in the short date form yyyy/MM/dd (for example 2025/12/31)."},
        {"C", "12/31/2025", "31/12/2025",
         "\"31/12/2025\" is not a date in the short date form M/d/yyyy (for example 12/31/2025)."},
    };
    for (const auto &c : cases) {
        // The entry's formats come from the named system locale, the same path the application
        // takes.
        DateEntry entry(LocaleFormats::fromSystemLocale(QLocale(c.locale)));
        entry.textChanged(c.date);
        entry.textChanged(c.notADate);
        // The text that is not a date does not replace the date held before it.
        EXPECT_EQ(entry.heldText(), c.date) << c.locale;
        EXPECT_EQ(entry.problem(), c.problem) << c.locale;
    }
}

}  // namespace
