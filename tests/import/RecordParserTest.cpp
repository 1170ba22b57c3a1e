/*
 * Tests RecordParser reading through ChunkedInput: delimited records with quotes, blanks, line
 * ends, comments, Ctrl-Z, escapes and a per-field character limit, plus fixed-width records.
 * parseAll wraps the bytes in a QBuffer, builds a ChunkedInput with the chosen window, and calls
 * ParseDelimitedRecord until the input ends or a count is negative. Each result becomes a Parsed
 * value so whole record lists compare with ==. FixedRecords does the same with ParseFixedRecord,
 * using two streams three characters wide.
 */
#include "import/RecordParser.h"
#include "import/ChunkedInput.h"
#include "store/TableDatabase.h"
#include "store/TransactionTable.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// fields holds only min(count, streams) texts, so a count of 10 with nine streams keeps nine
// texts, and a negative count keeps none.
struct Parsed {
    int count;
    std::vector<std::string> fields;  // the texts of the streams that were filled
    bool operator==(const Parsed &) const = default;
};

// gtest finds this by argument lookup to print a mismatch, e.g. 2 [<a><b>].
void PrintTo(const Parsed &p, std::ostream *os) {
    *os << p.count << " [";
    for (const auto &f : p.fields) *os << '<' << f << '>';
    *os << ']';
}

// Parses the whole input record by record with `streams` streams.
std::vector<Parsed> parseAll(const QByteArray &bytes, const ParserSettings &settings, size_t streams = 9,
                             std::vector<QByteArray> *recordTexts = nullptr, int window = ChunkedInput::DefaultWindow) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ChunkedInput input(buffer, window);
    RecordParser parser(input, settings);
    std::vector<Parsed> records;
    while (!input.atEnd()) {
        // Fresh streams for each record keep one record's texts from showing up in the next.
        std::vector<TFieldStream> list(streams);
        const int count = parser.ParseDelimitedRecord(false, list);
        Parsed parsed{count, {}};
        // The loop is bounded by both values; with a negative count it does not run.
        for (int i = 0; i < std::min<int>(count, int(streams)); ++i)
            parsed.fields.push_back(list[i].Text.toStdString());
        records.push_back(parsed);
        // The record text is taken after every call, the failing one included.
        if (recordTexts) recordTexts->push_back(parser.RecordText());
        // Parsing stops at the first negative count, so only the failing record and those before
        // it are returned.
        if (count < 0) break;
    }
    return records;
}

struct DelimitedCase {
    const char *name;
    QByteArray input;
    std::vector<Parsed> expected;
};

class DelimitedRecords : public ::testing::TestWithParam<DelimitedCase> {};

TEST_P(DelimitedRecords, GiveTheirFields) {
    EXPECT_EQ(parseAll(GetParam().input, ParserSettings{}), GetParam().expected);
}

