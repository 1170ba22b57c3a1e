/*
 * Drives the main window's Report preview through its toolbar buttons, typed boxes, menu and
 * accessible actions, and checks that the viewer agrees with what the toolbar shows. The toolbar
 * state checked is the three zoom buttons' checked states and the page and percentage boxes. Each
 * test builds a form with the sample imported through sampleForm, then compares the viewer's
 * zoomSetting, calculatedZoom and absolutePageNo with the toolbar. Messages the form raises
 * collect in the fixture's errors list, which most tests expect to be empty at the end. The export
 * tests answer the file question through pdfFile and read the written PDF back with command-line
 * tools.
 */
#include "PreviewFixture.h"

#include "app/preview/TppCancelDialog.h"
#include "report/preview/PreviewZoom.h"
#include "support/QtPrinters.h"
#include <QAccessible>
#include <QToolButton>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace {

using Z = TppZoomSettingType;

// Adds three helpers for the tests: typing into a box and confirming with Return, reading the zoom
// buttons' checked states, and reading the percentage box as a number.
class MainFormPreviewTest : public PreviewFixture {
protected:
    // The text is set first and Return pressed after, because the boxes are expected to act on
    // Return; a digit key on its own, as pressed near the end of the zoom test, changes nothing.
    static void enter(QLineEdit *box, const QString &text) {
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The order is whole page, page width, 100 %, the order of every expected list below; for
    // example {false, true, false} means only page width is down.
    static QList<bool> zoomButtons(TMainForm &form) {
        return {form.Toolbar3()->spbPreviewWhole()->isChecked(), form.Toolbar3()->spbPreviewWidth()->isChecked(),
                form.Toolbar3()->spbPreview100Percent()->isChecked()};
    }

    // The % sign and spaces are stripped before converting, so "87 %" gives 87; a text that is not
    // a number gives 0 from toInt.
    static int percentageShown(TMainForm &form) {
        return form.Toolbar3()->mskPreviewPercentage()->text().remove('%').trimmed().toInt();
    }
};

TEST_F(MainFormPreviewTest, StartsOnPage1AtPageWidthWhenTheWindowFirstShows) {
    auto form = sampleForm();
    TppViewer *viewer = form->ppViewer1();
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    // Showing lays the window out before it reaches the screen; the boxes follow at once.
    form->show();
    // Showing puts the viewer in the second tab sheet and lays it out before show() returns, with
    // no event-loop wait, which the width check below depends on.
    EXPECT_EQ(viewer->parentWidget(), form->TabSheet2());
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    EXPECT_EQ(viewer->zoomSetting(), Z::zsPageWidth);
    EXPECT_EQ(zoomButtons(*form), (QList<bool>{false, true, false}));
    EXPECT_EQ(form->Toolbar3()->mskPreviewPage()->text().trimmed(), "1");
    EXPECT_GT(viewer->width(), 800);
    // The percentage box shows the zoom computed for page width, which at this window size is
    // expected to be above 90.
    EXPECT_EQ(percentageShown(*form), viewer->calculatedZoom());
    EXPECT_GT(viewer->calculatedZoom(), 90);
    EXPECT_FALSE(viewer->pageImage().isNull());
    // Joining the messages makes a failure print every one of them.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(MainFormPreviewTest, ZoomButtonsAreOneGroupAndThePercentageBoxLeavesAllUp) {
    auto form = sampleForm();
    TppViewer *viewer = form->ppViewer1();
    form->Toolbar3()->spbPreviewWhole()->click();
    EXPECT_EQ(viewer->zoomSetting(), Z::zsWholePage);
    EXPECT_EQ(zoomButtons(*form), (QList<bool>{true, false, false}));
    EXPECT_EQ(percentageShown(*form), viewer->calculatedZoom());
    form->Toolbar3()->spbPreview100Percent()->click();
    form->Toolbar3()->spbPreview100Percent()->click();  // a second click keeps it down
    EXPECT_EQ(zoomButtons(*form), (QList<bool>{false, false, true}));
    EXPECT_EQ(percentageShown(*form), 100);

    // Each pair is the typed text and the percentage expected afterwards: 300 and 999 are held at
    // 250, 0 stays 0, an empty box gives 100 and 40 is taken as typed. Whatever is typed, the
    // setting becomes zsPercentage and all three buttons go up.
    const std::pair<const char *, int> typed[] = {{"300", 250}, {"0", 0}, {"", 100}, {"999", 250}, {"40", 40}};
    for (const auto &[text, shown] : typed) {
        enter(form->Toolbar3()->mskPreviewPercentage(), text);
        EXPECT_EQ(viewer->zoomSetting(), Z::zsPercentage) << text;
        EXPECT_EQ(viewer->calculatedZoom(), shown) << text;
        EXPECT_EQ(percentageShown(*form), shown) << text;
        EXPECT_EQ(zoomButtons(*form), (QList<bool>{false, false, false})) << text;
    }
    // At 250 % the page scrolls; a zoom change goes back to the top left.
    enter(form->Toolbar3()->mskPreviewPercentage(), "250");
    // Both scroll bars are pushed to their ends; the vertical check confirms there is something to
    // scroll at 250 %, so the later return to 0 shows a real reset.
    viewer->horizontalScrollBar()->setValue(viewer->horizontalScrollBar()->maximum());
    viewer->verticalScrollBar()->setValue(viewer->verticalScrollBar()->maximum());
    EXPECT_GT(viewer->verticalScrollBar()->value(), 0);
    // Switching to whole page is the zoom change that must bring both bars back to 0.
    form->Toolbar3()->spbPreviewWhole()->click();
    EXPECT_EQ(viewer->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(viewer->verticalScrollBar()->value(), 0);
    // A zoom change alone leaves the page box alone; other keys do nothing.
    form->Toolbar3()->mskPreviewPage()->setText("7");
    form->Toolbar3()->spbPreviewWidth()->click();
    EXPECT_EQ(form->Toolbar3()->mskPreviewPage()->text().trimmed(), "7");
    // A digit key without Return must not switch the viewer to a percentage.
    QTest::keyClick(form->Toolbar3()->mskPreviewPercentage(), Qt::Key_5);
    EXPECT_EQ(viewer->zoomSetting(), Z::zsPageWidth);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A screen reader presses a zoom button through its accessible action, which flips the
// check without a click: the zoom follows and one button stays down, even when the flip
// would raise the button that is down.
TEST_F(MainFormPreviewTest, ZoomButtonsAnswerTheirAccessibleAction) {
    auto form = sampleForm();
    TppViewer *viewer = form->ppViewer1();
    // Runs the first accessible action the button lists, as a screen reader would. A failed ASSERT
    // here returns only from this lambda, so the loop's checks still run and report the case.
    const auto press = [](QToolButton *button) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(accessible && accessible->actionInterface());
        const QStringList actions = accessible->actionInterface()->actionNames();
        ASSERT_FALSE(actions.isEmpty());
        accessible->actionInterface()->doAction(actions.first());
    };
    // Each case is the button pressed, the zoom setting expected and the checked states in whole,
    // width, 100 % order. The 100 % button appears twice so the second press acts on a button
    // already down, which must leave it down.
    const struct {
        QToolButton *button;
        Z setting;
        QList<bool> down;
    } cases[] = {
        {form->Toolbar3()->spbPreviewWhole(), Z::zsWholePage, {true, false, false}},
        {form->Toolbar3()->spbPreview100Percent(), Z::zs100Percent, {false, false, true}},
        {form->Toolbar3()->spbPreview100Percent(), Z::zs100Percent, {false, false, true}},
        {form->Toolbar3()->spbPreviewWidth(), Z::zsPageWidth, {false, true, false}},
    };
    for (const auto &c : cases) {
        press(c.button);
        // The button's object name is streamed so a failure names its case.
        EXPECT_EQ(viewer->zoomSetting(), c.setting) << c.button->objectName().toStdString();
        EXPECT_EQ(zoomButtons(*form), c.down) << c.button->objectName().toStdString();
        EXPECT_EQ(percentageShown(*form), viewer->calculatedZoom());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(MainFormPreviewTest, WideningThePageWidthPreviewRaisesThePercentage) {
    auto form = sampleForm();
    // Starting narrow puts the page-width zoom below 100; qWait after the widening lets the resize
    // events run before the percentage is read again.
    form->resize(700, 500);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const int narrow = percentageShown(*form);
    EXPECT_LT(narrow, 100);
    form->resize(1400, 700);
    QTest::qWait(50);
    EXPECT_GT(percentageShown(*form), narrow);
    EXPECT_EQ(percentageShown(*form), form->ppViewer1()->calculatedZoom());
    // The page sits in the middle of the image with a margin around it.
    const ZoomLayout &layout = form->ppViewer1()->zoomLayout();
    EXPECT_GT(layout.pageOrigin.x(), 0);
    EXPECT_EQ(layout.pageOrigin.x() * 2 + layout.page.width(), layout.image.width());
}

TEST_F(MainFormPreviewTest, PagingButtonsAndThePageBox) {
    auto form = sampleForm();
    TppViewer *viewer = form->ppViewer1();
    // At least five pages are needed so the moves and the typed page 5 below stay in range.
    const int last = form->ppReport1().pageCount();
    ASSERT_GE(last, 5);
    form->Toolbar3()->spbPreviewNext()->click();
    form->Toolbar3()->spbPreviewNext()->click();
    EXPECT_EQ(viewer->absolutePageNo(), 3);
    EXPECT_EQ(form->Toolbar3()->mskPreviewPage()->text().trimmed(), "3");
    form->Toolbar3()->spbPreviewPrior()->click();
    EXPECT_EQ(viewer->absolutePageNo(), 2);
    form->Toolbar3()->spbPreviewLast()->click();
    EXPECT_EQ(viewer->absolutePageNo(), last);
    form->Toolbar3()->spbPreviewFirst()->click();
    EXPECT_EQ(viewer->absolutePageNo(), 1);

    // Each pair is the typed text and the page expected: 99999 is held at the last page, 0 at page
    // 1, and "00005" is read as 5 and shown without its zeros.
    const std::pair<const char *, int> typed[] = {{"4", 4}, {"99999", last}, {"0", 1}, {"00005", 5}};
    for (const auto &[text, page] : typed) {
        enter(form->Toolbar3()->mskPreviewPage(), text);
        EXPECT_EQ(viewer->absolutePageNo(), page) << text;
        EXPECT_EQ(form->Toolbar3()->mskPreviewPage()->text().trimmed(), QString::number(page)) << text;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // An empty page box is not a number: exactly this message reaches errors and the viewer stays
    // on page 5, the last page entered.
    enter(form->Toolbar3()->mskPreviewPage(), "");
    EXPECT_EQ(errors, QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(viewer->absolutePageNo(), 5);
}

TEST_F(MainFormPreviewTest, ARefreshReturnsToPage1AndKeepsTheZoom) {
    auto form = sampleForm();
    form->Toolbar3()->spbPreviewWhole()->click();
    form->Toolbar3()->spbPreviewLast()->click();
    // Ticking BreakCheckbox refreshes the report; the viewer is expected back on page 1 while the
    // whole-page zoom chosen before stays.
    form->Toolbar2()->BreakCheckbox()->setChecked(true);
    EXPECT_EQ(form->ppViewer1()->absolutePageNo(), 1);
    EXPECT_EQ(form->Toolbar3()->mskPreviewPage()->text().trimmed(), "1");
    EXPECT_EQ(form->ppViewer1()->zoomSetting(), Z::zsWholePage);
}

TEST_F(MainFormPreviewTest, ExportPdfWritesEveryPage) {
    auto form = sampleForm();
    QTemporaryDir out;
    pdfFile = out.filePath("report");  // the extension is added
    // The item is looked up by object name, and the assertion stops the test before the next lines
    // would use a null pointer.
    ASSERT_NE(form->menuItem("ExportPdf1"), nullptr);
    EXPECT_EQ(form->menuItem("ExportPdf1")->shortcut(), QKeySequence("Ctrl+E"));
    form->menuItem("ExportPdf1")->trigger();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // suggestedPdf holds the name the form proposed in its file question, captured by the
    // fixture's callback before it returns pdfFile.
    EXPECT_TRUE(suggestedPdf.endsWith("/Transaction Report.pdf")) << suggestedPdf.toStdString();
    // pdfinfo's page count for the written file must equal the report's page count.
    EXPECT_EQ(pdfPageCount(out.filePath("report.pdf")), form->ppReport1().pageCount());
}

TEST_F(MainFormPreviewTest, ACancelledOrFailedExportLeavesNoFile) {
    auto form = sampleForm();
    QTemporaryDir out;
    pdfFile = out.filePath("cancelled.pdf");
    QString message;
    // A zero-interval timer fires whenever the event loop runs, including the loop of the modal
    // progress dialog the export opens. The first tick that finds that dialog records its message
    // and presses Cancel; the non-empty message then keeps later ticks from acting again.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *progress = qobject_cast<TppCancelDialog *>(QApplication::activeModalWidget());
        if (!progress || !message.isEmpty()) return;
        message = progress->message()->text();
        progress->cancelButton()->click();
    });
    watch.start(0);
    // Returns only after the run has ended, so the cancel has been handled by the next line.
    form->ExportPdf1Click();
    EXPECT_EQ(message, "Printing page 1 of 7 for report Report on the PDF file");
    EXPECT_FALSE(QFile::exists(pdfFile));

    // A folder that does not exist makes the file impossible to create; guarded sends the failure
    // to errors, where exactly one message is expected.
    pdfFile = out.filePath("missing folder/report.pdf");
    form->guarded([&] { form->ExportPdf1Click(); });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Cannot create file")) << errors[0].toStdString();
    // The reason follows the file's name.
    EXPECT_FALSE(errors[0].section("report.pdf\".", 1).trimmed().isEmpty()) << errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(pdfFile));
}

// How far a pixel of `a` is from the closest pixel of `b` around the same place: glyph edges
// antialiased or rounded half a pixel apart still match.
int nearest(const QImage &a, const QImage &b, int x, int y) {
    // Starts at 255, the largest difference two 8-bit grey values can have, and keeps the smallest
    // difference between a's pixel and the 3x3 block of b centred on the same place. Both images
    // are read one byte per pixel, so they must be Grayscale8, and (x, y) must lie inside a.
    int best = 255;
    const int value = a.constScanLine(y)[x];
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            // Neighbours outside b are skipped, so edge and corner pixels compare with fewer
            // candidates.
            if (nx < 0 || ny < 0 || nx >= b.width() || ny >= b.height()) continue;
            best = std::min(best, std::abs(value - int(b.constScanLine(ny)[nx])));
        }
    return best;
}

// What compare() reports, with every field taken over b's size.
struct Difference {
    double mean = 0;  // of 255, pixel by pixel
    int far = 0;      // pixels with no pixel within one step that is closer than half the scale
    int inked = 0;    // dark pixels of the second image
};

// Every pixel of b is visited and a is read at the same place, so a must be at least as large as
// b. On a 2x1 b of {0, 255} against an a of {0, 0}: total 255, mean 127.5, far 0 because each
// pixel of a finds a 0 in b within one step, and inked 1.
Difference compare(const QImage &a, const QImage &b) {
    Difference result;
    // A page has up to about a million pixels each differing by up to 255, so the sum is kept in
    // long long.
    long long total = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            total += std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
            result.far += nearest(a, b, x, y) > 128;
            result.inked += b.constScanLine(y)[x] < 128;
        }
    result.mean = double(total) / (b.width() * b.height());
    return result;
}

// The preview at 100 % and 111 % and the exported PDF drawn by another program at the same
// resolution show the same page, rows with descenders (g, y, p) included; the next page of the
// PDF does not.
TEST_F(MainFormPreviewTest, ThePreviewEqualsThePdfAtItsResolution) {
    auto form = sampleForm();
    QTemporaryDir out;
    pdfFile = out.filePath("same.pdf");
    // The export runs once before the loop, and both zoom levels compare against the same file.
    form->ExportPdf1Click();
    // Each pass moves to page 2, compares and moves back, so every pass starts on page 1; PDF page
    // 2 is the matching page and page 3 the one that must not match.
    for (const int percent : {100, 111}) {
        form->ppViewer1()->setZoomPercentage(percent);
        form->Toolbar3()->spbPreviewNext()->click();
        const QImage preview = form->ppViewer1()->pageImage().convertToFormat(QImage::Format_Grayscale8);
        // The PDF is rasterised at the screen's logical DPI scaled by the zoom; for example 96 DPI
        // at 111 % gives 106.56.
        const double dpi = form->ppViewer1()->logicalDpiX() * percent / 100.0;
        // The two programs may round a page's size at this resolution a pixel apart.
        const QRect common(QPoint(0, 0), preview.size().boundedTo(QSize(816 * percent / 100, 1056 * percent / 100)));
        const QImage shown = preview.copy(common);
        const QImage same =
            rasterisedPage(pdfFile, 2, dpi, out.path()).convertToFormat(QImage::Format_Grayscale8).copy(common);
        const QImage next =
            rasterisedPage(pdfFile, 3, dpi, out.path()).convertToFormat(QImage::Format_Grayscale8).copy(common);
        const Difference match = compare(shown, same), other = compare(shown, next);
        // Printed for a person reading the log; the expectations below do not use this output.
        std::printf("%d %%: preview vs PDF page: mean difference %.2f of 255; %d of %d pixels off by more than half "
                    "with no match one pixel around; %d dark pixels (next page: mean %.2f, %d off)\n",
                    percent, match.mean, match.far, same.width() * same.height(), match.inked, other.mean, other.far);
        EXPECT_GT(match.inked, 2000) << percent;            // the page has text on it
        EXPECT_LT(match.far, match.inked / 20) << percent;  // measured: about 2 % of the dark pixels
        // The next page must be far more different: more than a tenth of the matching page's dark
        // pixels, twice the bound the match must stay under.
        EXPECT_GT(other.far, match.inked / 10) << percent;
        form->Toolbar3()->spbPreviewPrior()->click();
    }
}

// What an accessibility client can do that the mouse cannot: act on a window behind a modal
// box. During a run it changes nothing; afterwards the same acts work again.
TEST_F(MainFormPreviewTest, TheWindowIsHeldWhileARunLasts) {
    auto form = sampleForm();
    QTemporaryDir out;
    pdfFile = out.filePath("held.pdf");
    QCheckBox *subtotal = form->Toolbar2()->BreakCheckbox();
    // The second action of the menu bar's first menu; the text check stops the test if that
    // position holds another item.
    QAction *exportItem = form->menuBar()->actions()[0]->menu()->actions()[1];
    ASSERT_EQ(exportItem->text(), "Export PDF...");
    int exports = 0;
    // Counts real firings, to tell an accessible press that acted from one that did nothing.
    QObject::connect(exportItem, &QAction::triggered, [&] { ++exports; });
    // The checkbox is toggled through its accessibility action, which does not depend on mouse
    // input.
    const auto toggle = [&] {
        QAccessible::queryAccessibleInterface(subtotal)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
    };
    const auto press = [&] {
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(form->menuBar());
        // This path of child indexes reaches the same Export PDF item through the accessibility
        // tree, and the Name check confirms it.
        QAccessibleInterface *item = bar->child(0)->child(0)->child(1);
        ASSERT_EQ(item->text(QAccessible::Name), "Export PDF...");
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    bool acted = false;
    QTimer watch;
    // Acts once, on the first tick that finds the progress dialog modal; acted is asserted
    // afterwards, so the test cannot pass without both acts having been tried.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (acted || !qobject_cast<TppCancelDialog *>(QApplication::activeModalWidget())) return;
        acted = true;
        toggle();
        press();
    });
    watch.start(0);
    form->ExportPdf1Click();
    ASSERT_TRUE(acted);
    // Neither act took effect during the run, and the export that was running still wrote every
    // page.
    EXPECT_FALSE(subtotal->isChecked());
    EXPECT_EQ(exports, 0);
    EXPECT_EQ(pdfPageCount(pdfFile), form->ppReport1().pageCount());

    // With the run over, the same two acts work again.
    toggle();
    EXPECT_TRUE(subtotal->isChecked());
    pdfFile.clear();  // the export's file question is answered with no file
    press();
    EXPECT_EQ(exports, 1);
}

}  // namespace
