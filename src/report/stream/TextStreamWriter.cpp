/*
 * Renders a StreamComponent tree as the text form the reader parses. TextWriter walks the tree
 * depth-first and appends to its out string: the object line, then every property, then every
 * child, then end, indenting two spaces per level. Names, identifiers and set elements are checked
 * before they are written and numbers must be finite, so a tree that could not be read back raises
 * a stream error partway through. writeTextStream then turns the finished text into UTF-8.
 */
#include "report/stream/TextStreamWriter.h"
#include "report/stream/StreamError.h"
#include <charconv>
#include <cmath>

namespace {

// Counted in UTF-16 units; a chunk boundary can fall inside a surrogate pair without harm, because
// every surrogate is written as its own #code.
constexpr int kStringChunk = 64;  // characters per line before a long string is continued
constexpr int kHexBytesPerLine = 32;

QString indentOf(int level) { return QString(2 * level, ' '); }

// Control characters, DEL and every surrogate unit, paired or lone, become #code, so the output
// holds only printable text and any UTF-16 sequence reads back unchanged.
bool needsCode(QChar c) { return c.unicode() < 32 || c.unicode() == 127 || c.isSurrogate(); }

// One piece of a string: quoted runs, with control characters as #code.
QString quotePiece(QStringView text) {
    QString out;
    bool open = false;
    for (QChar c : text) {
        if (needsCode(c)) {
            if (open) out += '\'';
            open = false;
            out += '#' + QString::number(c.unicode());
            continue;
        }
        if (!open) out += '\'';
        open = true;
        out += c == '\'' ? QStringLiteral("''") : QString(c);
    }
    if (open) out += '\'';
    return out.isEmpty() ? QStringLiteral("''") : out;
}

// Example: -125000 gives magnitude 125000, whole part 12 and fraction 5000, trimmed to 5, so the
// text is -12.5; 30000 gives 3 with no point.
QString formatCurrency(qint64 tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Through unsigned so that the smallest 64-bit value has a magnitude too.
    const quint64 magnitude = negative ? 0 - quint64(tenThousandths) : quint64(tenThousandths);
    QString text = QString::number(magnitude / 10000);
    const quint64 fraction = magnitude % 10000;
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QChar('0'));
        while (digits.endsWith('0')) digits.chop(1);
        text += '.' + digits;
    }
    return (negative ? "-" : "") + text;
}

QString formatSingle(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, float(value));
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

class TextWriter {
public:
    QString out;

    void writeComponent(const StreamComponent &component, int level) {
        // ffInherited takes precedence when both ffInherited and ffInline are set.
        QString keyword = (component.flags & ffInherited) ? "inherited"
                          : (component.flags & ffInline)  ? "inline"
                                                          : "object";
        checkStreamName(component.className, false);
        if (component.className.isEmpty()) throw streamError("a component without a class name");
        out += indentOf(level) + keyword + ' ';
        // An empty name is left out so the line reads just the class, which the reader takes as a
        // component without a name.
        if (!component.name.isEmpty()) {
            checkStreamName(component.name, false);
            out += component.name + ": ";
        }
        out += component.className;
        if (component.flags & ffChildPos) out += QStringLiteral(" [%1]").arg(component.childPos);
        out += '\n';
        writeProperties(component.properties, level + 1);
        for (const StreamComponent &child : component.children) writeComponent(child, level + 1);
        out += indentOf(level) + "end\n";
    }

private:
    void writeProperties(const std::vector<StreamProperty> &properties, int level) {
        for (const StreamProperty &p : properties) {
            if (p.name.isEmpty()) throw streamError("a property without a name");
            checkStreamName(p.name, true);
            out += indentOf(level) + p.name + " = ";
            writeValue(p.value, level);
            out += '\n';
        }
    }

