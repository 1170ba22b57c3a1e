/*
 * Prints a report through a print dialog. printReport copies the printer setup and marks the
 * report as printing; a scope guard puts back the screen device on every way out, and the old
 * setup values too unless savePrinterSetup is set. The dialog's choices are applied to the setup,
 * and a paper change regenerates the report. sendJob then draws the chosen pages into a temporary
 * PDF behind a cancellable progress box and hands that one file to the printing service.
 */
#include "app/preview/ReportPrint.h"

#include "app/preview/TppCancelDialog.h"
#include "app/preview/TppPrintDialog.h"
#include "core/EngineError.h"
#include "core/Prompt.h"
#include "report/engine/TppReport.h"
#include "report/preview/CupsJob.h"
#include "report/preview/PaperLayout.h"
#include "report/render/PageOutput.h"

#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

std::vector<PrinterDescription> installedPrinters() {
    std::vector<PrinterDescription> printers;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
        printers.push_back({info.printerName(), info.makeAndModel(), info.location()});
    return printers;
}

QPageSize pageSizeOf(int mmWidth, int mmHeight) {
    // Widths and heights are held in thousandths of a millimetre: 210000 by 297000 gives 210 by
    // 297 mm, and the fuzzy match lets a size close to a standard one take that standard's id.
    return QPageSize(QSizeF(mmWidth / 1000.0, mmHeight / 1000.0), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

// The printing service's name of a standard paper, empty for any other.
QString mediaName(const TppPrinterSetup &setup) {
    const QPageSize size = pageSizeOf(setup.mmPaperWidth, setup.mmPaperHeight);
    return size.id() == QPageSize::Custom ? QString() : size.key();
}

// The setup fields the dialog can change, copied before it opens so they can be put back.
struct SetupValues {
    QString printerName, paperName;
    int mmPaperWidth, mmPaperHeight, copies;
    bool collation;
};

SetupValues valuesOf(const TppPrinterSetup &setup) {
    return {setup.printerName, setup.paperName, setup.mmPaperWidth, setup.mmPaperHeight, setup.copies, setup.collation};
}

void restore(TppPrinterSetup &setup, const SetupValues &values) {
    setup.printerName = values.printerName;
    setup.paperName = values.paperName;
    setup.mmPaperWidth = values.mmPaperWidth;
    setup.mmPaperHeight = values.mmPaperHeight;
    setup.copies = values.copies;
    setup.collation = values.collation;
}

// Only the dimensions count; a different paper name with the same size is no change and causes no
// regeneration.
bool samePaper(const SetupValues &a, const TppPrinterSetup &b) {
    return a.mmPaperWidth == b.mmPaperWidth && a.mmPaperHeight == b.mmPaperHeight;
}

// The pages go into a file of their own first: the printing service gets the job only once
// every page is drawn, so a cancelled or failed run prints nothing.
void sendJob(TppReport &report, const std::vector<int> &pages, const QString &printer, QWidget *parent) {
    // The folder and the job file inside it are removed when sendJob returns, by cancel, by
    // exception or after submission.
    QTemporaryDir folder;
    if (!folder.isValid()) throw EngineError("Cannot print: no room for the print job's file.");
    const QString file = folder.filePath("job.pdf");
    const TppPrinterSetup &setup = report.printerSetup;
    {
        TppCancelDialog progress(parent);
        try {
            writePdf(file, printPages(report, pages, progress, printer), setup.documentName);
        } catch (const PrintCancelled &) {
            // A cancel submits nothing; any other failure of drawing or writing propagates to the
            // caller.
            return;
        }
    }
    submitPrintJob(printer, file, {setup.documentName, setup.copies, setup.collation, mediaName(setup)});
}

}  // namespace

// The settings open on the report's own paper, not the printer's default: an OK without a
// change must leave the paper as it was.
std::optional<PaperChoice> printerProperties(const QString &printer, const PaperChoice &current, QWidget *parent) {
    QPrinter device(QPrinterInfo::printerInfo(printer));
    // Without a positive width and height the dialog opens on the printer's own default layout.
    if (current.mmWidth > 0 && current.mmHeight > 0) device.setPageLayout(pageLayoutOf(current));
    QPageSetupDialog dialog(&device, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return paperOf(device.pageLayout());
}

bool printReport(TppReport &report, int currentPage, Prompt &prompt, QWidget *parent) {
    const SetupValues before = valuesOf(report.printerSetup);
    report.deviceType = "Printer";
    // Runs on every return and on exceptions, so a cancelled dialog, a vanished printer or a
    // failed job all leave the report on screen, with its setup as before unless savePrinterSetup
    // is set.
    const auto backToScreen = qScopeGuard([&] {
        report.deviceType = "Screen";
        if (!report.savePrinterSetup) restore(report.printerSetup, before);
    });
    PrintDialogRules rules(installedPrinters(), QPrinterInfo::defaultPrinterName(), report.printerSetup,
                           report.pageCount(), currentPage);
    TppPrintDialog dialog(std::move(rules), prompt, parent);
    dialog.setPropertiesDialog(printerProperties);
    if (dialog.exec() != QDialog::Accepted) return false;
    PrintDialogRules chosen = dialog.rules();
    // The printer may have gone between the dialog and now.
    if (QPrinterInfo::printerInfo(chosen.printerName()).isNull()) {
        prompt.tell(Prompt::Kind::Warning, printerSetupProblemText);
        return false;
    }
    chosen.applyTo(report.printerSetup);
    const bool paperChanged = !samePaper(before, report.printerSetup);
    if (paperChanged) {
        // Pages depend on the paper, so the report is generated again and the rules get the new
        // page count before the pages to print are taken from them.
        report.regenerate();
        chosen.setPageCount(report.pageCount());
    }
    sendJob(report, chosen.pagesToPrint(), chosen.printerName(), parent);
    // When the setup is not kept, the guard puts the old paper back, so the preview has nothing
    // new to redraw and false is returned.
    return paperChanged && report.savePrinterSetup;
}
