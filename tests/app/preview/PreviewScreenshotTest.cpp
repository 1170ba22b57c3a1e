// The Report page, the print dialog and the progress dialog on a real (virtual) display with
// the sample export imported: pictures of each are left in a folder for a person to look at,
// and the tests check that nothing is cut off.
#include "PreviewFixture.h"
#include "app/import/ImportProgressWindow.h"
#include "app/preview/ReportPrint.h"
#include "app/preview/TppCancelDialog.h"
#include "app/preview/TppPrintDialog.h"
#include "report/engine/TppPrinterSetup.h"
#include "report/preview/PrintPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The environment variable wins when set, otherwise the build's default folder is used; mkpath
// creates it if needed so callers can write at once.
QString shotFolder() {
    const QString folder = qEnvironmentVariable("SPENDRAKE_SHOT_DIR", SPENDRAKE_SHOTS);
    QDir().mkpath(folder);
    return folder;
}

// Waits 150 ms for pending paints, then grabs the window's frame area from the screen, title bar
// included; if that grab is null the widget renders itself instead.
void shoot(QWidget *window, const QString &name) {
    QTest::qWait(150);
    const QRect frame = window->frameGeometry();
    QPixmap picture = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (picture.isNull()) picture = window->grab();
    EXPECT_TRUE(picture.save(QDir(shotFolder()).filePath(name + ".png"))) << name.toStdString();
}

// Every visible child lies inside its parent and shows its whole text.
void expectNothingCutOff(QWidget *window) {
    // findChildren is recursive, so every descendant is checked against its own parent; children
    // that are windows are skipped because their geometry is not relative to a parent.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisible() || child->isWindow()) continue;
        const QRect inParent(QPoint(0, 0), child->parentWidget()->size());
        EXPECT_TRUE(inParent.contains(child->geometry())) << child->objectName().toStdString();
        // Only single-line text labels are measured: a wrapped label may be narrower than its
        // one-line hint, and a picture label has no text to cut.
        if (auto *label = qobject_cast<QLabel *>(child); label && !label->wordWrap() && label->pixmap().isNull()) {
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
        }
    }
}

class PreviewScreenshotTest : public PreviewFixture {};

TEST_F(PreviewScreenshotTest, ReportPageAtEachZoomAndOption) {
    // The pictures are grabbed from an X11 display, so the test stops at once on any other
    // platform.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    auto form = sampleForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TppViewer *viewer = form->ppViewer1();
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    shoot(form.get(), "report-page-width");
    form->Toolbar3()->spbPreviewWhole()->click();
    shoot(form.get(), "report-whole-page");
    form->Toolbar3()->spbPreview100Percent()->click();
    shoot(form.get(), "report-100-percent");
    form->Toolbar3()->spbPreviewWidth()->click();
    // Back to page width before subtotals are turned on, so the remaining pictures show the
    // options at the default zoom.
    form->Toolbar2()->BreakCheckbox()->setChecked(true);
    form->Toolbar3()->spbPreviewNext()->click();
    shoot(form.get(), "report-subtotal-page-2");
    form->Toolbar2()->TotalsOnly()->setChecked(true);
    shoot(form.get(), "report-totals-only");
    // The page drawn in the preview is paper with text on a darker surround.
    const QImage seen = viewer->viewport()->grab().toImage();
    const QColor paper = viewer->palette().color(QPalette::Base);
    const QColor surround = viewer->palette().color(QPalette::Dark);
    EXPECT_EQ(seen.pixel(2, 2), surround.rgb());
    const QPoint inPage = viewer->zoomLayout().pageOrigin + QPoint(3, 3);
    EXPECT_EQ(seen.pixel(inPage), paper.rgb());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PreviewScreenshotTest, PrintDialogAndProgress) {
    TppPrinterSetup setup;
    // Two printers, the PDF one named as default, and 7 pages with page 3 current, matching the
    // progress message's page 3 of 7 below.
    TppPrintDialog print(PrintDialogRules({{"Office Laser", "Laser 4000 PostScript", "Second floor, room 212"},
                                           {"PDF", "Generic PDF Printer", "This computer"}},
                                          "PDF", setup, 7, 3),
                         prompt);
    print.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&print));
    expectNothingCutOff(&print);
    shoot(&print, "print-dialog");
    // Unticking collate changes the picture beside it, which the second shot records.
    print.cbxCollate()->click();
    shoot(&print, "print-dialog-uncollated");
    print.close();

    // No printers and no default name give the dialog's empty-state layout.
    TppPrintDialog none(PrintDialogRules({}, "", setup, 7, 3), prompt);
    none.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&none));
    expectNothingCutOff(&none);
    shoot(&none, "print-dialog-no-printers");
    none.close();

    TppCancelDialog progress;
    progress.showMessage(printingMessage(3, 7, "Report", "Office Laser"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    expectNothingCutOff(&progress);
    EXPECT_EQ(progress.windowTitle(), "Printing");
    shoot(&progress, "printing-progress");
}

// The import's progress window as the import shows it: 200 by 40 with its Cancel button.
TEST_F(PreviewScreenshotTest, ImportProgressWindow) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ImportProgressWindow progress(nullptr, "Transfer Progress", 200, 40, true, "&Cancel", [] {});
    progress.setProgress(90, 45);
    progress.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    EXPECT_EQ(progress.windowTitle(), "Transfer Progress");
    shoot(&progress, "import-progress");
}

