/*
 * Tests the print dialog offscreen against its rules object: the printer list, the paper from
 * Properties, page ranges, copies and collation, the case with no printers, and opening it from
 * the main window. Most tests build a dialog with two printers, the setup's printer selected and 7
 * pages with page 2 current. They drive its widgets and read the outcome back through rules().
 * Warnings go to the fixture's prompt, whose asked list records them instead of showing a box.
 */
#include "ShellFixture.h"
#include "app/preview/TppPrintDialog.h"
#include "report/engine/TppPrinterSetup.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The print dialog's widgets over its rules, offscreen.
class PrintDialogTest : public ShellFixture {
protected:
    // The list is passed as Office, Archive with Archive as the default name; the dialog is
    // expected to list Archive first yet select Office, the setup's printer.
    std::unique_ptr<TppPrintDialog> dialog(std::vector<PrinterDescription> printers = {{"Office", "Laser 9", "Hall"},
                                                                                       {"Archive", "Ink 1", "Desk"}}) {
        TppPrinterSetup setup;
        setup.printerName = "Office";
        return std::make_unique<TppPrintDialog>(PrintDialogRules(std::move(printers), "Archive", setup, 7, 2), prompt);
    }
};

TEST_F(PrintDialogTest, ShowsThePrintersAndTheSetupsChoices) {
    auto print = dialog();
    EXPECT_EQ(print->windowTitle(), "Print");
    ASSERT_EQ(print->cbxPrinters()->count(), 2);
    EXPECT_EQ(print->cbxPrinters()->itemText(0), "Archive");
    EXPECT_EQ(print->cbxPrinters()->currentText(), "Office");
    EXPECT_EQ(print->lblPrinterType()->text(), "Laser 9");
    EXPECT_EQ(print->lblPrinterWhere()->text(), "Hall");
    print->cbxPrinters()->setCurrentIndex(0);
    EXPECT_EQ(print->lblPrinterWhere()->text(), "Desk");
    EXPECT_TRUE(print->rdbAll()->isChecked());
    EXPECT_EQ(print->edtCopies()->value(), 1);
    EXPECT_TRUE(print->cbxCollate()->isChecked());
    EXPECT_EQ(print->cbxPrintWhat()->count(), 3);
    EXPECT_EQ(print->cbxPrintWhat()->itemText(2), "Even pages");
    EXPECT_TRUE(print->btnOK()->isDefault());
    EXPECT_NE(print->findChild<QLabel *>("lblPageRangeHint")->text().indexOf("For example, 1,3,5-12"), -1);
}

// "Properties" opens on the setup's paper (Letter by default) and its choice becomes the
// paper the dialog hands on; Cancel there changes nothing.
TEST_F(PrintDialogTest, PropertiesStartFromTheReportsPaper) {
    auto print = dialog();
    std::vector<PaperChoice> given;
    std::optional<PaperChoice> answer = PaperChoice{"A4", 210000, 297000};
    print->setPropertiesDialog([&](const QString &printer, const PaperChoice &current, QWidget *) {
        EXPECT_EQ(printer, "Office");
        given.push_back(current);
        return answer;
    });
    // Letter is expected as 215900 by 279400. The first click passes Letter and its A4 answer
    // replaces it; the second click passes A4 and its empty answer leaves A4 in place.
    const PaperChoice letter = print->rules().paper();
    EXPECT_EQ(std::pair(letter.mmWidth, letter.mmHeight), std::pair(215900, 279400));
    print->btnPrinterProperties()->click();
    // An empty answer is how the properties callback reports Cancel.
    answer.reset();
    print->btnPrinterProperties()->click();
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0], letter);
    EXPECT_EQ(given[1], (PaperChoice{"A4", 210000, 297000}));
    EXPECT_EQ(print->rules().paper(), given[1]);
}

