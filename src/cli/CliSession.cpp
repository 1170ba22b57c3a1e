#include "cli/CliSession.h"

#include "cli/CliOptions.h"
#include "report/render/DeviceTextMeasure.h"
#include "report/render/PageOutput.h"
#include "report/session/ReportSession.h"
#include "store/DataFolder.h"
#include "store/TablePassword.h"

#include <QCoreApplication>
#include <QDir>

QString programFolder() { return QDir(QCoreApplication::applicationDirPath()).absolutePath(); }

LocaleFormats formatsForLocale(const QString &name) {
    if (name.isEmpty()) return LocaleFormats::fromSystem();
    const QLocale locale(name);
    // QLocale quietly falls back to "C" for names it does not know.
    if (locale.language() == QLocale::C && name != "C" && name != "POSIX")
        throw UsageError(QString("unknown locale %1").arg(name));
    // "C" means what it means as the system locale: the US formats.
    return LocaleFormats::fromSystemLocale(locale);
}

CliSession::CliSession(const CliOptions &options)
    : directory_(options.directory.isEmpty() ? DataFolder::choose(programFolder()) : options.directory),
      formats_(formatsForLocale(options.locale)),
      report_(controls_, controls_, prompt_, formats_, deviceTextMeasure(pdfDotsPerInch)) {
    TableDatabase::addPassword(TablePassword);
    // The default folder is made ready as the window program makes it; a named one is used as it is.
    if (options.directory.isEmpty()) DataFolder::prepare(directory_, programFolder(), database(), table().tableName());
    database().setDirectory(directory_);
}
