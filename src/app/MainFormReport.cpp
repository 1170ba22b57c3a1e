// The report and the import: the refresh and its option handlers run the shared refresh
// code over this window's controls; File > Import runs the shared import command.
#include "DatePicker.h"
#include "MainForm.h"
#include "TppViewer.h"

#include <QCloseEvent>

void TMainForm::setUpReport() {
    ppViewer1_->setReport(&ppReport1());
    Ascii2DB1_.setProgress(&transferProgress_);
}

void TMainForm::Button3Click() { session_.refresh().run(); }

void TMainForm::TotalsOnlyClick() { session_.refresh().totalsOnlyChanged(); }

void TMainForm::BreakCheckboxClick() { session_.refresh().optionChanged(); }

void TMainForm::ChartCheckboxClick() { session_.refresh().optionChanged(); }

void TMainForm::wwKeyCombo1Change() { session_.refresh().optionChanged(); }

void TMainForm::Open1Click() {
    const ImportOutcome outcome = importCommand_.run();
    if (outcome.status == ImportOutcome::Status::Cancelled) return;
    showImportReceipt(outcome);
    updateRestoreItem();
    if (outcome.status != ImportOutcome::Status::Imported) return;
    // The pickers hold the new data's span now; "All" restores it from here on.
    AllStartDate_ = StartDate_->date();
    AllEndDate_ = EndDate_->date();
}

// The import lets window events run between its batches; closing the window then would pull
// the table away under it.
void TMainForm::closeEvent(QCloseEvent *event) {
    if (importCommand_.busy()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
