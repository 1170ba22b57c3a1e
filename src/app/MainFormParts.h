#pragma once
// The main window's components and parts, for the window's own files only.
#include "Ascii2DB.h"
#include "CriteriaToolbar.h"
#include "FormPlacement.h"
#include "ImportCommand.h"
#include "LimitMe.h"
#include "MainForm.h"
#include "PreviewToolbar.h"
#include "QtImportFileChooser.h"
#include "QtTransferProgress.h"
#include "ReportSession.h"
#include "RowCountView.h"
#include "SavedFiltersMenu.h"
#include "TransactionGrid.h"
#include "VersionInfoResource.h"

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
