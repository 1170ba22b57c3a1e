/*
 * Formats amounts as plain decimal text for criteria to compare. Upper-cases field text by hand
 * for ASCII, falling back to QString::toUpper as soon as a non-ASCII character appears.
 */
#include "browse/FieldText.h"

#include <cmath>

QString currencyFieldText(double amount, const LocaleFormats &formats) {
    QString digits = LocaleFormats::roundedDecimal(amount, 4);
    // Only text with a decimal point is trimmed, so trailing zeros of a whole number stay.
    if (digits.contains('.')) {
        while (digits.endsWith('0')) digits.chop(1);
        if (digits.endsWith('.')) digits.chop(1);
    }
    // A negative amount whose trimmed text is "0" gets no minus sign.
    if (amount < 0 && digits != "0") digits.prepend('-');
    if (formats.decimalSeparator != '.') digits.replace('.', formats.decimalSeparator);
    return digits;
}

const QString &upperCased(const QString &text, QString &buffer) {
    bool hasLower = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 128) {
            buffer = text.toUpper();
            return buffer;
        }
        if (u >= 'a' && u <= 'z') hasLower = true;
    }
    // With no ASCII lower-case letter, the input itself is returned, so the result may refer to
    // text rather than buffer.
    if (!hasLower) return text;
    buffer.resize(text.size());
    QChar *out = buffer.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        out[i] = QChar(u >= 'a' && u <= 'z' ? char16_t(u - 32) : u);
    }
    return buffer;
}