// A line holding only a quoted empty field counts 0 fields while blanks alone make one field; a
// trailing separator adds an empty field before a line end but not at the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelimitedRecords,
    ::testing::Values(
        DelimitedCase{"DoubledQuote", "\"a\"\"b\"\n", {{1, {"a\"b"}}}},
        DelimitedCase{"EmptyQuotedFieldAmongOthers", "x,\"\",y\n", {{3, {"x", "", "y"}}}},
        DelimitedCase{"SeparatorInsideQuotes", "\"x,y\",z\n", {{2, {"x,y", "z"}}}},
        DelimitedCase{"BlanksAroundQuotedField", "  \"abc\"  ,d\n", {{2, {"abc", "d"}}}},
        DelimitedCase{"QuoteInsideUnquotedField", "ab\"c\n", {{1, {"ab\"c"}}}},
        DelimitedCase{"BlanksOfUnquotedFieldKept", "a, b\n", {{2, {"a", " b"}}}},
        DelimitedCase{"QuotedLineBreakStaysInField", "\"one\ntwo\",x\nnext\n", {{2, {"one\ntwo", "x"}}, {1, {"next"}}}},
        DelimitedCase{"CarriageReturnLineFeed", "a,\"b\"\r\nc,d\r\n", {{2, {"a", "b"}}, {2, {"c", "d"}}}},
        DelimitedCase{"CarriageReturnInsideQuotesKept", "\"a\rb\"\n", {{1, {"a\rb"}}}},
        DelimitedCase{"BlankLines", "\n\r\n\"\"\n   \n", {{0, {}}, {0, {}}, {0, {}}, {1, {"   "}}}},
        DelimitedCase{"TrailingSeparatorBeforeLineEnd", "a,b,\n", {{3, {"a", "b", ""}}}},
        DelimitedCase{"TrailingSeparatorAtEndOfFile", "a,b,", {{2, {"a", "b"}}}},
        DelimitedCase{"QuotedLastFieldWithoutLineEnd", "a,\"b c\"", {{2, {"a", "b c"}}}},
        DelimitedCase{"UnterminatedQuoteRunsToEnd", "a,\"b,c\nd", {{2, {"a", "b,c\nd"}}}},
        DelimitedCase{"CommentLine", "; \"x\",y,z\na\n", {{0, {}}, {1, {"a"}}}},
        DelimitedCase{"CtrlZEndsRecord",
                      "a,b\x1a"
                      "c\n",
                      {{2, {"a", "b"}}, {1, {"c"}}}},
        DelimitedCase{"TextAfterClosingQuoteDropped", "\"ab\"cd,e\n", {{2, {"ab", "e"}}}},
        DelimitedCase{"BackslashIsPlainWithoutEscapes", "a\\nb\n", {{1, {"a\\nb"}}}}),
    [](const auto &info) { return info.param.name; });

// Fields are sliced out of the input's window; wherever its edges fall, in a field, on a
// doubled quote, an escape or a line end, the records come out the same.
TEST(DelimitedRecord, SameRecordsThroughAnyWindow) {
    QByteArray input;
    // The pieces cover a doubled quote, CRLF, a quoted line break, a comment line, escapes,
    // Ctrl-Z, a trailing separator with a blank line, and an unclosed quote ending in a backslash
    // at the end of the file.
    for (const char *text : {"a,\"b\"\"c\",d\r\n", "\"one\ntwo\",x\n", "; comment, \"quoted\n", "  \"abc\"  ,d\n",
                             "q\\\"x\\n,\"e\\\\f\"\n",
                             "\"ab\"cd,e\x1a"
                             "z\n",
                             "a,b,\n\n", "last,\"open\\"})
        input += text;
    ParserSettings plain, escaping;
    escaping.Escapes = {esNL, esDquote, esBslash};
    for (const ParserSettings *settings : {&plain, &escaping}) {
        std::vector<QByteArray> wholeTexts;
        // The reference run uses the default window and three streams.
        const auto whole = parseAll(input, *settings, 3, &wholeTexts);
        // Windows down to one byte put an edge at every position inside these short records.
        for (int window : {1, 2, 3, 5, 8, 13, 64}) {
            std::vector<QByteArray> texts;
            EXPECT_EQ(parseAll(input, *settings, 3, &texts, window), whole) << "window " << window;
            EXPECT_EQ(texts, wholeTexts) << "window " << window;
        }
    }
}

TEST(DelimitedRecord, ExtraFieldsAreCountedButNotKept) {
    const auto records = parseAll("1,2,3,4,5,6,7,8,9,10\n", ParserSettings{}, 9);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].count, 10);
    // Ten fields are counted, but only the nine kept texts are returned, the last being "9".
    EXPECT_EQ(records[0].fields.back(), "9");
}

