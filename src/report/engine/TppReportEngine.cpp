/*
 * Drives a report run. startRun looks up a TppRunPlan and the state page 1 starts from.
 * countPagesUpTo lays pages out without drawing and records in starts_ where each next page
 * begins, and makePage replays one page from its recorded state with a band printer. Once the last
 * report page is known, chart pages are built from the tally fed during that same pass and
 * numbered after the report's pages. Each page request calls startRun first, which does nothing
 * until discard clears started_, and pipeline work runs inside guarded, which rewraps errors and
 * puts the table's current record back.
 */
#include "report/engine/TppReportEngine.h"

#include "core/EngineError.h"
#include "report/chart/ChartPages.h"
#include "report/engine/TppBandPrinter.h"
#include "report/engine/TppFieldReader.h"
#include "report/engine/TppPageBuilder.h"
#include "report/engine/TppReport.h"
#include "store/TransactionTable.h"

#include <algorithm>
#include <limits>

// Clearing started_ makes the next regenerate, pageCount or page call begin a fresh run through
// startRun.
void TppReportEngine::discard() {
    started_ = empty_ = complete_ = false;
    plan_.reset();
    starts_.clear();
    chartFeed_.reset();
    chartPages_.clear();
    printDateTime_ = QDateTime();
}

// A one-pass report stops after startRun and counts pages only as far as they are asked for;
// twoPass is checked after startRun, so a page-count system variable in the new plan also forces
// the full count.
void TppReportEngine::regenerate() {
    discard();
    startRun();
    if (twoPass()) countPagesUpTo(std::numeric_limits<int>::max());
}

int TppReportEngine::pageCount() {
    startRun();
    countPagesUpTo(std::numeric_limits<int>::max());
    // An empty selection reports one blank page when noDataBlankPage is set and none otherwise; a
    // non-empty run's total includes the chart pages.
    return empty_ ? (report_.noDataBlankPage ? 1 : 0) : totalPageCount();
}

TppPage TppReportEngine::page(int pageNo) {
    startRun();
    if (empty_) return blankPage();
    // Clamping example: with 5 report pages and 2 chart pages, a request for 0 becomes 1 and one
    // for 9 becomes 7, which is past reportPageCount and so is served from chartPages_[1]. A
    // two-pass report counts to the end first so the page count is known; a one-pass report counts
    // only as far as the requested page.
    pageNo = std::max(1, pageNo);
    countPagesUpTo(twoPass() ? std::numeric_limits<int>::max() : pageNo);
    pageNo = std::min(pageNo, totalPageCount());
    if (pageNo > reportPageCount()) return chartPage(pageNo);
    // Copied, because building the page advances the state and the recorded start must stay usable
    // for the next request of this page.
    const TppRunState start = starts_[pageNo - 1];
    plan_->pipeline->open();
    return guarded([&] {
        TppPage result = makePage(pageNo, start);
        plan_->pipeline->close();
        return result;
    });
}

bool TppReportEngine::twoPass() const {
    // Before a plan exists, only passSetting decides.
    return report_.passSetting == TppPassSetting::psTwoPass || (plan_ && plan_->needsPageCount);
}

// Errors of a run other than an unopened pipeline reach the user as
// "Cannot generate report." with the cause below it. The table's current record is put back
// where this work found it, should the work have moved it; a record the user chose since the
// run began stays chosen.
template <class Work> auto TppReportEngine::guarded(Work work) -> decltype(work()) {
    TppDBPipeline *pipeline = plan_ ? plan_->pipeline : report_.dataPipeline();
    TransactionTable *table = pipeline ? pipeline->dataSource() : nullptr;
    // -1 when there is no active table, which makes restore do nothing; restore also skips a row
    // the table no longer has.
    const int row = table && table->active() ? table->recNo() : -1;
    auto restore = [&] {
        if (row >= 0 && table->active() && table->recNo() != row && row < table->recordCount()) table->setRecNo(row);
    };
    try {
        auto result = work();
        restore();
        return result;
    } catch (const EngineError &error) {
        restore();
        // An EngineError from the work, such as the plan's one-group rule, reaches the caller as
        // "Cannot generate report." followed by its own text; other standard exceptions get the
        // same prefix on their what() text.
        throw EngineError("Cannot generate report.\n\n" + error.text());
    } catch (const std::exception &error) {
        restore();
        throw EngineError("Cannot generate report.\n\n" + QString::fromLocal8Bit(error.what()));
    }
}

