/*
 * Builds two handlers that a layout attaches by name: a label showing the latest import total, and
 * a variable summing Amount record by record.
 */
#include "report/refresh/ReportHandlers.h"

#include "report/engine/TppDBPipeline.h"
#include "report/engine/TppReport.h"
#include "report/format/DisplayFormatter.h"
#include "store/TransactionSchema.h"

TppLabel::GetTextHandler ppLabel8GetText(const double &importTotal, const LocaleFormats &formats) {
    // importTotal is captured by reference and must outlive the handler; formats is captured by
    // copy.
    return [&importTotal, formats](TppLabel &, QString &text) {
        text = formatDisplayValue(QString(), TppDataType::dtDouble, importTotal, formats);
    };
}

TppVariable::CalcHandler ppVariable1Calc() {
    return [](TppVariable &sender, TppValue &value) {
        const TppReport *report = sender.report();
        const TppDBPipeline *pipeline = report ? report->dataPipeline() : nullptr;
        const char *amountField = TransactionSchema::fields[TransactionSchema::Amount].name;
        const double amount = pipeline ? pipeline->fieldAsFloat(amountField) : 0.0;
        // A value not yet holding a double starts the sum at 0. Without a report or pipeline, each
        // record adds 0.
        const double *running = std::get_if<double>(&value);
        value = (running ? *running : 0.0) + amount;
    };
}