    // Extended and Date go through formatStreamDouble so they always carry a point or exponent;
    // Single, Date and Currency add the suffix that makes the reader choose the same type again.
    void writeValue(const StreamValue &value, int level) {
        switch (value.type) {
        case StreamValueType::Null: out += "Null"; return;
        case StreamValueType::Nil: out += "nil"; return;
        case StreamValueType::False: out += "False"; return;
        case StreamValueType::True: out += "True"; return;
        case StreamValueType::Int8:
        case StreamValueType::Int16:
        case StreamValueType::Int32:
        case StreamValueType::Int64: out += QString::number(value.integer); return;
        case StreamValueType::Extended: out += formatStreamDouble(value.number); return;
        case StreamValueType::Single: out += formatSingle(finiteStreamNumber(value.number)) + 's'; return;
        case StreamValueType::Date: out += formatStreamDouble(value.number) + 'd'; return;
        case StreamValueType::Currency: out += formatCurrency(value.integer) + 'c'; return;
        case StreamValueType::String:
        case StreamValueType::LString:
        case StreamValueType::WString:
        case StreamValueType::Utf8String: writeString(value.text, level); return;
        case StreamValueType::Ident:
            if (value.text.isEmpty()) throw streamError("an empty identifier");
            checkStreamName(value.text, false);
            out += value.text;
            return;
        case StreamValueType::Set: writeSet(value.names); return;
        case StreamValueType::List: writeList(value.list, level); return;
        case StreamValueType::Binary: writeBinary(value.bytes, level); return;
        case StreamValueType::Collection: writeCollection(value.items, level); return;
        }
        // Reached only for a type value outside the enumeration.
        throw streamError(QStringLiteral("an unknown value type %1").arg(int(value.type)));
    }

    // Long strings go on several lines joined with "+"; control characters and lone
    // surrogates are written as #code, so any text reads back unchanged.
    void writeString(const QString &text, int level) {
        qsizetype start = 0;
        do {
            if (start > 0) out += " +\n" + indentOf(level + 1);
            out += quotePiece(QStringView(text).mid(start, kStringChunk));
            start += kStringChunk;
        } while (start < text.size());
    }

    void writeSet(const QStringList &names) {
        for (const QString &name : names)
            if (name.isEmpty() || !isStreamIdentifier(name))
                throw streamError(QStringLiteral("the set element '%1' is not an identifier").arg(name));
        out += '[' + names.join(", ") + ']';
    }

    // Each element goes on its own line one level deeper; an empty list is written as ().
    void writeList(const std::vector<StreamValue> &list, int level) {
        out += '(';
        for (const StreamValue &element : list) {
            out += '\n' + indentOf(level + 1);
            writeValue(element, level + 1);
        }
        out += ')';
    }

    // Uppercase hex, 32 bytes per line; empty data is written as {}.
    void writeBinary(const QByteArray &bytes, int level) {
        out += '{';
        for (qsizetype start = 0; start < bytes.size(); start += kHexBytesPerLine)
            out +=
                '\n' + indentOf(level + 1) + QString::fromLatin1(bytes.mid(start, kHexBytesPerLine).toHex().toUpper());
        out += '}';
    }

    // Each item's properties go two levels deeper, and the closing > follows the last item's end
    // directly.
    void writeCollection(const std::vector<StreamCollectionItem> &items, int level) {
        out += '<';
        for (const StreamCollectionItem &item : items) {
            out += '\n' + indentOf(level + 1) + "item";
            if (item.index) out += QStringLiteral(" [%1]").arg(*item.index);
            out += '\n';
            writeProperties(item.properties, level + 2);
            out += indentOf(level + 1) + "end";
        }
        out += '>';
    }
};

}  // namespace

QString formatStreamDouble(double value) {
    finiteStreamNumber(value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!text.contains('.') && !text.contains('e')) text += ".0";
    return text;
}

QByteArray writeTextStream(const StreamComponent &root) {
    TextWriter writer;
    writer.writeComponent(root, 0);
    return writer.out.toUtf8();
}
