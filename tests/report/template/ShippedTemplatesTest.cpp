/*
 * Checks the report templates shipped with the program. The transaction template must define the
 * same report as the layout built in code. Both templates must keep every band, group and
 * component that the refresh and the engine look up by name. The build's copies must match the
 * sources byte for byte. Running the account template over three rows must print a running
 * balance. windowHandlers supplies the named event handlers that loadTemplate binds, and
 * expectEveryLayoutName checks a loaded report against the kBandNames and kLayoutNames tables.
 */
#include "DefinitionCompare.h"
#include "report/engine/TransactionLayout.h"
#include "report/template/ReportTemplate.h"
#include "support/ReportFixture.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kSourceDir = SPENDRAKE_TEMPLATE_SOURCES;  // resources/Reports
const QString kCopiedDir = SPENDRAKE_TEMPLATE_COPIES;   // Reports beside the programs

// Handlers are keyed by the names the template stores for them. Without a pipeline the calc
// handler adds 0, so tests that only load a template can still bind it. Called once per row with
// Amounts 10, -2.5 and 5, the value goes 0 → 10 → 7.5 → 12.5, which are the figures the account
// run expects in its Balance column.
TemplateHandlers windowHandlers(const TppDBPipeline *pipeline = nullptr) {
    TemplateHandlers handlers;
    handlers.getText["ppLabel8GetText"] = [](TppLabel &, QString &text) { text = "70.5"; };
    handlers.calc["ppVariable1Calc"] = [pipeline](TppVariable &, TppValue &value) {
        // get_if yields null when the variant does not hold a double yet, so the sum starts again
        // from 0.0 instead of throwing.
        const double *sum = std::get_if<double>(&value);
        value = (sum ? *sum : 0.0) + (pipeline ? pipeline->fieldAsFloat("Amount") : 0.0);
    };
    return handlers;
}

// Every object the refresh and the engine reach by name, where it must be.
struct Placed {
    const char *name;
    const char *className;
    // Compared with component->band()->type(), so a component moved into another band fails even
    // when its name and class still match.
    TppBandType band;
};
const Placed kLayoutNames[] = {
    {"ppLabel1", "TppLabel", TppBandType::btTitle},
    {"AcctLbl", "TppLabel", TppBandType::btTitle},
    {"ppLabel15", "TppLabel", TppBandType::btTitle},
    {"ppLabel16", "TppLabel", TppBandType::btTitle},
    {"ppDBText13", "TppDBText", TppBandType::btGroupHeader},
    {"ppLabel2", "TppLabel", TppBandType::btGroupHeader},
    {"ppLabel3", "TppLabel", TppBandType::btGroupHeader},
    {"ppLabel4", "TppLabel", TppBandType::btGroupHeader},
    {"ppLabel5", "TppLabel", TppBandType::btGroupHeader},
    {"ppLabel6", "TppLabel", TppBandType::btGroupHeader},
    {"ppLabel7", "TppLabel", TppBandType::btGroupHeader},
    {"ppLine1", "TppLine", TppBandType::btGroupHeader},
    {"ppDBText1", "TppDBText", TppBandType::btDetail},
    {"ppDBText2", "TppDBText", TppBandType::btDetail},
    {"ppDBText3", "TppDBText", TppBandType::btDetail},
    {"ppDBText4", "TppDBText", TppBandType::btDetail},
    {"ppDBText5", "TppDBText", TppBandType::btDetail},
    {"ppDBText6", "TppDBText", TppBandType::btDetail},
    {"ppDBCalc1", "TppDBCalc", TppBandType::btGroupFooter},
    {"ppDBCalc2", "TppDBCalc", TppBandType::btGroupFooter},
    {"ppLine3", "TppLine", TppBandType::btGroupFooter},
    {"ppDBText8", "TppDBText", TppBandType::btGroupFooter},
    {"ppDBCalc3", "TppDBCalc", TppBandType::btSummary},
    {"ppLine4", "TppLine", TppBandType::btSummary},
    {"ppLine5", "TppLine", TppBandType::btSummary},
    {"ppSystemVariable1", "TppSystemVariable", TppBandType::btFooter},
    {"ppSystemVariable2", "TppSystemVariable", TppBandType::btFooter},
    {"ppLabel8", "TppLabel", TppBandType::btFooter},
    {"ppLine2", "TppLine", TppBandType::btFooter},
};
// Each band must exist with this type. The group header and footer entries must also be the bands
// that ppGroup2 points to (checked in expectEveryLayoutName).
const std::pair<const char *, TppBandType> kBandNames[] = {
    {"ppTitleBand2", TppBandType::btTitle},
    {"ppHeaderBand1", TppBandType::btHeader},
    {"ppGroupHeaderBand2", TppBandType::btGroupHeader},
    {"ppDetailBand1", TppBandType::btDetail},
    {"ppGroupFooterBand2", TppBandType::btGroupFooter},
    {"ppSummaryBand1", TppBandType::btSummary},
    {"ppFooterBand1", TppBandType::btFooter},
};

