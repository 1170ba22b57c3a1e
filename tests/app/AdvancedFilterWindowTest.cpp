// The advanced filter dialog, its summary and the saved-filters menu on the real main window.
#include "ShellFixture.h"
#include "app/DatePicker.h"
#include "app/TwwFilterDialogView.h"
#include "app/TwwFilterDlg.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Drives the advanced filter dialog and the saved-filters popup menu through a real main window
// built by makeForm, over four rows. Dialog work goes through withModalDialog. Input boxes and
// questions are answered from the fixture's prompt queue, and the tests check what it recorded.
class AdvancedFilterWindowTest : public ShellFixture {
protected:
    // The quit queued with a zero timer makes exec return as soon as the loop first runs, which is
    // all the reset needs.
    void SetUp() override {
        ShellFixture::SetUp();
        // A test of File > Exit run before us in this process leaves the application quitting,
        // and every dialog would then close at once; a short run of the main loop undoes that.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        // Three rows mention coffee or rent on Checking, one is on Savings and one is a positive
        // salary. The date, account and description tests below count on these.
        fill({{45000, -4.5, "Coffee Shop", "Checking"},
              {45001, -12, "Coffee Beans", "Savings"},
              {45002, -900, "Rent", "Checking"},
              {45003, 2500, "Salary", "Checking"}});
    }

    // Clicks "Advanced Filter" and runs `work` on the dialog while it is open; a dialog that
    // `work` left open is cancelled.
    bool withDialog(TMainForm &form, const std::function<void(TwwFilterDlg &)> &work) {
        // The click opens the modal dialog, so `work` has to run from inside its event loop.
        // withModalDialog arranges that and reports whether the dialog appeared.
        return withModalDialog<TwwFilterDlg>([&] { form.Toolbar3()->AdvFilterBtn()->click(); }, work);
    }

