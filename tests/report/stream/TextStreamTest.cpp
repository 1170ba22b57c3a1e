/*
 * Tests the text form of layout streams. The sample kText uses each construct once, and the reader
 * must give each the right value and stored type. Written text must read back to an equal tree,
 * both directly and after conversion to the binary form. Arbitrary strings and a comma-decimal
 * locale must not change any value. Malformed input, deep nesting and the line number in error
 * messages are checked as well.
 */
#include "core/EngineError.h"
#include "report/stream/BinaryStreamReader.h"
#include "report/stream/TextStreamReader.h"
#include "report/stream/TextStreamWriter.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Every construct of the text form once.
const char *const kText = R"(object ppReport1: TppReport
  PrinterSetup.mmMarginTop = 6350
  Units = utInches
  Caption = 'It''s a #1 report'#13#10'second line'
  Long = 'abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz' +
    '0123456789'
  Accents = 'Caf)"
                          "\xC3\xA9"
                          R"('
  AutoStop = False
  Visible = True
  NoDataBehaviors = [ndBlankPage, ndMessageOnPage]
  Nothing = []
  Weight = 1.5
  Tiny = -2.5e-10
  Ratio = 0.1s
  Price = -12.3456c
  When = 45000.5d
  Big = 4294967296
  Small = -2
  Data = {
    0102FF}
  Items = (
    1
    'x'
    (
      nil)
    True)
  Columns = <
    item
      Width = 10
    end
    item [3]
      Width = 20
    end>
  object ppTitleBand2: TppTitleBand [7]
    mmHeight = 31485
  end
  inherited TppDetailBand
  end
end
)";

}  // namespace

// The reader picks the stored type from the literal. 6350 becomes Int16, 4294967296 becomes Int64,
// 1.5 becomes Extended, and the suffixes s, c and d give Single, Currency and Date.
TEST(TextStream, ReadsEveryConstruct) {
    const StreamComponent report = readTextStream(kText);
    EXPECT_EQ(report.name, "ppReport1");
    EXPECT_EQ(report.className, "TppReport");
    EXPECT_EQ(report.property("PrinterSetup.mmMarginTop")->integer, 6350);
    EXPECT_EQ(report.property("PrinterSetup.mmMarginTop")->type, StreamValueType::Int16);
    EXPECT_EQ(report.property("Units")->text, "utInches");
    // A doubled quote stands for one quote, and #13#10 are character codes joined to the quoted
    // parts around them. The #1 inside the quotes stays literal text.
    EXPECT_EQ(report.property("Caption")->text, "It's a #1 report\r\nsecond line");
    EXPECT_EQ(report.property("Caption")->type, StreamValueType::String);
    // Long is two quoted pieces joined by '+' across a line break: 62 characters plus 10 gives 72.
    EXPECT_EQ(report.property("Long")->text.size(), 72);
    EXPECT_EQ(report.property("Accents")->text, QString::fromUtf8("Caf\xC3\xA9"));
    // The non-ASCII character makes this a Utf8String, while the plain Caption above stays a
    // String.
    EXPECT_EQ(report.property("Accents")->type, StreamValueType::Utf8String);
    EXPECT_EQ(report.property("NoDataBehaviors")->names, QStringList({"ndBlankPage", "ndMessageOnPage"}));
    EXPECT_TRUE(report.property("Nothing")->names.isEmpty());
    EXPECT_EQ(report.property("Weight")->type, StreamValueType::Extended);
    EXPECT_EQ(report.property("Tiny")->number, -2.5e-10);
    // Single values keep only float precision, so 0.1s reads as double(0.1f) and not as 0.1.
    EXPECT_EQ(report.property("Ratio")->number, double(0.1f));
    // Currency is held in ten-thousandths, so -12.3456c becomes the integer -123456.
    EXPECT_EQ(report.property("Price")->integer, -123456);
    EXPECT_EQ(report.property("When")->type, StreamValueType::Date);
    EXPECT_EQ(report.property("Big")->type, StreamValueType::Int64);
    EXPECT_EQ(report.property("Data")->bytes, QByteArray("\x01\x02\xFF"));
    EXPECT_EQ(report.property("Items")->list.size(), 4u);
    // The third element of Items is a nested list whose only element is nil.
    EXPECT_EQ(report.property("Items")->list[2].list[0].type, StreamValueType::Nil);
    EXPECT_EQ(report.property("Columns")->items[1].index, 3);
    ASSERT_EQ(report.children.size(), 2u);
    EXPECT_EQ(report.children[0].childPos, 7);
    // A header starting with inherited and giving only a class name yields the ffInherited flags
    // and an empty name.
    EXPECT_EQ(report.children[1].flags, ffInherited);
    EXPECT_TRUE(report.children[1].name.isEmpty());
}

// The failure message prints the written text. The second check converts that text to binary and
// reads it with the binary reader, so both forms must agree on the tree.
TEST(TextStream, WrittenTextReadsBackEqual) {
    const StreamComponent report = readTextStream(kText);
    const QByteArray written = writeTextStream(report);
    EXPECT_EQ(readTextStream(written), report) << written.toStdString();
    // The text goes to the binary form and back without change as well.
    EXPECT_EQ(readBinaryStream(textStreamToBinary(written)), report);
}

