#include "report/preview/PaperLayout.h"

#include <QPageSize>
#include <gtest/gtest.h>

namespace {

// The printer's settings open on the report's paper, and an OK without a change hands back
// the very paper it was given.
TEST(PaperLayout, APaperGoesThereAndBackUnchanged) {
    const struct {
        PaperChoice paper;
        QPageSize::PageSizeId id;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {{"Letter", 215900, 279400}, QPageSize::Letter, QPageLayout::Portrait},
        {{"A4", 210000, 297000}, QPageSize::A4, QPageLayout::Portrait},
        {{"Legal", 215900, 355600}, QPageSize::Legal, QPageLayout::Portrait},
        {{"Letter", 279400, 215900}, QPageSize::Letter, QPageLayout::Landscape},
    };
    for (const auto &c : cases) {
        const QPageLayout layout = pageLayoutOf(c.paper);
        EXPECT_EQ(layout.pageSize().id(), c.id) << c.paper.name.toStdString();
        EXPECT_EQ(layout.orientation(), c.orientation) << c.paper.name.toStdString();
        const PaperChoice back = paperOf(layout);
        EXPECT_EQ(back.mmWidth, c.paper.mmWidth) << c.paper.name.toStdString();
        EXPECT_EQ(back.mmHeight, c.paper.mmHeight) << c.paper.name.toStdString();
    }
}

}  // namespace
