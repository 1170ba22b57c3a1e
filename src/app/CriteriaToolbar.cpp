/*
 * Builds the criteria toolbar: the account list, the Range button with its preset menu, the From
 * and To date pickers, the sort chooser, and the Subtotal, Totals only and Chart boxes. Each
 * widget's change is wired through guarded connections, so a thrown error goes to errorBox_. Each
 * change is then routed to the session's ReportRefresh as optionChanged, totalsOnlyChanged or an
 * explicit run. The full date span stored by rememberAllDates is what the "All" item restores and
 * what the presets are computed against, and today_ supplies the current date for the presets and
 * the pickers' year lists. The rest of the program reads and sets the criteria through small
 * accessors, and most setters skip the write when nothing changes.
 */
#include "app/CriteriaToolbar.h"

#include "app/DatePicker.h"
#include "app/DropDownKeys.h"
#include "app/GuardedConnect.h"
#include "app/MenuButtonAccessible.h"
#include "app/RightClickMenu.h"
#include "app/ToolbarParts.h"
#include "app/TwwKeyComboBox.h"
#include "browse/AccountList.h"
#include "browse/DateFunctions.h"
#include "browse/RangePresets.h"
#include "report/session/ReportSession.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <set>

// The order matters: the range menu must exist before the Range button and the date controls
// attach it, and wire() runs last because it connects every widget built before it.
CriteriaToolbar::CriteriaToolbar(ReportSession &session, ReportDisplay &display, const ErrorBox &errorBox,
                                 std::function<double()> today, QWidget *parent)
    : QToolBar(parent), session_(session), display_(display), errorBox_(errorBox), today_(std::move(today)) {
    nameToolbar(this, "Toolbar2");
    buildRangeMenu();
    buildAccountChooser();
    addSeparator();
    buildRangeButton();
    buildDateControls();
    addSeparator();
    buildOptions();
    wire();
}

void CriteriaToolbar::buildAccountChooser() {
    AcctList_ = new QComboBox(this);
    AcctList_->setObjectName("AcctList");
    AcctList_->setEditable(true);
    AcctList_->setInsertPolicy(QComboBox::NoInsert);
    AcctList_->setFrame(false);
    AcctList_->setMaxVisibleItems(8);
    AcctList_->setFixedWidth(146);
    // The list always starts with AllAccounts at index 0; rebuildAccounts keeps it there.
    AcctList_->addItem(AllAccounts);
    AcctList_->setCurrentIndex(0);
    addWidget(AcctList_);
}

// "All" has its own handling, every other preset shares one that tells them apart by the
// preset each item carries. A separator follows the last item of each kind of period.
void CriteriaToolbar::buildRangeMenu() {
    PopupMenu1_ = new QMenu(parentWidget());
    PopupMenu1_->setObjectName("PopupMenu1");
    const std::set<RangePreset> lastOfKind{RangePreset::All,          RangePreset::Today,
                                           RangePreset::FourWeeksAgo, RangePreset::ThreeMonthsAgo,
                                           RangePreset::LastQuarter,  RangePreset::ForthQuarter};
    for (const RangePresetItem &preset : rangePresets()) {
        const QString caption = preset.caption;
        QAction *item = PopupMenu1_->addAction(caption);
        // The object name is the caption without spaces plus "1"; for example, "This year" becomes
        // "Thisyear1".
        item->setObjectName(QString(caption).remove(' ') + "1");
        // The preset is stored as an int and turned back into a RangePreset by applyPreset.
        item->setData(int(preset.preset));
        if (preset.preset == RangePreset::All)
            connectGuarded(item, &QAction::triggered, this, errorBox_, [this] { restoreAllDates(); });
        else connectGuarded(item, &QAction::triggered, this, errorBox_, [this, item] { applyPreset(item); });
        if (lastOfKind.count(preset.preset)) PopupMenu1_->addSeparator();
    }
}

void CriteriaToolbar::buildRangeButton() {
    ToolbarButton1_ = new QToolButton(this);
    offerMenuToScreenReaders(ToolbarButton1_);  // before anything asks for its accessible side
    ToolbarButton1_->setObjectName("ToolbarButton1");
    ToolbarButton1_->setText("Range");
    ToolbarButton1_->setPopupMode(QToolButton::InstantPopup);
    ToolbarButton1_->setMenu(PopupMenu1_);
    dropDownOnKeys(ToolbarButton1_);
    ToolbarButton1_->setAutoRaise(true);
    ToolbarButton1_->setMinimumWidth(48);
    addWidget(ToolbarButton1_);
}