// The ASSERTs return only from this helper, so a missing name ends the remaining checks here and
// the calling test goes on to its own expectations.
void expectEveryLayoutName(const TppReport &report) {
    for (const auto &[name, type] : kBandNames) {
        const TppBand *band = report.find<TppBand>(name);
        ASSERT_NE(band, nullptr) << name;
        EXPECT_EQ(band->type(), type) << name;
    }
    const TppGroup *group = report.find<TppGroup>("ppGroup2");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->headerBand(), report.find<TppBand>("ppGroupHeaderBand2"));
    EXPECT_EQ(group->footerBand(), report.find<TppBand>("ppGroupFooterBand2"));
    for (const Placed &placed : kLayoutNames) {
        const TppComponent *component = report.find<TppComponent>(placed.name);
        ASSERT_NE(component, nullptr) << placed.name;
        EXPECT_EQ(component->className(), placed.className) << placed.name;
        EXPECT_EQ(component->band()->type(), placed.band) << placed.name;
    }
}

// An unreadable or missing file gives an empty array. A missing source is therefore caught by the
// isEmpty check, and a missing copy compares unequal to a non-empty source.
QByteArray contentOf(const QString &fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Handlers are bound without a pipeline. The built-in layout and the file loaded into a fresh
// report must match field for field before the names are checked.
TEST(ShippedTemplates, TransReportHoldsTheBuiltInLayout) {
    TppReport builtIn;
    buildTransactionReport(builtIn);
    TppReport loaded;
    loadTemplate(loaded, kSourceDir + "/TransReport.rtm", windowHandlers());
    expectSameDefinition(builtIn, loaded);
    expectEveryLayoutName(loaded);
}

// The template is loaded over a report already built in code. It must keep every name, store both
// handler names and bind a callable to each.
TEST(ShippedTemplates, TransAcctReportKeepsEveryNameAndBindsBothHandlers) {
    TppReport report;
    buildTransactionReport(report);
    loadTemplate(report, kSourceDir + "/TransAcctReport.rtm", windowHandlers());
    expectEveryLayoutName(report);
    EXPECT_EQ(report.find<TppLabel>("ppLabel8")->onGetTextName, "ppLabel8GetText");
    EXPECT_TRUE(report.find<TppLabel>("ppLabel8")->onGetText);
    EXPECT_EQ(report.find<TppVariable>("ppVariable1")->onCalcName, "ppVariable1Calc");
    EXPECT_TRUE(report.find<TppVariable>("ppVariable1")->onCalc);
}

TEST(ShippedTemplates, TheBuildCopiesThemBesideThePrograms) {
    for (const char *name : {"TransReport.rtm", "TransAcctReport.rtm"}) {
        const QByteArray source = contentOf(kSourceDir + "/" + name);
        EXPECT_FALSE(source.isEmpty()) << name;
        EXPECT_EQ(contentOf(kCopiedDir + "/" + name), source) << name;
    }
}

class AccountTemplateRun : public ReportFixture {};

// Three rows whose Amounts, 10, -2.5 and 5, make the running balance 10.00, 7.50 and 12.50.
TEST_F(AccountTemplateRun, PrintsARunningBalanceAndTheImportTotal) {
    add({{45000, "Pay", 10}, {45001, "Lunch", -2.5}, {45002, "Refund", 5}});
    loadTemplate(report, kSourceDir + "/TransAcctReport.rtm", windowHandlers(&pipeline));
    setOptions(false, false);
    report.regenerate();
    const TppPage page = report.page(1);
    const QStringList all = texts(page);

    EXPECT_TRUE(all.contains("Account Transaction Report"));
    EXPECT_TRUE(all.contains("Balance"));
    // Texts at this left edge form the Balance column, from its header down through each row's
    // balance.
    const int balanceLeft = Margin + 148000;
    EXPECT_EQ(textsAt(page, balanceLeft), QStringList({"Balance", "10.00", "7.50", "12.50"}));
    EXPECT_TRUE(all.contains("Net amount of the last import:"));
    // This text comes from the getText handler, not from the rows.
    EXPECT_TRUE(all.contains("70.5"));
    EXPECT_FALSE(all.contains("Checking"));  // the account column stays hidden
    EXPECT_FALSE(all.contains("Account Name"));
    EXPECT_EQ(all.count("12.50"), 2);  // the last balance and the grand total
}