TEST(DelimitedRecord, FieldLimitCountsClosingQuoteAndCarriageReturn) {
    // The limit of 255 counts the closing quote and a carriage return but not the opening quote:
    // 254 quoted characters plus the closing quote make 255 and pass, while 255 plus either one
    // make 256 and fail.
    const QByteArray full(255, 'x'), over(256, 'x'), quoted254 = '"' + QByteArray(254, 'x') + '"';
    const ParserSettings settings;
    EXPECT_EQ(parseAll(full + "\n", settings)[0].count, 1);
    EXPECT_EQ(parseAll(over + "\n", settings)[0].count, -1);
    EXPECT_EQ(parseAll(quoted254 + "\n", settings)[0].count, 1);
    EXPECT_EQ(parseAll('"' + full + "\"\n", settings)[0].count, -1);
    EXPECT_EQ(parseAll(full + "\r\n", settings)[0].count, -1);
}

QByteArray repeated(const char *character, int times) {
    QByteArray text;
    // Concatenates the UTF-8 sequence times times, so the field length is counted in characters.
    for (int i = 0; i < times; ++i) text += character;
    return text;
}

// The limit is in characters of UTF-8 text, read through a large and a tiny input window (a
// field copied out of the window counts alike); bytes that only continue a character cannot
// make a field run away.
TEST(DelimitedRecord, FieldLimitCountsCharactersNotBytes) {
    // 255 three-byte characters (765 bytes) pass; 254 quoted four-byte characters plus the closing
    // quote make 255; a doubled quote counts as one character; 4 * 255 + 1 bare continuation bytes
    // still fail.
    const struct {
        const char *name;
        QByteArray field;
        int count;
    } cases[] = {
        {"255 three-byte characters", repeated("\xE6\xBC\xA2", 255), 1},
        {"256 three-byte characters", repeated("\xE6\xBC\xA2", 256), -1},
        {"90 quoted three-byte characters", '"' + repeated("\xE6\xBC\xA2", 90) + '"', 1},
        {"254 quoted four-byte characters", '"' + repeated("\xF0\x9F\x98\x80", 254) + '"', 1},
        {"a doubled quote and 253 two-byte characters", "\"\"\"" + repeated("\xC3\xA9", 253) + '"', 1},
        {"continuation bytes only", QByteArray(4 * 255 + 1, '\x80'), -1},
        {"256 ASCII characters", QByteArray(256, 'x'), -1},
    };
    for (const auto &c : cases)
        for (int window : {ChunkedInput::DefaultWindow, 16}) {
            // The ",next" after the field turns success into a count of 2, while failure stays -1.
            const auto records = parseAll(c.field + ",next\n", ParserSettings{}, 9, nullptr, window);
            ASSERT_FALSE(records.empty()) << c.name;
            EXPECT_EQ(records[0].count, c.count == 1 ? 2 : -1) << c.name << " window " << window;
        }
}

TEST(DelimitedRecord, RecordTextSpansQuotedLinesWithoutItsEnd) {
    std::vector<QByteArray> texts;
    parseAll("\"a\nb\",c\r\nd\n", ParserSettings{}, 9, &texts);
    // The first text keeps the quoted line break and the carriage return but drops the final line
    // feed.
    EXPECT_EQ(texts, (std::vector<QByteArray>{"\"a\nb\",c\r", "d"}));
}

TEST(DelimitedRecord, EscapesDecodeOnlyWhenEnabled) {
    ParserSettings settings;
    // Only \n and \" are enabled, so \t stays as two literal characters while \" inside quotes
    // becomes a quote.
    settings.Escapes = {esNL, esDquote};
    EXPECT_EQ(parseAll("a\\nb,\"q\\\"x\",\\t\n", settings), (std::vector<Parsed>{{3, {"a\nb", "q\"x", "\\t"}}}));
}

