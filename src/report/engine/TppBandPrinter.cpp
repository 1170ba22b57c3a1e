/*
 * Turns one band into drawing commands at a page position. print walks the band's components in
 * their stored order and skips hidden ones. It emits a text command for each text component and a
 * line command for each line, shifted by the printer's left margin and the band's top. textOf
 * chooses a component's text by its dynamic class: a field read at the given row, a label caption
 * its handler may replace, a running calc or handler-computed variable from the run state, or a
 * system variable from the page context. The plan supplies lookups prepared before the run, and
 * the printer only reads plan, state and page.
 */
#include "report/engine/TppBandPrinter.h"

#include "report/engine/TppFieldReader.h"
#include "report/engine/TppReport.h"
#include "report/engine/TppRunPlan.h"
#include "report/engine/TppRunState.h"
#include "report/format/DisplayFormatter.h"
#include "report/format/TextPlacement.h"

#include <typeinfo>

TppBandPrinter::TppBandPrinter(const TppRunPlan &plan, const TppRunState &state, const VariableContext &page)
    : plan_(plan), state_(state), page_(page) {}

void TppBandPrinter::print(const TppBand &band, int top, int row, std::vector<TppDrawCommand> &commands) const {
    const int left = plan_.report->printerSetup.mmMarginLeft;
    for (const auto &component : band.components()) {
        if (!component->visible) continue;
        // The cast stays non-const because textOf passes a label to its onGetText handler, which
        // takes it by non-const reference.
        if (auto *text = dynamic_cast<TppCustomText *>(component.get())) {
            TppDrawText draw;
            draw.left = left + text->mmLeft;
            draw.top = top + text->mmTop;
            draw.width = text->mmWidth;
            draw.height = text->mmHeight;
            draw.text = textOf(*text, row);
            draw.font = text->font;
            draw.alignment = text->textAlignment;
            draw.transparent = text->transparent;
            draw.wordWrap = text->wordWrap;
            draw.autoSize = text->autoSize;
            // placeText receives the fully filled command and the report's text measure, so it
            // must run after every field above is set.
            placeText(draw, plan_.report->textMeasure());
            commands.push_back(std::move(draw));
        } else if (auto *line = dynamic_cast<const TppLine *>(component.get())) {
            TppDrawLine draw;
            draw.left = left + line->mmLeft;
            // With lpBottom the line sits on the rectangle's lower edge: mmTop 1000 and mmHeight
            // 500 give top + 1500, while lpTop gives top + 1000.
            draw.top = top + line->mmTop + (line->position == TppLinePosition::lpBottom ? line->mmHeight : 0);
            draw.width = line->mmWidth;
            draw.height = line->mmHeight;
            draw.penColor = line->penColor;
            draw.weight = line->weight;
            commands.push_back(draw);
        }
    }
}

QString TppBandPrinter::textOf(TppCustomText &component, int row) const {
    const LocaleFormats &formats = plan_.report->localeFormats();
    // Most texts of a report are a field's value: an exact type test spares them the casts.
    if (typeid(component) == typeid(TppDBText)) return fieldText(static_cast<const TppDBText &>(component), row);
    if (auto *label = dynamic_cast<TppLabel *>(&component)) {
        QString text = label->caption;
        if (label->onGetText) label->onGetText(*label, text);
        return text;
    }
    // This test must come before the TppDBText cast below, because TppDBCalc derives from
    // TppDBText. Otherwise each calc would print its field's raw value.
    if (auto *calc = dynamic_cast<TppDBCalc *>(&component)) {
        // at() throws when this calc was not planned for the run. The index selects the same slot
        // in plan_.calcs, calcValues and calcCounts.
        const int index = plan_.calcIndex.at(calc);
        const int column = plan_.calcs[index].column;
        const TppDataType type = plan_.pipeline ? plan_.pipeline->dataType(column) : TppDataType::dtNotKnown;
        // Without a pipeline the type is dtNotKnown, so the calc is formatted as a non-date.
        const bool dateField =
            type == TppDataType::dtDate || type == TppDataType::dtTime || type == TppDataType::dtDateTime;
        return calcText(calc->dbCalcType, state_.calcValues[index], state_.calcCounts[index], dateField,
                        calc->displayFormat, calc->blankWhenZero, formats);
    }
    // Only classes derived from TppDBText other than TppDBCalc reach this point, since exact
    // TppDBText and calcs are handled above.
    if (auto *data = dynamic_cast<TppDBText *>(&component)) return fieldText(*data, row);
    if (auto *system = dynamic_cast<TppSystemVariable *>(&component))
        return systemVariableText(system->varType, page_, system->displayFormat, formats);
    if (auto *variable = dynamic_cast<TppVariable *>(&component))
        return formatDisplayValue(variable->displayFormat, variable->dataType,
                                  state_.variableValues[plan_.variableIndex.at(variable)], formats);
    // Any other text class prints as empty.
    return QString();
}

QString TppBandPrinter::fieldText(const TppDBText &data, int row) const {
    const auto planned = plan_.dataColumn.find(&data);
    // A component the plan did not map has its column resolved from its own settings on each call.
    const int column = planned != plan_.dataColumn.end() ? planned->second : fieldColumn(data, plan_.pipeline);
    return dataText(readColumn(plan_.pipeline, column, row), data.displayFormat, data.blankWhenZero,
                    plan_.report->localeFormats());
}
