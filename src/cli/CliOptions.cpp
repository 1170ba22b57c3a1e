/*
 * Turns the argument list into CliOptions in one left-to-right pass, then checks that the chosen
 * command has what it needs. The command word decides which options are recognised: report and
 * rows take the criteria, only report takes an output, only rows takes --csv, and import takes one
 * file name. An option given before its command word therefore counts as unknown. Every problem
 * raises UsageError. The help and version texts are built here too.
 */
#include "cli/CliOptions.h"

namespace {

// The only words accepted as a command; the first one met becomes the command, and any later one
// is an unexpected argument.
const QStringList commands{"init", "import", "report", "rows", "restore-previous", "repair"};

// Walks the arguments by index: next is the index of the argument take hands out, and atEnd turns
// true once every argument has been taken.
struct ArgumentReader {
    const QStringList &arguments;
    int next = 0;

    bool atEnd() const { return next >= arguments.size(); }
    QString take() { return arguments.at(next++); }
    // Takes the following argument as the value without looking at it, so "--from --to" makes
    // "--to" the from date.
    QString valueFor(const QString &option) {
        if (atEnd()) throw UsageError(QString("option %1 needs a value").arg(option));
        return take();
    }
};

// Recognises one criterion option, storing its value or setting its flag; false leaves the
// argument to the caller's later branches. A repeated option overwrites the earlier value.
bool readCriterion(CliOptions &options, const QString &option, ArgumentReader &reader) {
    // from and to are optionals, so --from "" is kept as an empty text, which differs from giving
    // no --from; CliReport reads an empty text as an open end.
    if (option == "--account") options.account = reader.valueFor(option);
    else if (option == "--from") options.from = reader.valueFor(option);
    else if (option == "--to") options.to = reader.valueFor(option);
    else if (option == "--preset") options.preset = reader.valueFor(option);
    else if (option == "--today") options.today = reader.valueFor(option);
    else if (option == "--sort") options.sort = reader.valueFor(option);
    else if (option == "--filter") options.filterName = reader.valueFor(option);
    else if (option == "--subtotal") options.subtotal = true;
    else if (option == "--totals-only") options.totalsOnly = true;
    else if (option == "--chart") options.chart = true;
    else return false;
    return true;
}

bool readOutput(CliOptions &options, const QString &option, ArgumentReader &reader) {
    // Only one output may be chosen; a second output option throws, even when it repeats the
    // first.
    auto choose = [&](ReportOutput output) {
        if (options.output != ReportOutput::None) throw UsageError("choose one of --pdf, --json and --text");
        options.output = output;
    };
    if (option == "--pdf") {
        choose(ReportOutput::Pdf);
        // --pdf and --json take the output file as their value, while --text writes to standard
        // output and takes none.
        options.outputFile = reader.valueFor(option);
    } else if (option == "--json") {
        choose(ReportOutput::Json);
        options.outputFile = reader.valueFor(option);
    } else if (option == "--text") {
        choose(ReportOutput::Text);
    } else {
        return false;
    }
    return true;
}

// Runs only after the whole list is read, so for these checks the order of the options does not
// matter.
void checkComplete(const CliOptions &options) {
    if (options.command.isEmpty())
        throw UsageError("no command given (init, import, report, rows, restore-previous or repair); see --help");
    if (options.command == "import" && options.importFile.isEmpty()) throw UsageError("import needs a FILE");
    if (options.command == "report" && options.output == ReportOutput::None)
        throw UsageError("report needs one of --pdf OUT.pdf, --json OUT.json or --text");
    if (options.command == "rows" && !options.csv) throw UsageError("rows needs --csv");
    // The test is on the optionals being present, so even an empty --from or --to conflicts with
    // --preset.
    if (!options.preset.isEmpty() && (options.from || options.to))
        throw UsageError("--preset cannot be combined with --from or --to");
}

}  // namespace

