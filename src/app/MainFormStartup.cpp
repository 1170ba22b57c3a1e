// Start-up, first display and loading the table.
#include "app/MainFormParts.h"

#include "store/ControlsDisabled.h"
#include "store/DataFolder.h"
#include "store/TablePassword.h"
#include "store/TransactionDateSpan.h"

#include <QFileInfo>
#include <QLabel>

void TMainForm::FormCreate() {
    // A second running instance marks the window refused and stops start-up before the data folder
    // or the table is touched.
    if (parts_->LimitMe1.DoIExist()) {
        instanceRefused_ = true;
        return;
    }
    ReportRefresh &refresh = parts_->session.refresh();
    // The refresh is told that start-up has begun before the table loads, and that it has ended
    // once the saved filters and the All dates are in place.
    refresh.beginStartUp();
    TableDatabase::addPassword(TablePassword);
    // On an unusable folder, start-up stops here and endStartUp is not called.
    if (!chooseProgramDir()) return;
    parts_->FormPlacement1.IniFileName = ProgramDir_ + "Spendrake.ini";
    Database1().setDirectory(ProgramDir_);
    updateRestoreItem();
    LoadTransactions();
    parts_->savedFilters.setFile(ProgramDir_ + "TransDB.ftr");
    parts_->savedFilters.reload();
    // The dates the pickers show after loading become what All restores.
    parts_->criteria.rememberAllDates();
    refresh.endStartUp();
}

// The folder of the user's files (see DataFolder); an unusable one is named in an error box
// and the program ends.
bool TMainForm::chooseProgramDir() {
    programFolder_ = QFileInfo(services_.programPath).absolutePath();
    ProgramDir_ = DataFolder::choose(programFolder_);
    parts_->criteria.setLayoutFolders(ProgramDir_, programFolder_);
    // runGuarded returns false when preparing the folder fails, and folderRefused_ records that.
    const bool ready = runGuarded(services_.errorBox, [&] {
        DataFolder::prepare(ProgramDir_, programFolder_, Database1(), TransDB().tableName());
    });
    folderRefused_ = !ready;
    return ready;
}

void TMainForm::LoadTransactions() {
    {
        TransactionTable &table = TransDB();
        // The suspension lasts only for this inner block, so the controls are back in effect
        // before Button3Click runs the refresh.
        ControlsDisabled suspended(table);
        table.open();
        parts_->criteria.rebuildAccounts();
        // The earliest and latest transaction dates in the table become the dates the pickers
        // show.
        const auto [earliest, latest] = transactionDateSpan(table);
        parts_->criteria.showDates(earliest, latest);
        table.first();
    }
    Button3Click();
}

void TMainForm::FormShow() { statusPanels_[0]->setText("Version " + parts_->VersionInfoResource1.fileVersionText()); }

void TMainForm::LimitMe1BeforeTerminate() {
    prompt().tell(Prompt::Kind::Warning, "You already have an instance of Spendrake running!");
}
