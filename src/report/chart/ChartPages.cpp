/*
 * Lays a chart out as drawing commands, one list per page, with every size in thousandths of a
 * millimetre. ChartLayout fixes the plot between a label column and a sum column, then chooses the
 * axis values once, so every page shares them. pages() then repeats heading, grid and rows into
 * commands_, moving each filled list into the result until every bar is placed. Axis maps a value
 * to its x across the plot, and elidedText cuts labels to their column by binary search.
 */
#include "report/chart/ChartPages.h"

#include "report/chart/ChartAxis.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb teal = qRgb(0, 128, 128);
constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb gridGrey = qRgb(200, 200, 200);
constexpr QRgb zeroGrey = qRgb(90, 90, 90);

// Sizes in thousandths of a millimetre.
constexpr int labelColumn = 48000;
constexpr int sumColumn = 26000;
constexpr int columnGap = 2500;
constexpr int smallestRow = 6000;
constexpr int largestRow = 9000;
constexpr int smallTextHeight = 3600;
constexpr int swatch = 3000;
constexpr int largestAxisText = 30000;

TppFont font(double size, bool bold = false, QRgb colour = black) {
    TppFont made;
    made.size = size;
    made.bold = bold;
    made.color = colour;
    return made;
}

const TppFont titleFont = font(16, true, teal);
const TppFont subtitleFont = font(10, true, teal);
const TppFont smallFont = font(8);

// Example of the guess: an 8-character text at size 8 counts as 8 * 8 * 220 = 14080.
int widthOf(const QString &text, const TppFont &font, const TextMeasure &measure) {
    // Without a measure, a generous guess: no text of the chart is ever too wide for it.
    return measure ? measure(text, font).width : int(text.size() * font.size * 220);
}

TppDrawText text(const QString &content, const TppFont &font, int left, int top, int width, int height,
                 TppTextAlignment alignment = TppTextAlignment::taLeftJustified) {
    TppDrawText draw;
    draw.left = left;
    draw.top = top;
    draw.width = width;
    draw.height = height;
    draw.text = content;
    draw.font = font;
    draw.alignment = alignment;
    return draw;
}

// The axis: its round values and where they fall across the plot.
struct Axis {
    std::vector<double> values;
    int left = 0, width = 0;
    double low() const { return values.front(); }
    double high() const { return values.back(); }
    // A linear map from low..high onto left..left + width. Example: values 0..200 across width
    // 100000 put 50 at left + 25000. roundAxisValues never gives fewer than two values, so high()
    // - low() is never zero.
    int x(double value) const { return left + int(std::lround((value - low()) / (high() - low()) * width)); }
};

class ChartLayout {
public:
    // The plot takes what lies between the label column and the sum column, with a gap to each.
    // axis_.width must be set before chooseAxis, because the width a text may take depends on it.
    ChartLayout(const ChartPicture &picture, const ChartPageSetup &setup) : picture_(picture), setup_(setup) {
        left_ = setup.paper.mmMarginLeft;
        right_ = setup.paper.mmPaperWidth - setup.paper.mmMarginRight;
        axis_.left = left_ + labelColumn + columnGap;
        axis_.width = right_ - sumColumn - columnGap - axis_.left;
        chooseAxis();
    }

