/*
 * Answers --help and --version with text for a terminal. For any other arguments it returns
 * nothing, and the caller goes on to start normally.
 */
#include "app/TerminalAnswers.h"

#include "app/VersionInfoResource.h"
#include "store/DataFolder.h"

namespace {

const char *const helpText = R"HELP(Usage: spendrake [--help] [--version]

Spendrake turns the CSV transaction export of an online personal-finance service into
printed transaction reports: File > Import reads the export into the table, the tool bar
narrows and sorts it, and the Report tab previews, prints and exports the Transaction Report.
spendrake-cli does the same from a command line.

Options:
  --help                     This text.
  --version                  The program's version, as its About box shows.

Files: the table "transactions.DAT", the kept previous table, the saved filters "TransDB.ftr"
and the window placement "Spendrake.ini" live in the folder of this program when it is a
build or a copy its user can write; for an installed program in the user's own data folder
(~/.local/share/Spendrake), made with an empty table on first start. Layout templates are
read from that folder's Reports/ first, then from the program's own.
)HELP";

}  // namespace

std::optional<QString> terminalAnswer(const QStringList &arguments, const QString &programFolder) {
    // Arguments are matched whole, so "--help=x" matches nothing. "-h" also counts as help, and
    // help takes precedence when --version is given as well.
    if (arguments.contains("--help") || arguments.contains("-h"))
        return QString(helpText) + "\nHere the files are in: " + DataFolder::choose(programFolder) + "\n";
    // The version text comes from the program's version resource, the same one its About box
    // shows.
    if (arguments.contains("--version")) return "spendrake " + TVersionInfoResource().fileVersionText() + "\n";
    return std::nullopt;
}
