/*
 * Checks parseCliOptions on argument lists split from one line: criteria and outputs landing in
 * their fields, the defaults when none are given, lines that must throw UsageError, and help and
 * version flags that need no command.
 */
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

namespace {

// Splits on single spaces, dropping empty parts, so the empty line gives an empty list and no
// value can contain a space.
CliOptions parse(const QString &line) { return parseCliOptions(line.split(' ', Qt::SkipEmptyParts)); }

TEST(CliOptions, ReadsEveryCriterionAndOutput) {
    const CliOptions o = parse("--dir /d --locale de_DE report --account Checking --from 1/1/2024 "
                               "--to 2/1/2024 --sort Category --subtotal --totals-only --filter F --pdf out.pdf");
    EXPECT_EQ(o.command, "report");
    EXPECT_EQ(o.directory, "/d");
    EXPECT_EQ(o.locale, "de_DE");
    EXPECT_EQ(o.account, "Checking");
    EXPECT_EQ(o.from.value(), "1/1/2024");
    EXPECT_EQ(o.to.value(), "2/1/2024");
    EXPECT_EQ(o.sort, "Category");
    EXPECT_TRUE(o.subtotal);
    EXPECT_TRUE(o.totalsOnly);
    EXPECT_EQ(o.filterName, "F");
    EXPECT_EQ(o.output, ReportOutput::Pdf);
    EXPECT_EQ(o.outputFile, "out.pdf");
}

TEST(CliOptions, DefaultsLeaveTheDatesToTheTable) {
    const CliOptions o = parse("rows --csv");
    EXPECT_EQ(o.account, "All Account(s)");
    // Without --from the date stays unset, leaving the range to the table.
    EXPECT_FALSE(o.from.has_value());
    EXPECT_EQ(o.sort, "Date");
    EXPECT_TRUE(o.csv);
}

TEST(CliOptions, RefusesIncompleteOrContradictoryLines) {
    const char *bad[] = {
        "",                           // no command
        "import",                     // no file
        "report",                     // no output
        "report --text --pdf x.pdf",  // two outputs
        "rows",                       // no --csv
        "rows --csv --preset Today --from 1/1/2024",
        "report --text --account",  // value missing
        "init --subtotal",          // criteria only for report and rows
        "rows --csv --bogus",
        "init extra",
    };
    // Every line must throw UsageError, whether something is missing, doubled, unknown or out of
    // place.
    for (const char *line : bad) EXPECT_THROW(parse(line), UsageError) << line;
}

TEST(CliOptions, HelpAndVersionNeedNoCommand) {
    EXPECT_TRUE(parse("--help").help);
    EXPECT_TRUE(parse("--version").version);
}

}  // namespace
