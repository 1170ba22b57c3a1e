/*
 * Checks how report components turn values into text and how a text box is placed once its text is
 * known. dataText formats a field's value, calcText a calculated total, and systemVariableText
 * page numbers, dates and the document name. placeText resizes and moves a designed box using a
 * measuring callback. Every formatter gets the same United States locale formats, and the
 * placement tests measure with a fixed 1000 width units per character and a 4000-unit line height.
 */
#include "report/format/ComponentText.h"
#include "report/format/TextPlacement.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Shared by every test in this file; the month/day/year dates, dollar signs and AM/PM times
// expected below follow from these formats.
const LocaleFormats us = LocaleFormats::unitedStates();

// dataText takes a field record (present flag, data type, value), a format, a blank-when-zero flag
// and the locale. A record marked not present gives "" even when it holds a value. An empty
// TppValue gives "" as well. A zero currency gives "" only when the blank flag is set.
TEST(DataText, IsEmptyForMissingFieldsNullsAndBlankZeros) {
    EXPECT_EQ(dataText({false, TppDataType::dtString, QString("x")}, "", false, us), "");
    EXPECT_EQ(dataText({true, TppDataType::dtDate, TppValue{}}, "", false, us), "");
    EXPECT_EQ(dataText({true, TppDataType::dtCurrency, TppCurrency{0}}, "", true, us), "");
    EXPECT_EQ(dataText({true, TppDataType::dtCurrency, TppCurrency{0}}, "", false, us), "$0.00");
    // With an empty format a date field's day number prints as a short date only. An unknown data
    // type prints its string unchanged.
    EXPECT_EQ(dataText({true, TppDataType::dtDate, TppDateTime{45000}}, "", false, us), "3/15/2023");
    EXPECT_EQ(dataText({true, TppDataType::dtNotKnown, QString("Food")}, "", false, us), "Food");
}

// calcText takes the calc type, the accumulated value, the record count, whether the field is a
// date, a format, the blank-when-zero flag and the locale. A count prints the count and ignores
// the value: 99.5 with count 3 gives "3". An average divides value by count: 10 / 4 gives "2.5".
// With count 0, an average prints zero in its format rather than dividing. A date field prints its
// maximum as a date. On a date field a zero sum gives "", even with the blank flag off.
TEST(CalcText, FollowsTheCalcTypeAndTheFieldKind) {
    struct Case {
        TppDBCalcType type;
        double value;
        qint64 count;
        bool dateField;
        const char *format;
        bool blankWhenZero;
        const char *expected;
    };
    using enum TppDBCalcType;
    const Case cases[] = {
        {dcSum, 1234.5, 3, false, "0.00", false, "1234.50"},
        {dcSum, -5, 1, false, "0.00", false, "-5.00"},
        {dcSum, 0, 0, false, "0.00", false, "0.00"},
        {dcSum, 0, 2, false, "0.00", true, ""},
        {dcSum, 2.5, 1, false, "", false, "2.5"},
        {dcCount, 99.5, 3, false, "", false, "3"},
        {dcCount, 0, 0, false, "", true, ""},
        {dcAverage, 10, 4, false, "", false, "2.5"},
        {dcAverage, 10, 0, false, "0.00", false, "0.00"},
        {dcMaximum, 45000, 2, true, "", false, "3/15/2023"},
        {dcSum, 0, 2, true, "", false, ""},
    };
    // The cases have no names, so the streamed value and format identify a failing row.
    for (const Case &c : cases)
        EXPECT_EQ(calcText(c.type, c.value, c.count, c.dateField, c.format, c.blankWhenZero, us), c.expected)
            << "value " << c.value << " format " << c.format;
}

