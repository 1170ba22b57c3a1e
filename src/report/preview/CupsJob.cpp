/*
 * Sends a PDF file to a CUPS queue as one job, turning the copy count, collation and paper into
 * CUPS options, and throws an EngineError when CUPS does not accept the job.
 */
#include "report/preview/CupsJob.h"

#include "core/EngineError.h"

#include <QFile>
#include <cups/cups.h>

void submitPrintJob(const QString &queue, const QString &pdfFile, const CupsJobOptions &options) {
    cups_option_t *cupsOptions = nullptr;
    int count = 0;
    const QByteArray copies = QByteArray::number(options.copies);
    count = cupsAddOption("copies", copies.constData(), count, &cupsOptions);
    // Collation only matters with more than one copy, so the option is added only then.
    if (options.copies > 1)
        count = cupsAddOption("multiple-document-handling",
                              options.collate ? "separate-documents-collated-copies"
                                              : "separate-documents-uncollated-copies",
                              count, &cupsOptions);
    const QByteArray media = options.media.toUtf8();
    if (!media.isEmpty()) count = cupsAddOption("media", media.constData(), count, &cupsOptions);
    // Only the text before the first '/' is used as the destination name; for example,
    // "office/duplex" submits to "office".
    const QByteArray name = queue.section('/', 0, 0).toUtf8();
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), QFile::encodeName(pdfFile).constData(),
                                   options.title.toUtf8().constData(), count, cupsOptions);
    // The options are freed before the result is checked, so a refused job does not leave them
    // allocated. cupsPrintFile2 returns 0 on failure.
    cupsFreeOptions(count, cupsOptions);
    if (job == 0)
        throw EngineError(QString("The printer \"%1\" did not take the print job: %2")
                              .arg(queue, QString::fromUtf8(cupsLastErrorString())));
}
