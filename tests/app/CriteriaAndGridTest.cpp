// The criteria tool bar (accounts, dates, Range presets, sort selector) and the transaction
// grid, on the real main window.
#include "ShellFixture.h"
#include "app/DatePicker.h"
#include "app/TransactionGrid.h"
#include "app/TransactionGridModel.h"
#include "app/TwwKeyComboBox.h"
#include "browse/DateFunctions.h"
#include "browse/RangePresets.h"
#include "core/DayNumber.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Lets Google Test print a QString operand of a failed EXPECT_EQ as its quoted text; it is
// declared at global scope beside QString so the framework's lookup finds it.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Runs each case against the real main window built by ShellFixture. The helpers read combo boxes
// and the grid model back as plain strings, find a Range preset by caption and press a column
// title, so a case can drive a control and compare the texts that follow.
class CriteriaAndGridTest : public ShellFixture {
protected:
    // Works on the file through a database object of its own; callers then drop the form and build
    // a new one to see the empty table.
    void emptyTable() {
        QFile::remove(programFile("transactions.DAT"));
        TableDatabase database;
        database.setDirectory(programDir.path());
        database.createTable("transactions.DAT");
    }

    void putSample() {
        // Turns a calendar date into the day number the table stores.
        const auto on = [](int year, int month, int day) { return DayNumber::fromDate(QDate(year, month, day)); };
        // Four rows written out of date order. Two spellings of the checking account, a
        // capitalised "Debit" type to probe case-sensitive tests, debits as negative amounts, and
        // a bank description on the Coffee row only. In date order they come as Salary, Coffee,
        // Refund, Rent, the row order the later cases count on.
        fill({{on(2024, 1, 5), -4.5, "Coffee", "Checking", "debit", "COFFEE SHOP #12 SEATTLE WA"},
              {on(2024, 1, 2), 2500, "Salary", "checking", "credit"},
              {on(2024, 1, 9), 12, "Refund", "Savings", "Debit"},
              {on(2024, 2, 1), -900, "Rent", "Checking", "debit"}});
    }

    // Item texts of a combo box in list order, so a whole list compares in one EXPECT_EQ.
    static QStringList entries(const QComboBox *box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
        return list;
    }

    // The text the grid shows for one cell, with the model's formatting applied, so amounts come
    // back as "($4.50)" rather than -4.5.
    static QString cell(TMainForm &form, int row, int column) {
        const TransactionGridModel *model = form.Transactions()->gridModel();
        return model->data(model->index(row, column), Qt::DisplayRole).toString();
    }

    // One column's display text for every row the model holds, in the model's current order, which
    // follows the table's index and criteria.
    static QStringList column(TMainForm &form, int column) {
        QStringList texts;
        for (int row = 0; row < form.Transactions()->gridModel()->rowCount(); ++row) texts << cell(form, row, column);
        return texts;
    }

    // Gives nullptr when no caption matches, which callers assert against before triggering.
    static QAction *preset(TMainForm &form, const QString &caption) {
        for (QAction *item : form.Toolbar2()->PopupMenu1()->actions())
            if (item->text() == caption) return item;
        return nullptr;
    }

    // Clicks a column title as the mouse does: press and release on it.
    static void clickTitle(TMainForm &form, const QString &title) {
        QHeaderView *titles = form.Transactions()->horizontalHeader();
        for (int section = 0; section < titles->count(); ++section) {
            if (form.Transactions()->gridModel()->headerData(section, Qt::Horizontal, Qt::DisplayRole) != title)
                continue;
            // The section is found by its model title; sectionViewportPosition gives its left edge
            // within the scrolled viewport, and the click lands at the section's middle, half the
            // header's height down.
            const QPoint at(titles->sectionViewportPosition(section) + titles->sectionSize(section) / 2,
                            titles->height() / 2);
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
            return;
        }
        // A missing title records a failure but lets the case go on.
        ADD_FAILURE() << "no title " << title.toStdString();
    }

