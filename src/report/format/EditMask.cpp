/*
 * Lays a stored text into an edit mask. splitMask separates the mask body from the save-literals
 * flag and the blank character. positionsOf turns the body into a sequence of placeholders and
 * fixed literals, tracking case shifts and the "!" flag. applyEditMask then walks those positions.
 * It fills placeholders from the text in order and writes literals as they stand, and when
 * literals are saved it steps over a matching literal in the text.
 */
#include "report/format/EditMask.h"

#include "report/format/DateTimePattern.h"

#include <vector>

namespace {

// A mask with no unescaped ";" keeps these defaults: literals saved and '_' as the blank.
struct MaskField {
    QString body;
    bool saveLiterals = true;
    QChar blank = '_';
};

// The last two ";" fields (unless escaped) say whether literals are stored and the blank.
MaskField splitMask(const QString &mask) {
    std::vector<qsizetype> separators;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask.at(i) == '\\') ++i;
        else if (mask.at(i) == ';') separators.push_back(i);
    }
    MaskField field;
    if (separators.empty()) {
        field.body = mask;
        return field;
    }
    // For "(999) 000-0000;0;_" the separators are at 14 and 16, giving the body "(999) 000-0000",
    // the save field "0" and the blank '_'. With a single separator, everything after it is the
    // save field and the blank stays '_'.
    const qsizetype first = separators.size() >= 2 ? separators[separators.size() - 2] : separators.back();
    field.body = mask.left(first);
    const QString save =
        separators.size() >= 2 ? mask.mid(first + 1, separators.back() - first - 1) : mask.mid(first + 1);
    // Only a save field that trims to exactly "0" turns saving off. An empty save field leaves it
    // on.
    field.saveLiterals = save.trimmed() != "0";
    if (separators.size() >= 2 && separators.back() + 1 < mask.size()) field.blank = mask.at(separators.back() + 1);
    return field;
}

struct Position {
    bool placeholder = false;
    QChar literal;
    int letterCase = 0;  // 1 upper, -1 lower
};

// "<>" clears the case shift, while ">" and "<" apply to every later placeholder. "\" makes the
// next character a literal, "_" is a literal space, and ":" and "/" take the locale separators.
// fillFromRight is set only by "!" and is never cleared here.
std::vector<Position> positionsOf(const QString &body, const LocaleFormats &formats, bool &fillFromRight) {
    std::vector<Position> positions;
    int letterCase = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == '!') fillFromRight = true;
        else if (c == '<' && i + 1 < body.size() && body.at(i + 1) == '>') {
            letterCase = 0;
            ++i;
        } else if (c == '>') letterCase = 1;
        else if (c == '<') letterCase = -1;
        else if (c == '\\') {
            if (++i < body.size()) positions.push_back({false, body.at(i)});
        } else if (QStringLiteral("LlAaCc09#").contains(c)) positions.push_back({true, {}, letterCase});
        else if (c == ':') positions.push_back({false, timeSeparator(formats)});
        else if (c == '/') positions.push_back({false, dateSeparator(formats)});
        else if (c == '_') positions.push_back({false, ' '});
        else positions.push_back({false, c});
    }
    return positions;
}

QChar withCase(QChar c, int letterCase) {
    if (letterCase > 0) return c.toUpper();
    if (letterCase < 0) return c.toLower();
    return c;
}

}  // namespace

QString applyEditMask(const QString &mask, const QString &text, const LocaleFormats &formats) {
    const MaskField field = splitMask(mask);
    bool fillFromRight = false;
    const std::vector<Position> positions = positionsOf(field.body, formats, fillFromRight);
    qsizetype placeholders = 0;
    for (const Position &p : positions) placeholders += p.placeholder;
    // With "!" a short text fills the last positions, leaving the first ones blank.
    qsizetype skip = 0;
    // Skipping happens only when literals are not saved. For example, 10 placeholders and a
    // 7-character text leave the first 3 placeholders blank.
    if (fillFromRight && !field.saveLiterals) skip = std::max<qsizetype>(0, placeholders - text.size());
    QString out;
    qsizetype at = 0;
    for (const Position &p : positions) {
        if (!p.placeholder) {
            out += p.literal;
            // When the stored text holds the literals, a matching character is consumed so that
            // later placeholders stay aligned. A character that does not match stays in place for
            // the next placeholder.
            if (field.saveLiterals && at < text.size() && text.at(at) == p.literal) ++at;
        } else if (skip > 0) {
            --skip;
            out += field.blank;
        } else {
            // Once the text runs out, each remaining placeholder prints the blank. Text beyond the
            // last placeholder is dropped.
            out += at < text.size() ? withCase(text.at(at++), p.letterCase) : field.blank;
        }
    }
    return out;
}
