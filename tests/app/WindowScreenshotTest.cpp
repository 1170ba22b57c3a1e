// The Transactions page, the Range menu and the criteria tool bar on a real (virtual) display
// with the sample export imported: pictures are left in a folder for a person to look at, and
// the tests check that the tool bar's controls are whole and apart.
#include "PreviewFixture.h"
#include "app/DatePicker.h"
#include "app/MessageBoxPrompt.h"
#include "app/TransactionGrid.h"
#include "app/TransactionGridModel.h"
#include "app/TwwFilterDlg.h"
#include "app/TwwKeyComboBox.h"
#include "store/RepairSummary.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace {

QString shotFolder() {
    // The environment variable overrides the folder compiled in; mkpath makes sure it exists on
    // every call.
    const QString folder = qEnvironmentVariable("SPENDRAKE_SHOT_DIR", SPENDRAKE_SHOTS);
    QDir().mkpath(folder);
    return folder;
}

void shootArea(QScreen *screen, const QRect &area, const QString &name) {
    // Waits 200 ms so the last paint reaches the screen; grabWindow with window 0 grabs that area
    // of the whole screen, including any menu or tool tip over the window.
    QTest::qWait(200);
    const QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    EXPECT_TRUE(picture.save(QDir(shotFolder()).filePath(name + ".png"))) << name.toStdString();
}

// Uses frameGeometry so the picture includes the window's title bar and frame.
void shoot(QWidget *window, const QString &name) { shootArea(window->screen(), window->frameGeometry(), name); }

// The tool bar's controls lie inside it, side by side without overlapping.
void expectApart(QToolBar *bar) {
    QList<QWidget *> shown;
    for (QWidget *child : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->objectName().startsWith("qt_")) shown << child;
    for (QWidget *a : shown) {
        EXPECT_TRUE(bar->rect().contains(a->geometry())) << a->objectName().toStdString();
        // Each pair is compared both ways, so one overlap gives two failures naming both controls.
        for (QWidget *b : shown) {
            if (a == b) continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " / " << b->objectName().toStdString();
        }
    }
}

QAction *preset(TMainForm &form, const QString &caption) {
    for (QAction *item : form.Toolbar2()->PopupMenu1()->actions())
        if (item->text() == caption) return item;
    // Returns nullptr when no action's text matches the caption exactly.
    return nullptr;
}

class WindowScreenshotTest : public PreviewFixture {};