    // A shown, sized window gives its widgets real geometry, which mouse clicks, keyboard focus
    // and the text-room check need.
    std::unique_ptr<TMainForm> shownForm() {
        auto form = makeForm();
        form->resize(1000, 600);
        form->show();
        form->PageControl1()->setCurrentWidget(form->TabSheet1());
        return form;
    }

    const LocaleFormats us = LocaleFormats::unitedStates();
};

TEST_F(CriteriaAndGridTest, StartUpRefreshesOnceAndFillsAccountsGridAndSelector) {
    putSample();
    auto form = makeForm();
    // Building the window loads the table and runs the criteria refresh exactly once.
    EXPECT_EQ(form->refreshCount(), 1);
    EXPECT_EQ(entries(form->Toolbar2()->AcctList()), QStringList({"All Account(s)", "checking", "Savings"}))
        << "in date order checking comes first; Checking differs from it only in case";
    EXPECT_EQ(form->Toolbar2()->AcctList()->currentIndex(), 0);
    // The sort selector lists seven key columns; Notes appears only in the grid.
    EXPECT_EQ(entries(form->Toolbar2()->wwKeyCombo1()),
              QStringList({"Date", "Description", "Amount", "Type", "Category", "Account Name", "Tags"}));
    EXPECT_EQ(form->Toolbar2()->wwKeyCombo1()->currentText(), "Date");

    const TransactionGridModel *grid = form->Transactions()->gridModel();
    // Four sample rows and eight columns: the seven of the selector plus Notes.
    ASSERT_EQ(grid->rowCount(), 4);
    ASSERT_EQ(grid->columnCount(), 8);
    QStringList titles;
    for (int c = 0; c < 8; ++c) titles << grid->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titles,
              QStringList({"Date", "Description", "Amount", "Type", "Category", "Account Name", "Tags", "Notes"}));
    // The grid starts in date order whatever order fill wrote the rows, with dates in M/d/yyyy and
    // no leading zeros.
    EXPECT_EQ(column(*form, 0), QStringList({"1/2/2024", "1/5/2024", "1/9/2024", "2/1/2024"}));
    EXPECT_EQ(cell(*form, 1, 2), "($4.50)") << "debits are stored negative";
    EXPECT_EQ(grid->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QString(QChar(0x25B6)))
        << "the indicator marks the current row";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    emptyTable();  // empty it
    // The first window is destroyed before the second is made, so only one is alive at a time.
    form.reset();
    form = makeForm();
    // With no rows the account list holds only the catch-all entry.
    EXPECT_EQ(entries(form->Toolbar2()->AcctList()), QStringList{"All Account(s)"});
    EXPECT_EQ(form->Transactions()->gridModel()->rowCount(), 0);
}

