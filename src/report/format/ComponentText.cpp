/*
 * Forms the printed text of data fields, running calculations and system variables. Each of these
 * passes its value through formatDisplayValue with the component's display format and the locale
 * formats. dataText and calcText first decide when a value prints as empty: an unknown field, a
 * null value, or a zero under BlankWhenZero. systemVariableText takes the page numbers, clock and
 * print date-time from a VariableContext, and uses page 1 and the current clock outside a run.
 * dayNumberOf turns a QDateTime into the fractional day number that the date formatting reads.
 */
#include "report/format/ComponentText.h"

#include "core/DayNumber.h"
#include "report/format/DisplayFormatter.h"
#include "report/format/ReportStrings.h"

namespace {

// Only the numeric and date-time alternatives can count as zero. Strings, booleans and any other
// alternative return false, so BlankWhenZero never blanks them. A date-time whose day number is 0
// counts as zero.
bool isZero(const TppValue &value) {
    if (auto v = std::get_if<qint64>(&value)) return *v == 0;
    if (auto v = std::get_if<double>(&value)) return *v == 0;
    if (auto v = std::get_if<TppCurrency>(&value)) return v->value == 0;
    if (auto v = std::get_if<TppDateTime>(&value)) return v->dayNumber == 0;
    return false;
}

// For example, page 3 of 7 gives "3", a space, the localized Of word, a space, then "7".
QString pageWords(int pageNo, int pageCount) {
    return QString::number(pageNo) + ' ' + reportString(ReportString::Of) + ' ' + QString::number(pageCount);
}

}  // namespace

// The whole days come from DayNumber and the time of day is added as a fraction. For example, noon
// adds 43200000 / 86400000 = 0.5.
double dayNumberOf(const QDateTime &dateTime) {
    return DayNumber::fromDate(dateTime.date()) + dateTime.time().msecsSinceStartOfDay() / 86400000.0;
}

QString dataText(const FieldReading &field, const QString &displayFormat, bool blankWhenZero,
                 const LocaleFormats &formats) {
    // An unknown field or a null value prints as empty before the zero test, whatever
    // BlankWhenZero says.
    if (!field.known || isNull(field.value)) return {};
    if (blankWhenZero && isZero(field.value)) return {};
    return formatDisplayValue(displayFormat, field.type, field.value, formats);
}

QString calcText(TppDBCalcType calcType, double runningValue, qint64 runningCount, bool dateField,
                 const QString &displayFormat, bool blankWhenZero, const LocaleFormats &formats) {
    // A count prints runningCount as an integer and ignores both runningValue and dateField.
    if (calcType == TppDBCalcType::dcCount) {
        if (blankWhenZero && runningCount == 0) return {};
        return formatDisplayValue(displayFormat, TppDataType::dtInteger, TppValue(runningCount), formats);
    }
    double value = runningValue;
    // With no records the average is 0 rather than a division by zero. For example, a running
    // value of 30 over 4 records gives 7.5.
    if (calcType == TppDBCalcType::dcAverage) value = runningCount == 0 ? 0 : runningValue / double(runningCount);
    // A zero on a date field always prints as empty. Other fields print empty for zero only when
    // BlankWhenZero is set.
    if (value == 0 && (dateField || blankWhenZero)) return {};
    if (dateField) return formatDisplayValue(displayFormat, TppDataType::dtDateTime, TppDateTime{value}, formats);
    return formatDisplayValue(displayFormat, TppDataType::dtDouble, TppValue(value), formats);
}

QString systemVariableText(TppVarType varType, const VariableContext &context, const QString &displayFormat,
                           const LocaleFormats &formats) {
    // The clock is read once per call, so the date, time and print date-time of one call agree.
    const QDateTime now = context.now.isValid() ? context.now : QDateTime::currentDateTime();
    // Outside a run, the page numbers in the context are ignored and both read as 1.
    const int pageNo = context.inRun ? context.pageNo : 1;
    const int pageCount = context.inRun ? context.pageCount : 1;
    auto format = [&](TppDataType type, const TppValue &value) {
        return formatDisplayValue(displayFormat, type, value, formats);
    };
    switch (varType) {
    case TppVarType::vtDate: return format(TppDataType::dtDate, TppDateTime{DayNumber::fromDate(now.date())});
    case TppVarType::vtDateTime: return format(TppDataType::dtDateTime, TppDateTime{dayNumberOf(now)});
    case TppVarType::vtDocumentName: return context.documentName;
    case TppVarType::vtPrintDateTime: {
        // The run's print date-time is used only inside a run and only when it is valid. Otherwise
        // the same `now` as the other variables is used.
        const QDateTime printed = context.inRun && context.printDateTime.isValid() ? context.printDateTime : now;
        return format(TppDataType::dtDateTime, TppDateTime{dayNumberOf(printed)});
    }
    case TppVarType::vtPageCount: return format(TppDataType::dtInteger, qint64(pageCount));
    case TppVarType::vtPageSet: return pageWords(pageNo, pageCount);
    case TppVarType::vtPageSetDesc: return reportString(ReportString::Page) + ' ' + pageWords(pageNo, pageCount);
    case TppVarType::vtPageNo: return format(TppDataType::dtInteger, qint64(pageNo));
    case TppVarType::vtPageNoDesc: return reportString(ReportString::Page) + ' ' + QString::number(pageNo);
    case TppVarType::vtTime:
        // Only the fraction of the day is passed, with a day part of 0, so the time formatting
        // sees a time alone.
        return format(TppDataType::dtTime, TppDateTime{now.time().msecsSinceStartOfDay() / 86400000.0});
    }
    // An enum value that no case handles gives the empty text.
    return {};
}

bool needsPageCount(TppVarType varType) {
    return varType == TppVarType::vtPageSet || varType == TppVarType::vtPageSetDesc;
}
