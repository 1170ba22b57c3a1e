// The handlers named after the controls of the tool bars and of the saved filters menu: each
// is the part's own handling.
#include "app/MainFormParts.h"

#include "app/preview/TppViewer.h"

// Clicking a column title, loading or clearing a saved filter, and loading the table at start-up
// all end by calling this to run the session's refresh.
void TMainForm::Button3Click() { parts_->session.refresh().run(); }
void TMainForm::BuildAccountList() { parts_->criteria.rebuildAccounts(); }
void TMainForm::AcctListChange() { parts_->criteria.accountChanged(); }
void TMainForm::StartDateCloseUp() { parts_->criteria.startDateChanged(); }
// Both date drop-downs make the same criteria call, each passing its own picker, so the year list
// starts from the date that picker holds.
void TMainForm::StartDateDropDown() { parts_->criteria.startYearList(parts_->criteria.StartDate()); }
void TMainForm::EndDateCloseUp() { parts_->criteria.endDateChanged(); }
void TMainForm::EndDateDropDown() { parts_->criteria.startYearList(parts_->criteria.EndDate()); }
void TMainForm::All1Click() { parts_->criteria.restoreAllDates(); }
// The action that fired is passed on, so the criteria part can tell which preset was chosen.
void TMainForm::Today1Click(QAction *sender) { parts_->criteria.applyPreset(sender); }
void TMainForm::wwKeyCombo1Choose(const QString &entry) { parts_->criteria.sortChosen(entry); }
// The sort combo's change and the Subtotal and Chart boxes share optionChanged; only Totals only
// has a refresh call of its own.
void TMainForm::wwKeyCombo1Change() { parts_->session.refresh().optionChanged(); }
void TMainForm::BreakCheckboxClick() { parts_->session.refresh().optionChanged(); }
void TMainForm::TotalsOnlyClick() { parts_->session.refresh().totalsOnlyChanged(); }
void TMainForm::ChartCheckboxClick() { parts_->session.refresh().optionChanged(); }

void TMainForm::spbPreviewWholeClick() { parts_->preview.zoomWholePage(); }
void TMainForm::spbPreviewWidthClick() { parts_->preview.zoomPageWidth(); }
void TMainForm::spbPreview100PercentClick() { parts_->preview.zoomHundredPercent(); }
// The paging buttons go straight to the viewer; only the zoom buttons and the two typed boxes go
// through the preview part.
void TMainForm::spbPreviewFirstClick() { ppViewer1_->firstPage(); }
void TMainForm::spbPreviewPriorClick() { ppViewer1_->priorPage(); }
void TMainForm::spbPreviewNextClick() { ppViewer1_->nextPage(); }
void TMainForm::spbPreviewLastClick() { ppViewer1_->lastPage(); }
void TMainForm::mskPreviewPageKeyPress(QKeyEvent *event) { parts_->preview.pageBoxKey(event); }
void TMainForm::mskPreviewPercentageKeyPress(QKeyEvent *event) { parts_->preview.percentageBoxKey(event); }
void TMainForm::ppViewer1PageChange() { parts_->preview.followPage(); }

void TMainForm::SaveFilterClick() { parts_->savedFilters.saveCurrent(); }
// Wired to the advanced filter menu's aboutToShow, so it runs before each showing of that menu.
void TMainForm::PopupMenu2Popup() { parts_->savedFilters.enableItems(); }
void TMainForm::LoadFilterMenu() { parts_->savedFilters.reload(); }
void TMainForm::ClearFilterClick() { parts_->savedFilters.clearFilter(); }
// Load and delete receive the menu item itself; the filter's name is read from the item's data,
// not from its caption.
void TMainForm::LoadFilter(QAction *item) { parts_->savedFilters.load(item); }
void TMainForm::DeleteFilter(QAction *item) { parts_->savedFilters.remove(item); }