// Inside a run, the page variables come from pageNo and pageCount, the print date from
// printDateTime, and vtDate and vtTime from now. A print date-time at midnight drops the time
// part, while 14:30:05 adds "2:30:05 PM". The format "000" pads page 2 to "002".
TEST(SystemVariableText, ShowsPageNumbersAndThePrintDate) {
    VariableContext run;
    run.inRun = true;
    run.pageNo = 2;
    run.pageCount = 5;
    run.documentName = "Report";
    run.printDateTime = QDateTime(QDate(2023, 3, 15), QTime(0, 0));
    run.now = QDateTime(QDate(2024, 1, 2), QTime(9, 5));
    using enum TppVarType;
    EXPECT_EQ(systemVariableText(vtPrintDateTime, run, "", us), "3/15/2023");  // midnight: no time
    EXPECT_EQ(systemVariableText(vtPageNoDesc, run, "", us), "Page 2");
    EXPECT_EQ(systemVariableText(vtPageSetDesc, run, "", us), "Page 2 of 5");
    EXPECT_EQ(systemVariableText(vtPageSet, run, "", us), "2 of 5");
    EXPECT_EQ(systemVariableText(vtPageNo, run, "000", us), "002");
    EXPECT_EQ(systemVariableText(vtPageCount, run, "", us), "5");
    EXPECT_EQ(systemVariableText(vtDocumentName, run, "", us), "Report");
    EXPECT_EQ(systemVariableText(vtDate, run, "", us), "1/2/2024");
    EXPECT_EQ(systemVariableText(vtTime, run, "", us), "9:05:00 AM");

    run.printDateTime = QDateTime(QDate(2023, 3, 15), QTime(14, 30, 5));
    EXPECT_EQ(systemVariableText(vtPrintDateTime, run, "", us), "3/15/2023 2:30:05 PM");

    // A context with only now set stands for use outside a run. In it, the page number reads "1"
    // and the print date-time falls back to now with its time.
    VariableContext outside;
    outside.now = run.now;
    EXPECT_EQ(systemVariableText(vtPageNo, outside, "", us), "1");
    EXPECT_EQ(systemVariableText(vtPrintDateTime, outside, "", us), "1/2/2024 9:05:00 AM");
    // The page-count flag is set for variables whose text shows the total ("Page 2 of 5") and
    // clear for those that show the page number alone.
    EXPECT_TRUE(needsPageCount(vtPageSetDesc));
    EXPECT_FALSE(needsPageCount(vtPageNoDesc));
}

// One unit of width per character, a fixed line height.
TextExtent fixedMeasure(const QString &text, const TppFont &) { return {int(text.size()) * 1000, 4000}; }

// Designed box: left 184680 and width 17216, so its right edge is 201896 and its centre 193288.
// The placeText tests check against these numbers.
TppDrawText designed(TppTextAlignment alignment, bool autoSize, const QString &text) {
    TppDrawText t;
    t.left = 184680;
    t.top = 2646;
    t.width = 17216;
    t.height = 4498;
    t.text = text;
    t.alignment = alignment;
    t.autoSize = autoSize;
    return t;
}

// An auto-sized box takes the measured width and line height, then moves so the edge named by its
// alignment stays where it was designed. Right-justified "Page 12" measures 7000, so left becomes
// 201896 - 7000 = 194896. Left-justified keeps left at 184680, and centred keeps its centre at
// 193288.
TEST(PlaceText, AutoSizeKeepsTheEdgeOfItsAlignment) {
    using enum TppTextAlignment;
    for (const QString text : {"Page 9", "Page 12", "Page 12345"}) {
        TppDrawText right = designed(taRightJustified, true, text);
        placeText(right, fixedMeasure);
        EXPECT_EQ(right.left + right.width, 184680 + 17216) << text.toStdString();
        EXPECT_EQ(right.width, text.size() * 1000);
        EXPECT_EQ(right.height, 4000);

        TppDrawText left = designed(taLeftJustified, true, text);
        placeText(left, fixedMeasure);
        EXPECT_EQ(left.left, 184680);

        TppDrawText centred = designed(taCentered, true, text);
        placeText(centred, fixedMeasure);
        // Compared within one unit so that integer halving of the spare width can still pass.
        EXPECT_NEAR(centred.left + centred.width / 2.0, 184680 + 17216 / 2.0, 1);
    }
}

// A box that is not auto-sized keeps its designed left and width but takes the line height, 4000
// instead of 4498. The recording measure shows that such a box asks only for the empty string, for
// the height alone. An auto-sized box asks for its own text, so the recorded order is "" then
// "Page 7".
TEST(PlaceText, FixedSizeKeepsItsWidthButTakesTheFontHeight) {
    TppDrawText fixed = designed(TppTextAlignment::taRightJustified, false, "A long description");
    placeText(fixed, fixedMeasure);
    EXPECT_EQ(fixed.left, 184680);
    EXPECT_EQ(fixed.width, 17216);
    EXPECT_EQ(fixed.height, 4000);

    // Its width is never used, so its text is never measured: a measure per text is the
    // largest cost of a long report's pages.
    QStringList asked;
    const TextMeasure recording = [&](const QString &text, const TppFont &font) {
        asked.append(text);
        return fixedMeasure(text, font);
    };
    TppDrawText again = designed(TppTextAlignment::taLeftJustified, false, "A long description");
    placeText(again, recording);
    TppDrawText sized = designed(TppTextAlignment::taLeftJustified, true, "Page 7");
    placeText(sized, recording);
    EXPECT_EQ(again.height, 4000);
    EXPECT_EQ(asked, QStringList({"", "Page 7"}));

    // With an empty TextMeasure nothing can be measured, so even an auto-sized box keeps its
    // designed width and height.
    TppDrawText unmeasured = designed(TppTextAlignment::taRightJustified, true, "Page 1");
    placeText(unmeasured, TextMeasure{});
    EXPECT_EQ(unmeasured.width, 17216);
    EXPECT_EQ(unmeasured.height, 4498);
}

}  // namespace
