/*
 * Holds the table, filter and report by reference, and the tool bar and display as pointers that
 * bind sets; bind must come before the first run. run swaps the toolbar criteria into the filter,
 * reshapes the layout, applies the filter, writes captions, sets up the chart and regenerates.
 * optionChanged, totalsOnlyChanged and catchUp decide when run happens, through the startingUp_
 * and criteriaChanged_ flags.
 */
#include "report/refresh/ReportRefresh.h"

#include "browse/TwwFilterDialog.h"
#include "browse/TwwKeyCombo.h"
#include "report/engine/TppReport.h"
#include "report/engine/TransactionLayoutNames.h"
#include "report/refresh/ReportControls.h"
#include "report/refresh/ReportDescription.h"
#include "store/ControlsDisabled.h"
#include "store/TransactionTable.h"

using namespace TransactionSchema;

namespace {

template <class T> void setVisible(TppReport &report, const char *name, bool visible) {
    // A name the layout lacks is skipped, so a template without one of these parts still
    // refreshes.
    if (T *object = report.find<T>(name)) object->visible = visible;
}

TwwFieldInfo dateCriterion(const ReportControls &controls) {
    TwwFieldInfo date =
        TwwFieldInfo::range(fields[Date].name, "Date", controls.startDateText(), controls.endDateText());
    date.FilterValue = "R";
    return date;
}

}  // namespace

ReportRefresh::ReportRefresh(TransactionTable &table, TwwFilterDialog &filter, TppReport &report)
    : table_(table), filter_(filter), report_(report) {}

void ReportRefresh::bind(ReportControls &controls, ReportDisplay &display) {
    controls_ = &controls;
    display_ = &display;
}

// The field an index starts with, looked up by the index's exact name in the table's list.
QString ReportRefresh::breakFieldForIndex(const QList<IndexDefinition> &indexes, const QString &indexName) {
    // The first index with that exact name decides. A missing name gives an empty field, which
    // callers take as "keep the last field".
    for (const IndexDefinition &index : indexes)
        if (index.name == indexName) return firstKeyField(index);
    return {};
}

void ReportRefresh::run() {
    ++runCount_;
    QList<TwwFieldInfo> &criteria = filter_.FieldInfo;
    // Walking back to front keeps the remaining indexes valid while removing. The entries are then
    // appended afresh, so repeated runs never stack up two Date entries.
    for (qsizetype i = criteria.size() - 1; i >= 0; --i) {
        const QString &field = criteria[i].FieldName;
        if (field == fields[Date].name || field == fields[AcctName].name) criteria.removeAt(i);
    }
    const ControlsDisabled suspended(table_);  // also when the regeneration throws
    rewriteToolbarCriteria();
    shapeReport(controls_->totalsOnly(), controls_->subtotal());
    filter_.ApplyCriteria();  // on a closed table it says so itself; the refresh goes on
    describe();
    // setUpChart comes after describe because its subtitle reads the captions that describe
    // writes.
    setUpChart();
    report_.regenerate();
    display_->showFirstPage();
    if (table_.active() && table_.recordCount() == 0) display_->revisitReportPage();
    display_->showRowCount(table_.active() ? std::optional<int>(table_.recordCount()) : std::nullopt);
}

void ReportRefresh::rewriteToolbarCriteria() {
    // The date criterion always goes in, even with empty picker texts; the account goes in only
    // when the chooser is off entry 0.
    filter_.FieldInfo.append(dateCriterion(*controls_));
    if (controls_->accountIndex() != 0)
        filter_.FieldInfo.append(TwwFieldInfo::exact(fields[AcctName].name, "Account Name", controls_->accountText()));
}

void ReportRefresh::shapeReport(bool totalsOnly, bool subtotal) {
    setVisible<TppBand>(report_, LayoutNames::GroupHeaderBand, !totalsOnly);
    setVisible<TppBand>(report_, LayoutNames::GroupFooterBand, subtotal);
    setVisible<TppBand>(report_, LayoutNames::DetailBand, !totalsOnly);
    setVisible<TppComponent>(report_, LayoutNames::GroupTotalLine, !totalsOnly);
    setVisible<TppComponent>(report_, LayoutNames::GroupTotal, !totalsOnly);
    setVisible<TppComponent>(report_, LayoutNames::TotalsOnlyTotal, totalsOnly);
    setVisible<TppComponent>(report_, LayoutNames::TotalsOnlyValue, totalsOnly);
    placeGrandTotal(totalsOnly);
    chooseBreakField(subtotal);
    // This runs after chooseBreakField, so the totals-only value shows the field the group now
    // breaks on.
    auto *groupValue = report_.find<TppDBText>(LayoutNames::GroupValue);
    if (auto *totalsValue = report_.find<TppDBText>(LayoutNames::TotalsOnlyValue); totalsValue && groupValue)
        totalsValue->dataField = groupValue->dataField;
}

