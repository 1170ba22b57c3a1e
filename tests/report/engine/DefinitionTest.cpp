/*
 * Tests the report definition that buildTransactionReport fills. It covers conversion of inches
 * and millimetres into stored thousandths of a millimetre, lookup of objects by component name or
 * user name, and reading and writing published properties by dotted name. It also covers clearing
 * the definition and rebuilding it from bands, groups and components, with the limits that addBand
 * enforces.
 */
#include "report/engine/ReportUnits.h"
#include "report/engine/TppReport.h"
#include "report/engine/TransactionLayout.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ReportUnits, InchesBecomeThousandthsOfAMillimetreAsStoredLayoutsExpect) {
    const struct {
        double inches;
        int expected;
    } cases[] = {
        {7.0, 177800}, {0.8021, 20373}, {4.0521, 102924}, {0.25, 6350}, {0, 0}, {-1.0, -25400},
    };
    // One inch is 25400 thousandths, so 7 inches is 177800, while values beyond the range of int
    // clamp to its maximum.
    for (const auto &c : cases) EXPECT_EQ(inchesToThousandthsMM(c.inches), c.expected) << c.inches;
    // Millimetres only scale by 1000.
    EXPECT_EQ(toThousandthsMM(1.5, TppUnits::utMillimeters), 1500);
    EXPECT_EQ(inchesToThousandthsMM(1e300), std::numeric_limits<int>::max());
}

TEST(ReportDefinition, ComponentLeftAndWidthAreSetInTheReportsUnits) {
    TppReport report;
    buildTransactionReport(report);
    auto *total = report.find<TppDBCalc>("ppDBCalc3");
    ASSERT_TRUE(total);
    // setLeft and setWidth take values in the report's current units, so after the switch to
    // millimetres, 10 is stored as 10000.
    total->setLeft(4.0521);
    total->setWidth(0.8021);
    EXPECT_EQ(total->mmLeft, 102924);
    EXPECT_EQ(total->mmWidth, 20373);
    report.units = TppUnits::utMillimeters;
    total->setLeft(10);
    EXPECT_EQ(total->mmLeft, 10000);
}

TEST(ReportDefinition, EveryObjectIsReachableByComponentNameAndByUserName) {
    TppReport report;
    buildTransactionReport(report);
    // A component name and a user name reach the same object, and find<T> gives null both for an
    // unknown name and for an object of another type.
    EXPECT_EQ(report.find<TppLabel>("ppLabel15"), report.find<TppLabel>("AcctLbl1"));
    EXPECT_EQ(report.find<TppLabel>("ppLabel15")->caption, "Dates");
    EXPECT_EQ(report.find<TppBand>("ppDetailBand1")->type(), TppBandType::btDetail);
    EXPECT_EQ(report.find<TppGroup>("Group2"), report.find<TppGroup>("ppGroup2"));
    EXPECT_EQ(report.find<TppSystemVariable>("ppSystemVariable2")->varType, TppVarType::vtPageNoDesc);
    EXPECT_EQ(report.find<TppLine>("ppLine2")->penWidth, 5);
    EXPECT_EQ(report.find<TppReport>("ppReport1"), &report);
    EXPECT_EQ(report.findByName("ppNoSuchThing"), nullptr);
    EXPECT_EQ(report.find<TppLabel>("ppDBText1"), nullptr);  // a data text is no label
    // The built transaction layout holds 29 components.
    EXPECT_EQ(report.components().size(), 29u);

    // Bands come back in print order whatever order they were added in.
    QStringList order;
    for (TppBand *band : report.bands()) order << band->name();
    EXPECT_EQ(order, (QStringList{"ppTitleBand2", "ppHeaderBand1", "ppGroupHeaderBand2", "ppDetailBand1",
                                  "ppGroupFooterBand2", "ppFooterBand1", "ppSummaryBand1"}));
}