TEST_F(CriteriaAndGridTest, AnAccountChangeLoadsItsLayoutAndRefreshesOnce) {
    putSample();
    auto form = makeForm();
    // catchUp clears the changed marker and the count is taken after it, so the checks below see
    // only what the account change adds.
    form->session().refresh().catchUp();
    const int before = form->refreshCount();
    // A single account switches the report to the per-account layout, runs one refresh and sets
    // the marker; of the sample only Refund is in Savings.
    form->Toolbar2()->AcctList()->setCurrentIndex(form->Toolbar2()->AcctList()->findText("Savings"));
    EXPECT_TRUE(form->ppReport1().templateFileName.endsWith("/Reports/TransAcctReport.rtm"));
    EXPECT_EQ(form->refreshCount(), before + 1);
    EXPECT_TRUE(form->session().refresh().criteriaChanged());
    EXPECT_EQ(column(*form, 1), QStringList{"Refund"});

    // Index 0 is the catch-all entry: the general layout comes back and all four rows return.
    form->Toolbar2()->AcctList()->setCurrentIndex(0);
    EXPECT_EQ(form->ppReport1().templateFileName, form->ProgramDir() + "Reports/TransReport.rtm");
    EXPECT_EQ(form->Transactions()->gridModel()->rowCount(), 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // A missing layout: the engine's message, no marker, no refresh, the layout in use stays.
    QFile::remove(programFile("Reports/TransAcctReport.rtm"));
    form->session().refresh().catchUp();
    const int count = form->refreshCount();
    form->Toolbar2()->AcctList()->setCurrentIndex(form->Toolbar2()->AcctList()->findText("Checking"));
    // The path ends in a letter, so the error box adds a full stop after the engine's text,
    // following the rule ErrorBoxTest spells out.
    EXPECT_EQ(errors, QStringList{"File not found: " + programFile("Reports/TransAcctReport.rtm") + "."});
    EXPECT_FALSE(form->session().refresh().criteriaChanged());
    EXPECT_EQ(form->refreshCount(), count);
    EXPECT_EQ(form->ppReport1().templateFileName, form->ProgramDir() + "Reports/TransReport.rtm");
}

TEST_F(CriteriaAndGridTest, RangePresetsAgainstAFixedToday) {
    putSample();
    today = DayNumber::fromDate(QDate(2014, 1, 15));  // a Wednesday
    auto form = makeForm();
    // Weeks run Sunday to Saturday: with Wednesday 1/15/2014 as today, "This week" is 1/12 to 1/18
    // and "2 weeks ago" is 12/29 to 1/4, across the year end. Months and quarters are whole
    // calendar ones, so "This quarter" is 1/1 to 3/31. "All" ignores today and spans the table's
    // own dates, 1/2/2024 to 2/1/2024.
    const struct {
        const char *caption, *start, *end;
    } cases[] = {
        {"Today", "1/15/2014", "1/15/2014"},         {"This week", "1/12/2014", "1/18/2014"},
        {"Last week", "1/5/2014", "1/11/2014"},      {"2 weeks ago", "12/29/2013", "1/4/2014"},
        {"4 weeks ago", "12/15/2013", "12/21/2013"}, {"Last month", "12/1/2013", "12/31/2013"},
        {"3 months ago", "10/1/2013", "10/31/2013"}, {"This quarter", "1/1/2014", "3/31/2014"},
        {"Last quarter", "10/1/2013", "12/31/2013"}, {"Forth quarter", "10/1/2014", "12/31/2014"},
        {"Last year", "1/1/2013", "12/31/2013"},     {"All", "1/2/2024", "2/1/2024"},
    };
    for (const auto &c : cases) {
        QAction *item = preset(*form, c.caption);
        ASSERT_TRUE(item) << c.caption;
        // Triggering the action sets both pickers; their texts are then read back.
        item->trigger();
        EXPECT_EQ(form->Toolbar2()->StartDate()->text(), c.start) << c.caption;
        EXPECT_EQ(form->Toolbar2()->EndDate()->text(), c.end) << c.caption;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // The menu: 19 presets in order, each carrying its own preset, with separators.
    QStringList captions;
    int separators = 0;
    // Separators are counted apart. Every other entry must carry in its data the preset that
    // findRangePreset returns for its caption, so a caption and the preset it triggers agree.
    for (QAction *item : form->Toolbar2()->PopupMenu1()->actions()) {
        if (item->isSeparator()) {
            ++separators;
            continue;
        }
        captions << item->text();
        EXPECT_EQ(item->data().toInt(), int(findRangePreset(item->text())->preset));
    }
    ASSERT_EQ(captions.size(), 19);
    EXPECT_EQ(captions.first(), "All");
    EXPECT_EQ(captions.last(), "Last year");
    EXPECT_EQ(separators, 6);
    // The Range button drops this same menu object.
    EXPECT_EQ(form->Toolbar2()->ToolbarButton1()->menu(), form->Toolbar2()->PopupMenu1());
}

TEST_F(CriteriaAndGridTest, PresetsRefreshAsOftenAsTheirDatesChange) {
    putSample();
    // Today 1/15/2024 puts "This month" at 1/1/2024 to 1/31/2024. Start-up set the pickers to the
    // table's 1/2/2024 to 2/1/2024, so both dates move on the first trigger.
    today = DayNumber::fromDate(QDate(2024, 1, 15));
    auto form = makeForm();
    int count = form->refreshCount();
    preset(*form, "This month")->trigger();  // both dates change: one refresh each, then its own
    EXPECT_EQ(form->refreshCount(), count + 3);
    // The strip starts with a space, then the account entry, then start and end joined by " - ".
    EXPECT_EQ(form->ReportDesc()->text(), " All Account(s) 1/1/2024 - 1/31/2024");
    // Clearing the marker here shows that the preset's own refresh sets it again even when no date
    // moves.
    form->session().refresh().catchUp();
    count = form->refreshCount();
    preset(*form, "This month")->trigger();  // the same dates: the preset's own refresh only
    EXPECT_EQ(form->refreshCount(), count + 1);
    EXPECT_TRUE(form->session().refresh().criteriaChanged());
    form->session().refresh().catchUp();
    count = form->refreshCount();
    preset(*form, "All")->trigger();  // "All" refreshes but leaves the marker alone
    EXPECT_EQ(form->refreshCount(), count + 3);
    EXPECT_TRUE(form->session().refresh().criteriaChanged()) << "set by the pickers' change handling";
}

TEST_F(CriteriaAndGridTest, HalfTypedDatesDoNothingUntilTheyAreDates) {
    putSample();
    auto form = makeForm();
    form->session().refresh().catchUp();
    const int count = form->refreshCount();
    const QString description = form->ReportDesc()->text();
    // None of these is a complete valid date in M/d/yyyy: partial texts, month 13, plain words and
    // February 30 of a leap year. Together with the empty text, none starts a refresh, sets the
    // marker, rewrites the strip or asks anything.
    for (const char *typed : {"", "1", "1/", "1/1", "1/1/", "13/1/2024", "garbage", "2/30/2024"}) {
        form->Toolbar2()->StartDate()->setText(typed);
        form->Toolbar2()->EndDate()->setText(typed);
    }
    EXPECT_EQ(form->refreshCount(), count);
    EXPECT_FALSE(form->session().refresh().criteriaChanged());
    EXPECT_EQ(form->ReportDesc()->text(), description);
    EXPECT_TRUE(errors.isEmpty() && prompt.asked.empty());

    // The first complete date starts exactly one refresh and sets the marker.
    form->Toolbar2()->StartDate()->setText("1/3/2024");
    EXPECT_EQ(form->refreshCount(), count + 1);
    EXPECT_TRUE(form->session().refresh().criteriaChanged());
    EXPECT_TRUE(form->ReportDesc()->text().startsWith(" All Account(s) 1/3/2024 - "))
        << "the refresh writes over the notice";
}

// A text that is no date is marked and never reaches the refresh: a refresh started meanwhile
// by another control keeps the range in force in the report's title, the description strip
// and the grid; leaving the box puts back the last date, or the blank it held.
TEST_F(CriteriaAndGridTest, ATextThatIsNoDateNeverWidensTheReport) {
    putSample();
    auto form = shownForm();
    // The window must be active for setFocus to move keyboard focus, and the restore on leaving
    // the box depends on that.
    QApplication::setActiveWindow(form.get());
    DatePicker *from = form->Toolbar2()->StartDate();
    // One round with a held date and one with a held blank; each leaves the box as it found it,
    // ready for the next.
    for (const char *held : {"1/3/2024", ""}) {
        from->setText(held);
        // The range in force before typing, as the report title shows it; with a blank start it
        // reads " - 2/1/2024".
        const QString range = QString(held) + " - " + form->Toolbar2()->EndDate()->text();
        from->editor()->setFocus();
        // Selecting all first makes the keystrokes replace the held text instead of adding to it.
        from->editor()->selectAll();
        // Month 13 and day 45 make the text no date, so the box is marked with a border and a tool
        // tip naming the expected form.
        QTest::keyClicks(from->editor(), "13/45/2025");
        EXPECT_EQ(from->text(), "13/45/2025") << held;
        EXPECT_TRUE(from->marked()) << held;
        EXPECT_TRUE(from->editor()->toolTip().contains("is not a date in the short date form M/d/yyyy")) << held;
        EXPECT_TRUE(from->editor()->styleSheet().contains("border")) << held;

        form->Toolbar2()->BreakCheckbox()->toggle();  // any change refreshes the report
        EXPECT_EQ(form->ppReport1().find<TppLabel>("ppLabel15")->caption, range) << held;
        EXPECT_TRUE(form->ReportDesc()->text().contains(QString(held).isEmpty() ? " - 2/1/2024" : range)) << held;
        // A held 1/3/2024 leaves out Salary of 1/2/2024, giving 3 rows; a blank start bounds
        // nothing, giving all 4.
        EXPECT_EQ(form->Transactions()->gridModel()->rowCount(), QString(held).isEmpty() ? 4 : 3) << held;

        // Moving focus to the check box is what makes the box give up the bad text.
        form->Toolbar2()->BreakCheckbox()->setFocus();
        EXPECT_EQ(from->text(), held) << "leaving the box";
        EXPECT_FALSE(from->marked()) << held;
        EXPECT_TRUE(from->editor()->toolTip().isEmpty()) << held;
    }
}

// Alt+Down and the menu key drop the menus of "Range" and "Advanced Filter" from the
// keyboard; other keys do not.
TEST_F(CriteriaAndGridTest, DropDownMenusOpenFromTheKeyboard) {
    auto form = shownForm();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool drops;
    } keys[] = {{Qt::Key_Down, Qt::AltModifier, true},
                {Qt::Key_Menu, Qt::NoModifier, true},
                {Qt::Key_Down, Qt::NoModifier, false},
                {Qt::Key_Up, Qt::AltModifier, false}};
    // Each of the four keys is tried on both drop-down buttons, eight presses in all.
    for (QToolButton *button : {form->Toolbar2()->ToolbarButton1(), form->Toolbar3()->AdvFilterBtn()})
        for (const auto &k : keys) {
            bool shown = false;
            // Queued before the key, the zero-delay timer runs at the next event processing,
            // either within the dropped menu's own loop or in the wait below. It records whether
            // the menu is up and hides it, so each press starts with the menu closed.
            QTimer::singleShot(0, [&] {
                shown = button->menu()->isVisible();
                button->menu()->hide();
            });
            QTest::keyClick(button, k.key, k.modifiers);
            // Lets the timer run when the key dropped nothing.
            QTest::qWait(1);
            EXPECT_EQ(shown, k.drops) << button->objectName().toStdString() << " key " << k.key;
        }
}

// A screen reader finds the Range menu's presets under the button, and the button's action
// drops the menu without holding up the caller.
TEST_F(CriteriaAndGridTest, TheRangeMenuIsReachableThroughAccessibility) {
    auto form = shownForm();
    // The button's accessible interface holds the menu as its one child, and the menu's children
    // are its entries by name.
    QAccessibleInterface *range = QAccessible::queryAccessibleInterface(form->Toolbar2()->ToolbarButton1());
    ASSERT_TRUE(range);
    EXPECT_EQ(range->text(QAccessible::Name), "Range");
    ASSERT_EQ(range->childCount(), 1);
    QAccessibleInterface *menu = range->child(0);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->object(), form->Toolbar2()->PopupMenu1());
    EXPECT_EQ(range->indexOfChild(menu), 0);
    QStringList items;
    for (int i = 0; i < menu->childCount(); ++i) items << menu->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(items.contains("Last year")) << items.join('|').toStdString();
    bool shown = false;
    // Fires after the action has returned; it records whether the menu came up and closes it.
    QTimer::singleShot(50, [&] {
        shown = form->Toolbar2()->PopupMenu1()->isVisible();
        form->Toolbar2()->PopupMenu1()->hide();
    });
    // The show-menu action returns at once, and the menu opens from the event loop, within the 100
    // ms wait.
    range->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(form->Toolbar2()->PopupMenu1()->isVisible()) << "the action returns before the menu opens";
    QTest::qWait(100);
    EXPECT_TRUE(shown);
    // Buttons that show only a glyph are named for a screen reader.
    EXPECT_EQ(form->Toolbar3()->spbPreviewWhole()->accessibleName(), "Whole Page");
    EXPECT_EQ(form->Toolbar3()->spbPreviewWidth()->accessibleName(), "Page Width");
    EXPECT_EQ(form->Toolbar3()->spbPreview100Percent()->accessibleName(), "100 %");
}

