/*
 * Builds the transaction report's layout from two constant tables: bandRows gives each band kind's
 * names and height, and componentRows gives each component's band, kind, text settings and
 * position. buildTransactionReport clears the report, sets the report and paper options, and adds
 * the one group, which breaks on the Date field. It then adds the bands and only after them the
 * components, so every component's band exists before it is placed. addComponent turns a row into
 * a component of its kind, and applyText gives every text kind the same font and drawing settings.
 */
#include "report/engine/TransactionLayout.h"

#include "report/engine/TppEnumNames.h"
#include "report/engine/TppReport.h"
#include "report/engine/TransactionLayoutNames.h"

#include <array>

// The layout is data: the bands, then every component as one row of a table. The builder
// below only reads these tables.
namespace {

using B = TppBandType;
using A = TppTextAlignment;

// Colours shared by captions, totals and rules.
constexpr QRgb Teal = 0x008080;
constexpr QRgb Black = 0x000000;

// One band: its component name, UserName, kind and height.
struct BandRow {
    const char *name;
    const char *userName;
    TppBandType type;
    int mmHeight;
};

// Each kind appears once, since addBand gives nullptr for a second band of a kind; the page
// header's height is 0.
const std::array<BandRow, 7> bandRows{{
    {"ppTitleBand2", "TitleBand2", B::btTitle, 31485},
    {"ppHeaderBand1", "HeaderBand1", B::btHeader, 0},
    {LayoutNames::GroupHeaderBand, "GroupHeaderBand2", B::btGroupHeader, 11642},
    {LayoutNames::DetailBand, "DetailBand1", B::btDetail, 4763},
    {LayoutNames::GroupFooterBand, "GroupFooterBand2", B::btGroupFooter, 7408},
    {"ppSummaryBand1", "SummaryBand1", B::btSummary, 11377},
    {"ppFooterBand1", "FooterBand1", B::btFooter, 11906},
}};

// Picks the component class that addComponent creates for a row.
enum class Kind { Label, DBText, DBCalc, SystemVariable, Line };

// One component. `content` is the caption of a label, the field of a data text or a sum, the
// variable type of a system variable; lines ignore it. Lines take their weight from
// `fontSize` (points) and their colour from `color`.
struct ComponentRow {
    // The band is found by kind, so group rows go to the single group's header or footer.
    B band;
    Kind kind;
    const char *name;
    const char *userName;
    const char *content;
    // For lines, this is the pen weight in points.
    double fontSize;
    bool bold;
    bool italic;
    QRgb color;
    A alignment;
    bool autoSize;
    const char *resetGroup;  // sums only; nullptr for none
    // Position and size within the band, in the same units as the band heights.
    int mmLeft, mmTop, mmWidth, mmHeight;
};

// Short aliases that keep each table row to two lines.
constexpr A L = A::taLeftJustified, R = A::taRightJustified, C = A::taCentered;

// Components are added in this order, so within a band they appear as listed; each row's band kind
// must have a row in bandRows, since the builder dereferences report.band(row.band).
const ComponentRow componentRows[] = {
    // Title: four centred teal captions across the printable width.
    {B::btTitle, Kind::Label, "ppLabel1", "Label1", "Transaction Report", 20, true, false, Teal, C, false, nullptr, 794,
     529, 201348, 8326},
    {B::btTitle, Kind::Label, LayoutNames::AccountsLabel, "AcctLbl", "Accounts", 16, true, false, Teal, C, false,
     nullptr, 794, 8202, 201348, 6879},
    {B::btTitle, Kind::Label, LayoutNames::DatesLabel, "AcctLbl1", "Dates", 12, true, false, Teal, C, false, nullptr,
     794, 14552, 201348, 5027},
    {B::btTitle, Kind::Label, LayoutNames::FilterLabel, "Label16", "Filter", 10, true, true, Teal, C, false, nullptr,
     794, 19579, 201348, 4163},
    // Group header: the group's value, the column captions and the rule under them.
    {B::btGroupHeader, Kind::DBText, LayoutNames::GroupValue, "DBText13", "Date", 10, true, false, Teal, L, false,
     nullptr, 3440, 1058, 97896, 4233},
    {B::btGroupHeader, Kind::Label, "ppLabel2", "Label2", "Date", 10, true, false, Black, L, false, nullptr, 3175, 5556,
     19579, 4233},
    {B::btGroupHeader, Kind::Label, "ppLabel3", "Label3", "Description", 10, true, false, Black, L, false, nullptr,
     24077, 5821, 47361, 4233},
    {B::btGroupHeader, Kind::Label, "ppLabel4", "Label4", "Category", 10, true, false, Black, L, false, nullptr, 72761,
     5556, 38100, 4233},
    {B::btGroupHeader, Kind::Label, "ppLabel5", "Label5", "Account Name", 10, true, false, Black, L, false, nullptr,
     112184, 5556, 34131, 4233},
    {B::btGroupHeader, Kind::Label, "ppLabel6", "Label6", "Tags", 10, true, false, Black, L, false, nullptr, 147638,
     5556, 28840, 4233},
    {B::btGroupHeader, Kind::Label, "ppLabel7", "Label7", "Amount", 10, true, false, Black, R, false, nullptr, 177800,
     5556, 19579, 4233},
    {B::btGroupHeader, Kind::Line, "ppLine1", "Line1", nullptr, 1.5, false, false, Teal, L, false, nullptr, 2646, 9790,
     196586, 1588},
    // Detail: one row per transaction.
    {B::btDetail, Kind::DBText, "ppDBText1", "DBText1", "Date", 10, false, false, Black, L, false, nullptr, 3175, 265,
     19579, 4163},
    {B::btDetail, Kind::DBText, "ppDBText2", "DBText2", "Description", 10, false, false, Black, L, false, nullptr,
     24077, 265, 47361, 4163},
    {B::btDetail, Kind::DBText, "ppDBText3", "DBText3", "Category", 10, false, false, Black, L, false, nullptr, 72761,
     265, 38100, 4163},
    {B::btDetail, Kind::DBText, "ppDBText4", "DBText4", "AcctName", 10, false, false, Black, L, false, nullptr, 112184,
     265, 34131, 4163},
    {B::btDetail, Kind::DBText, "ppDBText5", "DBText5", "Labels", 10, false, false, Black, L, false, nullptr, 147638,
     265, 28840, 4163},
    {B::btDetail, Kind::DBText, "ppDBText6", "DBText6", "Amount", 10, false, false, Black, R, false, nullptr, 178594,
     265, 19579, 4233},
    // Group footer: the subtotal under the Amount column, or beside the group's value.
    {B::btGroupFooter, Kind::DBCalc, LayoutNames::GroupTotal, "DBCalc1", "Amount", 10, true, false, Teal, R, false,
     LayoutNames::Group, 180975, 2381, 17198, 4233},
    {B::btGroupFooter, Kind::DBCalc, LayoutNames::TotalsOnlyTotal, "DBCalc2", "Amount", 10, true, false, Black, R,
     false, LayoutNames::Group, 104246, 2381, 19844, 4304},
    {B::btGroupFooter, Kind::Line, LayoutNames::GroupTotalLine, "Line3", nullptr, 1.5, false, false, Teal, L, false,
     nullptr, 177536, 1323, 21696, 1588},
    {B::btGroupFooter, Kind::DBText, LayoutNames::TotalsOnlyValue, "DBText8", "Date", 10, true, false, Teal, R, false,
     nullptr, 4233, 2381, 97896, 4233},
    // Summary: the grand total under a double rule.
    {B::btSummary, Kind::DBCalc, LayoutNames::GrandTotal, "DBCalc3", "Amount", 10, true, false, Teal, R, false, nullptr,
     177800, 5292, 20373, 4233},
    {B::btSummary, Kind::Line, LayoutNames::GrandTotalLine, "Line4", nullptr, 1.5, false, false, Teal, L, false,
     nullptr, 177536, 2117, 21696, 1588},
    {B::btSummary, Kind::Line, LayoutNames::GrandTotalSecondLine, "Line5", nullptr, 1.5, false, false, Teal, L, false,
     nullptr, 177536, 3175, 21696, 1588},
    // Page footer: print date at the left, page number at the right, a heavy rule below.
    {B::btFooter, Kind::SystemVariable, "ppSystemVariable1", "SystemVariable1", "vtPrintDateTime", 9, false, false,
     Black, L, true, nullptr, 1323, 2646, 17216, 4498},
    {B::btFooter, Kind::SystemVariable, "ppSystemVariable2", "SystemVariable2", "vtPageNoDesc", 9, false, false, Black,
     R, true, nullptr, 184680, 2646, 17216, 4498},
    {B::btFooter, Kind::Label, "ppLabel8", "Label8", "", 8, false, false, Black, C, false, nullptr, 1058, 3175, 200819,
     3175},
    {B::btFooter, Kind::Line, "ppLine2", "Line2", nullptr, 3.75, false, false, Teal, L, false, nullptr, 1323, 7144,
     200555, 1588},
};

// Every text component is Arial, transparent and never wraps; only size, bold, italic, colour,
// alignment and autoSize come from the row.
void applyText(TppCustomText &text, const ComponentRow &row) {
    text.font.name = "Arial";
    text.font.size = row.fontSize;
    text.font.bold = row.bold;
    text.font.italic = row.italic;
    text.font.color = row.color;
    text.textAlignment = row.alignment;
    text.autoSize = row.autoSize;
    text.transparent = true;
    text.wordWrap = false;
}

// Labels, data texts and sums return from inside the switch; lines leave it and are built by the
// code after it.
TppComponent &addComponent(TppBand &band, const ComponentRow &row) {
    switch (row.kind) {
    case Kind::Label: {
        auto &label = band.add<TppLabel>(row.name, row.userName);
        applyText(label, row);
        label.caption = QString::fromLatin1(row.content);
        return label;
    }
    case Kind::DBText: {
        auto &data = band.add<TppDBText>(row.name, row.userName);
        applyText(data, row);
        // Data texts and sums read the pipeline that the report names in dataPipelineName.
        data.dataPipeline = "ppDBPipeline1";
        data.dataField = QString::fromLatin1(row.content);
        return data;
    }
    case Kind::DBCalc: {
        auto &calc = band.add<TppDBCalc>(row.name, row.userName);
        applyText(calc, row);
        calc.dataPipeline = "ppDBPipeline1";
        calc.dataField = QString::fromLatin1(row.content);
        calc.displayFormat = "0.00";
        // With a resetGroup the sum restarts with that group, as TppRunPlan marks it
        // resetsWithGroup; the grand total has none and runs over all records.
        calc.resetGroup = row.resetGroup ? QString::fromLatin1(row.resetGroup) : QString();
        return calc;
    }
    case Kind::SystemVariable: {
        auto &variable = band.add<TppSystemVariable>(row.name, row.userName);
        applyText(variable, row);
        // A variable type name that enumFromName does not know falls back to vtDate.
        variable.varType = enumFromName<TppVarType>(QString::fromLatin1(row.content)).value_or(TppVarType::vtDate);
        return variable;
    }
    case Kind::Line: break;
    }
    auto &line = band.add<TppLine>(row.name, row.userName);
    line.penColor = row.color;
    // A line's weight comes from the row's fontSize: 1.5 for the thin rules, 3.75 for the footer's
    // heavy one.
    line.setWeight(row.fontSize);
    return line;
}

}  // namespace