    std::vector<std::vector<TppDrawCommand>> pages() {
        std::vector<std::vector<TppDrawCommand>> result;
        const std::vector<ChartBar> &bars = picture_.bars;
        std::size_t next = 0;
        // The do/while makes at least one page, so a chart with no bars still gets its title,
        // legend and axis.
        do {
            commands_.clear();
            const int plotTop = heading(!result.empty());
            const int room = setup_.bottom - plotTop;
            // perPage counts rows at the smallest height. The height itself comes from the whole
            // chart's bar count, not the page's, so a continued page keeps the first page's rows.
            // Example: room 180000 and perPage 30: 10 bars give 18000, held to 9000; 50 bars give
            // 6000 on both pages.
            const int perPage = std::max(1, room / smallestRow);
            const auto rows = int(std::min<std::size_t>(bars.size() - next, std::size_t(perPage)));
            const int rowHeight =
                std::clamp(room / std::max(1, std::min(int(bars.size()), perPage)), smallestRow, largestRow);
            // The grid reaches only as far down as the rows drawn on this page.
            grid(plotTop, plotTop + rows * rowHeight);
            for (int i = 0; i < rows; ++i) row(bars[next + i], plotTop + i * rowHeight, rowHeight);
            next += rows;
            result.push_back(std::move(commands_));
        } while (next < bars.size());
        return result;
    }

private:
    // Round values whose texts fit between their neighbours.
    void chooseAxis() {
        // The range starts at 0 and widens to the lowest out or net and the highest in or net, so
        // every box fits on the axis.
        double low = 0, high = 0;
        for (const ChartBar &bar : picture_.bars) {
            low = std::min({low, bar.sums.out, bar.sums.net});
            high = std::max({high, bar.sums.in, bar.sums.net});
        }
        // Tries from 6 steps down to 1 and keeps the first set whose texts fit. If none fits, the
        // values for 1 step stay.
        for (int most = 6; most >= 1; --most) {
            axis_.values = roundAxisValues(low, high, most);
            if (axisTextsFit()) return;
        }
    }

    bool axisTextsFit() const {
        for (double value : axis_.values)
            if (widthOf(axisText(value), smallFont, setup_.measure) > axisTextWidth() - 1500) return false;
        return true;
    }

    // The box of a value's text, centred on its mark: no wider than the space between two marks,
    // nor so wide that the outer ones leave the page.
    int axisTextWidth() const { return std::min(axis_.width / int(axis_.values.size() - 1), largestAxisText); }

    QString axisText(double value) const {
        const double step = axis_.values[1] - axis_.values[0];
        // A whole step of 1 or more, such as 200, passes 0 decimals to formatCurrency. A step such
        // as 0.5 or 2.5 passes -1 instead.
        const bool whole = step >= 1 && std::abs(step - std::round(step)) < 1e-9;
        return setup_.formats.formatCurrency(value, whole ? 0 : -1);
    }

    // Title, the line under it, the legend and the axis values; where the rows start.
    int heading(bool continued) {
        // Each part moves y down: 8500 for the title, 6000 for a subtitle when there is one, and
        // 7000 for the legend. The axis texts follow, and the rows begin 1500 below them.
        int y = setup_.paper.mmMarginTop;
        const QString title = continued ? picture_.title + " (continued)" : picture_.title;
        add(text(title, titleFont, left_, y, right_ - left_, 7500, TppTextAlignment::taCentered));
        y += 8500;
        if (!picture_.subtitle.isEmpty()) {
            add(text(picture_.subtitle, subtitleFont, left_, y, right_ - left_, 5000, TppTextAlignment::taCentered));
            y += 6000;
        }
        legend(y + 1000);
        y += 7000;
        const int width = axisTextWidth();
        for (double value : axis_.values)
            add(text(axisText(value), smallFont, axis_.x(value) - width / 2, y, width, smallTextHeight,
                     TppTextAlignment::taCentered));
        return y + smallTextHeight + 1500;
    }

    void legend(int top) {
        std::vector<std::pair<QString, QRgb>> keys{{"Money out", ChartColours::out}, {"Money in", ChartColours::in}};
        if (picture_.showNet) keys.push_back({"Net", ChartColours::net});
        const TppFont keyFont = font(9);
        int width = 0;
        // Each key's width counts its swatch, a 1500 gap, its caption and 6000 before the next
        // key. The keys are centred as a whole, and start at the left margin when wider than the
        // page.
        for (const auto &key : keys) width += swatch + 1500 + widthOf(key.first, keyFont, setup_.measure) + 6000;
        int x = left_ + std::max(0, (right_ - left_ - width) / 2);
        for (const auto &[caption, colour] : keys) {
            add(TppDrawBox{x, top + 500, swatch, swatch, colour});
            x += swatch + 1500;
            const int captionWidth = widthOf(caption, keyFont, setup_.measure);
            add(text(caption, keyFont, x, top, captionWidth + 1000, 4000));
            x += captionWidth + 6000;
        }
    }

