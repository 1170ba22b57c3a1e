#include "report/chart/ChartPages.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Every character 2 mm wide, lines 3.5 mm high.
TextExtent measure(const QString &text, const TppFont &) { return {int(text.size()) * 2000, 3500}; }

ChartPageSetup letterSetup() {
    ChartPageSetup setup;
    // The bottom limit is the 279400 letter paper height less 6350 and 11906, and no draw command
    // may cross it.
    setup.bottom = 279400 - 6350 - 11906;
    setup.measure = measure;
    setup.sumText = [](double sum) { return QString::number(sum, 'f', 2); };
    return setup;
}

// Bar i has an out of -10 * (i + 1) and an in of 4 * i, so its net is -10 - 6i: -10, -16 and -22
// for the first three bars.
std::vector<ChartBar> bars(int count) {
    std::vector<ChartBar> made;
    for (int i = 0; i < count; ++i) {
        ChartSums sums;
        sums.add(-10.0 * (i + 1));
        sums.add(4.0 * i);
        made.push_back({QString("Bar %1").arg(i), sums});
    }
    return made;
}

struct Box {
    int left, top, width, height;
};

Box boxOf(const TppDrawCommand &command) {
    // Anything that is neither text nor box is read as a line, and std::get throws
    // std::bad_variant_access if the command holds some other kind.
    if (const auto *text = std::get_if<TppDrawText>(&command))
        return {text->left, text->top, text->width, text->height};
    if (const auto *box = std::get_if<TppDrawBox>(&command)) return {box->left, box->top, box->width, box->height};
    const auto &line = std::get<TppDrawLine>(command);
    return {line.left, line.top, line.width, line.height};
}

std::vector<const TppDrawText *> textsOf(const std::vector<TppDrawCommand> &commands) {
    std::vector<const TppDrawText *> texts;
    for (const TppDrawCommand &command : commands)
        if (const auto *text = std::get_if<TppDrawText>(&command)) texts.push_back(text);
    return texts;
}

}  // namespace

TEST(ChartPages, EverythingStaysOnThePaperAboveTheFooterAndTextsNeverOverlap) {
    const ChartPageSetup setup = letterSetup();
    // 215900 is the letter paper width. With these counts, up to 37 bars fit on one page and more
    // bars split the chart across pages.
    for (int count : {1, 30, 37, 150}) {
        ChartPicture picture{"Month by month", "All Account(s)  1/1/2024 - 12/31/2024", bars(count), true};
        const auto pages = chartPages(picture, setup);
        EXPECT_EQ(pages.size() == 1, count <= 37) << count;
        int rows = 0;
        for (const auto &page : pages) {
            for (const TppDrawCommand &command : page) {
                const Box box = boxOf(command);
                EXPECT_GE(box.left, 6350) << count;
                EXPECT_LE(box.left + box.width, 215900 - 6350) << count;
                EXPECT_GE(box.top, 6350) << count;
                EXPECT_LE(box.top + box.height, setup.bottom) << count;
            }
            const auto texts = textsOf(page);
            for (std::size_t a = 0; a < texts.size(); ++a)
                for (std::size_t b = a + 1; b < texts.size(); ++b) {
                    // Two texts are apart if their rectangles are separate across or down, which
                    // means they do not overlap.
                    const bool apartAcross = texts[a]->left + texts[a]->width <= texts[b]->left ||
                                             texts[b]->left + texts[b]->width <= texts[a]->left;
                    const bool apartDown = texts[a]->top + texts[a]->height <= texts[b]->top ||
                                           texts[b]->top + texts[b]->height <= texts[a]->top;
                    EXPECT_TRUE(apartAcross || apartDown)
                        << count << ": " << texts[a]->text.toStdString() << " / " << texts[b]->text.toStdString();
                }
            // Counting "Bar " labels over every page shows that each bar is drawn exactly once,
            // even when the chart is split.
            for (const TppDrawText *text : texts) rows += text->text.startsWith("Bar ");
        }
        EXPECT_EQ(rows, count);
        if (pages.size() > 1) {
            // A continuation page opens with the title followed by " (continued)".
            EXPECT_EQ(textsOf(pages[1]).front()->text, "Month by month (continued)");
        }
    }
}

