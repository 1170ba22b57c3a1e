#pragma once
// The main window's components and parts, for the window's own files only.
#include "app/CriteriaToolbar.h"
#include "app/FormPlacement.h"
#include "app/LimitMe.h"
#include "app/MainForm.h"
#include "app/PreviewToolbar.h"
#include "app/RowCountView.h"
#include "app/SavedFiltersMenu.h"
#include "app/TransactionGrid.h"
#include "app/VersionInfoResource.h"
#include "app/import/QtImportFileChooser.h"
#include "app/import/QtTransferProgress.h"
#include "import/Ascii2DB.h"
#include "import/ImportCommand.h"
#include "report/session/ReportSession.h"

// Declared in the order they are made; they go in the reverse one, so everything that watches
// the session's table (the sort selector, the grid, the row count) goes before the table does.
struct TMainForm::Parts {
    Parts(TMainForm &window, const MainFormServices &services);

    TLimitMe LimitMe1;
    TVersionInfoResource VersionInfoResource1;
    TFormPlacement FormPlacement1;
    ReportSession session;  // bound to the criteria tool bar below and to the window
    TAscii2DB Ascii2DB1;
    QtTransferProgress transferProgress;
    QtImportFileChooser OpenDialog1;
    ImportCommand importCommand;
    SavedFiltersMenu savedFilters;
    PreviewToolbar preview;
    CriteriaToolbar criteria;
    RowCountView rowCountFollower;
    std::unique_ptr<TransactionGrid> grid;  // made with the Transactions page
};