void ReportRefresh::placeGrandTotal(bool totalsOnly) {
    // Totals only moves the grand total and its two lines to a different shared left edge; the
    // total's width is the same either way.
    const double left = totalsOnly ? 4.0521 : 7.0;
    if (auto *total = report_.find<TppComponent>(LayoutNames::GrandTotal)) total->setWidth(0.8021);
    for (const char *name : {LayoutNames::GrandTotal, LayoutNames::GrandTotalLine, LayoutNames::GrandTotalSecondLine}) {
        if (auto *component = report_.find<TppComponent>(name)) component->setLeft(left);
    }
}

void ReportRefresh::chooseBreakField(bool subtotal) {
    auto *group = report_.find<TppGroup>(LayoutNames::Group);
    auto *groupValue = report_.find<TppDBText>(LayoutNames::GroupValue);
    // Without Subtotal, the group gets no break name and its value text is hidden.
    if (!subtotal) {
        if (group) group->breakName.clear();
        if (groupValue) groupValue->visible = false;
        return;
    }
    if (groupValue) groupValue->visible = true;
    const QString field = breakFieldForIndex(table_.indexDefs(), table_.indexName());
    if (field.isEmpty()) return;  // an order the report does not group by keeps the last field
    if (group) group->breakName = field;
    if (groupValue) groupValue->dataField = field;
}

// The chart's bars follow the sort order whether or not the report groups by it; an order the
// report does not group by keeps the last field, as the group does.
void ReportRefresh::setUpChart() {
    TppChartSetting &chart = report_.chart;
    chart.enabled = controls_->chart();
    const QString field = breakFieldForIndex(table_.indexDefs(), table_.indexName());
    if (!field.isEmpty()) chart.groupField = field;
    // The title is cleared first. The last presentation entry whose column matches the group field
    // wins, and no match leaves it empty.
    chart.groupTitle.clear();
    for (const FieldPresentation &shown : TransactionSchema::presentation)
        if (shown.column == TransactionSchema::columnOf(chart.groupField)) chart.groupTitle = shown.displayLabel;
    // What the report's title says: accounts, dates and the filter.
    QStringList subtitle;
    for (const char *name : {LayoutNames::AccountsLabel, LayoutNames::DatesLabel, LayoutNames::FilterLabel})
        if (const auto *label = report_.find<TppLabel>(name); label && !label->caption.trimmed().isEmpty())
            subtitle << label->caption.trimmed();
    chart.subtitle = subtitle.join("  ");
    const auto *subtotal = report_.find<TppDBCalc>(LayoutNames::GroupTotal);
    // Without a GroupTotal component, the chart sums use "0.00".
    chart.sumFormat = subtotal ? subtotal->displayFormat : QStringLiteral("0.00");
}

void ReportRefresh::describe() {
    const ReportDescriptionTexts texts = describeCriteria(filter_.FieldInfo, *controls_);
    // A non-empty filter text already opens with " where ", so it follows the dates directly.
    display_->setDescription(" " + texts.accounts + " " + texts.dates + texts.filter);
    setCaption(LayoutNames::AccountsLabel, texts.accounts);
    // This caption takes the picker texts, which describeCriteria has just rewritten from the Date
    // entry, rather than the dates text.
    setCaption(LayoutNames::DatesLabel, controls_->startDateText() + " - " + controls_->endDateText());
    setCaption(LayoutNames::FilterLabel, texts.filter);
}

void ReportRefresh::setCaption(const char *labelName, const QString &caption) {
    if (auto *label = report_.find<TppLabel>(labelName)) label->caption = caption;
}

void ReportRefresh::totalsOnlyChanged() {
    const bool totalsOnly = controls_->totalsOnly();
    // When Subtotal has to follow Totals only, the report is rebuilt once here and again after the
    // enabling below, unless the window is starting up.
    if (controls_->subtotal() != totalsOnly) {
        controls_->setSubtotal(totalsOnly);
        optionChanged();
    }
    controls_->setSubtotalEnabled(!totalsOnly);
    optionChanged();
}

void ReportRefresh::optionChanged() {
    // The mark stays set after the run, so a later catchUp rebuilds once more.
    criteriaChanged_ = true;
    if (!startingUp_) run();
}

void ReportRefresh::catchUp() {
    // The mark is cleared whether or not a run happened.
    if (criteriaChanged_) run();
    criteriaChanged_ = false;
}
