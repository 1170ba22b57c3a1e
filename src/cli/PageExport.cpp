/*
 * Turns the pages a PageSource yields into JSON or plain text, one page at a time. writePagesJson
 * reuses one JsonLine buffer: for each page it fills the buffer through the append helpers, one
 * per draw command kind, each writing its keys in alphabetical order, then writes the buffer to
 * the device before asking for the next page. JsonLine::string escapes and encodes the UTF-16 text
 * to UTF-8 itself. writePagesText keeps only the text commands.
 */
#include "cli/PageExport.h"

#include <QByteArray>
#include <QLocale>
#include <cmath>

namespace {

// Maps the four alignments to the names the JSON uses.
const char *alignmentName(TppTextAlignment alignment) {
    switch (alignment) {
    case TppTextAlignment::taLeftJustified: return "left";
    case TppTextAlignment::taRightJustified: return "right";
    case TppTextAlignment::taCentered: return "center";
    case TppTextAlignment::taFullJustified: return "justify";
    }
    // A value outside the four enumerators falls past the switch and is written as "left".
    return "left";
}

// The page's JSON is written straight into one buffer, keys in name order as a JSON object
// sorts them: a long report has hundreds of thousands of commands, and an object per command
// cost more than drawing them.
class JsonLine {
public:
    QByteArray bytes;

    JsonLine &raw(const char *text) {
        bytes += text;
        return *this;
    }
    JsonLine &key(const char *name) {
        bytes += '"';
        bytes += name;
        bytes += "\":";
        return *this;
    }
    JsonLine &number(int value) {
        bytes += QByteArray::number(value);
        return *this;
    }
    JsonLine &number(double value) {
        if (std::isfinite(value)) bytes += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
        else bytes += "null";  // JSON has no infinity or NaN
        return *this;
    }
    // Keeps only the low 24 bits (red, green, blue; alpha dropped) as six lowercase hex digits.
    // For example, 0xff00a0ff masks to 0x00a0ff, which prints as "a0ff" and is padded to
    // "#00a0ff".
    JsonLine &colour(QRgb colour) {
        return raw("\"#").raw(QByteArray::number(colour & 0xffffffu, 16).rightJustified(6, '0').constData()).raw("\"");
    }
    JsonLine &string(const QString &text);
};

void appendEscape(QByteArray &bytes, char16_t unit) {
    static const char hex[] = "0123456789abcdef";
    bytes += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) bytes += hex[(unit >> shift) & 0xf];
}

// Only called with code points of 0x80 or more, which need two to four bytes. The branch writes
// the lead byte and any middle bytes, and the last line writes the final six bits. For example,
// 0xe9 gives 0xc3 then 0xa9.
void appendUtf8(QByteArray &bytes, char32_t code) {
    if (code < 0x800) {
        bytes += char(0xc0 | (code >> 6));
    } else if (code < 0x10000) {
        bytes += char(0xe0 | (code >> 12));
        bytes += char(0x80 | ((code >> 6) & 0x3f));
    } else {
        bytes += char(0xf0 | (code >> 18));
        bytes += char(0x80 | ((code >> 12) & 0x3f));
        bytes += char(0x80 | ((code >> 6) & 0x3f));
    }
    bytes += char(0x80 | (code & 0x3f));
}

JsonLine &JsonLine::string(const QString &text) {
    bytes += '"';
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        // Printable ASCII other than the quote and backslash is copied byte for byte.
        if (unit >= 0x20 && unit < 0x80 && unit != '"' && unit != '\\') {
            bytes += char(unit);
        } else if (unit < 0x80) {
            switch (unit) {
            case '"': bytes += "\\\""; break;
            case '\\': bytes += "\\\\"; break;
            case '\b': bytes += "\\b"; break;
            case '\f': bytes += "\\f"; break;
            case '\n': bytes += "\\n"; break;
            case '\r': bytes += "\\r"; break;
            case '\t': bytes += "\\t"; break;
            default: appendEscape(bytes, unit);
            }
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, text.at(++i).unicode()));
        } else if (QChar::isSurrogate(unit)) {
            appendEscape(bytes, unit);  // half a pair has no UTF-8
        } else {
            appendUtf8(bytes, unit);
        }
    }
    bytes += '"';
    return *this;
}

