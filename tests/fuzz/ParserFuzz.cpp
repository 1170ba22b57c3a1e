// The record parser and the field conversions over an in-memory export: no table, no files,
// so that a run gets through many inputs a second. Each record's first nine fields go through
// the conversions the import applies to the export's columns.
#include "FuzzInput.h"
#include "import/ChunkedInput.h"
#include "import/FieldConversion.h"
#include "import/RecordParser.h"

#include <QBuffer>

#include <algorithm>
#include <vector>

namespace {

// A field the conversions refuse is a rejected line, which is fine; anything else is not.
void convert(const std::vector<TFieldStream> &streams, const ConversionRules &rules) {
    try {
        dateFieldValue(streams[0].Text, rules);
    } catch (const ConversionError &) {}
    try {
        floatFieldValue(streams[3].Text, rules);
    } catch (const ConversionError &) {}
    fieldTextToString(streams[1].Text);
}

// A kept field holds at most one character more than the cap, and no more bytes than that
// many characters of UTF-8's longest kind; bytes that only continue a character count no
// character, so a field of them is held to the byte cap alone.
bool withinFieldCap(const QByteArray &text, int maxCharacters) {
    constexpr qsizetype LongestCharacter = 4;
    const qsizetype characters =
        std::count_if(text.begin(), text.end(), [](char c) { return (uchar(c) & 0xC0) != 0x80; });
    return characters <= maxCharacters + 1 && text.size() <= LongestCharacter * (maxCharacters + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    ChunkedInput input(device, 256);  // a small window, so that short inputs cross its edges
    ParserSettings settings;
    RecordParser parser(input, settings);
    std::vector<TFieldStream> streams(9);
    ConversionRules rules;
    int records = 0;
    while (!input.atEnd()) {
        const qint64 before = input.position();
        const int fields = parser.ParseDelimitedRecord(false, streams);
        require(input.position() > before || input.atEnd());  // every record moves on
        require(parser.RecordText().size() <= qsizetype(size));
        for (const TFieldStream &stream : streams) require(withinFieldCap(stream.Text, settings.MaxFieldSize));
        if (fields > 0) convert(streams, rules);
        require(++records <= int(size) + 1);
    }
    return 0;
}
