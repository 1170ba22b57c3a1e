// The real window on a real (virtual) display: it shows with its tool bars, panel, pages and
// version text, and leaves a picture of itself in the build folder.
#include "ShellFixture.h"
#include "app/AboutBox.h"
#include "app/DatePicker.h"
#include "app/TwwKeyComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Collects the captions of the bar's direct children only: tool buttons with non-empty text, and
// every label and check box, so a test can look for a caption without knowing which widget carries
// it.
QStringList toolbarTexts(QToolBar *bar) {
    QStringList texts;
    for (QObject *child : bar->children()) {
        // Buttons without text add nothing, so the list holds only readable captions.
        if (auto *button = qobject_cast<QToolButton *>(child); button && !button->text().isEmpty())
            texts << button->text();
        if (auto *label = qobject_cast<QLabel *>(child)) texts << label->text();
        if (auto *box = qobject_cast<QCheckBox *>(child)) texts << box->text();
    }
    return texts;
}

}  // namespace

using MainWindowSmokeTest = ShellFixture;

TEST_F(MainWindowSmokeTest, ShowsTheWholeWindow) {
    // Stops at once on any other platform plugin, because the exposure waits and the screen grab
    // below are meant for a real X display.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    auto form = makeForm();
    // A refused instance leaves no window to check, so the test ends here instead of failing every
    // later check.
    ASSERT_FALSE(form->instanceRefused());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Gives the shown window time to settle before geometry, visibility and texts are read.
    QTest::qWait(300);

    EXPECT_EQ(form->windowTitle(), "Spendrake");
    EXPECT_TRUE(form->Toolbar3()->isVisible());
    EXPECT_TRUE(form->Toolbar2()->isVisible());
    // A smaller top means the preview bar sits above the criteria bar.
    EXPECT_LT(form->Toolbar3()->geometry().top(), form->Toolbar2()->geometry().top());
    const QStringList report = toolbarTexts(form->Toolbar3());
    EXPECT_TRUE(report.contains("&Print Report"));
    EXPECT_TRUE(report.contains("Advanced Filter"));
    for (QToolButton *button :
         {form->Toolbar3()->spbPreviewWhole(), form->Toolbar3()->spbPreviewWidth(),
          form->Toolbar3()->spbPreview100Percent(), form->Toolbar3()->spbPreviewFirst(),
          form->Toolbar3()->spbPreviewPrior(), form->Toolbar3()->spbPreviewNext(), form->Toolbar3()->spbPreviewLast()})
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
    EXPECT_TRUE(form->Toolbar3()->mskPreviewPage()->isVisible());
    EXPECT_TRUE(form->Toolbar3()->mskPreviewPercentage()->isVisible());
    const QStringList criteria = toolbarTexts(form->Toolbar2());
    for (const char *text : {"Range", "  From: ", "  To ", "Sort by ", "Subtotal", "Totals only"})
        EXPECT_TRUE(criteria.contains(text)) << text;
    EXPECT_EQ(form->Toolbar2()->AcctList()->currentText(), "All Account(s)");
    EXPECT_TRUE(form->Toolbar2()->StartDate()->isVisible());
    EXPECT_TRUE(form->Toolbar2()->EndDate()->isVisible());
    EXPECT_EQ(form->Toolbar2()->wwKeyCombo1()->currentText(), "Date");

    // The description label must be visible, and its text must show the refresh has already run on
    // the fixture's empty table.
    EXPECT_TRUE(form->ReportDesc()->isVisible());
    // The first refresh has written the description of the (empty) table over the design text.
    EXPECT_EQ(form->ReportDesc()->text(), " All Account(s)  - ");
    EXPECT_EQ(form->PageControl1()->count(), 2);
    EXPECT_EQ(form->PageControl1()->tabText(0), "Report");
    EXPECT_EQ(form->PageControl1()->tabText(1), "&Transactions");
    EXPECT_EQ(form->PageControl1()->currentIndex(), 0);
    EXPECT_EQ(form->statusPanelText(0), "Version 1.0.0.2");
    // The fixture's error box only records messages, so any message raised while the window came
    // up fails here and is printed.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    const QString shot = QStringLiteral(SPENDRAKE_SCREENSHOT);
    // Window id 0 grabs the screen itself over the frame rectangle, so the picture includes the
    // window frame; if the grab gives nothing, the widget's own grab is used instead.
    QPixmap picture = form->screen()->grabWindow(0, form->frameGeometry().x(), form->frameGeometry().y(),
                                                 form->frameGeometry().width(), form->frameGeometry().height());
    if (picture.isNull()) picture = form->grab();
    EXPECT_TRUE(picture.save(shot));

    // The about box's picture goes beside the main one by replacing "main-window" in the path; if
    // the path lacks that text, the replace changes nothing and the about picture overwrites the
    // main picture.
    TAboutBox about(form->VersionInfoResource1(), form.get());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::qWait(200);
    EXPECT_TRUE(about.grab().save(QString(shot).replace("main-window", "about-box")));
}