TEST(DelimitedRecord, SkipFlagConsumesQuotesAndAll) {
    QBuffer buffer;
    buffer.setData("\"title,\nsecond\n");
    buffer.open(QIODevice::ReadOnly);
    ChunkedInput input(buffer);
    ParserSettings settings;
    RecordParser parser(input, settings);
    std::vector<TFieldStream> streams(2);
    // The skipped line ends at its first line break despite the unclosed quote, so the next call
    // reads "second".
    EXPECT_EQ(parser.ParseDelimitedRecord(true, streams), 0);
    EXPECT_EQ(parser.ParseDelimitedRecord(false, streams), 1);
    EXPECT_EQ(streams[0].Text, "second");
}

// A line far longer than any field must fail early and cheaply, not be collected.
TEST(DelimitedRecord, HugeLineFailsWithinTheFieldLimit) {
    // The ten MiB line must fail while its record text stays within 64 KiB, so the parser stops
    // collecting long before the end.
    QByteArray line(10 * 1024 * 1024, 'x');
    std::vector<QByteArray> texts;
    const auto records = parseAll(line + "\n", ParserSettings{}, 9, &texts);
    EXPECT_EQ(records[0].count, -1);
    EXPECT_LE(texts[0].size(), 64 * 1024);
}

TEST(DelimitedRecord, HugeLineOfSeparatorsIsCountedInBoundedMemory) {
    // Each comma ends a field and the empty field before the line end also counts, giving size + 1
    // fields while the record text stays bounded.
    QByteArray line(3 * 1024 * 1024, ',');
    std::vector<QByteArray> texts;
    const auto records = parseAll(line + "\n", ParserSettings{}, 9, &texts);
    EXPECT_EQ(records[0].count, line.size() + 1);
    EXPECT_LE(texts[0].size(), 64 * 1024);
}

// Records longer than a chunk, and many records, must come out whole and in order.
TEST(DelimitedRecord, RecordsAcrossChunkBoundaries) {
    QByteArray input;
    std::vector<Parsed> expected;
    for (int i = 0; i < 300; ++i) {
        // Field lengths run from 0 to 249, inside the 255 limit, in letters cycling through the
        // alphabet; the second field is the quoted record number.
        const std::string field(i % 250, char('a' + i % 26));
        input += QByteArray::fromStdString(field) + ",\"" + QByteArray::number(i) + "\"\r\n";
        expected.push_back({2, {field, std::to_string(i)}});
    }
    EXPECT_EQ(parseAll(input, ParserSettings{}, 2), expected);
}

class FixedRecords : public ::testing::Test {
protected:
    std::vector<Parsed> parse(const QByteArray &bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        ChunkedInput input(buffer);
        ParserSettings settings;
        RecordParser parser(input, settings);
        std::vector<Parsed> records;
        while (!input.atEnd()) {
            std::vector<TFieldStream> streams(2);
            // Every record gets fresh streams three characters wide, each bound to the Description
            // field.
            for (auto &stream : streams) stream.Width = 3, stream.Field = &table.fieldByName("Description");
            const int count = parser.ParseFixedRecord(streams);
            Parsed parsed{count, {}};
            for (int i = 0; i < std::min(count, 2); ++i) parsed.fields.push_back(streams[i].Text.toStdString());
            records.push_back(parsed);
        }
        return records;
    }
    TableDatabase database;
    TransactionTable table{database};
};

TEST_F(FixedRecords, CutAtTheirWidths) {
    // Characters past the two columns are dropped ("abcdefgh" gives abc and def), a short line
    // leaves a partial last column, and a ";" line gives 0.
    EXPECT_EQ(parse("abcdef\nabcdefgh\nabcde\n;comment\n"),
              (std::vector<Parsed>{{2, {"abc", "def"}}, {2, {"abc", "def"}}, {2, {"abc", "de"}}, {0, {}}}));
}

TEST_F(FixedRecords, CarriageReturnIsNotPartOfTheLastColumn) {
    // The carriage return before the line feed is excluded, so "abcde\r" gives "de" as its last
    // column.
    EXPECT_EQ(parse("abcde\r\nabcdef\r\n"), (std::vector<Parsed>{{2, {"abc", "de"}}, {2, {"abc", "def"}}}));
}

}  // namespace
