#pragma once
// Which file holds what: a handler lives with the widget that raises it.
//   CriteriaToolbar, PreviewToolbar, SavedFiltersMenu  each builds, wires and handles its own
//                          controls (the criteria bar, the report bar, the saved filters)
//   MainForm.cpp           the window's make-up (parts, pages, preview) and its own events
//   MainFormParts.cpp      the handlers named after the parts' controls, each a forward
//   MainFormStartup.cpp    start-up, first display and loading the table
//   MainFormMenus.cpp      the main menu's make-up
//   MainFormFileMenu.cpp   File: print, export PDF, export transactions, import, exit
//   MainFormCommands.cpp   Tools and Help
//   MainFormFilters.cpp    the "Advanced Filter" button and its dialog
//   MainFormGrid.cpp       the Transactions page's grid
//   MainFormStatusBar.cpp  the status bar's panels
#include "app/MainFormServices.h"
#include "report/refresh/ReportControls.h"

#include <QMainWindow>
#include <memory>

class CriteriaToolbar;
class PreviewToolbar;
class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class ReportSession;
class SavedFiltersMenu;
class TAscii2DB;
class TFormPlacement;
class TLimitMe;
class TVersionInfoResource;
class TableDatabase;
class TableField;
class TppReport;
class TppViewer;
class TransactionGrid;
class TransactionTable;
class TwwFilterDialog;
class TwwFilterDlg;
class TwwSaveFilter;
struct FilterDialogSession;
struct ImportOutcome;

// The main window: the criteria and report tool bars, the description strip, the Report and
// Transactions pages, the menus and the status bar, over the report session. Its
// construction is the start-up sequence; a second instance ends there before any window shows.
class TMainForm : public QMainWindow, private ReportDisplay {
    Q_OBJECT
public:
    explicit TMainForm(MainFormServices services, QWidget *parent = nullptr);
    ~TMainForm() override;

    // True when another instance was running: the caller ends the program without showing us.
    bool instanceRefused() const { return instanceRefused_; }
    // True when the folder of the user's files could not be used (an error box named it): the
    // caller ends the program without showing us.
    bool folderRefused() const { return folderRefused_; }

    // Program-wide values.
    const QString &ProgramDir() const { return ProgramDir_; }
    bool Initializing() const;
    // The table's span, which the Range menu's "All" brings back.
    double AllStartDate() const;
    double AllEndDate() const;
    // The net sum of the amounts after the last successful import, debits negative.
    double ImportTotal() const;
    const QString &savedFiltersFile() const;

    // Components. The session holds the table, the filter, the report and its refresh.
    ReportSession &session();
    TransactionTable &TransDB();
    TableDatabase &Database1();
    TFormPlacement &FormPlacement1();
    TVersionInfoResource &VersionInfoResource1();
    TLimitMe &LimitMe1();
    TwwFilterDialog &FilterDlg();
    TwwSaveFilter &wwSaveFilter1();
    TppReport &ppReport1();
    TAscii2DB &Ascii2DB1();
    Prompt &prompt() const { return *services_.prompt; }
    const ErrorBox &errorBox() const { return services_.errorBox; }
    const LocaleFormats &localeFormats() const { return services_.formats; }

    // The parts: the report tool bar, the criteria tool bar and the saved filters menu.
    PreviewToolbar *Toolbar3() const;
    CriteriaToolbar *Toolbar2() const;
    SavedFiltersMenu *PopupMenu2() const;

    // Description strip, pages and status bar. The two pages are empty holders with a
    // margin-free layout for the preview and the grid.
    QLabel *ReportDesc() const { return ReportDesc_; }
    QTabWidget *PageControl1() const { return PageControl1_; }
    QWidget *TabSheet2() const { return TabSheet2_; }  // "Report"
    TppViewer *ppViewer1() const { return ppViewer1_; }
    QWidget *TabSheet1() const { return TabSheet1_; }  // "&Transactions"
    TransactionGrid *Transactions() const;
    QStatusBar *StatusBar1() const { return StatusBar1_; }
    QString statusPanelText(int panel) const;
    QAction *menuItem(const QString &objectName) const;

    // Runs a handler inside the standard error box; false when it raised an error.
    template <typename Work> bool guarded(Work &&work) {
        return runGuarded(services_.errorBox, std::forward<Work>(work));
    }

    // Start-up, display and ending.
    void FormCreate();
    bool chooseProgramDir();
    void FormShow();
    void LoadTransactions();
    void LimitMe1BeforeTerminate();

