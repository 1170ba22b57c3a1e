#pragma once
#include <QString>

class CliSession;
class TppReport;
struct CliOptions;

// The report as the window program would show it after the user set the tool bar to the
// command line's criteria: the session's filter component, layout, templates and refresh.
class CliReport {
public:
    CliReport(CliSession &session, const CliOptions &options);

    TppReport &report();
    const QString &description() const;

private:
    void chooseOrder(const QString &sortEntry);
    void chooseDates(const CliOptions &options);
    void chooseAccount(const QString &account);
    void restoreFilter(const QString &name);
    double parsedDate(const QString &text, const char *option) const;
    QString dateText(const QString &text, const char *option) const;

    CliSession &session_;
};
