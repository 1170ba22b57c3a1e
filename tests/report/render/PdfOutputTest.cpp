/*
 * Checks writePdf, which takes either a list of pages or a callback that yields pages until it
 * returns nothing, and writes them into one PDF file. The tests count the pages in the written
 * bytes, check the paper size, and check that a failure names the file and leaves an earlier file
 * unchanged.
 */
#include "GuiApplication.h"
#include "core/EngineError.h"
#include "report/render/PageOutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PdfOutput : public testing::Test {
protected:
    // Qt needs a GUI application to draw text into a PDF; it is made once for the whole suite.
    static void SetUpTestSuite() { ensureGuiApplication(); }
    QTemporaryDir dir;
};

// A page with a right-justified page number and a teal line; pageNo and absolutePageNo both take
// `n`.
TppPage numberedPage(int n) {
    TppPage page;
    TppDrawText text;
    text.left = 180000;
    text.top = 265000;
    text.width = 20000;
    text.height = 4498;
    text.text = QString("Page %1").arg(n);
    text.alignment = TppTextAlignment::taRightJustified;
    page.commands = {text, TppDrawLine{1323, 270000, 200555, 1588, qRgb(0, 128, 128), 3.75}};
    page.absolutePageNo = page.pageNo = n;
    return page;
}

// Counting "/Type /Page" only when a newline or space follows leaves out the "/Type /Pages" tree
// node, so each page object counts once.
int pdfPageCount(const QByteArray &pdf) { return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ")); }

TEST_F(PdfOutput, WritesOnePdfPageForEveryPageOfTheSource) {
    const QString file = dir.filePath("report.pdf");
    int next = 0, calls = 0;
    writePdf(file, [&]() -> std::optional<TppPage> {
        ++calls;
        if (next == 3) return std::nullopt;
        return numberedPage(++next);
    });
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(pdfPageCount(bytes), 3);
    // Three pages plus the call that returned nothing: the writer stops at the first empty result
    // and asks no further.
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612.000000 792.000000]"));  // Letter, the report's paper
}

TEST_F(PdfOutput, AnEmptyListStillGivesAValidFileAndABadPathRaisesTheError) {
    const QString file = dir.filePath("empty.pdf");
    // Even with no pages, a non-empty file is written.
    writePdf(file, std::vector<TppPage>{});
    EXPECT_GT(QFileInfo(file).size(), 0);

    const QString unwritable = dir.filePath("no/such/folder/report.pdf");
    try {
        writePdf(unwritable, std::vector<TppPage>{numberedPage(1)});
        FAIL() << "no error raised";
    } catch (const EngineError &error) {
        // The error text names the file that could not be written.
        EXPECT_TRUE(error.text().contains("report.pdf")) << error.text().toStdString();
    }
}

TEST_F(PdfOutput, AFailingRunLeavesThePreviousFileAsItWas) {
    const QString file = dir.filePath("report.pdf");
    writePdf(file, std::vector<TppPage>{numberedPage(1)});
    const qint64 before = QFileInfo(file).size();
    int calls = 0;
    EXPECT_THROW(writePdf(file,
                          [&]() -> std::optional<TppPage> {
                              // The third call throws after two pages were made, so the run fails
                              // part way.
                              if (++calls == 3) throw EngineError("Cannot generate report.\n\nthe table went away");
                              return numberedPage(calls);
                          }),
                 EngineError);
    // Same size and no other file beside it: the earlier PDF is left as it was and nothing partial
    // remains in the folder.
    EXPECT_EQ(QFileInfo(file).size(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});
}

}  // namespace