CliOptions parseCliOptions(const QStringList &arguments) {
    CliOptions options;
    ArgumentReader reader{arguments};
    while (!reader.atEnd()) {
        const QString argument = reader.take();
        // Worked out again for each argument: criteria count only after the command word, so
        // "--sort Date report" fails at --sort as an unknown option.
        const bool criteriaAllowed = options.command == "report" || options.command == "rows";
        if (argument == "--help" || argument == "-h") options.help = true;
        else if (argument == "--version") options.version = true;
        else if (argument == "--dir") options.directory = reader.valueFor(argument);
        else if (argument == "--locale") options.locale = reader.valueFor(argument);
        else if (criteriaAllowed && readCriterion(options, argument, reader)) continue;
        else if (options.command == "report" && readOutput(options, argument, reader)) continue;
        else if (options.command == "rows" && argument == "--csv") options.csv = true;
        else if (argument.startsWith("-")) throw UsageError(QString("unknown option %1").arg(argument));
        else if (options.command.isEmpty() && commands.contains(argument)) options.command = argument;
        else if (options.command == "import" && options.importFile.isEmpty()) options.importFile = argument;
        else throw UsageError(QString("unexpected argument %1").arg(argument));
    }
    // With --help or --version nothing else is required, so "--help" alone parses without a
    // command.
    if (!options.help && !options.version) checkComplete(options);
    return options;
}

// The version comes from the build-time macro, and the text ends with a newline.
QString cliVersionText() { return QString("spendrake-cli %1\n").arg(SPENDRAKE_VERSION); }

QString cliHelpText() {
    // The raw string keeps its line breaks and indentation as written; every command and option it
    // lists is one that parseCliOptions recognises.
    return R"HELP(Usage: spendrake-cli [--dir DIR] [--locale NAME] COMMAND [options]

The scriptable face of Spendrake: the same table, import, filters and report as the window
program, without a window.

Commands:
  init                       Create an empty table "transactions.DAT" in DIR (kept if present).
  import FILE                Replace the table's content with the transactions of the export
                             FILE, as File > Import does (the table is emptied without asking,
                             the file is kept). Prints the outcome and a receipt: Lines read,
                             Imported, Rejected, Blank, Not kept (read = imported + rejected
                             + blank + not kept; "not kept" are lines dropped because the
                             import was cancelled or taken back), then the sums Debits, Credits
                             and Net to the cent. "error.txt" beside FILE
                             lists the rejected lines. Exit status:
                               0  every line was imported
                               3  the table was replaced, but some lines were rejected
                               1  nothing changed: the table is as it was
  report [criteria] OUTPUT   Build the Transaction Report. OUTPUT is one of
                               --pdf OUT.pdf    the pages as a PDF file
                               --json OUT.json  the page count and every drawing command
                                                (positions in thousandths of a millimetre)
                               --text           the description line, then each page's texts
                                                one a line; pages are separated by a line
                                                holding a form feed
  rows [criteria] --csv      The transactions that pass, in the chosen order, as CSV.
  restore-previous           Swap the table with "transactions.previous.DAT", the table as it
                             was before the last import (every import keeps one). Running it
                             again swaps back. Exit status 0, or 1 when there is no usable
                             previous table (nothing changes then).
  repair                     What Tools > Repair Database does: a sound table gets its indexes
                             rebuilt; a damaged one is replaced by a new table holding every
                             transaction still readable in its pages, and the damaged original
                             is kept beside it as "transactions.damaged-DATE-TIME.DAT". Prints
                             the same summary as the window (rows saved, where the original
                             is kept). Exit status 0, or 1 when nothing could be done.

Criteria (report and rows):
  --account NAME             One account (default "All Account(s)").
  --from DATE, --to DATE     Date range in the short date format of the locale (default: the
                             earliest and the latest transaction date). An empty text leaves
                             that side open.
  --preset CAPTION           A "Range" preset such as "Last month" or "This Year".
  --today DATE               The day the preset counts from (default: today).
  --sort ENTRY               Date, Description, Amount, Type, Category, Account Name or Tags.
  --subtotal                 Subtotals per value of the sort field.
  --totals-only              Only the subtotals and the grand total (implies --subtotal).
  --chart                    Chart pages after the grand total: totals by the sort field and
                             month by month (report only; --text prints their labels and sums).
  --filter NAME              Add the criteria of the saved filter NAME from DIR's "TransDB.ftr".

Common options:
  --dir DIR                  The folder of the table, the saved filters and the kept previous
                             table. Default: the folder of this program when it is a build or
                             a copy its user can write; for an installed program the user's
                             own data folder (~/.local/share/Spendrake), made with an empty
                             table on first use. The last line of this text names it.
  --locale NAME              Regional formats such as en_US or de_DE (default: the system's).
  --help                     This text.
  --version                  The program's version, as the window program's About box shows.

A bad option, date or name is reported on one line on standard error with exit status 2.
When standard output cannot be written (a full disk, a closed pipe) the command says so on
standard error and ends with exit status 1, whatever it did otherwise.
)HELP";
}