TEST(ChartPages, EachBarsLabelThenItsSumInOrderAfterTheAxis) {
    ChartPicture picture{"Totals by Category", "", bars(3), false};
    const auto pages = chartPages(picture, letterSetup());
    QStringList texts;
    for (const TppDrawText *text : textsOf(pages.front())) texts << text->text;
    // Title, legend, axis (nets reach -30 and ins 8), then the rows.
    const QStringList rows = texts.mid(texts.indexOf("Bar 0"));
    // Each bar's label is followed straight away by its net as given by sumText, in bar order.
    EXPECT_EQ(rows, (QStringList{"Bar 0", "-10.00", "Bar 1", "-16.00", "Bar 2", "-22.00"}));
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"Totals by Category", "Money out", "Money in"}));
    // The axis zero uses the default currency form, "$0".
    EXPECT_TRUE(texts.contains("$0")) << texts.join('|').toStdString();
}

TEST(ChartPages, BarsRunFromZeroOutToTheLeftAndInToTheRight) {
    ChartSums sums;
    sums.add(-300);
    sums.add(100);
    ChartPicture picture{"Totals by Type", "", {{"debit", sums}}, false};
    const auto pages = chartPages(picture, letterSetup());
    std::vector<TppDrawBox> coloured;
    for (const TppDrawCommand &command : pages.front())
        if (const auto *box = std::get_if<TppDrawBox>(&command);
            box && (box->fillColor == ChartColours::out || box->fillColor == ChartColours::in))
            coloured.push_back(*box);
    ASSERT_EQ(coloured.size(), 4u);  // the legend's two swatches, then the bar's two parts
    // Drops the two legend swatches so that only the bar's out and in parts remain.
    coloured.erase(coloured.begin(), coloured.begin() + 2);
    const TppDrawBox &out = coloured[0], &in = coloured[1];
    EXPECT_EQ(out.fillColor, ChartColours::out);
    EXPECT_EQ(out.left + out.width, in.left);  // both meet at zero
    // The parts scale with their sums, 300 out against 100 in, a ratio of 3.
    EXPECT_NEAR(double(out.width) / in.width, 3.0, 0.01);
}

TEST(ChartPages, LongLabelsAreShortenedWithAnEllipsis) {
    const QString longest(80, 'W');
    // Eighty characters at 2 mm each make 160 mm, wider than the label room, so the label is cut,
    // ends in U+2026 and fits its width.
    ChartPicture picture{"Totals by Description", "", {{longest, ChartSums{}}}, false};
    const auto pages = chartPages(picture, letterSetup());
    bool found = false;
    for (const TppDrawText *text : textsOf(pages.front())) {
        if (!text->text.startsWith("WWW")) continue;
        found = true;
        EXPECT_TRUE(text->text.endsWith(QChar(0x2026)));
        EXPECT_LE(measure(text->text, {}).width, text->width);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(elidedText("short", {}, 20000, measure), "short");
    // With no measure function the text comes back unchanged, even if it is long.
    EXPECT_EQ(elidedText(longest, {}, 20000, {}), longest);  // nothing to measure with
}

TEST(ChartPages, AxisValuesInEachLocalesCurrencyForm) {
    for (const char *name : {"en_US", "en_GB", "de_DE", "en_CA", "ja_JP", "C"}) {
        ChartPageSetup setup = letterSetup();
        setup.formats = LocaleFormats::fromSystemLocale(QLocale(name));
        const auto pages = chartPages({"Totals by Type", "", bars(4), false}, setup);
        const QString zero = setup.formats.formatCurrency(0, 0);
        const QString hundred = setup.formats.formatCurrency(-100, 0);  // the outs reach -40
        QStringList texts;
        for (const TppDrawText *text : textsOf(pages.front())) texts << text->text;
        EXPECT_TRUE(texts.contains(zero)) << name << ": " << texts.join('|').toStdString();
        EXPECT_FALSE(texts.contains(hundred)) << name;
        // At least three texts carry the locale's currency symbol, since the axis values show it.
        EXPECT_TRUE(texts.filter(setup.formats.currencySymbol).size() >= 3)
            << name << ": " << texts.join('|').toStdString();
    }
}
