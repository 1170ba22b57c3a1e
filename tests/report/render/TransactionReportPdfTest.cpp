/*
 * Builds the transaction report over 84 generated rows in January 2009, with the layout set to
 * subtotal by date, and checks that it breaks into three pages carrying page numbers and the grand
 * total. It then writes those pages to transaction-report.pdf through writePdf's page callback. It
 * also renders page 1 at 96 dpi to preview-page-1.png in the same output folder. Text is measured
 * at pdfDotsPerInch for the PDF and again at 96 dpi before the preview, so each output is laid out
 * for the resolution it is drawn at.
 */
#include "GuiApplication.h"
#include "report/engine/TppReport.h"
#include "report/engine/TransactionLayout.h"
#include "report/format/DisplayFormatter.h"
#include "report/render/DeviceTextMeasure.h"
#include "report/render/PageOutput.h"
#include "report/render/PageRenderer.h"
#include "store/TableDatabase.h"
#include "store/TablePassword.h"
#include "store/TransactionTable.h"
#include "support/TableRows.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Builds the transaction report over a small table, with subtotals per date, and writes it
// to transaction-report.pdf in the test's build folder, where a person can look at it.
namespace {

struct Transaction {
    int day;  // of January 2009
    const char *description;
    double amount;
    const char *type;
    const char *category;
    const char *account;
    const char *labels;
};

constexpr double january1st2009 = 39814;

// Eight dates of varied length; a long description shows the column clip.
std::vector<Transaction> fixture() {
    const char *descriptions[] = {
        "Grocery Outlet", "Shell Oil 5742",  "MAMMOTH WHOLESALE WAREHOUSE",  "Netflix", "Transfer to Savings",
        "Corner Cafe",    "City Water Dept", "Amazon Marketplace Order 1142"};
    const char *categories[] = {"Groceries", "Gas & Fuel",  "Paycheck",  "Entertainment",
                                "Transfer",  "Restaurants", "Utilities", "Shopping"};
    const char *accounts[] = {"Checking", "Visa Card", "Savings"};
    const int perDay[] = {12, 9, 14, 7, 11, 13, 8, 10};
    std::vector<Transaction> rows;
    for (int d = 0; d < 8; ++d)
        for (int i = 0; i < perDay[d]; ++i) {
            // `k` mixes date and row so that descriptions, categories and amounts vary; k % 7 == 2
            // makes a credit.
            const int k = d * 5 + i * 3;
            const bool credit = k % 7 == 2;
            // Credits add 1000, debits add 3.5 and turn negative. For d = 0, i = 3, k is 9: a
            // credit of 9 × 37.25 + 3.3 + 1000 = 1338.55. For d = 0, i = 0: a debit of -3.5.
            const double amount = (credit ? 1 : -1) * (k % 13 * 37.25 + i * 1.1 + (credit ? 1000 : 3.5));
            // Accounts rotate with date plus row, and every fourth row of a date is labelled tax.
            rows.push_back({2 + d * 3, descriptions[k % 8], amount, credit ? "credit" : "debit", categories[k % 8],
                            accounts[(d + i) % 3], i % 4 == 0 ? "tax" : ""});
        }
    return rows;
}

// True when any text command on the page draws exactly `text`.
bool hasText(const TppPage &page, const QString &text) {
    for (const TppDrawCommand &command : page.commands)
        if (auto drawn = std::get_if<TppDrawText>(&command); drawn && drawn->text == text) return true;
    return false;
}

class TransactionReportPdf : public testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        // The password is registered before the table file is created and opened.
        TableDatabase::addPassword(TablePassword);
        database.setDirectory(folder.path());
        database.createTable("transactions.DAT");
        table.open();
        for (const Transaction &t : fixture()) {
            // Day 1 maps to january1st2009 itself.
            appendRow(table, {.date = january1st2009 + t.day - 1,
                              .description = t.description,
                              .amount = t.amount,
                              .account = t.account,
                              .category = t.category,
                              .type = t.type,
                              .labels = t.labels});
        }
        // Sorting by date keeps each date's rows together, so each date forms one group.
        table.setIndexName("DateIndex");
    }

    // The layout as the refresh leaves it with subtotals on and totals only off.
    void withSubtotalsByDate(TppReport &report) {
        // groups().front() below needs the built layout to have at least one group.
        report.band(TppBandType::btGroupFooter)->visible = true;
        report.find<TppComponent>("ppDBText13")->visible = true;
        report.find<TppComponent>("ppDBCalc2")->visible = false;
        report.find<TppComponent>("ppDBText8")->visible = false;
        // The group breaks on Date and its printed value reads the same field, so each footer
        // shows its date.
        report.groups().front()->breakName = "Date";
        report.find<TppDBText>("ppDBText13")->dataField = "Date";
        for (const char *name : {"ppDBCalc3", "ppLine4", "ppLine5"}) report.find<TppComponent>(name)->setLeft(7.0);
        report.find<TppComponent>("ppDBCalc3")->setWidth(0.8021);
        // Captions for all accounts, the fixture's date span and a type filter.
        report.find<TppLabel>("AcctLbl")->caption = "All Account(s)";
        report.find<TppLabel>("ppLabel15")->caption = "1/2/2009 - 1/23/2009";
        report.find<TppLabel>("ppLabel16")->caption = " where Type = 'debit' or Type = 'credit'";
    }

    // Declared in this order so the table, built over `database`, is destroyed before it, and both
    // before the folder is removed.
    QTemporaryDir folder;
    TableDatabase database;
    TransactionTable table{database};
};

