#include "report/template/ReportTemplate.h"
#include "core/EngineError.h"
#include "core/WholeFile.h"
#include "report/stream/BinaryStreamReader.h"
#include "report/stream/TextStreamReader.h"
#include "report/stream/TextStreamWriter.h"
#include "report/template/ReportFromStream.h"
#include "report/template/ReportToStream.h"
#include "report/template/TemplateFile.h"

void loadTemplate(TppReport &report, const QString &fileName, const TemplateHandlers &handlers) {
    const QByteArray file = readTemplateFile(fileName);
    try {
        loadTemplateData(report, file, handlers, fileName);
    } catch (const EngineError &error) {
        // The reader's own text says what is wrong, not in which file.
        throw EngineError(QString("Cannot load the layout %1: %2").arg(fileName, error.text()));
    }
}

void loadTemplateData(TppReport &report, const QByteArray &file, const TemplateHandlers &handlers,
                      const QString &fileName) {
    const TemplateStream stream = locateTemplateStream(file, report.templateOffset);
    const StreamComponent root =
        stream.format == TppTemplateFormat::ftASCII ? readTextStream(stream.bytes) : readBinaryStream(stream.bytes);
    // A layout found faulty half way must not leave a half-built report behind: it is
    // built once on a scratch report, and only then on the real one.
    {
        TppReport scratch;
        applyReportStream(scratch, root, handlers);
    }
    applyReportStream(report, root, handlers);
    report.templateFileName = fileName;
    report.templateOffset = int(stream.offset);
}

QByteArray templateText(const TppReport &report) { return writeTextStream(reportToStream(report)); }

void saveTemplate(const TppReport &report, const QString &fileName) {
    const QByteArray text = templateText(report);
    const QString failure = replaceFileContent(fileName, text);
    if (!failure.isEmpty()) throw EngineError("Cannot write file " + fileName + ": " + failure);
}