void buildTransactionReport(TppReport &report) {
    // Clearing first lets the builder run again on a loaded report, since addBand refuses kinds
    // that already exist.
    report.clear();
    report.setName("ppReport1");
    report.setUserName("Report1");
    report.dataPipelineName = "ppDBPipeline1";
    // Two-pass makes regenerate count every page at once, so page-count values are known from the
    // first page.
    report.passSetting = TppPassSetting::psTwoPass;
    report.autoStop = false;
    report.noDataBlankPage = true;
    report.units = TppUnits::utInches;
    report.deviceType = "Screen";
    report.savePrinterSetup = true;

    TppPrinterSetup &setup = report.printerSetup;
    setup.printerName = "Default";
    setup.binName = "Default";
    setup.paperName = "Letter (8 1/2 x 11 in)";
    setup.paperSize = 1;
    setup.mmPaperWidth = 215900;
    setup.mmPaperHeight = 279401;
    // All four margins are 6350; the chart pages' bottom edge subtracts the bottom one.
    setup.mmMarginLeft = setup.mmMarginTop = setup.mmMarginRight = setup.mmMarginBottom = 6350;
    setup.documentName = "Report";

    // The single group the engine allows; its name is the resetGroup that the group-footer sums
    // carry.
    TppGroup &group = report.addGroup(LayoutNames::Group, "Group2");
    group.breakName = "Date";
    group.breakType = TppBreakType::btDataField;
    group.dataPipeline = "ppDBPipeline1";

    for (const BandRow &row : bandRows) {
        const bool groupBand = row.type == B::btGroupHeader || row.type == B::btGroupFooter;
        // Only the group header and footer kinds are tied to the group.
        TppBand *band = report.addBand(row.type, groupBand ? &group : nullptr);
        band->setName(row.name);
        band->setUserName(row.userName);
        band->mmHeight = row.mmHeight;
    }
    for (const ComponentRow &row : componentRows) {
        // For the group kinds, report.band gives the first group's header or footer, and here
        // there is only one group.
        TppComponent &component = addComponent(*report.band(row.band), row);
        // The row's position and size are set after the component is made.
        component.mmLeft = row.mmLeft;
        component.mmTop = row.mmTop;
        component.mmWidth = row.mmWidth;
        component.mmHeight = row.mmHeight;
    }
}
