// Printing the report and File > Export PDF.
#include "MainForm.h"
#include "PdfExport.h"
#include "ReportPrint.h"
#include "TppCancelDialog.h"
#include "TppViewer.h"

#include <QFileDialog>
#include <QScopeGuard>

void TMainForm::spbPreviewPrintClick() {
    // Nothing prints while the viewer is still generating pages or has no report.
    if (ppViewer1_->generating() || !ppViewer1_->report()) return;
    const TppPrinterSetup &setup = ppReport1().printerSetup;
    const QSize paper(setup.mmPaperWidth, setup.mmPaperHeight);
    // Another paper chosen in the printer's settings also changes the preview's pages.
    const auto showNewPaper = qScopeGuard([&] {
        // The guard runs as the method leaves, after printReport, and compares the paper size with
        // the one saved before printing.
        if (QSize(setup.mmPaperWidth, setup.mmPaperHeight) != paper) ppViewer1_->regenerated();
    });
    // A page number below 1 is raised to 1, so printReport never gets a current page below 1.
    const int current = std::max(1, ppViewer1_->absolutePageNo());
    printReport(ppReport1(), current, prompt(), this);
}

namespace {

QString askPdfFile(QWidget *parent, const QString &suggested) {
    return QFileDialog::getSaveFileName(parent, "Export PDF", suggested, "PDF files (*.pdf)");
}

} // namespace

void TMainForm::ExportPdf1Click() {
    if (ppViewer1_->generating()) return;
    const QString suggested = defaultPdfExportFile();
    // When services supply pdfExportFile (tests do), it replaces the save dialog.
    QString file = services_.pdfExportFile ? services_.pdfExportFile(suggested) : askPdfFile(this, suggested);
    if (file.isEmpty()) return;
    // For example, "report" becomes "report.pdf", while "Report.PDF" is kept as it is.
    if (!file.endsWith(".pdf", Qt::CaseInsensitive)) file += ".pdf";
    TppCancelDialog progress(this);
    exportReportPdf(ppReport1(), file, progress);
}