// Print > Properties: the page set-up opens on the report's Letter paper, not the printer's
// default.
TEST_F(PreviewScreenshotTest, PrintPropertiesOpenOnTheReportsPaper) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TppPrinterSetup setup;
    QString paperShown;
    // The first function opens the page set-up as a modal dialog, and the second reads its paper
    // box and takes the picture while it is showing.
    const bool seen = withModalDialog<QPageSetupDialog>(
        [&] {
            printerProperties(QString(), {setup.paperName, setup.mmPaperWidth, setup.mmPaperHeight}, nullptr);
        },
        [&](QPageSetupDialog &dialog) {
            // The paper box is found by object name among all the dialog's combo boxes; startsWith
            // below allows text the box shows after the paper name.
            for (QComboBox *box : dialog.findChildren<QComboBox *>())
                if (box->objectName() == "pageSizeCombo") paperShown = box->currentText();
            shoot(&dialog, "print-properties");
        });
    ASSERT_TRUE(seen);
    EXPECT_TRUE(paperShown.startsWith("Letter")) << paperShown.toStdString();
}

// The preview's page at 100 % beside the same page of the exported PDF drawn by poppler at the
// screen's resolution, in one picture.
TEST_F(PreviewScreenshotTest, PreviewAt100PercentBesideThePdf) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    auto form = sampleForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Toolbar3()->spbPreview100Percent()->click();
    const QImage preview = form->ppViewer1()->pageImage();
    QTemporaryDir out;
    pdfFile = out.filePath("page.pdf");
    form->ExportPdf1Click();
    // Rasterised at the screen's logical DPI, so at 100 % both pages come out about the same size
    // in pixels.
    const QImage pdf = rasterisedPage(pdfFile, 1, form->ppViewer1()->logicalDpiX(), out.path());
    ASSERT_FALSE(pdf.isNull());
    // As wide as both images plus a 10-pixel gap and as tall as the taller one; the gap and any
    // leftover area stay dark grey.
    QImage both(preview.width() + pdf.width() + 10, std::max(preview.height(), pdf.height()), QImage::Format_RGB32);
    both.fill(Qt::darkGray);
    QPainter painter(&both);
    painter.drawImage(0, 0, preview);
    painter.drawImage(preview.width() + 10, 0, pdf);
    // Painting is ended before the image is saved.
    painter.end();
    EXPECT_TRUE(both.save(QDir(shotFolder()).filePath("preview-100-beside-pdf.png")));
}

// The chart pages in the preview (whole page and page width) and the same pages of the PDF as
// poppler draws them, in colour and in grey, for a person to compare.
using Rasteriser = QImage (*)(const QString &pdf, int page, double dpi, const QString &folder);

void shootChartPages(TMainForm &form, Rasteriser rasterise, const QString &name) {
    // The chart is expected on the report's last page and the totals on the page before, as the
    // picture names say.
    const int last = form.ppReport1().pageCount();
    const QString folder = shotFolder();
    form.Toolbar3()->spbPreviewWhole()->click();
    form.Toolbar3()->spbPreviewLast()->click();
    EXPECT_EQ(form.ppViewer1()->absolutePageNo(), last);
    shoot(&form, name + "-months-preview");
    form.Toolbar3()->spbPreviewPrior()->click();
    shoot(&form, name + "-totals-preview");
    form.Toolbar3()->spbPreviewWidth()->click();
    shoot(&form, name + "-totals-preview-width");
    // The export writes here only because the caller set pdfFile to this same path before calling.
    const QString pdf = QDir(folder).filePath(name + ".pdf");
    form.guarded([&] { form.ExportPdf1Click(); });
    // Each page is rasterised at 100 DPI and saved both in colour and in grey.
    for (const auto &[page, part] : {std::pair{last - 1, "totals"}, std::pair{last, "months"}}) {
        const QImage raster = rasterise(pdf, page, 100, folder);
        ASSERT_FALSE(raster.isNull()) << part;
        EXPECT_TRUE(raster.save(QDir(folder).filePath(name + "-" + part + "-pdf.png")));
        EXPECT_TRUE(raster.convertToFormat(QImage::Format_Grayscale8)
                        .save(QDir(folder).filePath(name + "-" + part + "-pdf-grey.png")));
    }
}

TEST_F(PreviewScreenshotTest, ChartPagesByCategoryAndByAccountForOneAccount) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    auto form = sampleForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Groups by category and turns the chart on before the pictures are taken.
    form->wwKeyCombo1Choose("Category");
    form->Toolbar2()->ChartCheckbox()->setChecked(true);
    pdfFile = QDir(shotFolder()).filePath("chart-by-category.pdf");
    shootChartPages(*form, rasterisedPage, "chart-by-category");
    EXPECT_EQ(pdfPageCount(pdfFile), form->ppReport1().pageCount());

    // Chooses one account in the list, then groups by account name; the ASSERT checks that the
    // chart box stays ticked across the regrouping.
    form->Toolbar2()->AcctList()->setCurrentIndex(form->Toolbar2()->AcctList()->findText("Rewards Visa"));
    form->wwKeyCombo1Choose("Account Name");
    ASSERT_TRUE(form->Toolbar2()->ChartCheckbox()->isChecked());
    pdfFile = QDir(shotFolder()).filePath("chart-by-account.pdf");
    shootChartPages(*form, rasterisedPage, "chart-by-account");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
