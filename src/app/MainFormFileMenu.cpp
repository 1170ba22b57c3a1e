// The File menu: print, export PDF, export transactions, import and exit.
#include "app/MainFormParts.h"

#include "app/preview/ReportPrint.h"
#include "app/preview/TppCancelDialog.h"
#include "app/preview/TppViewer.h"
#include "browse/RowsCsv.h"
#include "core/EngineError.h"
#include "report/preview/PdfExport.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QScopeGuard>

// Also the report tool bar's "Print Report".
void TMainForm::spbPreviewPrintClick() {
    if (ppViewer1_->generating() || !ppViewer1_->report()) return;
    const TppPrinterSetup &setup = ppReport1().printerSetup;
    const QSize paper(setup.mmPaperWidth, setup.mmPaperHeight);
    // Another paper chosen in the printer's settings also changes the preview's pages.
    const auto showNewPaper = qScopeGuard([&] {
        if (QSize(setup.mmPaperWidth, setup.mmPaperHeight) != paper) ppViewer1_->regenerated();
    });
    const int current = std::max(1, ppViewer1_->absolutePageNo());
    printReport(ppReport1(), current, prompt(), this);
}

namespace {

QString askPdfFile(QWidget *parent, const QString &suggested) {
    return QFileDialog::getSaveFileName(parent, "Export PDF", suggested, "PDF files (*.pdf)");
}

}  // namespace

void TMainForm::ExportPdf1Click() {
    if (ppViewer1_->generating()) return;
    const QString suggested = defaultPdfExportFile();
    QString file = services_.pdfExportFile ? services_.pdfExportFile(suggested) : askPdfFile(this, suggested);
    if (file.isEmpty()) return;
    if (!file.endsWith(".pdf", Qt::CaseInsensitive)) file += ".pdf";
    TppCancelDialog progress(this);
    exportReportPdf(ppReport1(), file, progress);
}

// The rows the criteria let through, in the grid's order, as CSV.
void TMainForm::ExportTransactions1Click() {
    TransactionTable &table = TransDB();
    if (!table.active()) throw EngineError("There are no transactions to export: the table is closed.");
    const QString suggested = fileInDocuments("Transactions.csv");
    QString file = services_.rowsExportFile
                       ? services_.rowsExportFile(suggested)
                       : QFileDialog::getSaveFileName(this, "Export Transactions", suggested, "CSV files (*.csv)");
    if (file.isEmpty()) return;
    if (!file.endsWith(".csv", Qt::CaseInsensitive)) file += ".csv";
    // The walk over the rows moves the table's record; the grid's row stays where it was.
    const int row = table.recNo();
    saveRowsCsv(table, file);
    if (row >= 0) table.setRecNo(row);
}

void TMainForm::Open1Click() {
    const ImportOutcome outcome = parts_->importCommand.run();
    if (outcome.status == ImportOutcome::Status::Cancelled) return;
    showImportReceipt(outcome);
    updateRestoreItem();
    if (outcome.status != ImportOutcome::Status::Imported) return;
    // The pickers hold the new data's span now; "All" restores it from here on.
    parts_->criteria.rememberAllDates();
}

// Ends at once, without asking the window to close: the window's destruction, when the
// program unwinds, still saves the placement and closes the table.
void TMainForm::Exit1Click() { QCoreApplication::exit(0); }