void appendFont(JsonLine &out, const TppFont &font) {
    out.raw("{").key("color").colour(font.color).raw(",").key("name").string(font.name);
    out.raw(",").key("size").number(font.size).raw(",").key("style").raw("[");
    const char *separator = "";
    // Writes only the styles that are on, separated by commas, so a plain font gets an empty
    // array.
    const auto style = [&](bool on, const char *name) {
        if (!on) return;
        out.raw(separator).raw("\"").raw(name).raw("\"");
        separator = ",";
    };
    style(font.bold, "bold");
    style(font.italic, "italic");
    style(font.underline, "underline");
    style(font.strikeOut, "strikeout");
    out.raw("]}");
}

void appendText(JsonLine &out, const TppDrawText &text) {
    out.raw("{").key("alignment").raw("\"").raw(alignmentName(text.alignment)).raw("\",");
    out.key("font");
    appendFont(out, text.font);
    out.raw(",").key("height").number(text.height).raw(",").key("kind").raw("\"text\",");
    out.key("left").number(text.left).raw(",").key("text").string(text.text).raw(",");
    out.key("top").number(text.top).raw(",").key("width").number(text.width).raw("}");
}

void appendLine(JsonLine &out, const TppDrawLine &line) {
    out.raw("{").key("color").colour(line.penColor).raw(",").key("height").number(line.height);
    out.raw(",").key("kind").raw("\"line\",").key("left").number(line.left).raw(",");
    out.key("top").number(line.top).raw(",").key("weight").number(line.weight).raw(",");
    out.key("width").number(line.width).raw("}");
}

void appendBox(JsonLine &out, const TppDrawBox &box) {
    out.raw("{").key("color").colour(box.fillColor).raw(",").key("height").number(box.height);
    out.raw(",").key("kind").raw("\"box\",").key("left").number(box.left).raw(",");
    out.key("top").number(box.top).raw(",").key("width").number(box.width).raw("}");
}

}  // namespace

void writePagesJson(QIODevice &out, int pageCount, const PageSource &pages) {
    // The count comes from the caller before any page is produced, so it leads the output while
    // the pages stream after it.
    out.write("{\"pageCount\": " + QByteArray::number(pageCount) + ", \"pages\": [\n");
    const char *separator = "";
    JsonLine line;
    // Runs until the source returns an empty optional. Each page is built whole in the buffer and
    // then written, so memory holds only one page's JSON at a time.
    while (const std::optional<TppPage> page = pages()) {
        line.bytes.clear();  // keeps its capacity for the next page
        line.raw(separator).raw("{").key("commands").raw("[");
        const char *comma = "";
        for (const TppDrawCommand &command : page->commands) {
            line.raw(comma);
            comma = ",";
            // Every command holds one of the three draw types, so anything that is neither text
            // nor line is read as a box.
            if (const auto *text = std::get_if<TppDrawText>(&command)) appendText(line, *text);
            else if (const auto *rule = std::get_if<TppDrawLine>(&command)) appendLine(line, *rule);
            else appendBox(line, std::get<TppDrawBox>(command));
        }
        line.raw("],").key("pageNo").number(page->pageNo).raw("}");
        out.write(line.bytes);
        // Every page after the first starts with a comma and a line break, giving one page per
        // line.
        separator = ",\n";
    }
    out.write("\n]}\n");
}

void writePagesText(QTextStream &out, const QString &description, const PageSource &pages) {
    out << description << "\n";
    bool first = true;
    while (const std::optional<TppPage> page = pages()) {
        // The form-feed line goes between pages only: never before the first page or after the
        // last.
        if (!first) out << "\f\n";
        first = false;
        for (const TppDrawCommand &command : page->commands)
            if (const auto *text = std::get_if<TppDrawText>(&command)) out << text->text << "\n";
    }
}
