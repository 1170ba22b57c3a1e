/*
 * Fills one page from the run state shared across pages. build sets the top and bottom limits and
 * places the title, the page header and any reprinted group header. It then calls printNext, which
 * prints the band named by state_.next and moves that marker on, until a band does not fit, the
 * run is done, or a new-page group ends the page. Each build goes on from where the previous one
 * left state_.
 */
#include "report/engine/TppPageBuilder.h"

#include "report/engine/TppBandPrinter.h"
#include "report/engine/TppChartFeed.h"
#include "report/engine/TppReport.h"
#include "report/engine/TppRunPlan.h"
#include "report/engine/TppRunState.h"
#include "store/TransactionRow.h"

#include <algorithm>

// Records are fetched only when a running value has a column or a chart is fed. Otherwise the
// details walk the rows without reading them.
TppPageBuilder::TppPageBuilder(const TppRunPlan &plan, TppRunState &state, int pageNo, const TppBandPrinter *printer,
                               TppChartFeed *chart)
    : plan_(plan), state_(state), pageNo_(pageNo), printer_(printer), chart_(chart),
      rows_(plan.pipeline ? plan.pipeline->rows() : RowsInView()),
      readsRows_(chart ||
                 std::any_of(plan.calcs.begin(), plan.calcs.end(), [](const auto &c) { return c.column >= 0; })) {}

bool TppPageBuilder::visible(const TppBand *band) const { return band && band->visible; }

// For example, a band 15000 high at position 250000 with the bottom at 263050 does not fit, since
// 265000 > 263050. The page header and a reprinted group header do not count as progress.
bool TppPageBuilder::fits(const TppBand *band) const {
    if (!visible(band)) return true;
    // A band taller than an empty page would never fit anywhere; it prints on a page of its
    // own rather than sending the run into endless empty pages.
    return position_ + band->mmHeight + band->mmBottomOffset <= bottom_ || !progressed_;
}

void TppPageBuilder::place(const TppBand *band, int row, TppPage &page) {
    if (!visible(band)) return;
    if (row < rows_.size()) plan_.pipeline->setCurrentRow(row);
    // Without a printer, or for a band of height 0, only the position moves.
    if (printer_ && band->mmHeight > 0) printer_->print(*band, position_, row, page.commands);
    position_ += band->mmHeight + band->mmBottomOffset;
}

void TppPageBuilder::build(TppPage &page) {
    const TppPrinterSetup &setup = plan_.report->printerSetup;
    position_ = setup.mmMarginTop;
    const int paperBottom = setup.mmPaperHeight - setup.mmMarginBottom;
    // Flowing bands stop above the page footer. With a paper height of 279400, a bottom margin of
    // 6350 and a 10000 footer, bottom_ is 263050.
    bottom_ = paperBottom - (visible(plan_.pageFooter) ? plan_.pageFooter->mmHeight : 0);
    const int row = std::max(0, state_.row);

    if (state_.titlePending) {
        place(plan_.title, 0, page);
        state_.titlePending = false;
        progressed_ = visible(plan_.title);
    }
    if (pageNo_ > 1 || !plan_.pageHeader || plan_.pageHeader->printOnFirstPage) place(plan_.pageHeader, row, page);
    // A group that goes on from the last page, or whose footer was pushed here, is shown again.
    if (plan_.group && ((state_.next == TppNextBand::Detail && plan_.group->reprintOnSubsequentPage) ||
                        (state_.next == TppNextBand::GroupFooter && plan_.group->headerForOrphanedFooter)))
        place(plan_.groupHeader, row, page);

    // Each pass prints one band. The loop stops at the first band that does not fit and leaves
    // state_.next on it, so the next page starts there.
    while (state_.next != TppNextBand::Done && !endPage_ && printNext(page)) {}

    page.lastPage = state_.next == TppNextBand::Done;
    const TppBand *footer = plan_.pageFooter;
    if (visible(footer) && (pageNo_ > 1 || footer->printOnFirstPage) && (!page.lastPage || footer->printOnLastPage)) {
        // The footer sits at a fixed height above the bottom margin, not after the last band.
        position_ = paperBottom - footer->mmHeight;
        place(footer, std::max(0, state_.row), page);
    }
}

