// Start-up, first display and the ways the main window ends.
#include "ControlsDisabled.h"
#include "DataFolder.h"
#include "DatePicker.h"
#include "MainForm.h"
#include "RowCountText.h"
#include "TablePassword.h"
#include "TransactionDateSpan.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <utility>

void TMainForm::FormCreate() {
    if (LimitMe1_.DoIExist()) {
        instanceRefused_ = true;
        return;
    }
    session_.refresh().beginStartUp();
    TableDatabase::addPassword(TablePassword);
    if (!chooseProgramDir()) return;
    FormPlacement1_.IniFileName = ProgramDir_ + "Spendrake.ini";
    Database1().setDirectory(ProgramDir_);
    updateRestoreItem();
    LoadTransactions();
    savedFiltersFile_ = ProgramDir_ + "TransDB.ftr";
    wwSaveFilter1_.FilePath = savedFiltersFile_;
    LoadFilterMenu();
    AllStartDate_ = StartDate_->date();
    AllEndDate_ = EndDate_->date();
    session_.refresh().endStartUp();
}

// The folder of the user's files (see DataFolder); an unusable one is named in an error box
// and the program ends.
bool TMainForm::chooseProgramDir() {
    programFolder_ = QFileInfo(services_.programPath).absolutePath();
    ProgramDir_ = DataFolder::choose(programFolder_);
    const bool ready = runGuarded(services_.errorBox, [&] {
        DataFolder::prepare(ProgramDir_, programFolder_, Database1(), TransDB().tableName());
    });
    folderRefused_ = !ready;
    return ready;
}

void TMainForm::LoadTransactions() {
    {
        ControlsDisabled suspended(TransDB());
        TransDB().open();
        BuildAccountList();
        const auto [earliest, latest] = transactionDateSpan(TransDB());
        StartDate_->setDate(earliest);
        EndDate_->setDate(latest);
        TransDB().first();
    }
    Button3Click();
}

void TMainForm::FormShow() { statusPanels_[0]->setText("Version " + VersionInfoResource1_.fileVersionText()); }

void TMainForm::LimitMe1BeforeTerminate() {
    prompt().tell(Prompt::Kind::Warning, "You already have an instance of Spendrake running!");
}

// Ends at once, without asking the window to close: the window's destruction, when the
// program unwinds, still saves the placement and closes the table.
void TMainForm::Exit1Click() { QCoreApplication::exit(0); }

void TMainForm::showRowCount(std::optional<int> count) {
    followRowCount(count);
    statusPanels_[2]->clear();
    statusPanels_[2]->setToolTip({});
}

void TMainForm::followRowCount(std::optional<int> count) {
    if (statusPanels_[1]) statusPanels_[1]->setText(count ? rowCountText(*count, services_.formats) : QString());
}

// The receipt stays until the next refresh or import.
void TMainForm::showImportReceipt(const ImportOutcome &outcome) {
    const ImportReceipt &receipt = outcome.receipt;
    const auto money = [this](double value) { return services_.formats.formatCurrency(value); };
    // The bar shows the sum a reader checks at a glance; the tool tip has every labelled line
    // with the full name of the file of rejected lines.
    const QString notKept = receipt.notKept > 0 ? QString(" + not kept %1").arg(receipt.notKept) : QString();
    const QString shown = QString("Read %1 = imported %2 + rejected %3 + blank %4%5 · Debits %6 · Credits %7 · Net %8")
                              .arg(receipt.linesRead).arg(receipt.imported).arg(receipt.rejected).arg(receipt.blank)
                              .arg(notKept, money(receipt.debits), money(receipt.credits), money(receipt.net));
    QStringList full;
    for (const ReceiptLine &line : receiptLines(receipt, money, receipt.errorFile)) full << line.label + ": " + line.value;
    const QString prefix = outcome.status == ImportOutcome::Status::Imported ? QString() : "Table unchanged. ";
    statusPanels_[2]->setText(prefix + shown);
    statusPanels_[2]->setToolTip(prefix + full.join("\n"));
}