    // Selecting the list item is what switches the criterion editor to that field. The label must
    // match exactly one item, or the calling test stops.
    static void selectField(TwwFilterDlg &dialog, const QString &label) {
        const QList<QListWidgetItem *> items = dialog.FieldsListBox()->findItems(label, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        dialog.FieldsListBox()->setCurrentItem(items[0]);
    }

    // The Save button is reached by object name, not through an accessor.
    static QPushButton *saveButton(TwwFilterDlg &dialog) { return dialog.findChild<QPushButton *>("SaveFilterButton"); }

    // "Description contains coffee" through the dialog, with OK.
    void filterCoffee(TMainForm &form) {
        ASSERT_TRUE(withDialog(form, [](TwwFilterDlg &dialog) {
            selectField(dialog, "Description");
            QTest::keyClicks(dialog.FilterValueEdit(), "coffee");
            dialog.OKButton()->click();
        }));
    }

    // The name is queued before the click because saving asks for it in an input box. The dialog
    // must stay open afterwards, since saving does not apply the filter.
    void saveAs(TMainForm &form, const QString &name) {
        prompt.typed.push_back(name);
        ASSERT_TRUE(withDialog(form, [](TwwFilterDlg &dialog) {
            ASSERT_TRUE(saveButton(dialog)->isEnabled());
            saveButton(dialog)->click();
            EXPECT_TRUE(dialog.isVisible()) << "saving keeps the dialog open";
        }));
    }

    // Separators show as "-", so tests can check the menu's full shape, hidden items included.
    static QStringList captions(const QMenu *menu) {
        QStringList list;
        for (const QAction *item : menu->actions()) list << (item->isSeparator() ? "-" : item->text());
        return list;
    }

    // Returns the first action whose text matches exactly, accelerator ampersands included, or
    // null.
    static QAction *item(const QMenu *menu, const QString &caption) {
        for (QAction *action : menu->actions())
            if (action->text() == caption) return action;
        return nullptr;
    }

    // Takes the second action of the popup and returns its submenu, which the tests use as the
    // per-filter delete list.
    static QMenu *deleteMenu(TMainForm &form) { return form.PopupMenu2()->actions().at(1)->menu(); }

    // Walks the table cursor from first to eof, so only the rows the current filter accepts are
    // listed, in cursor order.
    QStringList visibleDescriptions(TMainForm &form) {
        QStringList values;
        TransactionTable &table = form.TransDB();
        for (table.first(); !table.eof(); table.next()) values << table.fieldByName("Description").asString();
        return values;
    }

    // A missing or unreadable file gives an empty array rather than failing the test.
    QByteArray savedFile() {
        QFile file(programFile("TransDB.ftr"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Lists the criteria the main window's filter dialog holds, in order. Both the date range and
    // the account from the toolbar appear here as criteria too.
    static QStringList fieldNames(const TMainForm &form) {
        QStringList names;
        for (const TwwFieldInfo &criterion : const_cast<TMainForm &>(form).FilterDlg().FieldInfo)
            names << criterion.FieldName;
        return names;
    }
};

// Checks the state before any criterion is entered: Amount is selected with the range editor
// shown, and every button that needs a criterion is disabled.
TEST_F(AdvancedFilterWindowTest, FirstOpeningAndTheLayout) {
    auto form = makeForm();
    ASSERT_TRUE(withDialog(*form, [](TwwFilterDlg &dialog) {
        EXPECT_TRUE(dialog.windowTitle().isEmpty());
        EXPECT_EQ(dialog.FieldsListBox()->currentItem()->text(), "Amount");
        EXPECT_EQ(dialog.FieldsListBox()->count(), 7);
        EXPECT_EQ(dialog.FieldTabSet()->currentIndex(), 0);
        // Page 1 is the range editor, which Amount uses; page 0 holds the single value edit.
        EXPECT_EQ(dialog.SelectNotebook()->currentIndex(), 1) << "Amount is searched by range";
        EXPECT_EQ(dialog.FieldCriteria()->title(), "Amount");
        EXPECT_FALSE(dialog.OKButton()->isEnabled());
        EXPECT_FALSE(dialog.ClearSearchButton()->isEnabled());
        EXPECT_FALSE(saveButton(dialog)->isEnabled()) << "only the refresh's date criterion is applied";
        EXPECT_FALSE(dialog.MatchTypeGroup()->isEnabled());
        EXPECT_TRUE(dialog.OKButton()->isDefault());
        // Positions are given in design units and run through the dialog's own scaling, so the
        // check holds at any screen scale.
        auto at = [&](int left, int top, int width, int height) {
            return QRect(dialog.scaled(left), dialog.scaled(top), dialog.scaled(width), dialog.scaled(height));
        };
        EXPECT_EQ(dialog.OKButton()->geometry(), at(392, 22, 77, 27));
        EXPECT_EQ(saveButton(dialog)->geometry(), at(392, 99, 77, 27));
        EXPECT_EQ(dialog.FieldsListBox()->geometry(), at(8, 20, 165, 160));
    }));
}

// The Down key is sent to the minimum edit, yet it moves the field list. This shows the dialog
// handles it before the focused control does.
TEST_F(AdvancedFilterWindowTest, TheDialogSeesKeysBeforeItsControls) {
    auto form = makeForm();
    ASSERT_TRUE(withDialog(*form, [](TwwFilterDlg &dialog) {
        QTest::keyClick(dialog.MinValueEdit(), Qt::Key_Down);
        EXPECT_EQ(dialog.FieldsListBox()->currentItem()->text(), "Category");
        EXPECT_EQ(dialog.focusWidget(), dialog.FilterValueEdit()) << "a text field is searched by value";
        QTest::keyClicks(dialog.FilterValueEdit(), "food");
        // The second tab lists only fields that carry a criterion, so the "food" entry on Category
        // makes it one item long.
        dialog.FieldTabSet()->setCurrentIndex(1);
        EXPECT_EQ(dialog.FieldsListBox()->count(), 1);
        // Delete there removes the criterion and also empties the value edit.
        QTest::keyClick(dialog.FieldsListBox(), Qt::Key_Delete);
        EXPECT_EQ(dialog.FieldsListBox()->count(), 0);
        EXPECT_TRUE(dialog.FilterValueEdit()->text().isEmpty());
    }));
}

// OK applies the criteria, filters the grid and clears the refresh's changed mark. Cancel restores
// exactly the criteria held before.
TEST_F(AdvancedFilterWindowTest, OkFiltersTheGridAndCancelChangesNothing) {
    auto form = makeForm();
    // Marking the criteria as changed first lets the test see that OK resets the mark.
    form->session().refresh().markCriteriaChanged();
    filterCoffee(*form);
    EXPECT_FALSE(form->session().refresh().criteriaChanged());
    EXPECT_EQ(visibleDescriptions(*form), QStringList({"Coffee Shop", "Coffee Beans"}));
    // The date criterion comes from the toolbar refresh, which appends it after the dialog's own
    // criteria.
    EXPECT_EQ(fieldNames(*form), QStringList({"Description", "Date"}))
        << "the refresh puts the date range back at the end";

    const QList<TwwFieldInfo> before = form->FilterDlg().FieldInfo;
    ASSERT_TRUE(withDialog(*form, [](TwwFilterDlg &dialog) {
        EXPECT_EQ(dialog.FieldCriteria()->title(), "Description");
        EXPECT_EQ(dialog.FilterValueEdit()->text(), "coffee");
        dialog.ClearSearchButton()->click();
        dialog.CancelButton()->click();
    }));
    // Cancelling must undo the Clear done inside the dialog, so the stored list compares equal to
    // the copy taken before.
    EXPECT_EQ(form->FilterDlg().FieldInfo, before);
    EXPECT_EQ(visibleDescriptions(*form).size(), 2);

    // Clearing and then OK drops every dialog criterion, leaving only the date range, so all four
    // rows show again.
    ASSERT_TRUE(withDialog(*form, [](TwwFilterDlg &dialog) {
        dialog.ClearSearchButton()->click();  // "New Search"
        dialog.OKButton()->click();
    }));
    EXPECT_EQ(fieldNames(*form), QStringList{"Date"});
    EXPECT_EQ(visibleDescriptions(*form).size(), 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// An amount that does not parse blocks leaving the field and blocks OK as well. Focus returns with
// the text selected, and no message box appears.
TEST_F(AdvancedFilterWindowTest, AnInvalidAmountKeepsTheFocusWithItsTextSelected) {
    auto form = makeForm();
    ASSERT_TRUE(withDialog(*form, [](TwwFilterDlg &dialog) {
        // Page 0 of the value/range tabs routes the amount into FilterValueEdit instead of the
        // minimum and maximum edits.
        dialog.ValueRangeTabSet()->setCurrentIndex(0);
        QTest::keyClicks(dialog.FilterValueEdit(), "12,5x");
        // Trying to move to Type is refused, so Amount stays the current item.
        selectField(dialog, "Type");
        EXPECT_EQ(dialog.FieldsListBox()->currentItem()->text(), "Amount");
        EXPECT_EQ(dialog.focusWidget(), dialog.FilterValueEdit());
        EXPECT_EQ(dialog.FilterValueEdit()->selectedText(), "12,5x");
        dialog.OKButton()->click();
        EXPECT_TRUE(dialog.isVisible()) << "OK is refused as well";
    }));
    EXPECT_TRUE(prompt.asked.empty()) << "refused without a message";
    // Since OK was refused, no Amount criterion reached the main window and only the date remains.
    EXPECT_EQ(fieldNames(*form), QStringList{"Date"});
}

// The summary view lists the date range first, then the toolbar account as an exact match, then
// the amount range typed into the dialog.
TEST_F(AdvancedFilterWindowTest, TheSummaryListsTheWorkingCriteriaWithDateAndAccount) {
    auto form = makeForm();
    // The new account is added at index 1, and Button3Click applies the toolbar so the account
    // becomes a criterion.
    form->Toolbar2()->AcctList()->addItem("Checking");
    form->Toolbar2()->AcctList()->setCurrentIndex(1);
    form->Button3Click();
    QList<QStringList> rows;
    ASSERT_TRUE(withDialog(*form, [&](TwwFilterDlg &dialog) {
        QTest::keyClicks(dialog.MinValueEdit(), "10");
        QTest::keyClicks(dialog.MaxValueEdit(), "100");
        // The summary is modal, so ViewButton's click does not return until it closes. The timer
        // queued beforehand fires inside that loop, reads the grid and closes it with OK.
        QTimer::singleShot(0, [&] {
            auto *view = qobject_cast<TwwFilterDialogView *>(QApplication::activeModalWidget());
            // If another window is modal instead, nothing is read, and the comparison of rows at
            // the end fails.
            if (!view) return;
            EXPECT_EQ(view->windowTitle(), "Show Search Summary");
            const QTableWidget *grid = view->StringGrid1();
            for (int row = 0; row < grid->rowCount(); ++row)
                rows << QStringList{grid->item(row, 0)->text(), grid->item(row, 1)->text(), grid->item(row, 2)->text()};
            view->OKButton()->click();
        });
        dialog.ViewButton()->click();
        EXPECT_EQ(dialog.focusWidget(), dialog.MinValueEdit()) << "back in the editor after the summary";
    }));
    const QString start = form->Toolbar2()->StartDate()->text(), end = form->Toolbar2()->EndDate()->text();
    // The date texts come from the toolbar as it shows them, so the expectation follows the
    // current locale's format.
    EXPECT_EQ(rows, (QList<QStringList>{{"Date", "By Range", ">=" + start + ", <=" + end},
                                        {"Account Name", "Exact Match", "Checking"},
                                        {"Amount", "By Range", ">=10, <=100"}}));
}

// Before anything is saved, the first item is disabled and the separator hidden. Saving renames
// the items and adds one entry per saved filter; a new window reads the entries back from the
// file.
TEST_F(AdvancedFilterWindowTest, SaveLoadAndDeleteThroughTheMenuAcrossARestart) {
    auto form = makeForm();
    form->PopupMenu2Popup();
    EXPECT_EQ(captions(form->PopupMenu2()), QStringList({"Clear Filter", "&Delete Saved Filter", "-"}));
    EXPECT_FALSE(form->PopupMenu2()->actions()[0]->isEnabled());
    EXPECT_FALSE(form->PopupMenu2()->actions()[2]->isVisible());

    filterCoffee(*form);
    saveAs(*form, "Coffee shops");
    EXPECT_EQ(prompt.inputBoxes, QStringList{"Save Filter / Enter name to save filter as"});
    // Each entry is the name followed by one tab-separated line per criterion, with CRLF line
    // ends. Only the start is compared because the date criterion's values depend on the toolbar.
    EXPECT_TRUE(savedFile().startsWith("Coffee shops\r\nDescription\tDescription\t0\tcoffee\t\t\tFalse\tFalse\r\n"
                                       "Date\tDate\t4\t"));
    EXPECT_EQ(captions(form->PopupMenu2()), QStringList({"&Clear Filter", "&Delete Filter", "-", "Coffee shops"}));

    // The same name again asks before replacing.
    prompt.answers = {Prompt::Answer::Yes};
    // The queued Yes answers the overwrite question, and the single occurrence of the name shows
    // the entry was replaced, not added again.
    saveAs(*form, "Coffee shops");
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "\"Coffee shops\" already exists.  Overwrite?");
    EXPECT_EQ(savedFile().count("Coffee shops"), 1);

    // A new window on the same folder: the menu comes from the file.
    form.reset();
    // The new form's menu can only come from TransDB.ftr, since it shares the program folder with
    // the old one.
    form = makeForm();
    ASSERT_EQ(captions(form->PopupMenu2()), QStringList({"&Clear Filter", "&Delete Filter", "-", "Coffee shops"}));
    EXPECT_EQ(captions(deleteMenu(*form)), QStringList{"Coffee shops"});
    form->PopupMenu2Popup();
    EXPECT_TRUE(form->PopupMenu2()->actions()[0]->isEnabled());
    EXPECT_TRUE(form->PopupMenu2()->actions()[2]->isVisible());

    // Loading keeps the account and dates in force.
    form->Toolbar2()->AcctList()->setCurrentIndex(form->Toolbar2()->AcctList()->findText("Savings"));
    // With the account set to Savings and the start date at 45001, the Coffee Shop row (45000,
    // Checking) drops out. That leaves Coffee Beans as the only coffee row that passes.
    form->Toolbar2()->StartDate()->setDate(45001);
    form->Button3Click();
    item(form->PopupMenu2(), "Coffee shops")->trigger();
    // Loading puts the saved criteria first, keeps the toolbar's date and adds its account at the
    // end.
    EXPECT_EQ(fieldNames(*form), QStringList({"Description", "Date", "AcctName"}));
    // FieldInfo[1] is the date criterion, and its minimum follows the toolbar rather than the date
    // saved in the file.
    EXPECT_EQ(form->FilterDlg().FieldInfo[1].MinValue, form->Toolbar2()->StartDate()->text());
    EXPECT_EQ(visibleDescriptions(*form), QStringList{"Coffee Beans"});

    // Clear Filter drops the advanced criterion only.
    item(form->PopupMenu2(), "&Clear Filter")->trigger();
    // Only the criterion loaded from the file goes; the toolbar's date and account stay.
    EXPECT_EQ(fieldNames(*form), QStringList({"Date", "AcctName"}));

    // Deleting asks, rebuilds the menu and leaves the criteria alone.
    prompt.asked.clear();
    // The first deletion gets No and keeps the entry, and the second gets Yes and removes it.
    prompt.answers = {Prompt::Answer::No, Prompt::Answer::Yes};
    item(deleteMenu(*form), "Coffee shops")->trigger();
    EXPECT_EQ(captions(form->PopupMenu2()).size(), 4) << "No keeps the filter";
    item(deleteMenu(*form), "Coffee shops")->trigger();
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[1].text, "Are you sure you want to delete the Coffee shops filter?");
    EXPECT_EQ(prompt.asked[1].kind, Prompt::Kind::Warning);
    // With no saved filter left, the menu returns to its first three items, now disabled or hidden
    // again when popped up.
    EXPECT_EQ(captions(form->PopupMenu2()), QStringList({"&Clear Filter", "&Delete Filter", "-"}));
    form->PopupMenu2Popup();
    EXPECT_FALSE(form->PopupMenu2()->actions()[0]->isEnabled());
    EXPECT_FALSE(form->PopupMenu2()->actions()[1]->isEnabled());
    EXPECT_FALSE(form->PopupMenu2()->actions()[2]->isVisible());
    EXPECT_EQ(fieldNames(*form), QStringList({"Date", "AcctName"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Menu texts treat "&" as a mnemonic marker, so the name is shown with a doubled ampersand.
// Loading and deleting must still map that text back to the saved name.
TEST_F(AdvancedFilterWindowTest, ANameWithAnAmpersandLoadsAndDeletesItsOwnFilter) {
    auto form = makeForm();
    filterCoffee(*form);
    saveAs(*form, "Rent & fees");
    saveAs(*form, "Rent");
    // The doubled "&" shows as one and underlines nothing.
    EXPECT_EQ(captions(form->PopupMenu2()).mid(3), QStringList({"Rent && fees", "Rent"}));
    item(form->PopupMenu2(), "&Clear Filter")->trigger();
    // Triggering "Rent && fees" must load that filter and not the plain "Rent" one.
    item(form->PopupMenu2(), "Rent && fees")->trigger();
    EXPECT_EQ(fieldNames(*form), QStringList({"Description", "Date"}));
    prompt.answers = {Prompt::Answer::Yes};
    item(deleteMenu(*form), "Rent && fees")->trigger();
    EXPECT_EQ(captions(deleteMenu(*form)), QStringList{"Rent"});
}

TEST_F(AdvancedFilterWindowTest, CancelAnEmptyNameOrANameThatBreaksTheFileStoresNothing) {
    auto form = makeForm();
    filterCoffee(*form);
    // Five input boxes: cancelled, empty, "///", a tab and a line break. Only the last three get a
    // message, and none of the five writes the file.
    prompt.typed = {std::nullopt, QString(), QString("///"), QString("a\tb"), QString("two\nlines")};
    const auto boxes = prompt.typed.size();
    for (size_t i = 0; i < boxes; ++i)
        ASSERT_TRUE(withDialog(*form, [](TwwFilterDlg &dialog) { saveButton(dialog)->click(); }));
    EXPECT_EQ(prompt.inputBoxes.size(), qsizetype(boxes));
    EXPECT_FALSE(QFile::exists(programFile("TransDB.ftr")));
    // Cancel and the empty name end silently, so three messages come from five boxes.
    ASSERT_EQ(prompt.asked.size(), 3u);
    for (const RecordingPrompt::Asked &asked : prompt.asked)
        EXPECT_EQ(asked.text, "A filter name cannot be /// or contain a tab or a line break.");
}

// Once the saved-filters file cannot be read, loading an entry, rebuilding the menu and saving all
// fail with error messages. The criteria and the menu stay as they were.
TEST_F(AdvancedFilterWindowTest, AnUnreadableFileLeavesMenuAndCriteriaAsTheyWere) {
    auto form = makeForm();
    filterCoffee(*form);
    saveAs(*form, "Coffee shops");
    const QStringList menuBefore = captions(form->PopupMenu2());
    QAction *load = item(form->PopupMenu2(), "Coffee shops");
    const QList<TwwFieldInfo> criteria = form->FilterDlg().FieldInfo;

    // A folder in the file's place can be neither read nor written.
    ASSERT_TRUE(QFile::remove(programFile("TransDB.ftr")));
    // A folder with the file's name makes both reading and writing fail.
    ASSERT_TRUE(QDir(programDir.path()).mkdir("TransDB.ftr"));
    prompt.asked.clear();
    // The action was fetched before the file was replaced, so triggering it tries to read the
    // missing entry from the folder.
    load->trigger();
    form->LoadFilterMenu();
    saveAs(*form, "Again");
    EXPECT_EQ(form->FilterDlg().FieldInfo, criteria);
    EXPECT_EQ(captions(form->PopupMenu2()), menuBefore);
    ASSERT_FALSE(prompt.asked.empty());
    for (const RecordingPrompt::Asked &asked : prompt.asked) {
        EXPECT_EQ(asked.kind, Prompt::Kind::Error);
        EXPECT_TRUE(asked.text.startsWith("Cannot read the saved filters file")) << asked.text.toStdString();
    }
}

TEST_F(AdvancedFilterWindowTest, AHandWrittenFileWithDamagedEntriesLoadsWhatItCan) {
    QFile file(programFile("TransDB.ftr"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A blank first line, a line too short, a line whose third field is not a number, a valid line
    // and "///" close "Short lines". "No end" lacks "///" and ends without a line break.
    file.write("\r\nShort lines\r\nDescription\tDescription\r\nDescription\tDescription\tx\tcoffee\t\t\tFalse\r\n"
               "Description\tDescription\t1\tbeans\t\t\tFalse\r\n///\r\n"
               "No end\r\nDescription\tDescription\t1\trent\t\t\tFalse\tFalse");
    file.close();
    auto form = makeForm();
    EXPECT_EQ(captions(form->PopupMenu2()).mid(3), QStringList({"Short lines", "No end"}));
    item(form->PopupMenu2(), "Short lines")->trigger();
    // Only the valid "beans" line of "Short lines" becomes a criterion; the damaged lines before
    // it are skipped.
    EXPECT_EQ(fieldNames(*form), QStringList({"Description", "Date"}));
    EXPECT_EQ(visibleDescriptions(*form), QStringList{"Coffee Beans"});
    item(form->PopupMenu2(), "No end")->trigger();
    // The last entry still loads although the file ends without "///".
    EXPECT_EQ(visibleDescriptions(*form), QStringList{"Rent"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
