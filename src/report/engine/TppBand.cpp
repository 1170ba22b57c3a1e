/*
 * Gives a report band its class name both ways, its position among the other bands, its height in
 * the report's units, its components and the property table for its stored fields. Height uses
 * inches when the band belongs to no report.
 */
#include "report/engine/TppBand.h"

#include "report/engine/TppGroup.h"
#include "report/engine/TppPropertyHelpers.h"
#include "report/engine/TppReport.h"

namespace {

// Position i holds the class name of TppBandType(i); both classNameOf and typeOfClass index by the
// enum's value.
const std::array<const char *, 9> bandClasses{"TppTitleBand",        "TppHeaderBand", "TppColumnHeaderBand",
                                              "TppGroupHeaderBand",  "TppDetailBand", "TppGroupFooterBand",
                                              "TppColumnFooterBand", "TppFooterBand", "TppSummaryBand"};

}  // namespace

QString TppBand::classNameOf(TppBandType type) { return QString::fromLatin1(bandClasses[size_t(type)]); }

std::optional<TppBandType> TppBand::typeOfClass(const QString &className) {
    for (size_t i = 0; i < bandClasses.size(); ++i)
        if (className.compare(QLatin1String(bandClasses[i]), Qt::CaseInsensitive) == 0) return TppBandType(i);
    return std::nullopt;
}

QString TppBand::className() const { return classNameOf(type_); }

int TppBand::orderKey() const {
    // Keys 1..9 by kind; headers of inner groups after outer ones, footers before.
    const int kind = int(type_) + 1;
    // Example for a header of kind k: group 1 gives k * 1000 + 1 and group 2 gives k * 1000 + 2.
    // Footers use 999 minus the group number, so group 2's footer (…997) comes before group 1's
    // (…998). Bands without a group or report count as number 0.
    const int groupNo = report_ && group_ ? report_->groupNo(group_) : 0;
    if (type_ == TppBandType::btGroupHeader) return kind * 1000 + groupNo;
    if (type_ == TppBandType::btGroupFooter) return kind * 1000 + (999 - groupNo);
    return kind * 1000;
}

double TppBand::height() const { return fromThousandthsMM(mmHeight, report_ ? report_->units : TppUnits::utInches); }

void TppBand::setHeight(double value) {
    // Negative heights are stored as 0.
    mmHeight = std::max(0, toThousandthsMM(value, report_ ? report_->units : TppUnits::utInches));
}

TppComponent &TppBand::add(std::unique_ptr<TppComponent> component) {
    // The band pointer is set before the component is stored. The report is told its definition
    // changed, and the reference returned stays with the band, which owns the component.
    component->band_ = this;
    components_.push_back(std::move(component));
    if (report_) report_->definitionChanged();
    return *components_.back();
}

const TppPropertyTable &TppBand::propertyTable() const {
    using tpp::member;
    using B = TppBand;
    // Built once on the first call and shared by every band. The generic object properties come
    // first, then the band's own stored fields.
    static const TppPropertyTable table = [] {
        TppPropertyTable t = objectProperties();
        t += {
            member("Visible", &B::visible),
            member("mmHeight", &B::mmHeight, 0),
            member("mmBottomOffset", &B::mmBottomOffset, 0),
            member("mmPrintPosition", &B::mmPrintPosition, 0),
            member("PrintOnFirstPage", &B::printOnFirstPage),
            member("PrintOnLastPage", &B::printOnLastPage),
        };
        return t;
    }();
    return table;
}
