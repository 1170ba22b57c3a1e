#include "import/ImportCommand.h"

#include "core/FirstFailure.h"
#include "core/Prompt.h"
#include "import/ImportFileChooser.h"
#include "store/ControlsDisabled.h"
#include "store/ReplacementTable.h"
#include "store/TableDatabase.h"
#include "store/TableWriterLock.h"
#include "store/TransactionTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// The export's columns, in the order it writes them.
QStringList exportFields() {
    using namespace TransactionSchema;
    QStringList names;
    for (Column column : {Date, Description, OrigDesc, Amount, Type, Category, AcctName, Labels, Notes})
        names << fields[column].name;
    return names;
}

// Debits are kept negative. Negated as each row is converted, before it is written, so no
// row is written twice; `x - x * 2.0` as ever, so a zero debit stays +0 and an empty amount
// becomes 0.
void negateDebit(TAscii2DB &, TransactionTable &table, bool &) {
    using namespace TransactionSchema;
    TransactionRecord &record = table.pendingRecord();
    if (record.isNull(Type) || record.text[Type] != QLatin1String("debit")) return;
    const double amount = record.isNull(Amount) ? 0 : record.amount;
    record.amount = amount - amount * 2.0;
    record.setNull(Amount, false);
}

}  // namespace

ImportCommand::ImportCommand(TransactionTable &transDB, TAscii2DB &ascii2DB, const LocaleFormats &formats,
                             Prompt &prompt, ImportFileChooser &chooser, Callbacks callbacks)
    : transDB_(transDB), ascii2DB_(ascii2DB), prompt_(prompt), chooser_(chooser), callbacks_(std::move(callbacks)) {
    ascii2DB_.setLocaleFormats(formats);
    configureEngine();
}

void ImportCommand::configureEngine() {
    ascii2DB_.setDestination(&transDB_);
    ascii2DB_.setFieldList(exportFields());
    ascii2DB_.setSkipLines(1);
    // The service writes its dates month/day/year whatever the user's regional settings; only
    // what the user sees and types follows those.
    ascii2DB_.setDateFormat(dfMDY);
    ascii2DB_.setErrorFile("error.txt");
    ascii2DB_.setAnnotateErrorFile(true);
    ascii2DB_.setShowDlg(true);
    ascii2DB_.setShowCaption("Transfer Progress");
    ascii2DB_.setAbortCaption("&Cancel");
    ascii2DB_.setOnPrePost(negateDebit);
}

ImportOutcome ImportCommand::run() {
    ImportOutcome outcome;
    // The transfer lets window events run; a second import started from there does nothing.
    if (busy_) return outcome;
    const QScopedValueRollback<bool> idle(busy_, true);

    if (!prompt_.confirmed(Prompt::Kind::Warning, "Importing a new file will empty the current tranactions. Continue?",
                           Prompt::Buttons::YesNoDefaultNo))
        return outcome;
    const std::optional<QString> file = chooser_.chooseImportFile();
    if (!file) return outcome;
    outcome.fileName = QFileInfo(*file).absoluteFilePath();
    ascii2DB_.setAsciiFile(outcome.fileName);
    // The file of rejected lines goes beside the file being imported.
    ascii2DB_.setErrorFile(QFileInfo(outcome.fileName).absoluteDir().filePath("error.txt"));
    ascii2DB_.setFieldList(exportFields());
    importFile(outcome);
    return outcome;
}

// The rows go into a new table file beside the table, which is untouched until that file is
// committed and takes its name; the old file becomes the previous table without a copy.
void ImportCommand::importFile(ImportOutcome &outcome) {
    TableDatabase &database = transDB_.database();
    const TableWriterLock writing(database.directory(), database.tablePath(transDB_.tableName()));
    bool placed = false;
    try {
        // Open, the table is ours alone (no other program holds it) until the new file has its name.
        showEmptied();
        ReplacementTable replacement(database, transDB_.tableName());
        placed = transferInto(replacement, outcome);
    } catch (...) {
        showKeptRows();  // the failure that stopped the import is the one the user needs to see
        throw;
    }
    if (!placed) {
        outcome.status = ImportOutcome::Status::RolledBack;
        outcome.receipt = ImportReceipt::fromTransfer(outcome.counters, false, ascii2DB_.ErrorFile());
        const std::exception_ptr failure = showKeptRows();
        prompt_.tell(Prompt::Kind::Plain, outcome.message);
        if (failure) std::rethrow_exception(failure);
        return;
    }
    outcome.status = ImportOutcome::Status::Imported;
    importTotal_ = outcome.importTotal = outcome.receipt.net;
    {
        const ControlsDisabled suspended(transDB_);
        if (callbacks_.refreshReport) callbacks_.refreshReport();
    }
    if (callbacks_.loadTransactions) callbacks_.loadTransactions();
    if (outcome.errorCode != 0) {
        // Some lines were let pass as bad: the user should look at the error file.
        prompt_.tell(Prompt::Kind::Plain, outcome.message);
        return;
    }
    offerToDelete(outcome);
}