TEST_F(TransactionReportPdf, ThreePagesWithSubtotalsGoIntoOnePdf) {
    TppDBPipeline pipeline;
    pipeline.setDataSource(&table);
    TppReport report;
    buildTransactionReport(report);
    pipeline.setTransactionFields();
    report.setDataPipeline(&pipeline);
    report.setLocaleFormats(LocaleFormats::unitedStates());
    // Measured at the PDF's resolution, so the pages fit what the writer draws.
    report.setTextMeasure(deviceTextMeasure(pdfDotsPerInch));
    withSubtotalsByDate(report);
    report.regenerate();
    // 84 rows in eight date groups fill exactly three pages at this measure.
    ASSERT_EQ(report.pageCount(), 3);

    double total = 0;
    for (const Transaction &t : fixture()) total += t.amount;
    // Formatted with the mask "0.00" and United States formats; the report must draw exactly this
    // text.
    const QString grandTotal = formatDisplayValue("0.00", TppDataType::dtDouble, total, LocaleFormats::unitedStates());
    EXPECT_TRUE(hasText(report.page(3), grandTotal)) << grandTotal.toStdString();
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(hasText(report.page(n), QString("Page %1").arg(n)));

    const QString file = QString(SPENDRAKE_RENDER_OUTPUT) + "/transaction-report.pdf";
    int next = 0;
    // The callback hands over pages 1 to pageCount and then nothing, which ends the file.
    writePdf(file, [&]() -> std::optional<TppPage> {
        if (next == report.pageCount()) return std::nullopt;
        return report.page(++next);
    });
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The trailing newline or space keeps the /Pages node out of the count.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 3);

    // The preview's form of page 1: measured and drawn for a 96 dpi screen.
    report.setTextMeasure(deviceTextMeasure(96));
    // Regenerated so page 1 is laid out with the screen measure before it is drawn at 96 dpi.
    report.regenerate();
    const QImage preview = renderPageImage(report.page(1), 96);
    ASSERT_EQ(preview.size(), QSize(816, 1057));  // the report's paper is 279.401 mm high
    EXPECT_TRUE(preview.save(QString(SPENDRAKE_RENDER_OUTPUT) + "/preview-page-1.png"));
}

}  // namespace
