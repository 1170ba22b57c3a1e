/*
 * Checks SummedWidths, which adds per-character widths from a QFontMetricsF and answers
 * std::nullopt for text whose width it will not sum. For Arial at two resolutions and two weights,
 * every width it gives must equal horizontalAdvance exactly. It must also give a width for more
 * than half of 2000 random amounts and dates.
 */
#include "report/render/SummedWidths.h"
#include "GuiApplication.h"
#include "report/render/ReportFont.h"

#include <QImage>
#include <gtest/gtest.h>
#include <random>

namespace {

class SummedWidthsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

QString randomAmountOrDate(std::mt19937 &random) {
    // Cents below 10,000,000, so amounts run up to 99,999.99.
    const int cents = int(random() % 10'000'000);
    switch (random() % 3) {
    case 0: return QString("($%1)").arg(cents / 100.0, 0, 'f', 2);
    // %L applies the locale's digit grouping, so this case produces separators such as 1,234.50,
    // unlike the first case.
    case 1: return QString("$%L1").arg(cents / 100.0, 0, 'f', 2);
    default: return QString("%1/%2/%3").arg(random() % 12 + 1).arg(random() % 28 + 1).arg(1990 + random() % 40);
    }
}

}  // namespace

// Liberation Sans, which stands in for Arial, kerns "11": a sum would misplace every
// right-aligned amount holding it.
TEST_F(SummedWidthsTest, SumsOnlyWhatTheFontMeasuresAlike) {
    QImage device(1, 1, QImage::Format_RGB32);
    // A fixed seed gives the same strings on every run.
    std::mt19937 random(5);
    for (const double dpi : {96.0, 1200.0})
        for (const bool bold : {false, true}) {
            TppFont arial;
            arial.bold = bold;
            const QFontMetricsF metrics(reportFont(arial, dpi, device), &device);
            SummedWidths summed(metrics);
            EXPECT_EQ(summed.widthOf("11"), std::nullopt);
            // A word like "Groceries" gets no summed width either.
            EXPECT_EQ(summed.widthOf("Groceries"), std::nullopt);
            EXPECT_EQ(summed.widthOf(""), 0.0);
            EXPECT_EQ(summed.widthOf("($1,234.50)"), metrics.horizontalAdvance("($1,234.50)"));
            int summedCount = 0;
            for (int i = 0; i < 2000; ++i) {
                const QString text = randomAmountOrDate(random);
                if (const std::optional<double> width = summed.widthOf(text)) {
                    ++summedCount;
                    // Exact equality: a summed width must match Qt's own measure with no rounding
                    // difference.
                    ASSERT_EQ(*width, metrics.horizontalAdvance(text)) << text.toStdString() << " at " << dpi;
                }
            }
            EXPECT_GT(summedCount, 1000);
        }
}