// While the import runs the window shows the table as the import will leave it, empty; its
// file stays as it was.
void ImportCommand::showEmptied() {
    transDB_.close();
    transDB_.openWithRows({});
    if (callbacks_.loadTransactions) callbacks_.loadTransactions();
}

// Shows the rows of the table's file again. Every step is tried however the others went; the
// first failure is handed back.
std::exception_ptr ImportCommand::showKeptRows() {
    FirstFailure steps;
    steps.attempt([this] { transDB_.close(); });
    steps.attempt([this] { transDB_.open(); });
    if (callbacks_.loadTransactions) steps.attempt(callbacks_.loadTransactions);
    return steps.failure();
}

// Fills the new file and, when the import is to be kept, gives it the table's name and the
// table its rows; false when it is not to be kept.
bool ImportCommand::transferInto(ReplacementTable &replacement, ImportOutcome &outcome) {
    TransactionTable fresh(transDB_.database(), replacement.name());  // in date order, for the receipt's sum
    fresh.open();
    ascii2DB_.setDestination(&fresh);
    const auto restoreDestination = qScopeGuard([this] { ascii2DB_.setDestination(&transDB_); });
    ascii2DB_.Transfer();
    outcome.errorCode = ascii2DB_.ErrorCode();
    outcome.message = TAscii2DB::ErrorText(outcome.errorCode);
    // The code alone would hide why the table refused the rows (a full disk, say).
    if (!ascii2DB_.ErrorDetail().isEmpty()) outcome.message += "\n\n" + ascii2DB_.ErrorDetail();
    outcome.errorRecord = ascii2DB_.ErrorRecord();
    outcome.errorField = ascii2DB_.ErrorField();
    outcome.counters = ascii2DB_.counters();
    if (!committable()) return false;
    outcome.receipt = ImportReceipt::fromTransfer(outcome.counters, true, ascii2DB_.ErrorFile());
    sumImported(fresh, outcome);
    TransactionColumns rows = fresh.closeKeepingRows();
    transDB_.close();
    replacement.putInPlace(keepPrevious_);
    transDB_.openWithRows(std::move(rows));
    transDB_.last();  // where a walk over the rows leaves the cursor, as callers find it
    return true;
}

bool ImportCommand::committable() const {
    const int code = ascii2DB_.ErrorCode();
    return code == TransferCode::NoError || (code == TransferCode::RecordErrors && ascii2DB_.ranToEnd());
}

// Sums the amounts of the new rows, debits already negative, into the receipt, in date order
// as the table shows them, and notes the first and last day.
void ImportCommand::sumImported(TransactionTable &table, ImportOutcome &outcome) {
    using namespace TransactionSchema;
    table.setIndexName("DateIndex");
    ImportReceipt &receipt = outcome.receipt;
    const int rows = table.recordCount();
    for (int position = 0; position < rows; ++position) {
        const TransactionRow row = table.rowAt(position);
        const bool debit = !row.isNull(Type) && row.text(Type) == QLatin1String("debit");
        const double value = row.isNull(Amount) ? 0 : row.amount();
        receipt.net += value;
        (debit ? receipt.debits : receipt.credits) += value;
        if (!row.isNull(Date)) {
            const double day = row.date();
            if (!outcome.firstDate || day < *outcome.firstDate) outcome.firstDate = day;
            if (!outcome.lastDate || day > *outcome.lastDate) outcome.lastDate = day;
        }
    }
}

void ImportCommand::offerToDelete(ImportOutcome &outcome) {
    const QString question =
        "Your import was successful. Would you like to delete your import file?\r\n\r\nFile: " + outcome.fileName;
    if (prompt_.confirmed(Prompt::Kind::Confirmation, question, Prompt::Buttons::YesNoDefaultNo))
        outcome.fileDeleted = QFile::remove(outcome.fileName);  // a failure is not reported
}
