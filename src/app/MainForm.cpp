/*
 * Builds the main window and hands out its components. The constructor first fills in any service
 * the caller left empty, sets the design font and only then makes the Parts: the components, the
 * tool bars and the saved filters menu. It then adds the tool bars, pages, preview, grid, status
 * bar and menu, and runs FormCreate last. Parts hooks the import, preview, criteria and row count
 * back to the window through lambdas that capture it. The getters at the end reach into parts_ and
 * its session, so they are usable only once the constructor has made parts_.
 */
#include "app/MainFormParts.h"

#include "app/ApplicationTitle.h"
#include "app/preview/TppViewer.h"
#include "browse/DateFunctions.h"
#include "report/render/DeviceTextMeasure.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Each service the caller supplied is kept as given; only empty ones get the desktop default, and
// the program path falls back to the running executable.
MainFormServices withDefaults(MainFormServices services, QWidget *window) {
    if (!services.errorBox) services.errorBox = [window](const QString &text) { showStandardErrorBox(window, text); };
    if (!services.openUrl) services.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    if (!services.today) services.today = [] { return DateFunctions::Today(); };
    if (services.programPath.isEmpty()) services.programPath = QCoreApplication::applicationFilePath();
    return services;
}

// Every size of the icon, so that the title bar and the task switcher each take a sharp one.
QIcon programIcon() {
    QIcon icon;
    // Each file in the resource folder is added as one size; an empty folder leaves a null icon.
    for (const QFileInfo &file : QDir(":/app/icon").entryInfoList()) icon.addFile(file.filePath());
    return icon;
}

// The report's texts measured as the screen shows them.
TextMeasure screenTextMeasure() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 dots per inch is assumed.
    return deviceTextMeasure(screen ? screen->logicalDotsPerInch() : 96.0);
}

QWidget *emptyPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // No margins, so the preview or grid added to this layout later fills the whole page.
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

}  // namespace

// The initializers pass session, Ascii2DB1 and OpenDialog1 to later members, so those members must
// be constructed first, which follows their declaration order. The import uses the caller's file
// chooser when one is given, else OpenDialog1.
TMainForm::Parts::Parts(TMainForm &window, const MainFormServices &services)
    : FormPlacement1(window, services.errorBox), session(*services.prompt, services.formats, screenTextMeasure()),
      transferProgress(&window), OpenDialog1(&window),
      importCommand(session.table(), Ascii2DB1, session.formats(), *services.prompt,
                    services.importFileChooser ? *services.importFileChooser : OpenDialog1,
                    {[&window] { window.LoadTransactions(); }, [&window] { window.Button3Click(); }}),
      savedFilters(session, *services.prompt, services.errorBox, &window),
      preview(&savedFilters, services.errorBox,
              {[&window] { window.spbPreviewPrintClick(); }, [&window] { window.Button2Click(); }}, &window),
      criteria(session, window, services.errorBox, services.today, &window),
      rowCountFollower(session.table(), [&window] { window.followRowCount(std::nullopt); }) {
    // The refresh reads the criteria bar and shows its results through the window as a
    // ReportDisplay.
    session.refresh().bind(criteria, window);
    session.showImportTotalOf(importCommand.ImportTotal());
    Ascii2DB1.setProgress(&transferProgress);
    // Bija names the marker file; at most 256 characters of it are used, and an empty
    // LockDirectory puts it in the user's runtime folder.
    LimitMe1.Bija = "SpendrakeAum";
    LimitMe1.Terminate = true;
    LimitMe1.BeforeTerminate = [&window] { window.LimitMe1BeforeTerminate(); };
    LimitMe1.LockDirectory = services.lockDirectory;
    FormPlacement1.IniSection = "MainForm";
    // Qt's override cursors stack, so every busy true must be paired with a false, or the wait
    // cursor stays.
    session.filter().BusyCursor = [](bool busy) {
        busy ? QGuiApplication::setOverrideCursor(Qt::WaitCursor) : QGuiApplication::restoreOverrideCursor();
    };
}

TMainForm::TMainForm(MainFormServices services, QWidget *parent)
    : QMainWindow(parent), services_(withDefaults(std::move(services), this)) {
    setObjectName("MainForm");
    setWindowTitle(ApplicationTitle);
    setWindowIcon(programIcon());
    QFont designFont = font();
    designFont.setPointSize(8);
    setFont(designFont);
    parts_ = std::make_unique<Parts>(*this, services_);

    // The break puts the criteria bar on a second row beneath the report bar.
    addToolBar(Qt::TopToolBarArea, &parts_->preview);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, &parts_->criteria);
    // buildPreview adds to TabSheet2_, so buildLayout must run first; the viewer gets its report
    // only once it exists.
    buildLayout();
    buildPreview();
    buildGrid();
    buildStatusBar();
    buildMainMenu();
    placeAtDesignSize();
    ppViewer1_->setReport(&ppReport1());

    // An error from FormCreate is shown in the error box instead of leaving the constructor; the
    // refusal flags it may set are read by the caller afterwards.
    guarded([this] { FormCreate(); });
}

// Runs while parts_ and the child widgets still exist, so the placement can still be read.
TMainForm::~TMainForm() { parts_->FormPlacement1.windowDestroyed(); }

