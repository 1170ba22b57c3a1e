/*
 * Writes every page of a report into a PDF file, and builds default export paths in the user's
 * documents folder.
 */
#include "report/preview/PdfExport.h"

#include "report/engine/TppReport.h"
#include "report/preview/PrintPages.h"
#include "report/render/PageOutput.h"

#include <QDir>
#include <QStandardPaths>

bool exportReportPdf(TppReport &report, const QString &fileName, PrintProgress &progress) {
    try {
        writePdf(fileName, printPages(report, everyPage(report), progress, "PDF file"),
                 report.printerSetup.documentName);
    } catch (const PrintCancelled &) {
        return false;
    }
    return true;
}

QString fileInDocuments(const QString &name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when no documents location is known.
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(name);
}

QString defaultPdfExportFile() { return fileInDocuments("Transaction Report.pdf"); }
