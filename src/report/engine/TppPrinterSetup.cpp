/*
 * Describes a report's paper, margins and print job as named properties, and hands the paper size
 * and margins on as a page definition.
 */
#include "report/engine/TppPrinterSetup.h"

#include "report/engine/TppPropertyHelpers.h"

using tpp::member;
using S = TppPrinterSetup;

TppPageDefinition TppPrinterSetup::pageDefinition() const {
    return {mmPaperWidth, mmPaperHeight, mmMarginLeft, mmMarginTop, mmMarginRight, mmMarginBottom};
}

const TppPropertyTable &TppPrinterSetup::propertyTable() const {
    // Built once. Paper width, paper height and copies must be at least 1 and margins at least 0,
    // so a zero paper width is refused and the old width is kept.
    static const TppPropertyTable table{
        member("PrinterName", &S::printerName),
        member("BinName", &S::binName),
        member("PaperName", &S::paperName),
        member("PaperSize", &S::paperSize),
        member("mmPaperWidth", &S::mmPaperWidth, 1),
        member("mmPaperHeight", &S::mmPaperHeight, 1),
        member("mmMarginLeft", &S::mmMarginLeft, 0),
        member("mmMarginTop", &S::mmMarginTop, 0),
        member("mmMarginRight", &S::mmMarginRight, 0),
        member("mmMarginBottom", &S::mmMarginBottom, 0),
        member("DocumentName", &S::documentName),
        member("Copies", &S::copies, 1),
        member("Collation", &S::collation),
    };
    return table;
}
