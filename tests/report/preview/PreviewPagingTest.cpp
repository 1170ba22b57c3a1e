/*
 * Drives PreviewPaging over a ReportFixture report of 150 rows that spans at least three pages.
 * The tests check that each move reports whether it changed the shown page and that each change
 * fires the on-page callback. They also check that moves asked for while a page is being generated
 * are refused, and that an empty report still shows one blank page.
 */
#include "report/preview/PreviewPaging.h"
#include "support/ReportFixture.h"

namespace {

// The preview's paging over a real report: three pages of rows.
class PreviewPagingTest : public ReportFixture {
protected:
    // The rows must be added and the report regenerated before paging is attached. last is read
    // from the page count only after that.
    void SetUp() override {
        ReportFixture::SetUp();
        addRows(150);
        report.regenerate();
        paging.setReport(&report);
        paging.setOnPage([this] { ++received; });
        ASSERT_GE(report.pageCount(), 3);
        last = report.pageCount();
    }

    PreviewPaging paging;
    int received = 0;
    int last = 0;
};

// regenerated() shows page 1 and calls back once. Moves that would stay on page 1 return false and
// do not call back. next, last and prior then add three calls, giving 4.
TEST_F(PreviewPagingTest, MovesAndIgnoresMovesThatChangeNothing) {
    ASSERT_TRUE(paging.regenerated());
    EXPECT_EQ(paging.shownPageNo(), 1);
    EXPECT_FALSE(paging.priorPage());
    EXPECT_FALSE(paging.firstPage());
    EXPECT_FALSE(paging.gotoPage(1));
    EXPECT_EQ(received, 1);

    EXPECT_TRUE(paging.nextPage());
    EXPECT_EQ(paging.shownPageNo(), 2);
    EXPECT_TRUE(paging.lastPage());
    EXPECT_EQ(paging.shownPageNo(), last);
    EXPECT_FALSE(paging.nextPage());
    EXPECT_FALSE(paging.lastPage());
    EXPECT_TRUE(paging.priorPage());
    EXPECT_EQ(paging.shownPageNo(), last - 1);
    EXPECT_EQ(received, 4);

    // Numbers outside the report show its ends.
    EXPECT_TRUE(paging.gotoPage(99999));
    EXPECT_EQ(paging.shownPageNo(), last);
    EXPECT_TRUE(paging.gotoPage(0));
    EXPECT_EQ(paging.shownPageNo(), 1);
}

// inner starts true, so the test sees only a false coming from a nested request. If generating()
// were never true, inner would stay true and the test would fail.
TEST_F(PreviewPagingTest, RequestsWhileGeneratingAreIgnored) {
    // A page request whose generation lets events run: a second request then finds the
    // preview busy.
    bool inner = true;
    paging.setOnPage([&] {
        if (paging.generating()) inner = paging.nextPage();
    });
    report.setTextMeasure([&](const QString &text, const TppFont &font) {
        if (paging.generating()) inner = paging.nextPage();
        return TextExtent{int(text.size()) * 2000, int(font.size * 423)};
    });
    report.regenerate();
    ASSERT_TRUE(paging.regenerated());
    EXPECT_FALSE(inner);
    EXPECT_EQ(paging.shownPageNo(), 1);
}

using EmptyPreviewTest = ReportFixture;

// With no rows, regenerate still leaves one page, with no draw commands, and there is nowhere to
// move.
TEST_F(EmptyPreviewTest, AnEmptyReportShowsOneBlankPage) {
    report.regenerate();
    PreviewPaging paging(&report);
    ASSERT_TRUE(paging.regenerated());
    ASSERT_TRUE(paging.shown());
    EXPECT_TRUE(paging.shown()->commands.empty());
    EXPECT_FALSE(paging.nextPage());
    EXPECT_FALSE(paging.lastPage());
}

}  // namespace
