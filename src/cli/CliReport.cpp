/*
 * Sets the session's report up from the command-line criteria and runs it, all inside the
 * constructor. The table is opened first, because the sort selector's apply fails on a closed
 * table and the default dates come from the table's span. Then the sort index, date range, account
 * and an optional saved filter are applied. Last, the report controls get the totals, subtotal and
 * chart flags before refresh runs the report. A bad criterion raises UsageError and stops the
 * command before the report runs.
 */
#include "cli/CliReport.h"

#include "browse/AccountList.h"
#include "browse/DateFunctions.h"
#include "browse/RangePresets.h"
#include "browse/TwwKeyCombo.h"
#include "browse/TwwSaveFilter.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "store/TransactionDateSpan.h"

#include <QDir>

CliReport::CliReport(CliSession &session, const CliOptions &options) : session_(session) {
    session.table().open();
    chooseOrder(options.sort);
    chooseDates(options);
    chooseAccount(options.account);
    if (!options.filterName.isEmpty()) restoreFilter(options.filterName);
    PlainReportControls &controls = session.controls();
    controls.totals = options.totalsOnly;
    controls.subtotals = options.subtotal || options.totalsOnly;  // Totals only ticks Subtotal
    controls.subtotalEnabled = !options.totalsOnly;
    controls.charts = options.chart;
    // Runs only after every control has been set, so the first build already uses all of them.
    session.report().refresh().run();
}

TppReport &CliReport::report() { return session_.report().report(); }

const QString &CliReport::description() const { return session_.controls().description; }

void CliReport::chooseOrder(const QString &sortEntry) {
    // The same entries as the window's "Sort by " selector.
    TwwKeyCombo selector(session_.table());
    selector.rebuild();
    // A failed apply means no entry matched, or the table is closed; the message lists every entry
    // the selector offers.
    if (!selector.apply(sortEntry))
        throw UsageError(QString("unknown sort entry %1 (%2)").arg(sortEntry, selector.entries().join(", ")));
}

double CliReport::parsedDate(const QString &text, const char *option) const {
    const std::optional<double> day = session_.formats().parseShortDate(text);
    if (!day)
        throw UsageError(
            QString("%1 %2 is not a date in the form %3").arg(option, text, session_.formats().shortDateFormat));
    return *day;
}

QString CliReport::dateText(const QString &text, const char *option) const {
    if (text.isEmpty()) return text;  // an open end
    return session_.formats().formatShortDate(parsedDate(text, option));
}

void CliReport::chooseDates(const CliOptions &options) {
    const LocaleFormats &formats = session_.formats();
    const auto [earliest, latest] = transactionDateSpan(session_.table());
    // A day of 0 becomes an empty text, which the controls read as an open end.
    auto shown = [&](double day) { return day == 0 ? QString() : formats.formatShortDate(day); };
    PlainReportControls &controls = session_.controls();
    controls.startDate = shown(earliest);
    controls.endDate = shown(latest);
    // An explicit --from or --to replaces that end of the table's span; an empty text stays empty
    // and leaves that side open.
    if (options.from) controls.startDate = dateText(*options.from, "--from");
    if (options.to) controls.endDate = dateText(*options.to, "--to");
    if (options.preset.isEmpty()) return;
    const RangePresetItem *preset = findRangePreset(options.preset);
    if (!preset) throw UsageError(QString("unknown range preset %1").arg(options.preset));
    const double today = options.today.isEmpty() ? DateFunctions::Today() : parsedDate(options.today, "--today");
    // The preset is counted from today, is given the table's whole span, and sets both ends;
    // checkComplete has already refused --from and --to alongside it.
    const DateRange range = presetRange(preset->preset, today, DateRange{earliest, latest});
    controls.startDate = shown(range.start);
    controls.endDate = shown(range.end);
}

// One account uses the one-account layout, as choosing it in the window does.
// The built-in layout is the all-accounts one, so only one account loads a layout file.
void CliReport::chooseAccount(const QString &account) {
    PlainReportControls &controls = session_.controls();
    controls.accountShown = account;
    // 0 selects the all-accounts layout; every single account uses 1.
    controls.account = account == AllAccounts ? 0 : 1;
    if (account != AllAccounts) session_.report().loadLayoutFor(account, session_.directory(), programFolder());
}

void CliReport::restoreFilter(const QString &name) {
    TwwSaveFilter saved(session_.report().filter(), session_.prompt());
    saved.FilePath = QDir(session_.directory()).filePath("TransDB.ftr");
    // RestoreNamedFilter applies the restored criteria to the table at once; when it returns
    // false, the command ends here with a usage error.
    if (!saved.RestoreNamedFilter(name))
        throw UsageError(QString("no saved filter named %1 in %2").arg(name, saved.FilePath));
}