TEST_F(WindowScreenshotTest, TransactionsPageRangeMenuAndCriteria) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    today = 46000;  // 8 December 2025, within the sample's years
    auto form = sampleForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->PageControl1()->setCurrentWidget(form->TabSheet1());
    // The sample export holds 342 transactions; the range tests below compare against that count.
    ASSERT_EQ(form->Transactions()->gridModel()->rowCount(), 342);
    // A selected row shows the selection colours in the picture.
    form->Transactions()->selectRow(2);
    shoot(form.get(), "transactions-page");
    expectApart(form->Toolbar2());
    for (DatePicker *picker : {form->Toolbar2()->StartDate(), form->Toolbar2()->EndDate()}) {
        QLineEdit *editor = picker->editor();
        // The 2 pixels of room keep the last character of each date from touching the edge.
        EXPECT_GE(editor->contentsRect().width(), editor->fontMetrics().horizontalAdvance(editor->text()) + 2)
            << "the date " << editor->text().toStdString() << " is cut off";
    }

    // Opens the Range menu just below its button, as a click would.
    form->Toolbar2()->PopupMenu1()->popup(
        form->Toolbar2()->ToolbarButton1()->mapToGlobal(QPoint(0, form->Toolbar2()->ToolbarButton1()->height())));
    QTest::qWait(200);
    // The union of menu and window, so the picture shows the menu in place.
    const QRect menu = form->Toolbar2()->PopupMenu1()->geometry().united(form->frameGeometry());
    shootArea(form->screen(), menu, "range-menu");
    form->Toolbar2()->PopupMenu1()->hide();

    preset(*form, "Last year")->trigger();
    EXPECT_EQ(form->Toolbar2()->StartDate()->text(), "1/1/2024");
    EXPECT_EQ(form->Toolbar2()->EndDate()->text(), "12/31/2024");
    // Last year must hold some but not all of the 342 rows, so the range really filtered.
    const int lastYearRows = form->Transactions()->gridModel()->rowCount();
    EXPECT_GT(lastYearRows, 0);
    EXPECT_LT(lastYearRows, 342);
    shoot(form.get(), "last-year-transactions");
    form->PageControl1()->setCurrentWidget(form->TabSheet2());
    shoot(form.get(), "last-year-report");

    // "All" resets the range before one account is chosen, so the report covers every date for
    // that account.
    preset(*form, "All")->trigger();
    form->Toolbar2()->AcctList()->setCurrentIndex(form->Toolbar2()->AcctList()->findText("Rewards Visa"));
    ASSERT_EQ(form->Toolbar2()->AcctList()->currentText(), "Rewards Visa");
    shoot(form.get(), "one-account-report");
    form->PageControl1()->setCurrentWidget(form->TabSheet1());
    // Sorts the grid by Amount through a title click.
    form->TransactionsTitleButtonClick("Amount");
    shoot(form.get(), "one-account-by-amount");
    // Every date and type shows whole in its column.
    TransactionGrid *grid = form->Transactions();
    for (int row = 0; row < grid->gridModel()->rowCount(); ++row) {
        for (int column : {0, 3}) {
            const QString text = grid->gridModel()->index(row, column).data().toString();
            // 6 pixels are added to each text's width as room for the cell's margins; columns 0
            // and 3 hold the dates and types.
            EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + 6, grid->columnWidth(column)) << text.toStdString();
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// "From:" holding a text that is no date: marked, with its tool tip; the report refreshed by
// Subtotal meanwhile keeps the range in force and shows it in the box again.
TEST_F(WindowScreenshotTest, AMistypedDateIsMarkedAndTheReportKeepsItsRange) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    today = 46000;
    auto form = sampleForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    preset(*form, "Last year")->trigger();
    // The row count under last year; after the mistyped date and the refresh it must be unchanged.
    const int rows = form->Transactions()->gridModel()->rowCount();
    QLineEdit *from = form->Toolbar2()->StartDate()->editor();
    from->setFocus();
    from->selectAll();
    // "13/45/2025" has no month 13 or day 45, so it is text that is no date.
    QTest::keyClicks(from, "13/45/2025");
    ASSERT_TRUE(form->Toolbar2()->StartDate()->marked());
    // The tool tip is shown directly because the test does not hover over the box.
    QToolTip::showText(from->mapToGlobal(QPoint(0, from->height())), from->toolTip(), from);
    QTest::qWait(300);
    const QRect window = form->frameGeometry();
    // Only the top 220 pixels of the window, where the box and its tool tip are.
    shootArea(form->screen(), QRect(window.topLeft(), QSize(window.width(), 220)), "date-not-a-date");
    QToolTip::hideText();
    QTest::qWait(300);
    form->Toolbar2()->BreakCheckbox()->setChecked(true);  // the Report page is showing
    // The refresh writes the range in force back into the boxes.
    EXPECT_EQ(form->Toolbar2()->StartDate()->text(), "1/1/2024");
    EXPECT_FALSE(form->Toolbar2()->StartDate()->marked());
    EXPECT_EQ(form->ppReport1().find<TppLabel>("ppLabel15")->caption, "1/1/2024 - 12/31/2024");
    // The grid kept the last-year range, so the mistyped date did not change what is shown.
    EXPECT_EQ(form->Transactions()->gridModel()->rowCount(), rows);
    shoot(form.get(), "report-after-a-date-that-is-not-one");
}

void chooseField(TwwFilterDlg &dialog, const QString &label) {
    const QList<QListWidgetItem *> items = dialog.FieldsListBox()->findItems(label, Qt::MatchExactly);
    // The label must match exactly one field, or the rest of the dialog work would act on the
    // wrong one.
    ASSERT_EQ(items.size(), 1);
    dialog.FieldsListBox()->setCurrentItem(items[0]);
}