TEST_F(PrintDialogTest, PageRangeEditChoosesPagesAndOtherChoicesEmptyIt) {
    auto print = dialog();
    print->show();
    // Clicking into the range box is expected to select the Pages choice by itself.
    QTest::mouseClick(print->edtPageRange(), Qt::LeftButton);
    EXPECT_TRUE(print->rdbPages()->isChecked());
    // Typed as 5-3, the rules are expected to give pages 3 and 5 in rising order.
    QTest::keyClicks(print->edtPageRange(), "5-3");
    EXPECT_EQ(print->rules().pagesToPrint(), (std::vector<int>{3, 5}));
    // Choosing the current page empties the range and prints page 2, the current page given to the
    // rules.
    print->rdbCurrentPage()->click();
    EXPECT_TRUE(print->edtPageRange()->text().isEmpty());
    EXPECT_EQ(print->rules().pagesToPrint(), (std::vector<int>{2}));
    // Index 1 of Print what (index 2 is Even pages) combined with All gives the odd pages 1, 3, 5
    // and 7.
    print->cbxPrintWhat()->setCurrentIndex(1);
    print->rdbAll()->click();
    EXPECT_EQ(print->rules().pagesToPrint(), (std::vector<int>{1, 3, 5, 7}));
}

TEST_F(PrintDialogTest, OkWithNoPagesWarnsAndStaysOpen) {
    auto print = dialog();
    print->show();
    print->rdbPages()->click();
    // Pages with an empty range: OK shows one warning, leaves the result Rejected and keeps the
    // dialog open.
    print->btnOK()->click();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].kind, Prompt::Kind::Warning);
    EXPECT_EQ(prompt.asked[0].text, "No pages entered.");
    EXPECT_TRUE(print->isVisible());
    EXPECT_EQ(print->result(), QDialog::Rejected);
    QTest::keyClicks(print->edtPageRange(), "1,3");
    print->btnOK()->click();
    EXPECT_EQ(print->result(), QDialog::Accepted);
    EXPECT_FALSE(print->isVisible());
}

TEST_F(PrintDialogTest, CopiesAndCollation) {
    auto print = dialog();
    QPixmap collated = print->imgCollate()->pixmap();
    // Two Up presses raise copies from 1 to 3; a value of 1000 is held at the spin box maximum of
    // 999.
    QTest::keyClick(print->edtCopies(), Qt::Key_Up);
    QTest::keyClick(print->edtCopies(), Qt::Key_Up);
    EXPECT_EQ(print->rules().copies(), 3);
    print->edtCopies()->setValue(1000);
    EXPECT_EQ(print->edtCopies()->value(), 999);
    print->cbxCollate()->click();
    EXPECT_FALSE(print->rules().collate());
    EXPECT_NE(print->imgCollate()->pixmap().toImage(), collated.toImage());
    TppPrinterSetup setup;
    // applyTo writes the dialog's choices into a fresh setup, the printer name Office included.
    print->rules().applyTo(setup);
    EXPECT_EQ(setup.copies, 999);
    EXPECT_FALSE(setup.collation);
    EXPECT_EQ(setup.printerName, "Office");
}

TEST_F(PrintDialogTest, WithoutPrintersTheDialogSaysSo) {
    auto print = dialog({});
    print->show();
    EXPECT_FALSE(print->cbxPrinters()->isVisible());
    EXPECT_FALSE(print->btnPrinterProperties()->isVisible());
    EXPECT_EQ(print->lblPrinterName()->text(), "There are no printers connected to your computer.");
    // OK with no printers repeats the same message as a prompt and keeps the dialog open.
    print->btnOK()->click();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "There are no printers connected to your computer.");
    EXPECT_TRUE(print->isVisible());
}

// Through the window: with no printing service reachable the dialog lists nothing, and
// Cancel prints nothing.
TEST_F(PrintDialogTest, PrintReportOpensTheDialogFromTheMenuAndTheButton) {
    // Points the printing client at a local port with no server, so the printer list comes back
    // empty on any machine; the variable is unset at the end.
    qputenv("CUPS_SERVER", "127.0.0.1:1");  // nothing listens there
    auto form = makeForm();
    // The toolbar button and the Print menu item must both open the same dialog.
    for (const std::function<void()> &click : std::vector<std::function<void()>>{
             [&] { form->Toolbar3()->ToolbarButton2()->click(); }, [&] { form->menuItem("Print1")->trigger(); }}) {
        QString title;
        // The single-shot timer runs inside the modal dialog's event loop, records its title and
        // cancels it, so click() returns afterwards.
        QTimer::singleShot(0, [&] {
            auto *print = qobject_cast<TppPrintDialog *>(QApplication::activeModalWidget());
            if (!print) return;
            title = print->windowTitle();
            print->btnCancel()->click();
        });
        click();
        EXPECT_EQ(title, "Print");
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    qunsetenv("CUPS_SERVER");
}

}  // namespace