TEST_F(CriteriaAndGridTest, TheCalendarListsYearsFromNineteenYearsAgo) {
    // With today in 2014 the calendars' year list starts at 2014 − 19 = 1995.
    today = DayNumber::fromDate(QDate(2014, 6, 1));
    auto form = makeForm();
    // Each picker's drop-down signal is emitted by hand, as when a user opens the calendar, before
    // the year list is read.
    emit form->Toolbar2()->StartDate()->droppedDown();
    emit form->Toolbar2()->EndDate()->droppedDown();
    EXPECT_EQ(form->Toolbar2()->StartDate()->yearListStart(), 1995);
    EXPECT_EQ(form->Toolbar2()->EndDate()->yearListStart(), 1995);
}

TEST_F(CriteriaAndGridTest, PickersShowAFullDateUnclipped) {
    auto form = shownForm();
    for (DatePicker *picker : {form->Toolbar2()->StartDate(), form->Toolbar2()->EndDate()}) {
        // Two-digit month and day with a four-digit year make the widest text the short form
        // gives.
        picker->setText("12/28/2088");
        QLineEdit *editor = picker->editor();
        // The room for text is the editor's contents width less its left and right text margins;
        // it must hold the whole date plus 2 pixels.
        const int textRoom =
            editor->contentsRect().width() - editor->textMargins().left() - editor->textMargins().right();
        EXPECT_GE(textRoom, editor->fontMetrics().horizontalAdvance("12/28/2088") + 2);
    }
}