void TppReportEngine::startRun() {
    // A started run is reused; a missing pipeline throws before started_ is set, so the next
    // request tries again.
    if (started_) return;
    // Taken once per run, so every page of the run carries the same print date-time.
    printDateTime_ = QDateTime::currentDateTime();
    TppDBPipeline *pipeline = report_.dataPipeline();
    if (!pipeline) throw EngineError("Cannot generate report.\n\nThe report has no data pipeline.");
    pipeline->open();
    plan_.reset();
    plan_ = guarded([&] { return TppRunPlan::make(report_); });
    // Page 1 starts with every sum and count at zero and every variable at its initial value,
    // indexed like plan_->calcs and plan_->variables.
    TppRunState first;
    first.calcValues.assign(plan_->calcs.size(), 0.0);
    first.calcCounts.assign(plan_->calcs.size(), 0);
    for (TppVariable *variable : plan_->variables) first.variableValues.push_back(variable->initialValue());
    empty_ = pipeline->isEmpty();
    // An empty selection has nothing to draw: its one blank page stays the whole report.
    if (report_.chart.enabled && !empty_) {
        // The feed gets the break column only for a data-field break, -1 otherwise.
        const bool breaksOnField = plan_->group && plan_->group->breakType == TppBreakType::btDataField;
        chartFeed_ = std::make_unique<TppChartFeed>(*pipeline, report_.chart, breaksOnField ? plan_->breakColumn : -1);
    }
    starts_.assign(1, first);
    // An empty run is complete from the start, so countPagesUpTo never walks it.
    complete_ = empty_;
    started_ = true;
}

void TppReportEngine::countPagesUpTo(int pageNo) {
    // A starts_ entry for pageNo means that page's start is already known; e.g. countPagesUpTo(3)
    // with one entry builds pages 1 and 2 and stops with three entries.
    if (complete_ || int(starts_.size()) >= pageNo) return;
    plan_->pipeline->open();
    guarded([&] {
        while (!complete_ && int(starts_.size()) < pageNo) {
            TppRunState state = starts_.back();
            TppPage page;
            // No printer is passed, so the page is laid out without drawing; the builder advances
            // state to where the next page would start, and the chart feed sees each record as it
            // passes.
            TppPageBuilder(*plan_, state, int(starts_.size()), nullptr, chartFeed_.get()).build(page);
            // The state left after the last page starts no page, so it is not kept.
            if (page.lastPage) complete_ = true;
            else starts_.push_back(std::move(state));
        }
        // Reached once per run, since complete_ stops later calls at the top.
        if (complete_) makeChartPages();
        plan_->pipeline->close();
        return 0;
    });
}

VariableContext TppReportEngine::pageContext(int pageNo) const {
    VariableContext context;
    context.inRun = true;
    context.pageNo = pageNo;
    // 0 while the last page is unknown, which happens only in a one-pass run not yet counted to
    // its end.
    context.pageCount = complete_ ? totalPageCount() : 0;
    context.documentName = report_.printerSetup.documentName;
    context.printDateTime = printDateTime_;
    return context;
}

TppPage TppReportEngine::makePage(int pageNo, TppRunState state) {
    TppPage page;
    const VariableContext context = pageContext(pageNo);
    // The printer and the builder share state, so the records the builder moves past are the ones
    // the printer draws.
    TppBandPrinter printer(*plan_, state, context);
    TppPageBuilder(*plan_, state, pageNo, &printer).build(page);
    finishPage(page, pageNo);
    return page;
}

