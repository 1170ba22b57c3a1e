/*
 * Reads and writes the saved-filters file as a list of lines, and converts one criterion to and
 * from a tab-separated line. Reading decodes UTF-8, falling back to Latin-1 when the bytes are not
 * valid UTF-8, then splits the text on CR LF, a lone CR or a lone LF. Writing encodes each line as
 * UTF-8 ending in CR LF and hands the bytes to replaceFileContent. Texts destined for a criterion
 * line are checked with fitsInLine, since criterionLine writes every field verbatim.
 */
#include "browse/SavedFilterFile.h"

#include "core/WholeFile.h"

#include <QFile>
#include <QStringDecoder>

namespace SavedFilterFile {

namespace {

// Far above any list of filters a person keeps; a bigger file is not ours.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

QString decode(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // One decode call covers the whole buffer, so hasError reflects every byte. Latin-1 maps each
    // byte to one character, so the fallback cannot fail.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// Lines end in CR LF; a lone LF or CR (a hand-edited file) ends a line too.
QStringList splitLines(const QString &text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != '\r' && c != '\n') continue;
        lines << text.mid(start, i - start);
        // CR LF counts as a single break, e.g. "a\r\nb" gives two lines rather than two with an
        // empty one between.
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') ++i;
        start = i + 1;
    }
    // A last line without a terminator is kept; text ending in a break adds no empty line.
    if (start < text.size()) lines << text.mid(start);
    return lines;
}

QString boolText(bool value) { return value ? "True" : "False"; }

}  // namespace

ReadResult read(const QString &path) {
    ReadResult result;
    QFile file(path);
    // A missing file is a success with no lines, not an error.
    if (!file.exists()) {
        result.ok = true;
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QString("Cannot read the saved filters file %1: %2").arg(path, file.errorString());
        return result;
    }
    // The size is checked before readAll, so an oversized file is never loaded.
    if (file.size() > MaxFileSize) {
        result.error = QString("Cannot read the saved filters file %1: it is too large").arg(path);
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = QString("Cannot read the saved filters file %1: %2").arg(path, file.errorString());
        return result;
    }
    result.lines = splitLines(decode(bytes));
    result.ok = true;
    return result;
}

QString write(const QString &path, const QStringList &lines) {
    QByteArray bytes;
    for (const QString &line : lines) bytes += line.toUtf8() + "\r\n";
    const QString failure = replaceFileContent(path, bytes);
    return failure.isEmpty() ? QString() : QString("Cannot write the saved filters file %1: %2").arg(path, failure);
}

QString criterionLine(const TwwFieldInfo &c) {
    // Field order is: name, label, match type number, value, min, max, case flag, non-matching
    // flag.
    return QStringList{c.FieldName, c.DisplayLabel, QString::number(int(c.MatchType)), c.FilterValue,
                       c.MinValue,  c.MaxValue,     boolText(c.CaseSensitive),         boolText(c.NonMatching)}
        .join('\t');
}

std::optional<TwwFieldInfo> parseCriterionLine(const QString &line) {
    const QStringList fields = line.split('\t');
    if (fields.size() < 7) return std::nullopt;
    bool numeric = false;
    // Base 10 and the 255 limit keep the number within the quint8 that underlies the match type.
    const uint matchType = fields[2].toUInt(&numeric, 10);
    if (!numeric || matchType > 255) return std::nullopt;
    TwwFieldInfo c;
    c.FieldName = fields[0];
    c.DisplayLabel = fields[1];
    c.MatchType = TwwFilterMatchType(matchType);
    c.FilterValue = fields[3];
    c.MinValue = fields[4];
    c.MaxValue = fields[5];
    // Only the exact text "True" sets a flag; anything else, including "true", reads as false.
    c.CaseSensitive = fields[6] == "True";
    c.NonMatching = fields.size() > 7 && fields[7] == "True";
    return c;
}

bool fitsInLine(const QString &text) { return !text.contains('\t') && !text.contains('\r') && !text.contains('\n'); }

}  // namespace SavedFilterFile