TEST_F(CriteriaAndGridTest, DebitAmountsAreRedUnlessSelected) {
    putSample();
    auto form = makeForm();
    const TableField &amount = form->TransDB().fieldByName("Amount");
    const TableField &description = form->TransDB().fieldByName("Description");
    // Calls the grid's colour handler with a starting colour and returns whatever it leaves, so an
    // unchanged colour shows the handler did nothing.
    const auto ink = [&](int row, const TableField &field, bool highlight) {
        QColor colour = Qt::darkBlue;  // the grid's own
        form->TransactionsCalcCellColors(row, field, highlight, colour);
        return colour;
    };
    // Rows by date: Salary (credit), Coffee (debit), Refund ("Debit"), Rent (debit).
    EXPECT_EQ(ink(1, amount, false), QColor(255, 0, 0));
    EXPECT_EQ(ink(1, amount, true), QColor(0, 0, 0));
    EXPECT_EQ(ink(2, amount, false), QColor(Qt::darkBlue)) << "\"Debit\" is not a debit";
    EXPECT_EQ(ink(0, amount, false), QColor(Qt::darkBlue));
    // Other columns keep the grid's colour unless the row is highlighted, when the handler sets
    // black.
    EXPECT_EQ(ink(1, description, false), QColor(Qt::darkBlue));
    EXPECT_EQ(ink(0, description, true), QColor(0, 0, 0));
}

