#pragma once
#include "browse/TwwFilterDialog.h"
#include "report/engine/TppReport.h"
#include "report/format/TextMeasure.h"
#include "report/refresh/ReportRefresh.h"
#include "store/TableDatabase.h"
#include "store/TransactionTable.h"

class Prompt;
class ReportControls;
class ReportDisplay;

// The report over the transaction table, set up one way for every user: the window, the
// companion program, the tests and the benchmarks. It owns the database, the table, the
// advanced filter, the report with its pipeline and the refresh; the caller brings the
// criteria controls, where the results show, the prompt and how text is measured.
class ReportSession {
public:
    ReportSession(ReportControls &controls, ReportDisplay &display, Prompt &prompt, const LocaleFormats &formats,
                  TextMeasure measure);
    // For controls made after the session (the window's watch its table): the refresh is
    // bound to them before its first run.
    ReportSession(Prompt &prompt, const LocaleFormats &formats, TextMeasure measure);
    ReportSession(const ReportSession &) = delete;
    ReportSession &operator=(const ReportSession &) = delete;

    TableDatabase &database() { return database_; }
    TransactionTable &table() { return table_; }
    TwwFilterDialog &filter() { return filter_; }
    TppReport &report() { return report_; }
    TppDBPipeline &pipeline() { return pipeline_; }
    ReportRefresh &refresh() { return refresh_; }
    const ReportRefresh &refresh() const { return refresh_; }
    const LocaleFormats &formats() const { return formats_; }

    // Loads the layout file for the account shown from the user's folder, or the program's
    // when the user has none: one account's layout carries a running balance that only makes
    // sense for one account.
    void loadLayoutFor(const QString &account, const QString &userFolder, const QString &programFolder);
    // The net total of the last import, which the layouts' import-total label shows when drawn.
    void showImportTotalOf(const double &total) { importTotal_ = &total; }

private:
    LocaleFormats formats_;
    TableDatabase database_;
    TransactionTable table_{database_};
    TwwFilterDialog filter_;
    TppDBPipeline pipeline_;
    TppReport report_;
    ReportRefresh refresh_;
    static constexpr double noImport = 0;
    const double *importTotal_ = &noImport;
};
