// The main menu: File, Tools and Help.
#include "app/HelpLinks.h"
#include "app/MainForm.h"

#include <QMenu>
#include <QMenuBar>

// Adds one item to menu and returns it for further setup. An empty shortcut leaves the item with
// none, and a null handler leaves it unconnected.
QAction *TMainForm::addMenuItem(QMenu *menu, const QString &objectName, const QString &caption,
                                void (TMainForm::*handler)(), const QKeySequence &shortcut) {
    QAction *item = menu->addAction(caption);
    item->setObjectName(objectName);
    if (!shortcut.isEmpty()) item->setShortcut(shortcut);
    if (handler) wire(item, &QAction::triggered, handler);
    return item;
}

// The menu bar takes its object name first. File and Tools are built before Help, so Help is last
// on the bar.
void TMainForm::buildMainMenu() {
    menuBar()->setObjectName("MainMenu1");
    buildFileAndToolsMenus();
    buildHelpMenu();
}

void TMainForm::buildFileAndToolsMenus() {
    QMenu *file = menuBar()->addMenu("&File");
    file->setObjectName("File1");
    // Print Report has no shortcut; it runs the same handler as the report tool bar's Print Report
    // button.
    addMenuItem(file, "Print1", "Print Report...", &TMainForm::spbPreviewPrintClick);
    addMenuItem(file, "ExportPdf1", "Export PDF...", &TMainForm::ExportPdf1Click, QKeySequence("Ctrl+E"));
    addMenuItem(file, "ExportTransactions1", "Export &Transactions...", &TMainForm::ExportTransactions1Click);
    addMenuItem(file, "Import1", "Import", &TMainForm::Open1Click, QKeySequence("Ctrl+I"));
    addMenuItem(file, "Exit1", "E&xit", &TMainForm::Exit1Click, QKeySequence("Ctrl+X"));

    QMenu *tools = menuBar()->addMenu("&Tools");
    tools->setObjectName("Tools1");
    addMenuItem(tools, "EmptyDatabase1", "&Empty Database", &TMainForm::EmptyDatabase1Click);
    addMenuItem(tools, "RepairDatabase1", "&Repair Database", &TMainForm::RepairDatabase1Click);
    tools->addSeparator();
    addMenuItem(tools, "RestorePreviousTable1", "Restore &Previous Table", &TMainForm::RestorePreviousTable1Click);
    // updateRestoreItem runs each time the Tools menu is about to open, as well as at start-up and
    // after an import, so the item matches the moment the menu is shown.
    connect(tools, &QMenu::aboutToShow, this, [this] { guarded([this] { updateRestoreItem(); }); });
}

void TMainForm::buildHelpMenu() {
    QMenu *help = menuBar()->addMenu("&Help");
    help->setObjectName("Help1");
    addMenuItem(help, "HowtoImportyourTransactions1", "How to &Import your Transactions",
                &TMainForm::HowtoImportyourTransactions1Click);
    addMenuItem(help, "HowtoFilteryourTransactions1", "How to &Filter your Transactions",
                &TMainForm::HowtoFilteryourTransactions1Click);
    help->addSeparator()->setObjectName("N2");
    addMenuItem(help, "WebSite1", HelpLinks::SiteCaption, &TMainForm::WebSite1Click);
    addMenuItem(help, "ContactOrvaneSoftware1", "Contact Orvane Software", &TMainForm::ContactOrvaneSoftware1Click);
    addMenuItem(help, "SendFeedback1", "Send Feedback", &TMainForm::SendFeedback1Click);
    help->addSeparator()->setObjectName("N1");
    addMenuItem(help, "About1", "&About...", &TMainForm::About1Click, QKeySequence("Ctrl+A"));
}