TEST_F(CriteriaAndGridTest, DoubleClickShowsTheBankDescription) {
    putSample();
    auto form = shownForm();
    // Selecting grid row 1 moves the table's cursor to record 1, Coffee in date order, whose bank
    // description the box then shows.
    form->Transactions()->selectRow(1);
    EXPECT_EQ(form->TransDB().recNo(), 1) << "choosing a row makes it the current record";
    emit form->Transactions()->doubleClicked(form->Transactions()->currentIndex());
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].kind, Prompt::Kind::Plain);
    EXPECT_EQ(prompt.asked[0].text, "COFFEE SHOP #12 SEATTLE WA");

    emptyTable();
    form.reset();
    // The fixture's prompt outlives the form, so its log is cleared to count only the next box.
    prompt.asked.clear();
    form = shownForm();
    // With no rows there is no record, and the box shows an empty text.
    form->TransactionsDblClick();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "");
}

TEST_F(CriteriaAndGridTest, TitleSortDropsAdvancedCriteriaAndTheSelectorKeepsThem) {
    putSample();
    auto form = shownForm();
    const auto advanced = [&] {
        QStringList names;
        for (const TwwFieldInfo &info : form->FilterDlg().FieldInfo) names << info.FieldName;
        return names;
    };
    // An exact, case-sensitive Type criterion for "debit" drops Salary (credit) and Refund
    // ("Debit"), leaving Coffee and Rent once Button3Click applies the criteria.
    TwwFieldInfo debits = TwwFieldInfo::exact("Type", "Type", "debit");
    debits.CaseSensitive = true;
    form->FilterDlg().FieldInfo.prepend(debits);
    form->Button3Click();
    ASSERT_EQ(column(*form, 1), QStringList({"Coffee", "Rent"}));

    int count = form->refreshCount();
    // Changing the selector switches the table's index and runs one refresh, and both entries of
    // the advanced list, Type and Date, stay.
    form->Toolbar2()->wwKeyCombo1()->setCurrentText("Amount");
    EXPECT_EQ(form->TransDB().indexName(), "AmountIndex");
    EXPECT_EQ(form->refreshCount(), count + 1);
    EXPECT_EQ(advanced(), QStringList({"Type", "Date"}));
    EXPECT_EQ(column(*form, 1), QStringList({"Rent", "Coffee"})) << "from the most negative amount";

    count = form->refreshCount();
    // Clicking a title sorts by that column's index and sets the selector to match. Only the Date
    // entry is left, so Salary (credit) is back and all four rows show.
    clickTitle(*form, "Account Name");
    EXPECT_EQ(form->TransDB().indexName(), "AcctIndex");
    EXPECT_EQ(form->Toolbar2()->wwKeyCombo1()->currentText(), "Account Name");
    EXPECT_EQ(form->refreshCount(), count + 1);
    EXPECT_EQ(advanced(), QStringList{"Date"}) << "closing the table dropped the advanced criterion";
    // Accounts sort by character code: "Checking" twice, then "Savings", then lower-case
    // "checking", since capital letters come before small ones.
    EXPECT_EQ(column(*form, 5), QStringList({"Checking", "Checking", "Savings", "checking"}));

    count = form->refreshCount();
    // Notes has no index: the index stays as it was, yet the click still runs one refresh.
    clickTitle(*form, "Notes");
    EXPECT_EQ(form->TransDB().indexName(), "AcctIndex");
    EXPECT_EQ(form->refreshCount(), count + 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(CriteriaAndGridTest, AClosedTableLeavesAnEmptyGridUntilTheReportOpensItAgain) {
    putSample();
    auto form = shownForm();
    // The Yes answers the repair question; the repair leaves the table closed.
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_EQ(form->statusPanelText(1), "4 transactions");
    form->guarded([&] { form->RepairDatabase1Click(); });
    ASSERT_FALSE(form->TransDB().active());
    EXPECT_EQ(form->Transactions()->gridModel()->rowCount(), 0);
    EXPECT_EQ(form->statusPanelText(1), "") << "the count follows the table, not the last refresh";
    QTest::qWait(10);  // paint the empty grid
    form->Toolbar2()->wwKeyCombo1()->setCurrentText("Amount");
    EXPECT_EQ(form->TransDB().indexName(), "DateIndex") << "a closed table ignores the selector";
    prompt.asked.clear();
    form->TransactionsDblClick();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "") << "no record: an empty box";

    // The refresh after a date change has the report open the table again; the grid follows.
    form->Toolbar2()->StartDate()->setText("1/3/2024");
    EXPECT_TRUE(form->TransDB().active());
    EXPECT_EQ(form->Transactions()->gridModel()->rowCount(), 4) << "criteria met a closed table: none apply";
    EXPECT_EQ(form->statusPanelText(1), "4 transactions");
    EXPECT_EQ(form->Toolbar2()->wwKeyCombo1()->currentText(), "Date");
    form->Button3Click();
    // Button3Click applies the 1/3/2024 start to the reopened table, dropping Salary of 1/2/2024:
    // 3 rows, and the status count follows.
    EXPECT_EQ(form->Transactions()->gridModel()->rowCount(), 3);
    EXPECT_EQ(form->statusPanelText(1), "3 transactions");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(CriteriaAndGridTest, ExportTransactionsWritesTheGridsRowsInItsOrder) {
    putSample();
    QString chosen;
    MainFormServices withDialog = services();
    // Replaces the save dialog: it checks the suggested name and answers with whatever chosen
    // holds at the time, an empty text meaning Cancel.
    withDialog.rowsExportFile = [&](const QString &suggested) {
        EXPECT_TRUE(suggested.endsWith("/Transactions.csv"));
        return chosen;
    };
    auto form = std::make_unique<TMainForm>(withDialog);
    // Sorting by Amount first makes the export order differ from date order.
    form->TransactionsTitleButtonClick("Amount");
    // Filters to the checking account: Rent, Coffee and Salary, from the most negative amount up.
    form->Toolbar2()->AcctList()->setCurrentIndex(
        form->Toolbar2()->AcctList()->findText("checking"));  // both spellings match
    // The grid's current row is moved off the first so the check after the export shows it is
    // kept.
    form->TransDB().setRecNo(1);

    chosen = programFile("rows");  // the extension is added
    form->guarded([&] { form->ExportTransactions1Click(); });
    QFile written(programFile("rows.csv"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    // The header carries the table's field names, some of which differ from the grid titles
    // (AcctName, Labels, OrigDesc). Amounts are written as stored, -900 rather than ($900.00).
    EXPECT_EQ(lines[0], "Date,Description,Amount,Type,Category,AcctName,Labels,Notes,OrigDesc");
    EXPECT_TRUE(lines[1].startsWith("2/1/2024,Rent,-900,debit,"));
    EXPECT_TRUE(lines[2].startsWith("1/5/2024,Coffee,-4.5,debit,"));
    EXPECT_TRUE(lines[3].startsWith("1/2/2024,Salary,2500,credit,"));
    EXPECT_EQ(form->TransDB().recNo(), 1) << "the grid keeps its row";

    // A folder that cannot be written: a clear message and no file.
    chosen = programFile("missing/rows.csv");
    form->guarded([&] { form->ExportTransactions1Click(); });
    ASSERT_EQ(errors.size(), 1);
    // The one error names the chosen path.
    EXPECT_TRUE(errors[0].startsWith("Cannot write " + chosen)) << errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(chosen));
    chosen.clear();  // Cancel writes nothing
    form->guarded([&] { form->ExportTransactions1Click(); });
    // The error count stays at one: Cancel shows nothing new.
    EXPECT_EQ(errors.size(), 1);
}

}  // namespace
