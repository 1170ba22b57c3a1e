/*
 * Formats a number with a picture of up to three ";"-separated sections: positive, negative and
 * zero. It also gives a general form for numbers with no picture. parse turns a section into
 * elements and digit counts. digitsFor produces the plain digits, either as a rounded decimal or
 * as a mantissa with an exponent for scientific pictures. PictureWriter trims and pads those
 * digits to the picture's minimums and writes them through the elements, adding thousands
 * separators and the locale's decimal separator. formatNumberPicture chooses the section, and adds
 * a minus sign itself only when it falls back to the first section for a negative value.
 */
#include "report/format/NumberPicture.h"

#include <QStringList>
#include <cmath>
#include <cstdio>

namespace {

QString nonFinite(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Splits at ";" outside quotes; at most three sections count.
QStringList sectionsOf(const QString &picture) {
    // The list starts with one empty section, so an empty picture still gives one section. A ";"
    // inside quotes stays in its section, the quote characters are kept for parse, and everything
    // from a third ";" on is discarded.
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : picture) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            if (sections.size() == 3) break;
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

struct Element {
    enum Kind { IntegerDigit, FractionDigit, Point, Literal, Exponent } kind;
    QString text;             // literal text; for a digit "0" or "#"
    bool alwaysSign = false;  // exponent "E+"
    int exponentDigits = 0;
};

struct Picture {
    std::vector<Element> elements;
    int integerDigits = 0;    // placeholders before the point
    int minimumInteger = 0;   // integer digits that always print
    int fractionDigits = 0;   // placeholders after the point
    int minimumFraction = 0;  // fraction digits that always print
    bool grouping = false;
    bool exponent = false;
};

// For example, "#,##0.00" gives integerDigits 4, a first '0' at 3 and so minimumInteger 1,
// fractionDigits 2, minimumFraction 2, and grouping on.
Picture parse(const QString &section) {
    Picture p;
    bool afterPoint = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == '"' || c == '\'') {
            qsizetype end = section.indexOf(c, i + 1);
            if (end < 0) end = section.size();
            p.elements.push_back({Element::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if ((c == 'E' || c == 'e') && !p.exponent && i + 1 < section.size() &&
                   (section.at(i + 1) == '+' || section.at(i + 1) == '-')) {
            Element e{Element::Exponent, QString(c)};
            e.alwaysSign = section.at(i + 1) == '+';
            i += 2;
            while (i < section.size() && (section.at(i) == '0' || section.at(i) == '#')) {
                ++e.exponentDigits;
                ++i;
            }
            --i;
            p.exponent = true;
            p.elements.push_back(e);
        } else if ((c == '0' || c == '#') && !p.exponent) {
            if (afterPoint) {
                ++p.fractionDigits;
                // minimumFraction is the position of the last '0', so in "#.0#0" all three
                // fraction places always print.
                if (c == '0') p.minimumFraction = p.fractionDigits;
                p.elements.push_back({Element::FractionDigit, QString(c)});
            } else {
                if (c == '0' && firstZero < 0) firstZero = p.integerDigits;
                ++p.integerDigits;
                p.elements.push_back({Element::IntegerDigit, QString(c)});
            }
        } else if (c == '.' && !p.exponent) {
            // A second "." is dropped. A "," after the point is ignored, and any "," before the
            // point turns grouping on.
            if (!afterPoint) p.elements.push_back({Element::Point, {}});
            afterPoint = true;
        } else if (c == ',' && !p.exponent) {
            if (!afterPoint) p.grouping = true;
        } else {
            p.elements.push_back({Element::Literal, QString(c)});
        }
    }
    // Every integer place from the first '0' to the point always prints. For example, "#0##" gives
    // 4 - 1 = 3.
    p.minimumInteger = firstZero < 0 ? 0 : p.integerDigits - firstZero;
    return p;
}

struct Digits {
    QString integer;
    QString fraction;
    int exponent = 0;
};

// Plain digits of |value|, "." between integer and fraction.
Digits splitDecimal(const QString &plain) {
    const int point = int(plain.indexOf('.'));
    if (point < 0) return {plain, {}};
    return {plain.left(point), plain.mid(point + 1)};
}

// The first `significant` digits of a finite |value| and the power of ten of the first one.
struct Mantissa {
    QString digits;
    int exponent = 0;
};

// The number is printed by "%.*e", and the digits before 'e' are collected with the point skipped.
// For example, 1234.5 with 3 significant digits gives "1.23e+03", which yields the digits "123"
// and exponent 3.
Mantissa mantissaOf(double magnitude, int significant) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
    Mantissa m;
    const char *c = buffer;
    for (; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') m.digits += QChar(*c);
    m.exponent = *c == 'e' ? std::atoi(c + 1) : 0;
    return m;
}

Digits scientificDigits(double magnitude, const Picture &p) {
    const int integerDigits = std::max(1, p.integerDigits);
    if (magnitude == 0) return {QString(integerDigits, '0'), QString(p.fractionDigits, '0'), 0};
    // For example, "00.0E+00" with 1234.5 asks for 3 digits, "123" with exponent 3. That splits
    // into "12" and "3" with exponent 3 - 1 = 2, which prints as 12.3E+02.
    auto [digits, exponent] = mantissaOf(magnitude, std::clamp(integerDigits + p.fractionDigits, 1, 17));
    while (digits.size() < integerDigits) digits += '0';
    return {digits.left(integerDigits), digits.mid(integerDigits), exponent - (integerDigits - 1)};
}

Digits digitsFor(double magnitude, const Picture &p) {
    if (p.exponent) return scientificDigits(magnitude, p);
    // The decimal string is expected to use "." as its point, since splitDecimal splits at that
    // character.
    return splitDecimal(LocaleFormats::roundedDecimal(magnitude, p.fractionDigits));
}

bool allZero(const Digits &d) {
    for (QChar c : d.integer + d.fraction)
        if (c != '0') return false;
    return true;
}

class PictureWriter {
public:
    // Trailing fraction zeros beyond minimumFraction are dropped. Outside scientific form, leading
    // zeros are stripped, and a lone "0" is cleared when no integer place is required. For
    // example, "#.##" with 0.5 prints ".5".
    PictureWriter(const Picture &p, Digits d, const LocaleFormats &formats) : p_(p), d_(std::move(d)), f_(formats) {
        while (d_.fraction.size() > p_.minimumFraction && d_.fraction.endsWith('0')) d_.fraction.chop(1);
        if (!p_.exponent) {
            while (d_.integer.size() > 1 && d_.integer.startsWith('0')) d_.integer.remove(0, 1);
            if (d_.integer == "0" && p_.minimumInteger == 0) d_.integer.clear();
            while (d_.integer.size() < p_.minimumInteger) d_.integer.prepend('0');
        }
    }

    QString write() {
        QString out;
        const bool pointPresent = std::any_of(p_.elements.begin(), p_.elements.end(),
                                              [](const Element &e) { return e.kind == Element::Point; });
        for (const Element &e : p_.elements) {
            switch (e.kind) {
            case Element::IntegerDigit: integerDigit(out); break;
            case Element::FractionDigit:
                if (fractionAt_ < d_.fraction.size()) out += d_.fraction.at(fractionAt_);
                ++fractionAt_;
                break;
            case Element::Point:
                // A picture with no integer placeholders writes every integer digit at the point,
                // or at the end when it has no point. For example, ".00" with 12.5 prints "12.50".
                if (p_.integerDigits == 0) emitIntegerDigits(d_.integer.size(), out);
                // The separator appears only when fraction digits remain, so "0.##" with 3 prints
                // "3".
                if (!d_.fraction.isEmpty()) out += f_.decimalSeparator;
                break;
            case Element::Exponent: exponent(e, out); break;
            case Element::Literal: out += e.text; break;
            }
        }
        if (p_.integerDigits == 0 && !pointPresent) emitIntegerDigits(d_.integer.size(), out);
        return out;
    }

private:
    // The leftmost placeholder takes every digit the picture has no room for.
    void integerDigit(QString &out) {
        const int length = int(d_.integer.size());
        const int slot = placeholderAt_++;
        const int unused = p_.integerDigits - length;
        if (slot == 0 && length > p_.integerDigits) emitIntegerDigits(length - p_.integerDigits + 1, out);
        else if (slot >= unused) emitIntegerDigits(1, out);
    }

    // A separator follows a digit when the number of digits still to come is a positive multiple
    // of three. A null thousandsSeparator gives no grouping.
    void emitIntegerDigits(qsizetype count, QString &out) {
        const int length = int(d_.integer.size());
        for (qsizetype i = 0; i < count && integerAt_ < length; ++i, ++integerAt_) {
            out += d_.integer.at(integerAt_);
            const int remaining = length - 1 - integerAt_;
            if (p_.grouping && remaining > 0 && remaining % 3 == 0 && !f_.thousandsSeparator.isNull())
                out += f_.thousandsSeparator;
        }
    }

    // A negative exponent always gets "-", while "+" is written only for "E+". The number is
    // padded to the count of exponent digits.
    void exponent(const Element &e, QString &out) const {
        out += e.text;
        if (d_.exponent < 0) out += '-';
        else if (e.alwaysSign) out += '+';
        out += QString::number(std::abs(d_.exponent)).rightJustified(e.exponentDigits, '0');
    }

    const Picture &p_;
    Digits d_;
    const LocaleFormats &f_;
    int placeholderAt_ = 0;
    int integerAt_ = 0;
    int fractionAt_ = 0;
};

}  // namespace

// 15 significant digits are kept and trailing zeros dropped. Exponents of 15 or more, or below -5,
// switch to scientific form, so 1.5e20 prints "1.5E20". For example, 0.00012 has exponent -4 and
// prints "0", the separator, "000" and "12".
QString formatGeneralNumber(double value, const LocaleFormats &formats) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (value == 0) return "0";
    auto [digits, exponent] = mantissaOf(std::fabs(value), 15);
    while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);
    const QString sign = value < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1) mantissa += formats.decimalSeparator + digits.mid(1);
        return sign + mantissa + 'E' + QString::number(exponent);
    }
    if (exponent < 0) return sign + '0' + formats.decimalSeparator + QString(-exponent - 1, '0') + digits;
    while (digits.size() < exponent + 1) digits += '0';
    const QString integer = digits.left(exponent + 1);
    const QString fraction = digits.mid(exponent + 1);
    return sign + integer + (fraction.isEmpty() ? QString() : formats.decimalSeparator + fraction);
}

QString formatNumberPicture(const QString &picture, double value, const LocaleFormats &formats) {
    if (!std::isfinite(value)) return nonFinite(value);
    const QStringList sections = sectionsOf(picture);
    // The negative section is used only when it exists and is not empty. Its text then replaces
    // the minus sign, since only the magnitude is formatted.
    const bool ownNegative = value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty();
    Picture p = parse(ownNegative ? sections.at(1) : sections.at(0));
    Digits digits = digitsFor(std::fabs(value), p);
    // A value that rounds to zero is zero: it takes the zero section and never a minus sign.
    if (allZero(digits)) {
        const bool ownZero = sections.size() == 3 && !sections.at(2).isEmpty();
        if (ownZero || ownNegative) {
            p = parse(ownZero ? sections.at(2) : sections.at(0));
            digits = digitsFor(0, p);
        }
        return PictureWriter(p, digits, formats).write();
    }
    const QString text = PictureWriter(p, digits, formats).write();
    // A minus sign is prepended only when the first section formatted a negative value.
    return value < 0 && !ownNegative ? '-' + text : text;
}