    // The main menu.
    void spbPreviewPrintClick();
    void ExportPdf1Click();
    void ExportTransactions1Click();
    void Open1Click();
    void Exit1Click();
    void EmptyDatabase1Click();
    void RepairDatabase1Click();
    void RestorePreviousTable1Click();
    // Enables Tools > Restore Previous Table exactly when a previous table is kept.
    void updateRestoreItem();
    void HowtoImportyourTransactions1Click();
    void HowtoFilteryourTransactions1Click();
    void WebSite1Click();
    void ContactOrvaneSoftware1Click();
    void SendFeedback1Click();
    void About1Click();

    // Status bar: the count of transactions passing the criteria (after every refresh, which
    // also clears an import receipt) and the receipt of the last import.
    void showRowCount(std::optional<int> count) override;
    // The row count alone, as the table tells of its closing (Repair, say).
    void followRowCount(std::optional<int> count);
    void showImportReceipt(const ImportOutcome &outcome);

    // The advanced filter and the grid.
    void Button2Click();
    void FilterDlgInitDialog(TwwFilterDlg &Dialog);
    void FilterDlgSelectField(const QString &FieldName, QString &PictureMask, QStringList &ComboList);
    void TransactionsCalcCellColors(int row, const TableField &Field, bool Highlight, QColor &ink);
    void TransactionsTopRowChanged();
    void TransactionsDblClick();
    void TransactionsTitleButtonClick(const QString &AFieldName);

    // The parts' controls, forwarded to the part that owns them.
    void Button3Click();
    void BuildAccountList();
    void AcctListChange();
    void StartDateCloseUp();
    void StartDateDropDown();
    void EndDateCloseUp();
    void EndDateDropDown();
    void All1Click();
    void Today1Click(QAction *sender);
    void wwKeyCombo1Choose(const QString &entry);
    void wwKeyCombo1Change();
    void BreakCheckboxClick();
    void TotalsOnlyClick();
    void ChartCheckboxClick();
    void spbPreviewWholeClick();
    void spbPreviewWidthClick();
    void spbPreview100PercentClick();
    void spbPreviewFirstClick();
    void spbPreviewPriorClick();
    void spbPreviewNextClick();
    void spbPreviewLastClick();
    void mskPreviewPageKeyPress(QKeyEvent *event);
    void mskPreviewPercentageKeyPress(QKeyEvent *event);
    void ppViewer1PageChange();
    void SaveFilterClick();
    void PopupMenu2Popup();
    void LoadFilterMenu();
    void ClearFilterClick();
    void LoadFilter(QAction *item);
    void DeleteFilter(QAction *item);
    // How many report refreshes ran since the window was made.
    int refreshCount() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Parts;

    void buildLayout();
    void buildStatusBar();
    void buildPreview();
    void buildGrid();
    void buildMainMenu();
    void buildFileAndToolsMenus();
    void buildHelpMenu();
    void placeAtDesignSize();
    QAction *addMenuItem(QMenu *menu, const QString &objectName, const QString &caption, void (TMainForm::*handler)(),
                         const QKeySequence &shortcut = {});
    template <typename Sender, typename Signal> void wire(Sender *sender, Signal signal, void (TMainForm::*handler)());
    void openPage(const QString &path);
    bool runFilterDialog(FilterDialogSession &session);

    // What the report refresh shows here (besides the row count above).
    void setDescription(const QString &text) override;
    void showFirstPage() override;
    void revisitReportPage() override;

    MainFormServices services_;
    bool instanceRefused_ = false;
    bool folderRefused_ = false;
    QString ProgramDir_;
    QString programFolder_;  // where the running program file is

    QLabel *ReportDesc_ = nullptr;
    QTabWidget *PageControl1_ = nullptr;
    QWidget *TabSheet2_ = nullptr;
    TppViewer *ppViewer1_ = nullptr;
    QWidget *TabSheet1_ = nullptr;
    QStatusBar *StatusBar1_ = nullptr;
    QLabel *statusPanels_[3] = {nullptr, nullptr, nullptr};  // version, row count, receipt

    // The components and the parts, made once the window has its design font (the parts
    // measure their controls in it) and gone before the window's own child widgets.
    std::unique_ptr<Parts> parts_;
};

template <typename Sender, typename Signal>
void TMainForm::wire(Sender *sender, Signal signal, void (TMainForm::*handler)()) {
    connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
}
