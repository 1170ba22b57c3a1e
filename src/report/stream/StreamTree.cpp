/*
 * Defines the value and component tree that the binary stream reader and writer share. It covers
 * constructors that pick a value type from the data, type tests, the conversion of numeric values
 * to double, property lookup by name, and the identifier rules that names must follow. Equality
 * compares every field, so two values of different types never compare equal even when they hold
 * the same number.
 */
#include "report/stream/StreamTree.h"

// Written out rather than defaulted: some compilers crash on a defaulted comparison of a
// type that holds a vector of itself.
bool StreamValue::operator==(const StreamValue &other) const {
    return type == other.type && integer == other.integer && number == other.number && text == other.text &&
           bytes == other.bytes && names == other.names && list == other.list && items == other.items;
}

bool StreamProperty::operator==(const StreamProperty &other) const {
    return name == other.name && value == other.value;
}

bool StreamCollectionItem::operator==(const StreamCollectionItem &other) const {
    return index == other.index && properties == other.properties;
}

bool StreamComponent::operator==(const StreamComponent &other) const {
    return flags == other.flags && childPos == other.childPos && className == other.className && name == other.name &&
           properties == other.properties && children == other.children;
}

StreamValue StreamValue::ofType(StreamValueType type) {
    StreamValue value;
    value.type = type;
    return value;
}

StreamValue StreamValue::fromInteger(qint64 value) {
    StreamValue result;
    result.integer = value;
    // Picks the narrowest type that holds the value: 100 is Int8, 200 Int16, 70000 Int32.
    if (value >= -128 && value <= 127) result.type = StreamValueType::Int8;
    else if (value >= -32768 && value <= 32767) result.type = StreamValueType::Int16;
    else if (value >= INT32_MIN && value <= INT32_MAX) result.type = StreamValueType::Int32;
    else result.type = StreamValueType::Int64;
    return result;
}

StreamValue StreamValue::fromString(const QString &value) {
    bool ascii = true;
    for (QChar c : value) ascii = ascii && c.unicode() < 128;
    // For example, a 300-character ASCII string becomes LString, and a string with any character
    // above ASCII becomes Utf8String whatever its length.
    StreamValue result;
    result.text = value;
    // Anything beyond ASCII goes as UTF-8, so no code page is ever needed to read it back.
    if (!ascii) result.type = StreamValueType::Utf8String;
    else if (value.size() <= 255) result.type = StreamValueType::String;
    else result.type = StreamValueType::LString;
    return result;
}

StreamValue StreamValue::fromIdent(const QString &value) {
    StreamValue result = ofType(StreamValueType::Ident);
    result.text = value;
    return result;
}

StreamValue StreamValue::fromBool(bool value) { return ofType(value ? StreamValueType::True : StreamValueType::False); }

StreamValue StreamValue::fromDouble(double value) {
    StreamValue result = ofType(StreamValueType::Extended);
    result.number = value;
    return result;
}

StreamValue StreamValue::fromSet(const QStringList &value) {
    StreamValue result = ofType(StreamValueType::Set);
    result.names = value;
    return result;
}

bool StreamValue::isInteger() const {
    return type == StreamValueType::Int8 || type == StreamValueType::Int16 || type == StreamValueType::Int32 ||
           type == StreamValueType::Int64;
}

bool StreamValue::isString() const {
    return type == StreamValueType::String || type == StreamValueType::LString || type == StreamValueType::WString ||
           type == StreamValueType::Utf8String;
}

// Currency counts as a float for this test, though it keeps its value in integer.
bool StreamValue::isFloat() const {
    return type == StreamValueType::Extended || type == StreamValueType::Single || type == StreamValueType::Date ||
           type == StreamValueType::Currency;
}

double StreamValue::toDouble() const {
    if (isInteger()) return double(integer);
    // Currency holds ten-thousandths: an integer of 12345 gives 1.2345.
    if (type == StreamValueType::Currency) return double(integer) / 10000.0;
    return number;
}

const StreamValue *StreamComponent::property(const QString &propertyName) const {
    // A linear search in stored order, so the first property with the name wins.
    for (const StreamProperty &p : properties)
        if (p.name == propertyName) return &p.value;
    return nullptr;
}

void StreamComponent::setProperty(const QString &propertyName, StreamValue value) {
    for (StreamProperty &p : properties)
        if (p.name == propertyName) {
            p.value = std::move(value);
            return;
        }
    // A new name is appended, so existing properties keep their order.
    properties.push_back({propertyName, std::move(value)});
}

// Only ASCII letters, digits and underscore are allowed, so a checked name converts to Latin-1 at
// one byte per character.
static bool isIdentStart(QChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
static bool isIdentPart(QChar c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }

bool isStreamIdentifier(QStringView text) {
    if (text.isEmpty() || !isIdentStart(text.front())) return false;
    for (QChar c : text)
        if (!isIdentPart(c)) return false;
    return true;
}

bool isStreamPropertyName(QStringView text) {
    // Each dot-separated part must be an identifier: Font.Name passes, while a leading, trailing
    // or doubled dot leaves an empty part and fails.
    for (QStringView part : text.split(u'.'))
        if (!isStreamIdentifier(part)) return false;
    return true;
}

bool isStreamName(QStringView text, bool dotted) {
    // Component, class, set and identifier names are plain identifiers; only property names may be
    // dotted.
    return dotted ? isStreamPropertyName(text) : isStreamIdentifier(text);
}