TEST(TextStream, AnyStringSurvivesTheTextForm) {
    StreamComponent c{0, 0, "T", "n", {}, {}};
    // The strings sit at quoting edge cases: empty, a lone quote, a doubled quote, a long run
    // ending in a quote, and a tab plus an embedded NUL (the length 5 keeps the '\0'). They also
    // include a lone surrogate, a character outside the basic plane, and a 65-character run ending
    // in a non-ASCII character.
    const QString texts[] = {"",
                             "'",
                             "''",
                             QString(200, 'q') + "'",
                             QString::fromLatin1("a\tb\0c", 5),
                             QString(QChar(0xD800)),
                             QString::fromUtf8("\xF0\x9F\x98\x80 smile"),
                             QString(65, 'x') + QChar(0x00E9)};
    for (const QString &text : texts) c.properties.push_back({"S", StreamValue::fromString(text)});
    // Every string must survive a write followed by a read unchanged.
    EXPECT_EQ(readTextStream(writeTextStream(c)), c);
}

TEST(TextStream, NumbersUseAPointWhateverTheLocale) {
    // The German locale uses a decimal comma, but the writer must still print a point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    StreamComponent c{0, 0, "TppLine", "ppLine1", {}, {}};
    c.properties.push_back({"Weight", StreamValue::fromDouble(1.5)});
    c.properties.push_back({"Whole", StreamValue::fromDouble(3)});
    StreamValue money = StreamValue::ofType(StreamValueType::Currency);
    money.integer = -1000;
    c.properties.push_back({"Money", money});
    const QByteArray text = writeTextStream(c);
    // The default is restored right after writing, before any check, so later tests run in the C
    // locale whatever these checks find.
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(text.contains("Weight = 1.5\n")) << text.toStdString();
    // A whole-valued double is written with ".0", which keeps it a floating value when read back,
    // as the final equality requires.
    EXPECT_TRUE(text.contains("Whole = 3.0\n")) << text.toStdString();
    // -1000 ten-thousandths is -0.1, written with the c suffix.
    EXPECT_TRUE(text.contains("Money = -0.1c\n")) << text.toStdString();
    EXPECT_EQ(readTextStream(text), c);
}

// Each case breaks one rule. For example, 1114112 is one past the largest Unicode code point, a
// currency literal allows only four decimals, hex data needs an even digit count, and a list may
// not hold Null.
TEST(TextStream, MalformedTextRaisesTheError) {
    const struct {
        const char *what;
        QByteArray text;
    } cases[] = {
        {"empty", ""},
        {"no end", "object a: T\n  X = 1\n"},
        {"unclosed string", "object a: T\n  X = 'abc\nend\n"},
        {"no value", "object a: T\n  X =\nend\n"},
        {"bad number", "object a: T\n  X = 12abc\nend\n"},
        {"integer too big", "object a: T\n  X = 99999999999999999999\nend\n"},
        {"float too big", "object a: T\n  X = 1e999\nend\n"},
        {"currency with five decimals", "object a: T\n  X = 1.23456c\nend\n"},
        {"odd hex", "object a: T\n  X = {ABC}\nend\n"},
        {"unclosed binary", "object a: T\n  X = {AB\n"},
        {"bad character", "object a: T\n  X = @\nend\n"},
        {"character code too big", "object a: T\n  X = #1114112\nend\n"},
        {"set without comma", "object a: T\n  X = [a b]\nend\n"},
        {"item without end", "object a: T\n  X = <item\n  Y = 1\n>\nend\n"},
        {"dangling plus", "object a: T\n  X = 'a' + 1\nend\n"},
        {"no class", "object a:\nend\n"},
        {"starts with a value", "1\n"},
        {"Null in a list", "object a: T\n  X = (1 Null)\nend\n"},
    };
    for (const auto &c : cases) EXPECT_THROW(readTextStream(c.text), EngineError) << c.what;
}

// The '@' sits on the third line, counting from 1, and the message must name that line.
TEST(TextStream, ErrorsNameTheLine) {
    try {
        readTextStream("object a: T\n  X = 1\n  Y = @\nend\n");
        FAIL();
    } catch (const EngineError &error) {
        EXPECT_TRUE(error.text().contains("line 3")) << error.text().toStdString();
    }
}

TEST(TextStream, NestingIsBounded) {
    QByteArray objects;
    // Each line opens another component header with no end, so each one nests inside the one
    // before it.
    for (int i = 0; i < 5000; ++i) objects += "object T\n";
    EXPECT_THROW(readTextStream(objects), EngineError);
    // The 100000 opening parentheses nest lists this deep. Both inputs go past the depth limit and
    // must raise EngineError.
    const QByteArray lists = "object a: T\n  X = " + QByteArray(100000, '(') + "\nend\n";
    EXPECT_THROW(readTextStream(lists), EngineError);
}