void CriteriaToolbar::buildDateControls() {
    Label1_ = toolbarLabel(this, "Label1", "  From: ");
    StartDate_ = new DatePicker(this);
    StartDate_->setObjectName("StartDate");
    StartDate_->editor()->setAccessibleName("From");
    addWidget(StartDate_);
    Label2_ = toolbarLabel(this, "Label2", "  To ");
    EndDate_ = new DatePicker(this);
    EndDate_->setObjectName("EndDate");
    EndDate_->editor()->setAccessibleName("To");
    addWidget(EndDate_);
    for (DatePicker *picker : {StartDate_, EndDate_}) {
        picker->setLocaleFormats(session_.formats());
        // The picker is at least 83 pixels wide, or wider if the longest date in the session's
        // formats needs it.
        picker->setFixedWidth(std::max(83, picker->widthForLongestDate()));
        // 2000 is only the starting value; each drop-down replaces it through startYearList.
        picker->setYearListStart(2000);
        // The same Range menu opens on a right click over the pickers and over their labels.
        picker->setContextMenu(PopupMenu1_);
    }
    showMenuOnRightClick(Label1_, PopupMenu1_);
    showMenuOnRightClick(Label2_, PopupMenu1_);
}

void CriteriaToolbar::buildOptions() {
    Label3_ = toolbarLabel(this, "Label3", "Sort by ");
    wwKeyCombo1_ = new TwwKeyComboBox(session_.table(), this);
    wwKeyCombo1_->setObjectName("wwKeyCombo1");
    wwKeyCombo1_->setFrame(false);
    wwKeyCombo1_->setMinimumWidth(88);
    wwKeyCombo1_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    addWidget(wwKeyCombo1_);
    BreakCheckbox_ = toolbarCheckBox(this, "BreakCheckbox", "Subtotal", 62);
    TotalsOnly_ = toolbarCheckBox(this, "TotalsOnly", "Totals only", 75);
    ChartCheckbox_ = toolbarCheckBox(this, "ChartCheckbox", "&Chart", 52);
}

void CriteriaToolbar::wire() {
    ReportRefresh &refresh = session_.refresh();
    connectGuarded(AcctList_, &QComboBox::currentTextChanged, this, errorBox_, [this] { accountChanged(); });
    for (DatePicker *picker : {StartDate_, EndDate_}) {
        // One handler per picker chooses the start or end handling by comparing the picker
        // pointer.
        const auto changed = [this, picker] { picker == StartDate_ ? startDateChanged() : endDateChanged(); };
        connectGuarded(picker, &DatePicker::textChanged, this, errorBox_, changed);
        // Closing the calendar runs the same handling as a text change.
        connectGuarded(picker, &DatePicker::closedUp, this, errorBox_, changed);
        connectGuarded(picker, &DatePicker::droppedDown, this, errorBox_, [this, picker] { startYearList(picker); });
    }
    // The chosen entry is passed through to sortChosen, and errors are still reported through
    // errorBox_ like the other connections.
    connect(wwKeyCombo1_, &TwwKeyComboBox::entryChosen, this,
            [this](const QString &entry) { runGuarded(errorBox_, [&] { sortChosen(entry); }); });
    // Like a click, the handling also runs when the program sets the boxes.
    connectGuarded(BreakCheckbox_, &QCheckBox::toggled, this, errorBox_, [&refresh] { refresh.optionChanged(); });
    // Totals only has its own refresh hook; Subtotal and Chart share optionChanged.
    connectGuarded(TotalsOnly_, &QCheckBox::toggled, this, errorBox_, [&refresh] { refresh.totalsOnlyChanged(); });
    connectGuarded(ChartCheckbox_, &QCheckBox::toggled, this, errorBox_, [&refresh] { refresh.optionChanged(); });
}

void CriteriaToolbar::setLayoutFolders(const QString &userFolder, const QString &programFolder) {
    userFolder_ = userFolder;
    programFolder_ = programFolder;
}

// The dates shown at this moment become the full span that "All" restores and that the presets are
// computed against.
void CriteriaToolbar::rememberAllDates() {
    allStart_ = StartDate_->date();
    allEnd_ = EndDate_->date();
}

void CriteriaToolbar::showDates(double start, double end) {
    StartDate_->setDate(start);
    EndDate_->setDate(end);
}

