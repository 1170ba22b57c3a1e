#pragma once
#include "cli/CliPrompt.h"
#include "core/LocaleFormats.h"
#include "report/refresh/ReportControls.h"
#include "report/session/ReportSession.h"

#include <QString>
#include <QTextStream>

struct CliOptions;

// What every command works on: the database folder, the regional formats and the report
// session over the table, whose tool bar is a set of plain values.
class CliSession {
public:
    explicit CliSession(const CliOptions &options);

    const QString &directory() const { return directory_; }
    const LocaleFormats &formats() const { return formats_; }
    TableDatabase &database() { return report_.database(); }
    TransactionTable &table() { return report_.table(); }
    ReportSession &report() { return report_; }
    PlainReportControls &controls() { return controls_; }
    Prompt &prompt() { return prompt_; }

private:
    QString directory_;
    LocaleFormats formats_;
    QTextStream messages_{stdout};
    CliPrompt prompt_{messages_};
    PlainReportControls controls_;
    ReportSession report_;
};

// The folder of the running program.
QString programFolder();
// The formats of a locale name, or of the system when the name is empty; UsageError otherwise.
LocaleFormats formatsForLocale(const QString &name);
