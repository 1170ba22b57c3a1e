/*
 * Implements component placement in report units, the rule linking line weight to pen width,
 * variables' starting values, and the property tables that read and write components by name. Each
 * concrete class builds its table once in a function-local static. That table starts from its base
 * class's table and appends its own entries, so inherited properties come first. Font.Style is a
 * custom property that maps the four font flags to and from a list of style names. createComponent
 * builds an empty component from a class name matched case-insensitively.
 */
#include "report/engine/TppComponents.h"

#include "report/engine/TppBand.h"
#include "report/engine/TppPropertyHelpers.h"
#include "report/engine/TppReport.h"

#include <cmath>

using namespace tpp;

// --- placement --------------------------------------------------------------------------

TppReport *TppComponent::report() const { return band_ ? band_->report() : nullptr; }

namespace {

// A component outside a band, or in a band with no report, converts as inches. Values set before
// placement are therefore read as inches.
TppUnits unitsOf(const TppComponent &component) {
    const TppReport *report = component.report();
    return report ? report->units : TppUnits::utInches;
}

// Font.Style is the set of fsBold, fsItalic, fsUnderline, fsStrikeOut.
const std::array<std::pair<const char *, bool TppFont::*>, 4> fontStyles{{
    {"fsBold", &TppFont::bold},
    {"fsItalic", &TppFont::italic},
    {"fsUnderline", &TppFont::underline},
    {"fsStrikeOut", &TppFont::strikeOut},
}};

// The getter lists the names of the set flags in the order bold, italic, underline, strikeout.
TppProperty fontStyleProperty() {
    auto get = [](const TppObject &object) -> QVariant {
        const TppFont &font = static_cast<const TppCustomText &>(object).font;
        QStringList styles;
        for (const auto &[name, flag] : fontStyles)
            if (font.*flag) styles << QString::fromLatin1(name);
        return styles;
    };
    auto set = [](TppObject &object, const QVariant &value) -> bool {
        // A value that cannot be read as a list of identifiers is rejected.
        const auto styles = toIdentifiers(value);
        if (!styles) return false;
        // The setter works on a copy and clears all four flags first, so names left out turn off.
        // For example, ["fsBold","FSITALIC"] sets bold and italic and clears the rest, while
        // ["fsBold","fsShadow"] returns false and leaves the font unchanged.
        TppFont font = static_cast<TppCustomText &>(object).font;
        for (const auto &[name, flag] : fontStyles) font.*flag = false;
        for (const QString &style : *styles) {
            bool known = false;
            for (const auto &[name, flag] : fontStyles)
                if (style.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) font.*flag = known = true;
            if (!known) return false;
        }
        static_cast<TppCustomText &>(object).font = font;
        return true;
    };
    return {"Font.Style", get, set};
}

}  // namespace

double TppComponent::left() const { return fromThousandthsMM(mmLeft, unitsOf(*this)); }
void TppComponent::setLeft(double value) { mmLeft = toThousandthsMM(value, unitsOf(*this)); }
double TppComponent::top() const { return fromThousandthsMM(mmTop, unitsOf(*this)); }
void TppComponent::setTop(double value) { mmTop = toThousandthsMM(value, unitsOf(*this)); }
double TppComponent::width() const { return fromThousandthsMM(mmWidth, unitsOf(*this)); }
// Width and height are clamped to zero, but left and top may go negative.
void TppComponent::setWidth(double value) { mmWidth = std::max(0, toThousandthsMM(value, unitsOf(*this))); }
double TppComponent::height() const { return fromThousandthsMM(mmHeight, unitsOf(*this)); }
void TppComponent::setHeight(double value) { mmHeight = std::max(0, toThousandthsMM(value, unitsOf(*this))); }

void TppLine::setWeight(double points) {
    weight = points;
    // Points become pixels at 96 per inch, rounded, with a minimum of 1. For example, 0.75 gives
    // 1.0, which becomes 1. A weight of 1.5 gives 2. A weight of 0.25 gives 0.33, which rounds to
    // 0 and is raised to 1. The weight itself is kept as given.
    penWidth = std::max(1, int(std::lround(points * 96.0 / 72.0)));
}

// Each listed type yields a zero or empty value of its own kind. Any other type, such as
// dtNotKnown, yields monostate.
TppValue TppVariable::initialValue() const {
    switch (dataType) {
    case TppDataType::dtBoolean: return false;
    case TppDataType::dtDate:
    case TppDataType::dtTime:
    case TppDataType::dtDateTime: return TppDateTime{0};
    case TppDataType::dtInteger:
    case TppDataType::dtLongint: return qint64(0);
    case TppDataType::dtSingle:
    case TppDataType::dtDouble:
    case TppDataType::dtExtended: return 0.0;
    case TppDataType::dtCurrency: return TppCurrency{0};
    case TppDataType::dtChar:
    case TppDataType::dtString:
    case TppDataType::dtMemo: return QString();
    default: return std::monostate{};
    }
}