    void grid(int top, int bottom) {
        for (double value : axis_.values) {
            const bool zero = value == 0;
            const int width = zero ? 250 : 150;
            // The lines start 1000 above the first row, toward the axis texts. The zero line is
            // wider and darker, so it stands out from the grid.
            add(TppDrawBox{axis_.x(value) - width / 2, top - 1000, width, bottom - top + 1000,
                           zero ? zeroGrey : gridGrey});
        }
    }

    void row(const ChartBar &bar, int top, int height) {
        const int textTop = top + (height - smallTextHeight) / 2;
        const int labelWidth = labelColumn - 500;
        add(text(elidedText(bar.label, smallFont, labelWidth, setup_.measure), smallFont, left_, textTop, labelWidth,
                 smallTextHeight));
        if (picture_.showNet) {
            // Out only sums negative amounts and in only the others, so the two lie on opposite
            // sides of zero in one shared band. That band is 45% of the row, starting 10% down.
            // The net runs below it after a 5% gap, 20% of the row high.
            const int barHeight = height * 45 / 100;
            const int barTop = top + height / 10;
            span(bar.sums.out, barTop, barHeight, ChartColours::out);
            span(bar.sums.in, barTop, barHeight, ChartColours::in);
            span(bar.sums.net, barTop + barHeight + height / 20, height / 5, ChartColours::net);
        } else {
            const int barHeight = height * 3 / 5;
            span(bar.sums.out, top + (height - barHeight) / 2, barHeight, ChartColours::out);
            span(bar.sums.in, top + (height - barHeight) / 2, barHeight, ChartColours::in);
        }
        // The right column prints the bar's net, formed by the caller's sumText.
        add(text(setup_.sumText(bar.sums.net), smallFont, right_ - sumColumn, textTop, sumColumn, smallTextHeight,
                 TppTextAlignment::taRightJustified));
    }

    // A box from zero to the value; a value too small to see still shows as a sliver.
    void span(double value, int top, int height, QRgb colour) {
        // A zero value draws nothing. Any other value gets at least 150 wide, and negative values
        // grow leftward from the zero line.
        if (value == 0) return;
        const int zero = axis_.x(0), end = axis_.x(value);
        const int width = std::max(150, std::abs(end - zero));
        add(TppDrawBox{value < 0 ? zero - width : zero, top, width, height, colour});
    }

    void add(TppDrawCommand command) { commands_.push_back(std::move(command)); }

    const ChartPicture &picture_;
    const ChartPageSetup &setup_;
    int left_ = 0, right_ = 0;
    Axis axis_;
    std::vector<TppDrawCommand> commands_;
};

}  // namespace

std::vector<std::vector<TppDrawCommand>> chartPages(const ChartPicture &picture, const ChartPageSetup &setup) {
    return ChartLayout(picture, setup).pages();
}

QString elidedText(const QString &text, const TppFont &font, int width, const TextMeasure &measure) {
    // Without a measure nothing can be checked, so the text is kept whole.
    if (!measure || measure(text, font).width <= width) return text;
    const QString ellipsis(QChar(0x2026));
    // The longest start of the text that fits with the ellipsis behind it.
    qsizetype fits = 0, tooLong = text.size();
    // fits always names a prefix that fits with the ellipsis (0 is taken to), and tooLong one that
    // does not. When even one character does not fit, the result is the ellipsis alone.
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (measure(text.left(middle) + ellipsis, font).width <= width) fits = middle;
        else tooLong = middle;
    }
    // trimmed drops a space left at the cut, so the ellipsis follows the last word directly.
    return text.left(fits).trimmed() + ellipsis;
}
