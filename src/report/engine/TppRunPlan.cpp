/*
 * Builds the run plan once per run and answers the group-break questions asked during layout. make
 * resolves the bands, the single group and where its break value comes from, then indexes every
 * sum and variable so that run states can keep their values in plain vectors. sameGroup and
 * breakValue then compare records by that break, as text.
 */
#include "report/engine/TppRunPlan.h"

#include "core/EngineError.h"
#include "report/engine/TppFieldReader.h"
#include "report/engine/TppReport.h"

TppRunPlan TppRunPlan::make(TppReport &report) {
    // Only the first group is ever planned, so a second one is refused rather than ignored.
    if (report.groups().size() > 1) throw EngineError("A report can have only one group.");
    TppRunPlan plan;
    plan.report = &report;
    plan.pipeline = report.dataPipeline();
    plan.title = report.band(TppBandType::btTitle);
    plan.pageHeader = report.band(TppBandType::btHeader);
    plan.pageFooter = report.band(TppBandType::btFooter);
    plan.detail = report.band(TppBandType::btDetail);
    plan.summary = report.band(TppBandType::btSummary);
    if (!report.groups().empty()) {
        plan.group = report.groups().front().get();
        plan.groupHeader = plan.group->headerBand();
        plan.groupFooter = plan.group->footerBand();
        if (plan.group->breakType == TppBreakType::btDataField)
            plan.breakColumn = plan.pipeline ? plan.pipeline->columnOf(plan.group->breakName) : -1;
        else plan.breakComponent = report.find<TppComponent>(plan.group->breakName);
    }
    for (TppComponent *component : report.components()) {
        if (auto *calc = dynamic_cast<TppDBCalc *>(component)) {
            const bool reads = readsPipeline(*calc, plan.pipeline);
            const bool resets = plan.group && plan.group->answersTo(calc->resetGroup);
            // Indices follow component order and match the slots TppRunState keeps for sums and
            // counts.
            plan.calcIndex[calc] = int(plan.calcs.size());
            // A sum whose field the pipeline does not read gets column -1.
            plan.calcs.push_back({calc, reads ? plan.pipeline->columnOf(calc->dataField) : -1, resets});
        } else if (auto *data = dynamic_cast<TppDBText *>(component)) {
            plan.dataColumn[data] = fieldColumn(*data, plan.pipeline);
        } else if (auto *variable = dynamic_cast<TppVariable *>(component)) {
            plan.variableIndex[variable] = int(plan.variables.size());
            plan.variables.push_back(variable);
        } else if (auto *system = dynamic_cast<TppSystemVariable *>(component)) {
            // One page-count system variable anywhere is enough to force the counting pass.
            plan.needsPageCount = plan.needsPageCount || ::needsPageCount(system->varType);
        }
    }
    return plan;
}

bool TppRunPlan::sameGroup(int a, int b) const {
    if (!group) return true;
    if (group->breakType == TppBreakType::btDataField) {
        // A missing break column puts all records in one group, and equal stored values skip the
        // text comparison.
        if (breakColumn < 0 || pipeline->sameValue(a, b, breakColumn)) return true;
        return pipeline->text(a, breakColumn) == pipeline->text(b, breakColumn);
    }
    return breakValue(a) == breakValue(b);
}

QString TppRunPlan::breakValue(int row) const {
    // A row outside the table, or a missing group or pipeline, gives an empty value.
    if (!group || !pipeline || row < 0 || row >= pipeline->recordCount()) return QString();
    if (group->breakType == TppBreakType::btDataField)
        return breakColumn < 0 ? QString() : pipeline->text(row, breakColumn);
    const auto *text = dynamic_cast<const TppDBText *>(breakComponent);
    // Only a data text that is not a sum can supply a custom break; anything else gives an empty
    // value for every row, so all records share one group.
    if (!text || dynamic_cast<const TppDBCalc *>(text)) return QString();
    return dataText(readField(*text, pipeline, row), text->displayFormat, text->blankWhenZero, report->localeFormats());
}
