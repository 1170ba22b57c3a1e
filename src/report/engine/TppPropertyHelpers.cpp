/*
 * Converts the loosely typed values that property setters receive into exact C++ types. Each
 * converter returns nullopt when the value's type or range does not fit, so a setter can refuse it
 * and keep the old value. Text is never parsed: a QString "5" is not an integer here.
 */
#include "report/engine/TppPropertyHelpers.h"

#include <cmath>

namespace tpp {

std::optional<int> toInt(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::ULong: {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        // Integer types are checked against the range of int, so a LongLong of 3000000000 gives
        // nullopt.
        if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(number);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // A whole number that came through a floating form is still accepted.
        const double number = value.toDouble();
        // A value of 3.0 passes as 3, while 3.5, infinity or NaN give nullopt.
        if (!std::isfinite(number) || number != std::floor(number) || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(number);
    }
    default: return std::nullopt;
    }
}

std::optional<double> toDouble(const QVariant &value) {
    // Integer types go through toInt first, so its range check applies to them. A whole double
    // beyond int, such as 3e10, fails there and is then accepted by the floating-point branch
    // below.
    if (auto whole = toInt(value)) return double(*whole);
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float) return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<bool> toBool(const QVariant &value) {
    if (value.typeId() != QMetaType::Bool) return std::nullopt;
    return value.toBool();
}

std::optional<QString> toText(const QVariant &value) {
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray) return std::nullopt;
    return value.toString();
}

std::optional<QStringList> toIdentifiers(const QVariant &value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList();
    return std::nullopt;
}

}  // namespace tpp