void TMainForm::buildLayout() {
    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ReportDesc_ = new QLabel("Trans Action Report:", client);
    ReportDesc_->setObjectName("ReportDesc");
    ReportDesc_->setFixedHeight(26);
    ReportDesc_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ReportDesc_->setIndent(4);
    ReportDesc_->setAutoFillBackground(true);
    QPalette tipColours = ReportDesc_->palette();
    // The strip takes the tooltip colours, so it stands out whatever the palette.
    tipColours.setColor(QPalette::Window, tipColours.color(QPalette::ToolTipBase));
    tipColours.setColor(QPalette::WindowText, tipColours.color(QPalette::ToolTipText));
    ReportDesc_->setPalette(tipColours);
    QFont descFont = ReportDesc_->font();
    descFont.setPointSize(10);
    descFont.setBold(true);
    ReportDesc_->setFont(descFont);
    layout->addWidget(ReportDesc_);

    PageControl1_ = new QTabWidget(client);
    PageControl1_->setObjectName("PageControl1");
    PageControl1_->setDocumentMode(true);  // tabs as flat buttons
    TabSheet2_ = emptyPage();
    TabSheet2_->setObjectName("TabSheet2");
    TabSheet1_ = emptyPage();
    TabSheet1_->setObjectName("TabSheet1");
    // Report is index 0 and Transactions index 1, and the window opens on Report.
    PageControl1_->addTab(TabSheet2_, "Report");
    PageControl1_->addTab(TabSheet1_, "&Transactions");
    PageControl1_->setCurrentIndex(0);
    layout->addWidget(PageControl1_, 1);
    setCentralWidget(client);
}

// The preview on the Report page, bound to the report tool bar.
void TMainForm::buildPreview() {
    ppViewer1_ = new TppViewer(TabSheet2_);
    ppViewer1_->setObjectName("ppViewer1");
    TabSheet2_->layout()->addWidget(ppViewer1_);
    parts_->preview.bind(ppViewer1_);
}

// The design size, centred on the screen; a stored placement replaces both when shown.
void TMainForm::placeAtDesignSize() {
    // For example, on an available area of 1920 by 1040 the centred frame's top left lands at
    // (488, 228).
    resize(946, 586);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TMainForm::setDescription(const QString &text) { ReportDesc_->setText(text); }

void TMainForm::showFirstPage() { ppViewer1_->regenerated(); }

// With no rows left the preview repaints its blank page only when its page is shown anew.
void TMainForm::revisitReportPage() {
    // Only while Report is current: switching to Transactions and back makes the viewer paint its
    // page again; on the other page, returning to Report later does the same.
    if (PageControl1_->currentWidget() != TabSheet2_) return;
    PageControl1_->setCurrentWidget(TabSheet1_);
    PageControl1_->setCurrentWidget(TabSheet2_);
}

void TMainForm::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // A window coming back from the task bar is not shown anew.
    if (!event->spontaneous()) guarded([this] { FormShow(); });
}

// The import lets window events run between its batches; closing the window then would pull
// the table away under it.
void TMainForm::closeEvent(QCloseEvent *event) {
    if (parts_->importCommand.busy()) {
        // The window stays open; the user can close it again once the import has finished.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// The first descendant action with that object name, or null when there is none.
QAction *TMainForm::menuItem(const QString &objectName) const { return findChild<QAction *>(objectName); }

ReportSession &TMainForm::session() { return parts_->session; }
TransactionTable &TMainForm::TransDB() { return parts_->session.table(); }
TableDatabase &TMainForm::Database1() { return parts_->session.database(); }
TwwFilterDialog &TMainForm::FilterDlg() { return parts_->session.filter(); }
TppReport &TMainForm::ppReport1() { return parts_->session.report(); }
TFormPlacement &TMainForm::FormPlacement1() { return parts_->FormPlacement1; }
TVersionInfoResource &TMainForm::VersionInfoResource1() { return parts_->VersionInfoResource1; }
TLimitMe &TMainForm::LimitMe1() { return parts_->LimitMe1; }
TwwSaveFilter &TMainForm::wwSaveFilter1() { return parts_->savedFilters.store(); }
TAscii2DB &TMainForm::Ascii2DB1() { return parts_->Ascii2DB1; }
// The tool bars and menu are members of parts_, so these pointers stay valid as long as the window
// does.
PreviewToolbar *TMainForm::Toolbar3() const { return &parts_->preview; }
CriteriaToolbar *TMainForm::Toolbar2() const { return &parts_->criteria; }
SavedFiltersMenu *TMainForm::PopupMenu2() const { return &parts_->savedFilters; }
TransactionGrid *TMainForm::Transactions() const { return parts_->grid.get(); }
// True while the report refresh is still in its start-up run.
bool TMainForm::Initializing() const { return parts_->session.refresh().startingUp(); }
int TMainForm::refreshCount() const { return parts_->session.refresh().runCount(); }
double TMainForm::AllStartDate() const { return parts_->criteria.allStartDate(); }
double TMainForm::AllEndDate() const { return parts_->criteria.allEndDate(); }
double TMainForm::ImportTotal() const { return parts_->importCommand.ImportTotal(); }
const QString &TMainForm::savedFiltersFile() const { return parts_->savedFilters.file(); }
