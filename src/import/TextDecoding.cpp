/*
 * Decodes a field's bytes to a QString. The text is cut at the first NUL, pure ASCII is read as
 * Latin-1, and otherwise UTF-8 is used when it decodes without error. Failing that, each byte is
 * read as Windows-1252.
 */
#include "import/FieldConversion.h"

#include <QStringDecoder>

namespace {

// Windows-1252 for 0x80..0x9F; the five unassigned codes keep their C1 control value.
constexpr char16_t cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray &bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // Bytes outside 0x80–0x9F keep their own value as the code point, for example 0x41 gives
        // U+0041.
        text[i] = QChar(b >= 0x80 && b < 0xA0 ? cp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

bool isAscii(const QByteArray &bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

QString fieldTextToString(const QByteArray &bytes) {
    // Everything from the first NUL byte on is dropped; with no NUL the whole text is kept.
    const qsizetype end = bytes.indexOf('\0');
    const QByteArray text = end < 0 ? bytes : bytes.left(end);
    if (isAscii(text)) return QString::fromLatin1(text);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(text);
    // One bad sequence anywhere sends the whole field to Windows-1252, never a mix of the two.
    if (!utf8.hasError()) return decoded;
    return fromWindows1252(text);
}
