/*
 * Builds the transaction report over its table and gives the table, the pipeline and the report
 * the same locale formats before any layout is loaded. The refresh is built over the table, the
 * filter and the report, and it is bound to controls only once everything else is set up.
 */
#include "report/session/ReportSession.h"

#include "browse/AccountList.h"
#include "report/engine/TransactionLayout.h"
#include "report/refresh/ReportHandlers.h"
#include "report/template/ReportTemplate.h"
#include "store/DataFolder.h"

ReportSession::ReportSession(ReportControls &controls, ReportDisplay &display, Prompt &prompt,
                             const LocaleFormats &formats, TextMeasure measure)
    : ReportSession(prompt, formats, std::move(measure)) {
    refresh_.bind(controls, display);
}

ReportSession::ReportSession(Prompt &prompt, const LocaleFormats &formats, TextMeasure measure)
    : formats_(formats), filter_(table_, prompt), refresh_(table_, filter_, report_) {
    table_.setLocaleFormats(formats_);
    buildTransactionReport(report_);
    pipeline_.setDataSource(&table_);
    pipeline_.setLocaleFormats(formats_);
    report_.setDataPipeline(&pipeline_);
    report_.setLocaleFormats(formats_);
    report_.setTextMeasure(std::move(measure));
}

void ReportSession::loadLayoutFor(const QString &account, const QString &userFolder, const QString &programFolder) {
    // AllAccounts picks the layout without the running balance; any other account gets the
    // one-account layout.
    const QString name = account == AllAccounts ? "TransReport.rtm" : "TransAcctReport.rtm";
    TemplateHandlers handlers;
    handlers.getText["ppLabel8GetText"] = ppLabel8GetText(*importTotal_, formats_);
    handlers.calc["ppVariable1Calc"] = ppVariable1Calc();
    loadTemplate(report_, DataFolder::templateFile(userFolder, programFolder, name), handlers);
}
