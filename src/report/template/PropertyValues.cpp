/*
 * Converts between stream values and the QVariant values that definition properties take.
 * toPropertyValue folds the stream's integer widths, float kinds and string kinds into int,
 * qlonglong, double, bool, QString or QStringList. fromPropertyValue picks a stream type from the
 * variant's type and, for texts, from the property name.
 */
#include "report/template/PropertyValues.h"
#include "core/EngineError.h"
#include <QSet>
#include <cmath>

namespace {

// The properties whose texts name something rather than say something.
const QSet<QString> &identifierProperties() {
    // Matched against the whole property name, so a dotted path never matches; a TextAlignment
    // text that is an identifier is written bare, while a Caption is always quoted.
    static const QSet<QString> names = {
        "TextAlignment", "VarType", "DBCalcType",   "DataType",   "Position",  "BreakType",
        "PassSetting",   "Units",   "DataPipeline", "ResetGroup", "OnGetText", "OnCalc",
    };
    return names;
}

// The bound below 2^31 keeps the value inside int range; 2147483648.0 and -2147483648.0 both fail
// it and stay Extended.
bool isWholeInt(double number) {
    return std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 2147483648.0;
}

}  // namespace

QVariant toPropertyValue(const StreamValue &value) {
    if (value.isInteger()) {
        // Values that fit in 32 bits become int and larger ones qlonglong, so callers see int for
        // ordinary values.
        if (value.integer >= INT32_MIN && value.integer <= INT32_MAX) return int(value.integer);
        return qlonglong(value.integer);
    }
    // Currency comes back as its scaled double, such as 125000 ten-thousandths as 12.5, and Date
    // as its stored double.
    if (value.isFloat()) return value.toDouble();
    if (value.isBool()) return value.type == StreamValueType::True;
    if (value.isString() || value.type == StreamValueType::Ident) return value.text;
    if (value.type == StreamValueType::Set) return value.names;
    if (value.type == StreamValueType::Nil) return QString();  // no object referred to
    throw EngineError("Invalid template: a value of this kind is not part of a report layout");
}

StreamValue fromPropertyValue(const QString &propertyName, const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Bool: return StreamValue::fromBool(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong: return StreamValue::fromInteger(value.toLongLong());
    case QMetaType::Double: {
        // Whole numbers are written without a fraction: Font.Size = 10, not 10.0.
        const double number = value.toDouble();
        return isWholeInt(number) ? StreamValue::fromInteger(qint64(number)) : StreamValue::fromDouble(number);
    }
    case QMetaType::QStringList: return StreamValue::fromSet(value.toStringList());
    // An empty text, or one that is not an identifier, is quoted even for a listed property, so
    // OnCalc = '' is written rather than a bare empty name.
    case QMetaType::QString: {
        const QString text = value.toString();
        if (identifierProperties().contains(propertyName) && isStreamIdentifier(text))
            return StreamValue::fromIdent(text);
        return StreamValue::fromString(text);
    }
    default: break;
    }
    throw EngineError(QStringLiteral("The property %1 has a value a layout cannot hold").arg(propertyName));
}
