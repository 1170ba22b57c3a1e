/*
 * Reads integers from the preview's page and zoom boxes by keeping only ASCII digits, so "12 %"
 * reads as 12.
 */
#include "report/preview/PreviewBoxes.h"

#include "core/EngineError.h"

namespace {

QString digitsOf(const QString &text) {
    QString digits;
    for (QChar c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

}  // namespace

int previewPageBoxValue(const QString &text) {
    const QString digits = digitsOf(text);
    bool ok = false;
    const int value = digits.toInt(&ok);
    // A box with no digits, or a number too large for an int, throws.
    if (!ok) throw EngineError(QString("'%1' is not a valid integer value").arg(digits));
    return value;
}

int previewPercentageBoxValue(const QString &text) {
    bool ok = false;
    const int value = digitsOf(text).toInt(&ok);
    // A box with no usable number falls back to 100 percent.
    return ok ? value : 100;
}
