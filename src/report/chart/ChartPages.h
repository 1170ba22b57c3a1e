#pragma once
#include "core/LocaleFormats.h"
#include "report/chart/ChartBars.h"
#include "report/format/ReportTypes.h"
#include "report/format/TextMeasure.h"

#include <functional>
#include <vector>

// A chart to lay out: a title, a line under it, and bars in the order they are drawn.
struct ChartPicture {
    QString title;
    QString subtitle;
    std::vector<ChartBar> bars;
    bool showNet = false;  // a third, thin bar per row for the net
};

// Where the chart may draw and how it forms its texts.
struct ChartPageSetup {
    TppPageDefinition paper;
    int bottom = 0;       // the lowest place to draw: the top of the page footer
    TextMeasure measure;  // none: texts are never shortened
    LocaleFormats formats;
    std::function<QString(double)> sumText;  // a bar's net, in the form of the report's subtotals
};

// The colours of money going out, coming in and the net; their greys differ clearly
// (about 113, 185 and 40), so a black-and-white printout keeps them apart.
namespace ChartColours {
constexpr QRgb out = qRgb(192, 80, 77);
constexpr QRgb in = qRgb(140, 206, 196);
constexpr QRgb net = qRgb(40, 40, 40);
}  // namespace ChartColours

// The drawing commands of the pages the chart needs: title, legend, axis with round values in
// the currency form, then for each bar its label (shortened with an ellipsis when too long),
// its boxes and its sum. Rows never overlap: a chart with more bars than a page holds goes on
// over further pages, each with the title (marked continued) and the axis.
std::vector<std::vector<TppDrawCommand>> chartPages(const ChartPicture &picture, const ChartPageSetup &setup);

// The text cut at its end with "…" to fit `width`; unchanged when it fits or without a measure.
QString elidedText(const QString &text, const TppFont &font, int width, const TextMeasure &measure);