// --- property tables ----------------------------------------------------------------------

TppPropertyTable TppComponent::componentProperties() {
    using C = TppComponent;
    TppPropertyTable table = objectProperties();
    table += {
        member("Visible", &C::visible),    member("mmLeft", &C::mmLeft),        member("mmTop", &C::mmTop),
        member("mmWidth", &C::mmWidth, 0), member("mmHeight", &C::mmHeight, 0),
    };
    return table;
}

TppPropertyTable TppCustomText::textProperties() {
    using C = TppCustomText;
    TppPropertyTable table = componentProperties();
    table += {
        nested("Font.Name", &C::font, &TppFont::name),
        nested("Font.Size", &C::font, &TppFont::size, 0),
        fontStyleProperty(),
        colorProperty<C>("Font.Color", [](C &c) -> QRgb & { return c.font.color; }),
        nested("Font.Charset", &C::font, &TppFont::charset, 0),
        member("TextAlignment", &C::textAlignment),
        member("Transparent", &C::transparent),
        member("AutoSize", &C::autoSize),
        member("WordWrap", &C::wordWrap),
        member("DisplayFormat", &C::displayFormat),
    };
    return table;
}

const TppPropertyTable &TppLabel::propertyTable() const {
    using C = TppLabel;
    // The table is built on the first call and shared by all labels.
    static const TppPropertyTable table = [] {
        TppPropertyTable t = textProperties();
        // OnGetText reads and writes only the handler's name, not the callable in onGetText.
        t += {member("Caption", &C::caption), member("OnGetText", &C::onGetTextName)};
        return t;
    }();
    return table;
}

TppPropertyTable TppDBText::dataProperties() {
    using C = TppDBText;
    TppPropertyTable table = textProperties();
    table += {
        member("DataPipeline", &C::dataPipeline),
        member("DataField", &C::dataField),
        member("BlankWhenZero", &C::blankWhenZero),
    };
    return table;
}

const TppPropertyTable &TppDBText::propertyTable() const {
    // dataProperties is kept separate so TppDBCalc can extend the data table without copying this
    // static.
    static const TppPropertyTable table = dataProperties();
    return table;
}

const TppPropertyTable &TppDBCalc::propertyTable() const {
    using C = TppDBCalc;
    static const TppPropertyTable table = [] {
        TppPropertyTable t = dataProperties();
        t += {member("DBCalcType", &C::dbCalcType), member("ResetGroup", &C::resetGroup)};
        return t;
    }();
    return table;
}

const TppPropertyTable &TppSystemVariable::propertyTable() const {
    static const TppPropertyTable table = [] {
        TppPropertyTable t = textProperties();
        t += {member("VarType", &TppSystemVariable::varType)};
        return t;
    }();
    return table;
}

const TppPropertyTable &TppVariable::propertyTable() const {
    using C = TppVariable;
    static const TppPropertyTable table = [] {
        TppPropertyTable t = textProperties();
        t += {member("DataType", &C::dataType), member("OnCalc", &C::onCalcName)};
        return t;
    }();
    return table;
}

const TppPropertyTable &TppLine::propertyTable() const {
    using C = TppLine;
    static const TppPropertyTable table = [] {
        TppPropertyTable t = componentProperties();
        auto weight = member("Weight", &C::weight, 0);
        // Weight's setter is replaced so writes go through setWeight and keep penWidth in step.
        // Negative and non-numeric values are rejected. A direct Pen.Width write still sets
        // penWidth alone.
        weight.set = [](TppObject &object, const QVariant &value) {
            const auto points = toDouble(value);
            if (!points || *points < 0) return false;
            static_cast<C &>(object).setWeight(*points);
            return true;
        };
        t += {
            colorProperty<C>("Pen.Color", [](C &c) -> QRgb & { return c.penColor; }),
            member("Pen.Width", &C::penWidth, 0),
            weight,
            member("Position", &C::position),
        };
        return t;
    }();
    return table;
}

std::unique_ptr<TppComponent> createComponent(const QString &className) {
    // The six creatable classes. The name is matched by text, so adding a class needs an entry
    // here.
    static const std::array<std::pair<const char *, std::unique_ptr<TppComponent> (*)()>, 6> classes{{
        {"TppLabel", [] { return std::unique_ptr<TppComponent>(new TppLabel); }},
        {"TppDBText", [] { return std::unique_ptr<TppComponent>(new TppDBText); }},
        {"TppDBCalc", [] { return std::unique_ptr<TppComponent>(new TppDBCalc); }},
        {"TppSystemVariable", [] { return std::unique_ptr<TppComponent>(new TppSystemVariable); }},
        {"TppVariable", [] { return std::unique_ptr<TppComponent>(new TppVariable); }},
        {"TppLine", [] { return std::unique_ptr<TppComponent>(new TppLine); }},
    }};
    for (const auto &[name, make] : classes)
        if (className.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return make();
    // An unknown name returns nullptr, so callers must check before use.
    return nullptr;
}