// The switch back to AllAccounts happens under a signal blocker, so clearing the list does not
// load a layout. When the text shown before was another account, accountChanged then runs once to
// load the All layout.
void CriteriaToolbar::rebuildAccounts() {
    TransactionTable &table = session_.table();
    table.first();
    const QString shownBefore = AcctList_->currentText();
    {
        const QSignalBlocker quiet(AcctList_);
        AcctList_->clear();
        AcctList_->addItem(AllAccounts);
        AcctList_->setCurrentIndex(0);
    }
    if (shownBefore != AllAccounts) accountChanged();
    const QStringList entries = accountListEntries(table);
    // A second blocker keeps the added entries from running the change handling; the entries after
    // the first are appended after AllAccounts.
    const QSignalBlocker quiet(AcctList_);
    AcctList_->addItems(entries.mid(1));
}

// Every change of the shown text, typed or chosen, loads the layout for it: the one-account
// layout carries a running balance that only makes sense for one account.
void CriteriaToolbar::accountChanged() {
    session_.loadLayoutFor(AcctList_->currentText(), userFolder_, programFolder_);
    session_.refresh().optionChanged();
}

void CriteriaToolbar::startDateChanged() {
    // A date that is not valid, such as one still being typed, changes nothing.
    if (!StartDate_->hasValidDate()) return;
    // Only a start-date change puts this prompt in the description; an end-date change does not.
    display_.setDescription("Transaction Report: CLICK THE UPDATE BUTTON TO UPDATE REPORT AND DATABASE.");
    session_.refresh().optionChanged();
}

void CriteriaToolbar::endDateChanged() {
    if (!EndDate_->hasValidDate()) return;
    session_.refresh().optionChanged();
}

int CriteriaToolbar::firstListedYear() const {
    // The list starts 19 years before today's year; for a today in 2025 it starts at 2006.
    return DateFunctions::YearOf(DateFunctions::SubtractYears(19, today_()));
}

void CriteriaToolbar::startYearList(DatePicker *picker) { picker->setYearListStart(firstListedYear()); }

// The pickers' own change handling marks the change when a date really changes.
void CriteriaToolbar::restoreAllDates() {
    showDates(allStart_, allEnd_);
    // While the refresh reports that it is starting up, only the dates are shown and no refresh
    // runs.
    if (!session_.refresh().startingUp()) session_.refresh().run();
}

// The item carries its preset, so captions play no part.
void CriteriaToolbar::applyPreset(QAction *item) {
    const auto preset = RangePreset(item->data().toInt());
    // The preset's range is computed from today and from the span stored by rememberAllDates.
    const DateRange range = presetRange(preset, today_(), {allStart_, allEnd_});
    showDates(range.start, range.end);
    // Unlike restoreAllDates, a preset marks the criteria changed itself and runs the refresh even
    // at start-up.
    session_.refresh().markCriteriaChanged();
    session_.refresh().run();
    // Pending events are handled before the menu action returns.
    QCoreApplication::processEvents();
}

// A chosen entry sets the index on the open table; a closed table ignores it.
void CriteriaToolbar::sortChosen(const QString &entry) {
    // The refresh runs only when applyEntry reports that the entry was applied.
    if (wwKeyCombo1_->applyEntry(entry)) session_.refresh().optionChanged();
}

// A picker hands over only a date or nothing, never a text it is still marking as wrong.
QString CriteriaToolbar::startDateText() const { return StartDate_->heldText(); }

// A picker runs its change handling only when its text really changes.
void CriteriaToolbar::setStartDateText(const QString &text) {
    // Setting the same text again would still call setText, so the comparison skips that write.
    if (StartDate_->text() != text) StartDate_->setText(text);
}

QString CriteriaToolbar::endDateText() const { return EndDate_->heldText(); }

void CriteriaToolbar::setEndDateText(const QString &text) {
    if (EndDate_->text() != text) EndDate_->setText(text);
}

// Index 0 is always AllAccounts.
int CriteriaToolbar::accountIndex() const { return AcctList_->currentIndex(); }

QString CriteriaToolbar::accountText() const { return AcctList_->currentText(); }

void CriteriaToolbar::setAccountText(const QString &text) {
    if (AcctList_->currentText() != text) AcctList_->setCurrentText(text);
}

bool CriteriaToolbar::totalsOnly() const { return TotalsOnly_->isChecked(); }

bool CriteriaToolbar::subtotal() const { return BreakCheckbox_->isChecked(); }

// The refresh runs the Subtotal handling itself where it must; the box must not run it again.
void CriteriaToolbar::setSubtotal(bool checked) {
    // The blocker keeps toggled from firing, so optionChanged does not run for this programmatic
    // change.
    const QSignalBlocker quiet(BreakCheckbox_);
    BreakCheckbox_->setChecked(checked);
}

void CriteriaToolbar::setSubtotalEnabled(bool enabled) { BreakCheckbox_->setEnabled(enabled); }

bool CriteriaToolbar::chart() const { return ChartCheckbox_->isChecked(); }