TEST(ReportDefinition, PublishedPropertiesAreReadAndWrittenByName) {
    TppReport report;
    buildTransactionReport(report);
    TppObject &label = *report.findByName("ppLabel16");
    // Property paths are dotted and matched without regard to case, as "font.size" shows. Sets
    // come back as lists of flag names and colours as integers.
    EXPECT_EQ(label.property("Font.Style").toStringList(), (QStringList{"fsBold", "fsItalic"}));
    EXPECT_EQ(label.property("font.size").toDouble(), 10.0);
    EXPECT_EQ(label.property("Font.Color").toInt(), 0x008080);
    EXPECT_EQ(label.property("TextAlignment").toString(), "taCentered");

    EXPECT_TRUE(label.setProperty("TextAlignment", QString("taRightJustified")));
    EXPECT_TRUE(label.setProperty("Font.Style", QStringList{"fsUnderline"}));
    EXPECT_TRUE(label.setProperty("mmLeft", 1234));
    EXPECT_TRUE(label.setProperty("Caption", QString("where x")));
    const auto &typed = static_cast<TppLabel &>(label);
    EXPECT_EQ(typed.textAlignment, TppTextAlignment::taRightJustified);
    EXPECT_TRUE(typed.font.underline && !typed.font.bold);
    EXPECT_EQ(typed.mmLeft, 1234);
    EXPECT_EQ(typed.caption, "where x");

    // Values that do not suit the property are refused and change nothing.
    EXPECT_FALSE(label.setProperty("TextAlignment", QString("taSideways")));
    // Each refused value has a wrong shape: an unknown enum name, a negative width, text for an
    // integer, or an unknown style flag. The checks below show that the earlier values survive.
    EXPECT_FALSE(label.setProperty("mmWidth", -5));
    EXPECT_FALSE(label.setProperty("mmLeft", QString("12")));
    EXPECT_FALSE(label.setProperty("Font.Style", QStringList{"fsBold", "fsShiny"}));
    EXPECT_FALSE(label.setProperty("NoSuchProperty", 1));
    EXPECT_TRUE(typed.font.underline && !typed.font.bold);
    EXPECT_EQ(typed.textAlignment, TppTextAlignment::taRightJustified);
    EXPECT_FALSE(label.property("NoSuchProperty").isValid());

    // Report-level properties reach into the nested printer setup by the same dotted names.
    EXPECT_EQ(report.property("PrinterSetup.mmPaperHeight").toInt(), 279401);
    EXPECT_TRUE(report.setProperty("PrinterSetup.mmMarginTop", 10000));
    EXPECT_EQ(report.printerSetup.mmMarginTop, 10000);
    EXPECT_EQ(report.property("NoDataBehaviors").toStringList(), QStringList{"ndBlankPage"});
    EXPECT_TRUE(report.findByName("ppLine1")->setProperty("Weight", 3.75));
    EXPECT_EQ(report.find<TppLine>("ppLine1")->penWidth, 5);
}

TEST(ReportDefinition, ClearedDefinitionIsRebuiltFromParts) {
    TppReport report;
    buildTransactionReport(report);
    report.clear();
    EXPECT_TRUE(report.bands().empty());
    EXPECT_EQ(report.findByName("ppLabel1"), nullptr);

    // Group bands hang off a group, each group takes one header, and a report takes one detail
    // band. Any extra or orphan band is refused with null.
    TppGroup &group = report.addGroup("ppGroup1", "Group1");
    EXPECT_EQ(report.addBand(TppBandType::btGroupHeader), nullptr);  // a group band needs its group
    TppBand *header = report.addBand(TppBandType::btGroupHeader, &group);
    ASSERT_TRUE(header);
    EXPECT_EQ(group.headerBand(), header);
    EXPECT_EQ(report.addBand(TppBandType::btGroupHeader, &group), nullptr);  // one per group
    TppBand *detail = report.addBand(TppBandType::btDetail);
    ASSERT_TRUE(detail);
    EXPECT_EQ(report.addBand(TppBandType::btDetail), nullptr);  // one per report

    auto component = createComponent("TppDBText");
    ASSERT_TRUE(component);
    component->setName("ppDBText1");
    detail->add(std::move(component));
    // Adding a component to a band makes that band its owner, as band() shows.
    EXPECT_EQ(report.find<TppDBText>("ppDBText1")->band(), detail);
    // createComponent builds by class name and gives null for a class it does not know.
    EXPECT_EQ(createComponent("TppShape"), nullptr);
    EXPECT_EQ(TppBand::typeOfClass("TppSummaryBand"), TppBandType::btSummary);
}