TEST_F(WindowScreenshotTest, FilterDialogSummaryAndSavedFilters) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    auto form = sampleForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // withModalDialog returns whether the dialog appeared; `work` runs while it is open, and the
    // click opens it.
    const auto filterDialog = [&](const std::function<void(TwwFilterDlg &)> &work) {
        return withModalDialog<TwwFilterDlg>([&] { form->Toolbar3()->AdvFilterBtn()->click(); }, work);
    };
    ASSERT_TRUE(filterDialog([&](TwwFilterDlg &dialog) {
        chooseField(dialog, "Description");
        QTest::keyClicks(dialog.FilterValueEdit(), "coffee");
        shoot(&dialog, "filter-dialog-description");
        chooseField(dialog, "Amount");
        dialog.ValueRangeTabSet()->setCurrentIndex(1);
        QTest::keyClicks(dialog.MinValueEdit(), "10");
        QTest::keyClicks(dialog.MaxValueEdit(), "100");
        shoot(&dialog, "filter-dialog-amount-range");
        // The summary view is a second modal dialog opened from inside the filter dialog.
        const bool summary = withModalDialog<QDialog>([&] { dialog.ViewButton()->click(); },
                                                      [&](QDialog &view) { shoot(&view, "search-summary"); });
        EXPECT_TRUE(summary);
        dialog.OKButton()->click();
    }));
    // The name is queued before SaveFilterClick, which reads it from the prompt.
    prompt.typed.push_back("Coffee and mid-size");
    form->SaveFilterClick();
    ASSERT_TRUE(filterDialog([&](TwwFilterDlg &dialog) {
        // Clears the first search so the second saved filter holds only "rent".
        dialog.ClearSearchButton()->click();
        chooseField(dialog, "Description");
        QTest::keyClicks(dialog.FilterValueEdit(), "rent");
        dialog.OKButton()->click();
    }));
    prompt.typed.push_back("Big & small");
    form->SaveFilterClick();
    // PopupMenu2Popup fills the saved-filters menu before it is shown.
    form->PopupMenu2Popup();
    form->PopupMenu2()->popup(
        form->Toolbar3()->AdvFilterBtn()->mapToGlobal(QPoint(0, form->Toolbar3()->AdvFilterBtn()->height())));
    QTest::qWait(200);
    shootArea(form->screen(), form->PopupMenu2()->geometry().united(form->frameGeometry()), "saved-filters-menu");
    QStringList items;
    for (QAction *item : form->PopupMenu2()->actions()) items << item->text();
    form->PopupMenu2()->hide();
    EXPECT_TRUE(items.contains("Coffee and mid-size")) << items.join('|').toStdString();
    // "&" marks a shortcut letter in Qt menu texts, so a literal ampersand is written "&&"; the
    // failure message adds the input boxes and last prompt to show where the name went.
    EXPECT_TRUE(items.contains("Big && small"))
        << items.join('|').toStdString() << " " << prompt.inputBoxes.join('|').toStdString() << " "
        << (prompt.asked.empty() ? "" : prompt.asked.back().text.toStdString());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(WindowScreenshotTest, StatusBarAfterAnImportWithOneBadLineAndTheToolsMenu) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    auto form = sampleForm();
    QFile sample(chooser.name);
    ASSERT_TRUE(sample.open(QIODevice::Append));
    // The appended line's date "13/45/2025" cannot be read, so one line is rejected while the
    // other 342 import.
    sample.write("\"13/45/2025\",\"Bad date\",\"BAD\",\"1.00\",\"debit\",\"\",\"Rewards Visa\",\"\",\"\"\n");
    sample.close();
    // Yes empties the table; No keeps the import file.
    prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
    form->guarded([&] { form->Open1Click(); });
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->statusPanelText(1), "342 transactions");
    // 343 lines read: the sample's 342 plus the appended bad one.
    EXPECT_TRUE(form->statusPanelText(2).startsWith("Read 343 = imported 342 + rejected 1 + blank 0"))
        << form->statusPanelText(2).toStdString();
    const QRect window = form->frameGeometry();
    const QRect bar(form->StatusBar1()->mapToGlobal(QPoint(0, 0)), form->StatusBar1()->size());
    // Takes the status bar and 120 pixels above it.
    shootArea(form->screen(), QRect(window.left(), bar.top() - 120, window.width(), bar.height() + 120),
              "status-bar-receipt");

    QMenu *tools = form->findChild<QMenu *>("Tools1");
    ASSERT_TRUE(tools);
    tools->popup(form->mapToGlobal(QPoint(60, 20)));
    QTest::qWait(200);
    shootArea(form->screen(), tools->geometry().united(QRect(window.topLeft(), QSize(400, 200))), "tools-menu");
    // Restore Previous Table is enabled after an import has replaced the table.
    EXPECT_TRUE(form->menuItem("RestorePreviousTable1")->isEnabled());
    tools->hide();

    QMenu *file = form->findChild<QMenu *>("File1");
    ASSERT_TRUE(file);
    file->popup(form->mapToGlobal(QPoint(10, 20)));
    QTest::qWait(200);
    shootArea(form->screen(), file->geometry().united(QRect(window.topLeft(), QSize(400, 200))), "file-menu");
    EXPECT_TRUE(form->menuItem("ExportTransactions1")->isEnabled());
    file->hide();
}

// The box that tells what a repair saved: the whole text and the kept file's long name shown.
TEST_F(WindowScreenshotTest, RepairSummaryBox) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    auto form = sampleForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // A salvaged repair of 342 rows with a long kept file name, so the picture shows whether that
    // name fits the box.
    RepairSummary summary{RepairSummary::Outcome::Salvaged, 342,
                          programFile("transactions.damaged-20261213-071500.DAT")};
    MessageBoxPrompt boxes(form.get());
    // The box is opened through MessageBoxPrompt; its text must equal summary.text() exactly, and
    // `shown` tells whether it appeared at all.
    const bool shown = withModalDialog<QMessageBox>([&] { boxes.tell(Prompt::Kind::Information, summary.text()); },
                                                    [&](QMessageBox &box) {
                                                        QTest::qWait(200);
                                                        EXPECT_EQ(box.text(), summary.text());
                                                        shoot(&box, "repair-summary");
                                                    });
    EXPECT_TRUE(shown);
}

}  // namespace