void TppReportEngine::finishPage(TppPage &page, int pageNo) const {
    // Absolute and relative numbers are the same here, and lastPage is set only once the end is
    // known.
    const int count = complete_ ? totalPageCount() : 0;
    page.absolutePageNo = page.pageNo = pageNo;
    page.absolutePageCount = page.pageCount = count;
    page.firstPage = pageNo == 1;
    page.lastPage = complete_ && pageNo == count;
    page.documentName = report_.printerSetup.documentName;
    page.printDateTime = printDateTime_;
    page.pageDefinition = report_.printerSetup.pageDefinition();
}

TppPage TppReportEngine::blankPage() const {
    TppPage page;
    finishPage(page, 1);
    // The count follows noDataBlankPage, so with it off the one page returned says the report has
    // 0 pages; lastPage is set either way.
    page.absolutePageCount = page.pageCount = report_.noDataBlankPage ? 1 : 0;
    page.lastPage = true;
    return page;
}

// The figures came with the counting pass; only the kept groups' labels are read here.
void TppReportEngine::makeChartPages() {
    if (!chartFeed_) return;
    const ChartTally &tally = chartFeed_->finished();
    const TppChartSetting &setting = report_.chart;
    const LocaleFormats &formats = report_.localeFormats();
    const TppPrinterSetup &paper = report_.printerSetup;
    const TppBand *footer = plan_->pageFooter;
    ChartPageSetup setup;
    setup.paper = paper.pageDefinition();
    // Chart pages end above a visible page footer; e.g. with the transaction layout's paper height
    // 279401, bottom margin 6350 and footer 11906, the bottom is 261145.
    setup.bottom = paper.mmPaperHeight - paper.mmMarginBottom - (footer && footer->visible ? footer->mmHeight : 0);
    setup.measure = report_.textMeasure();
    setup.formats = formats;
    setup.sumText = [&](double sum) {
        return calcText(TppDBCalcType::dcSum, sum, 1, false, setting.sumFormat, false, formats);
    };
    const int column = chartFeed_->groupColumn();
    // A group's label is the group column's text at the group's first row; no column or an empty
    // text gives "(blank)".
    const auto labelOf = [&](int firstRow) {
        const QString label =
            column < 0 ? QString() : dataText(readColumn(plan_->pipeline, column, firstRow), {}, false, formats);
        return label.isEmpty() ? QStringLiteral("(blank)") : label;
    };
    const QString totalsTitle =
        setting.groupTitle.isEmpty() ? QStringLiteral("Totals") : "Totals by " + setting.groupTitle;
    const PeriodBars periods = periodBars(tally, formats.shortDateFormat);
    // Two pictures in this order, totals by group and then by period; each may take several pages,
    // appended so that all of the group chart's pages come first.
    for (const ChartPicture &picture :
         {ChartPicture{totalsTitle, setting.subtitle, groupBars(tally, labelOf), false},
          ChartPicture{periodTitle(periods.period), setting.subtitle, periods.bars, true}}) {
        for (auto &commands : chartPages(picture, setup)) chartPages_.push_back(std::move(commands));
    }
}

// A chart page under the report's own page footer.
TppPage TppReportEngine::chartPage(int pageNo) {
    TppPage page;
    // Chart page numbers follow the report pages, so page reportPageCount() + 1 is chartPages_[0].
    page.commands = chartPages_[std::size_t(pageNo - reportPageCount() - 1)];
    const TppBand *footer = plan_->pageFooter;
    // The footer is drawn on each chart page except the very last, where printOnLastPage decides.
    if (footer && footer->visible && (footer->printOnLastPage || pageNo < totalPageCount())) {
        const TppPrinterSetup &paper = report_.printerSetup;
        const int top = paper.mmPaperHeight - paper.mmMarginBottom - footer->mmHeight;
        plan_->pipeline->open();
        guarded([&] {
            const VariableContext context = pageContext(pageNo);
            // The footer prints from the last report page's start state at the last record, so any
            // data it shows comes from the end of the data.
            TppBandPrinter(*plan_, starts_.back(), context)
                .print(*footer, top, plan_->pipeline->recordCount() - 1, page.commands);
            plan_->pipeline->close();
            return 0;
        });
    }
    finishPage(page, pageNo);
    return page;
}
