/*
 * Sends a parsed command line to one of the command runners, which all share the CliSession that
 * runCliCommand creates. import drives ImportCommand with a prompt that prints to standard output
 * and a chooser fixed to the named file, then turns the outcome into an exit status. report and
 * rows first let CliReport apply the criteria, then write pages or CSV. init, repair and
 * restore-previous act directly on the session's database or table. Each runner returns the exit
 * status, and failures leave by exceptions.
 */
#include "cli/CliCommands.h"

#include "core/EngineError.h"

#include "browse/RowsCsv.h"
#include "cli/CliOptions.h"
#include "cli/CliPrompt.h"
#include "cli/CliReport.h"
#include "cli/CliSession.h"
#include "cli/PageExport.h"
#include "core/ReplacingFile.h"
#include "import/Ascii2DB.h"
#include "import/ImportCommand.h"
#include "import/ImportFileChooser.h"
#include "report/preview/PrintPages.h"
#include "store/PreviousTable.h"

#include <QFile>
#include <QTextStream>

namespace {

// Gives the import the file named on the command line instead of asking, so every call returns the
// same name.
class NamedFile : public ImportFileChooser {
public:
    explicit NamedFile(QString name) : name_(std::move(name)) {}
    std::optional<QString> chooseImportFile() override { return name_; }

private:
    QString name_;
};

int runInit(CliSession &session) {
    session.database().createTable(session.table().tableName());
    return 0;
}

void printReceipt(QTextStream &out, const ImportOutcome &outcome) {
    // Each line that receiptLines produces for the receipt is printed as "label: value".
    for (const ReceiptLine &line : receiptLines(outcome.receipt, receiptAmount, outcome.receipt.errorFile))
        out << line.label << ": " << line.value << "\n";
    if (outcome.status != ImportOutcome::Status::Imported) out << "The table was left as it was.\n";
}

// 0 every line imported, 3 the table was replaced but some lines were rejected, 1 nothing
// changed.
int importStatus(const ImportOutcome &outcome) {
    if (outcome.status != ImportOutcome::Status::Imported) return 1;
    // Example: Imported with 2 rejected lines gives 3, Imported with none rejected gives 0, and
    // any other status gives 1 whatever the counts.
    return outcome.receipt.rejected == 0 ? 0 : 3;
}

int runImport(CliSession &session, const CliOptions &options) {
    // A file that is not there changes nothing: status 1, like every import that leaves the table.
    if (!QFile::exists(options.importFile)) throw EngineError(QString("no such file %1").arg(options.importFile));
    QTextStream out(stdout);
    CliPrompt prompt(out);
    NamedFile file(options.importFile);
    TAscii2DB engine;
    TransactionTable &table = session.table();
    // The lambda handed to the command opens the session's table when it is called; the slot after
    // it stays empty.
    ImportCommand command(table, engine, session.formats(), prompt, file, {[&table] { table.open(); }, {}});
    const ImportOutcome outcome = command.run();
    // Only a zero error code gets the engine's own message printed, ahead of the receipt.
    if (outcome.errorCode == 0) out << TAscii2DB::ErrorText(0) << "\n";
    printReceipt(out, outcome);
    return importStatus(outcome);
}

// Written beside the target and put in place only when complete.
void writeJsonFile(const QString &name, int pageCount, const PageSource &pages) {
    // Nothing is written to name itself until commit, so an exception from a failed open or commit
    // is thrown before the target is replaced.
    ReplacingFile file(name, ReplacingFile::followingUmask());
    if (!file.open()) throw std::runtime_error(QString("Unable to write to %1").arg(name).toStdString());
    writePagesJson(file.device(), pageCount, pages);
    if (!file.commit()) throw std::runtime_error(QString("Unable to write to %1").arg(name).toStdString());
}

int runReport(CliSession &session, const CliOptions &options) {
    CliReport run(session, options);
    TppReport &report = run.report();
    switch (options.output) {
    case ReportOutput::Pdf: {
        const QString documentName = report.printerSetup.documentName;  // read before the pages' thread starts
        // PDF output takes the pages made ahead, while JSON and text walk them in order on this
        // thread.
        writePdf(options.outputFile, pagesMadeAhead(report, everyPage(report)), documentName);
        break;
    }
    case ReportOutput::Json:
        writeJsonFile(options.outputFile, report.pageCount(), pagesInOrder(report, everyPage(report)));
        break;
    case ReportOutput::Text: {
        QTextStream out(stdout);
        writePagesText(out, run.description(), pagesInOrder(report, everyPage(report)));
        break;
    }
    case ReportOutput::None: break;
    }
    return 0;
}

int runRestorePrevious(CliSession &session) {
    // Exchanges the table with the one kept by the last import; a second run exchanges them back.
    PreviousTable::restore(session.database(), session.table().tableName());
    QTextStream(stdout) << "The transactions from before the last import are back; "
                           "the replaced ones are kept as the previous table.\n";
    return 0;
}

int runRepair(CliSession &session) {
    // This path always returns 0, so a repair that can do nothing has to leave by an exception.
    QTextStream(stdout) << session.table().repairTable().text() << "\n";
    return 0;
}

int runRows(CliSession &session, const CliOptions &options) {
    // Building CliReport opens the table and applies the sort, dates, account and saved filter, so
    // writeRowsCsv sees the rows that pass, in the chosen order.
    CliReport run(session, options);
    QTextStream out(stdout);
    writeRowsCsv(session.table(), out);
    return 0;
}

}  // namespace

int runCliCommand(const CliOptions &options) {
    CliSession session(options);
    if (options.command == "init") return runInit(session);
    if (options.command == "import") return runImport(session, options);
    if (options.command == "report") return runReport(session, options);
    if (options.command == "restore-previous") return runRestorePrevious(session);
    if (options.command == "repair") return runRepair(session);
    // Every command not matched above, rows included, ends up here.
    return runRows(session, options);
}