bool TppPageBuilder::printNext(TppPage &page) {
    switch (state_.next) {
    case TppNextBand::GroupHeader:
        if (!fits(plan_.groupHeader)) return false;
        place(plan_.groupHeader, state_.row, page);
        progressed_ = progressed_ || visible(plan_.groupHeader);
        state_.next = TppNextBand::Detail;
        return true;
    case TppNextBand::Detail:
        if (!fits(plan_.detail)) return false;
        printDetail(page);
        return true;
    case TppNextBand::GroupFooter:
        if (!fits(plan_.groupFooter)) return false;
        printGroupFooter(page);
        return true;
    case TppNextBand::Summary:
        if (!fits(plan_.summary)) return false;
        place(plan_.summary, state_.row, page);
        state_.next = TppNextBand::Done;
        return true;
    case TppNextBand::Done: break;
    }
    return false;
}

void TppPageBuilder::printDetail(TppPage &page) {
    const int row = state_.row;
    // A hidden detail band still walks the records and feeds the running values and the chart.
    // In any order but the rows' own they lie scattered, each a trip to memory: what is read of
    // the next few (the amount the sums add, the chart's date) is asked for meanwhile.
    plan_.pipeline->setCurrentRow(row);
    const TransactionRow record = readsRows_ ? rows_.at(row) : TransactionRow();
    if (readsRows_) {
        rows_.prefetchAfter(row, TransactionSchema::Amount);
        if (chart_) rows_.prefetchAfter(row, TransactionSchema::Date);
    }
    calculate(record);
    if (chart_) chart_->row(row, row == state_.groupFirstRow, record);
    place(plan_.detail, row, page);
    progressed_ = progressed_ || visible(plan_.detail);
    const int next = row + 1;
    // When the footer is due, the row stays on the group's last record so that the footer is
    // placed on it. For example, a group of rows 4 to 6 ends with state_.row at 6.
    if (next >= rows_.size() || !plan_.sameGroup(state_.groupFirstRow, next)) {
        // The footer shows the ending group's last record.
        state_.next = TppNextBand::GroupFooter;
    } else {
        state_.row = next;
    }
}

void TppPageBuilder::printGroupFooter(TppPage &page) {
    place(plan_.groupFooter, state_.row, page);
    progressed_ = progressed_ || visible(plan_.groupFooter);
    const int next = state_.row + 1;
    // After the last record the summary follows; no new group starts and the group values are not
    // reset.
    if (next >= rows_.size()) {
        state_.next = TppNextBand::Summary;
        return;
    }
    resetGroupValues();
    state_.row = next;
    state_.groupFirstRow = next;
    state_.groupCounter += 1;
    state_.groupStartPage = pageNo_;
    state_.next = TppNextBand::GroupHeader;
    // This is set only after the footer, so the next group's header opens the following page.
    endPage_ = plan_.group && plan_.group->newPage;
}

void TppPageBuilder::calculate(const TransactionRow &record) {
    for (size_t i = 0; i < plan_.calcs.size(); ++i) {
        const TppRunPlan::Calc &calc = plan_.calcs[i];
        const double value = TppDBPipeline::number(record, calc.column);
        double &running = state_.calcValues[i];
        const bool first = state_.calcCounts[i] == 0;
        switch (calc.component->dbCalcType) {
        // The first record sets the minimum or maximum outright, so whatever value the slot held
        // before does not enter the comparison. Every other type adds the value.
        case TppDBCalcType::dcMinimum: running = first ? value : std::min(running, value); break;
        case TppDBCalcType::dcMaximum: running = first ? value : std::max(running, value); break;
        default: running += value;
        }
        state_.calcCounts[i] += 1;
    }
    for (size_t i = 0; i < plan_.variables.size(); ++i) {
        TppVariable &variable = *plan_.variables[i];
        if (variable.onCalc) variable.onCalc(variable, state_.variableValues[i]);
    }
}

void TppPageBuilder::resetGroupValues() {
    for (size_t i = 0; i < plan_.calcs.size(); ++i) {
        // Values that do not reset with the group keep running across groups.
        if (!plan_.calcs[i].resetsWithGroup) continue;
        state_.calcValues[i] = 0;
        state_.calcCounts[i] = 0;
    }
}
