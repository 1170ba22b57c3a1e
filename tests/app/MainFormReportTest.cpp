/*
 * Imports a sample export into a fresh window and checks what the tool bar, the import total and
 * the printed report show afterwards. importedForm starts every case: through servicesWithFile it
 * copies the sample file into the program folder and wires a chooser naming it into the services
 * the window is built with, then runs the import and answers its two questions. NamedFile hands
 * that path to the import. texts flattens a report page to its drawn strings, so cases compare
 * report output as text.
 */
#include "ShellFixture.h"
#include "app/DatePicker.h"
#include "core/DayNumber.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Answers every request for an import file with name, never with a cancel.
class NamedFile : public ImportFileChooser {
public:
    std::optional<QString> chooseImportFile() override { return name; }
    QString name;
};

// The window's import and report working together on a small export.
class MainFormReportTest : public ShellFixture {
protected:
    std::unique_ptr<TMainForm> importedForm() {
        // servicesWithFile runs first, copying the file and setting the chooser in the services
        // passed to the window.
        auto form = std::make_unique<TMainForm>(servicesWithFile());
        prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};  // empty the table; keep the file
        form->guarded([&] { form->Open1Click(); });
        return form;
    }

    MainFormServices servicesWithFile() {
        MainFormServices s = services();
        // The path is set before copying because it is the copy's target in the program folder.
        chooser.name = programFile("export.csv");
        QFile::copy(SPENDRAKE_TEST_DATA "/cli/export.csv", chooser.name);
        s.importFileChooser = &chooser;
        return s;
    }

    // Keeps only the text draw commands of a page, in drawing order; every other kind of command
    // is skipped.
    static QStringList texts(const TppPage &page) {
        QStringList result;
        for (const TppDrawCommand &command : page.commands)
            if (const auto *text = std::get_if<TppDrawText>(&command)) result << text->text;
        return result;
    }

    NamedFile chooser;
};

TEST_F(MainFormReportTest, ImportShowsTheNewDataInTheToolbarAndReport) {
    auto form = importedForm();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The pickers take the first and last dates of the imported rows.
    EXPECT_EQ(form->Toolbar2()->StartDate()->text(), "1/2/2024");
    EXPECT_EQ(form->Toolbar2()->EndDate()->text(), "2/3/2024");
    EXPECT_EQ(form->AllStartDate(), DayNumber::fromDate(QDate(2024, 1, 2)));
    // The import's net total; the same 3688 appears as the report's grand total on page 1.
    EXPECT_DOUBLE_EQ(form->ImportTotal(), 3688);
    EXPECT_EQ(form->ReportDesc()->text(), " All Account(s) 1/2/2024 - 2/3/2024");
    const QStringList page = texts(form->ppReport1().page(1));
    EXPECT_TRUE(page.contains("($1,200.00)"));
    EXPECT_TRUE(page.contains("3688.00"));  // the grand total agrees with the rows
}

TEST_F(MainFormReportTest, TotalsOnlyTicksAndLocksSubtotal) {
    auto form = importedForm();
    // Ticking Totals only forces the subtotal break on, locks its box, groups on Date and hides
    // the detail band; unticking undoes the tick and the lock and clears the group's break.
    form->Toolbar2()->TotalsOnly()->setChecked(true);
    EXPECT_TRUE(form->Toolbar2()->BreakCheckbox()->isChecked());
    EXPECT_FALSE(form->Toolbar2()->BreakCheckbox()->isEnabled());
    EXPECT_EQ(form->ppReport1().find<TppGroup>("ppGroup2")->breakName, "Date");
    EXPECT_FALSE(form->ppReport1().find<TppBand>("ppDetailBand1")->visible);
    form->Toolbar2()->TotalsOnly()->setChecked(false);
    EXPECT_FALSE(form->Toolbar2()->BreakCheckbox()->isChecked());
    EXPECT_TRUE(form->Toolbar2()->BreakCheckbox()->isEnabled());
    EXPECT_TRUE(form->ppReport1().find<TppGroup>("ppGroup2")->breakName.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(MainFormReportTest, ClearedDatesShowEveryRow) {
    auto form = importedForm();
    form->Toolbar2()->StartDate()->setText("");
    form->Button3Click();
    // With no start date every imported row passes, 7 of them, and the report title shows only " -
    // " and the end date.
    EXPECT_EQ(form->TransDB().recordCount(), 7);
    EXPECT_EQ(form->ppReport1().find<TppLabel>("ppLabel15")->caption, " - 2/3/2024");
}

}  // namespace

TEST_F(MainFormReportTest, ChartComesAfterTotalsOnlyWithAKeyOfItsOwnAndRefreshesOnce) {
    auto form = importedForm();
    QCheckBox *chart = form->Toolbar2()->ChartCheckbox();
    EXPECT_EQ(chart->text(), "&Chart");
    EXPECT_FALSE(chart->isChecked());
    QList<QWidget *> order;
    for (QAction *action : form->Toolbar2()->actions()) order << form->Toolbar2()->widgetForAction(action);
    // The chart box must follow Totals only directly in the tool bar's own order.
    EXPECT_EQ(order.indexOf(chart), order.indexOf(form->Toolbar2()->TotalsOnly()) + 1);
    // No other control of the tool bar, and no menu title, answers to Alt+C.
    for (QAbstractButton *other : form->Toolbar2()->findChildren<QAbstractButton *>()) {
        if (other == chart) continue;
        EXPECT_FALSE(other->text().contains("&C", Qt::CaseInsensitive)) << other->text().toStdString();
    }
    for (QAction *menu : form->menuBar()->actions()) EXPECT_FALSE(menu->text().contains("&C", Qt::CaseInsensitive));

    const int pages = form->ppReport1().pageCount();
    // Clearing the marker and taking the count first isolates the one refresh a click must cause.
    form->session().refresh().catchUp();
    const int refreshes = form->refreshCount();
    chart->click();
    EXPECT_EQ(form->refreshCount(), refreshes + 1);
    EXPECT_TRUE(form->session().refresh().criteriaChanged());
    // Ticking adds two pages at the end, the first opening with "Totals by Date"; unticking
    // removes them again.
    ASSERT_EQ(form->ppReport1().pageCount(), pages + 2);
    EXPECT_EQ(texts(form->ppReport1().page(pages + 1)).front(), "Totals by Date");
    chart->click();
    EXPECT_EQ(form->ppReport1().pageCount(), pages);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
