// The account chooser, the date pickers and the "Range" presets on the criteria tool bar.
// Every change ends in the report refresh, which turns them into criteria.
#include "AccountList.h"
#include "DateFunctions.h"
#include "DatePicker.h"
#include "MainForm.h"
#include "RangePresets.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalBlocker>

void TMainForm::BuildAccountList() {
    TransDB().first();
    const QString shownBefore = AcctList_->currentText();
    {
        const QSignalBlocker quiet(AcctList_);
        AcctList_->clear();
        AcctList_->addItem(AllAccounts);
        AcctList_->setCurrentIndex(0);
    }
    if (shownBefore != AllAccounts) AcctListChange();
    const QStringList entries = accountListEntries(TransDB());
    const QSignalBlocker quiet(AcctList_);
    AcctList_->addItems(entries.mid(1));
}

// Every change of the shown text, typed or chosen, loads the layout for it: the one-account
// layout carries a running balance that only makes sense for one account.
void TMainForm::AcctListChange() {
    session_.loadLayoutFor(AcctList_->currentText(), ProgramDir_, programFolder_);
    session_.refresh().optionChanged();
}

void TMainForm::StartDateCloseUp() {
    if (!StartDate_->hasValidDate()) return;
    ReportDesc_->setText("Transaction Report: CLICK THE UPDATE BUTTON TO UPDATE REPORT AND DATABASE.");
    session_.refresh().optionChanged();
}

void TMainForm::EndDateCloseUp() {
    if (!EndDate_->hasValidDate()) return;
    session_.refresh().optionChanged();
}

int TMainForm::firstListedYear() const {
    return DateFunctions::YearOf(DateFunctions::SubtractYears(19, services_.today()));
}

void TMainForm::StartDateDropDown() { StartDate_->setYearListStart(firstListedYear()); }

void TMainForm::EndDateDropDown() { EndDate_->setYearListStart(firstListedYear()); }

void TMainForm::All1Click() {
    StartDate_->setDate(AllStartDate_);
    EndDate_->setDate(AllEndDate_);
    if (!session_.refresh().startingUp()) Button3Click();
}

// Every preset but "All": the item carries its preset, so captions play no part.
void TMainForm::Today1Click(QAction *sender) {
    const auto preset = RangePreset(sender->data().toInt());
    const DateRange range = presetRange(preset, services_.today(), {AllStartDate_, AllEndDate_});
    StartDate_->setDate(range.start);
    EndDate_->setDate(range.end);
    session_.refresh().markCriteriaChanged();
    Button3Click();
    QCoreApplication::processEvents();
}
