/*
 * Tests TAscii2DB, the engine that reads a delimited or fixed-width export and writes its records
 * into the fixture's transaction table. Each test configures an engine, calls Transfer, then
 * checks ErrorCode, the counters, the table's rows through column() and amounts(), and error.txt,
 * where rejected lines are copied. A setup problem ends the transfer before any row changes; bad
 * records are noted and passed until MaxRecordErrors is spent; progress, events and abort act on
 * batches of NotifyCount records. The last suite runs one scenario over a small export, parsed on
 * the calling thread, and a large one, parsed on a second thread.
 */
#include "ImportFixture.h"

#include <QFileInfo>

namespace {

using Engine = ImportFixture;

// Builds count export lines numbered from `from`, each dated 1/15/2014 with amount 1.00; lines(2,
// 3) gives "Row 3" and "Row 4".
QByteArray lines(int count, int from = 1) {
    QByteArray text;
    for (int i = from; i < from + count; ++i)
        text += exportLine("1/15/2014", QByteArray("Row ").append(QByteArray::number(i)).constData(), "1.00");
    return text;
}

TEST(Ascii2DBProperties, DefaultsAndStoredAsZero) {
    TAscii2DB engine;
    EXPECT_EQ(engine.AbortCaption(), "&Cancel");
    EXPECT_EQ(engine.ShowCaption(), "Transfer Progress");
    EXPECT_TRUE(engine.AllowComments());
    EXPECT_EQ(engine.Delimiter(), '"');
    EXPECT_EQ(engine.Separator(), ',');
    EXPECT_EQ(engine.EndOfRecord(), '\n');
    EXPECT_EQ(engine.MaxRecordErrors(), 1);
    EXPECT_EQ(engine.MaxFieldSize(), 255);
    EXPECT_EQ(engine.NotifyCount(), 100);
    EXPECT_EQ(engine.Mode(), mCopy);
    EXPECT_EQ(engine.DateFormat(), dfWindows);
    EXPECT_TRUE(engine.WriteEnable());
    EXPECT_FALSE(engine.ShowDlg());

    // A zero end-of-record character is stored as '\r'.
    engine.setEndOfRecord('\0');
    EXPECT_EQ(engine.EndOfRecord(), '\r');
    engine.setRecordLimit(-3), engine.setSkipLines(-1), engine.setMaxRecordErrors(-2), engine.setMaxFieldSize(-9);
    // Each negative count is stored as zero, so the four together sum to 0.
    EXPECT_EQ(engine.RecordLimit() + engine.SkipLines() + engine.MaxRecordErrors() + engine.MaxFieldSize(), 0);
    engine.setAsciiFile("  a.csv  ");
    EXPECT_EQ(engine.AsciiFile(), "a.csv");
    // 25 + 128 gets code 25's text, while 29, which has no text of its own, is unknown.
    EXPECT_EQ(TAscii2DB::ErrorText(25 + 128), "General record error.");
    EXPECT_EQ(TAscii2DB::ErrorText(29), "Unknown error.");
}

TEST_F(Engine, ImportsEveryRecordOfAGoodFile) {
    TAscii2DB engine;
    // The title, three rows, an empty line and a comment: RecordsRead of 5 counts the rows, the
    // empty line and the comment, the last two as blank records.
    configure(engine, writeFile(exportTitle + lines(3) + "\n; a comment\n"));
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 0);
    EXPECT_EQ(column(), (QStringList{"Row 1", "Row 2", "Row 3"}));
    EXPECT_EQ(engine.RecordsRead(), 5);
    EXPECT_EQ(engine.counters().BlankRecords, 2);
    EXPECT_EQ(engine.RecordsAppended(), 3);
    EXPECT_TRUE(transDB.active());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("error.txt")));
}

TEST_F(Engine, EarlyExitsChangeNothing) {
    fill(1);
    const LocaleFormats formats = transDB.localeFormats();
    TableDatabase unnamed("");
    TransactionTable noDatabaseName(unnamed);
    struct Case {
        int code;
        std::function<void(TAscii2DB &)> setUp;
    };
    const QString good = writeFile(exportTitle + lines(2), "good.csv");
    // Each case breaks one input, and every one must leave the table open with its single "Kept"
    // row, the table's number and date formats as they were, and the engine idle.
    for (const Case &c : std::vector<Case>{
             {15, [](TAscii2DB &e) { e.setDestination(nullptr); }},
             {16, [&](TAscii2DB &e) { e.setDestination(&noDatabaseName); }},
             {17, [](TAscii2DB &e) { e.setAsciiFile(""); }},
             {2, [&](TAscii2DB &e) { e.setAsciiFile(folder.filePath("missing.csv")); }},
             {7, [&](TAscii2DB &e) { e.setAsciiFile(folder.path()); }},
             {18, [&](TAscii2DB &e) { e.setErrorFile(folder.filePath("no/such/folder/error.txt")); }},
             {18, [&](TAscii2DB &e) { e.setErrorFile(good); }},
         }) {
        TAscii2DB engine;
        configure(engine, good);
        // Separators unlike the table's own, so the checks below show that an early exit never
        // leaves them on the table.
        engine.setDecimalSeparat(',');
        engine.setDateSeparat('-');
        c.setUp(engine);
        engine.Transfer();
        EXPECT_EQ(engine.ErrorCode(), c.code);
        EXPECT_EQ(engine.ErrorRecord(), 0);
        EXPECT_FALSE(engine.busy());
        EXPECT_EQ(transDB.localeFormats().decimalSeparator, formats.decimalSeparator);
        EXPECT_EQ(transDB.localeFormats().shortDateFormat, formats.shortDateFormat);
        EXPECT_TRUE(transDB.active());
        EXPECT_EQ(column(), QStringList{"Kept"});
    }
    // Using the export as the error file must not write to the export either.
    EXPECT_EQ(readFile(good), exportTitle + lines(2));
}

TEST_F(Engine, FilesWithoutRecordsEndWithCode20) {
    // An empty file, a title alone, and a title followed by only blank and comment lines all end
    // with 20.
    for (const QByteArray &content : {QByteArray(), exportTitle, exportTitle + "\n\n;only a comment\n"}) {
        TAscii2DB engine;
        configure(engine, writeFile(content));
        engine.Transfer();
        EXPECT_EQ(engine.ErrorCode(), 20) << content.constData();
    }
}

TEST_F(Engine, OneBadRecordIsNotedAndPassed) {
    TAscii2DB engine;
    // Day 45 of month 13 is no date; with the default allowance of one error it is noted and the
    // transfer carries on.
    const QByteArray bad = exportLine("13/45/2014", "Bad date", "5.00");
    configure(engine, writeFile(exportTitle + lines(2) + bad + lines(2, 3)));
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 25);
    EXPECT_TRUE(engine.ranToEnd());
    EXPECT_EQ(engine.ErrorRecord(), 3);
    EXPECT_EQ(engine.ErrorField(), 1);
    EXPECT_EQ(column(), (QStringList{"Row 1", "Row 2", "Row 3", "Row 4"}));
    // The note and the copied line each end in CRLF; the copy loses the record's own LF.
    EXPECT_EQ(readFile(folder.filePath("error.txt")),
              ";line:3 field:1 message: Error converting data.\r\n" + bad.chopped(1) + "\r\n");
}

TEST_F(Engine, SecondBadRecordStopsTheTransfer) {
    TAscii2DB engine;
    // The table takes nine fields: the first wrong count uses the one allowed error and the second
    // stops the transfer, so only Row 1 and Row 2 get in.
    const QByteArray eight = "\"1/15/2014\",\"a\",\"b\",\"1\",\"c\",\"d\",\"e\",\"f\"\r\n";
    const QByteArray ten = "\"1/15/2014\",\"a\",\"b\",\"1\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\"\n";
    configure(engine, writeFile(exportTitle + lines(1) + eight + lines(1, 2) + ten + lines(1, 3)));
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 25);
    EXPECT_FALSE(engine.ranToEnd());
    EXPECT_EQ(engine.ErrorRecord(), 4);
    EXPECT_EQ(engine.ErrorField(), 11);
    EXPECT_EQ(engine.counters().WrongCountRecords, 2);
    EXPECT_EQ(column(), (QStringList{"Row 1", "Row 2"}));
    EXPECT_EQ(readFile(folder.filePath("error.txt")),
              ";line:2 field:9 message: Wrong number of fields found in ascii record.\r\n" + eight.chopped(2) +
                  "\r\n;line:4 field:11 message: Wrong number of fields found in ascii record.\r\n" + ten.chopped(1) +
                  "\r\n");
}

TEST_F(Engine, TwoBadFieldsCountTwiceButAreWrittenOnce) {
    TAscii2DB engine;
    // The date and the amount both fail: two errors counted against the allowance of two, but one
    // record and one copy in the error file.
    const QByteArray bad = exportLine("x", "Both bad", "1.2.3");
    configure(engine, writeFile(exportTitle + bad + lines(1)));
    engine.setMaxRecordErrors(2);
    engine.Transfer();
    EXPECT_EQ(engine.counters().RecordErrorsAccepted, 2);
    EXPECT_EQ(engine.counters().ConversionErrorRecords, 1);
    EXPECT_EQ(engine.ErrorField(), 1);
    EXPECT_EQ(column(), QStringList{"Row 1"});
    EXPECT_EQ(readFile(folder.filePath("error.txt")).count("Both bad ORIG"), 1);

    // A new transfer starts with its whole allowance again.
    engine.setMaxRecordErrors(1);
    // With an allowance of one, the same record's two errors stop this run, and the table is left
    // with no rows, not even the Row 1 of the first run.
    engine.Transfer();
    EXPECT_FALSE(engine.ranToEnd());
    EXPECT_EQ(column(), QStringList{});
}

// The error file is written under a new name and renamed over the old one at the end: a device
// under that name is refused before anything starts (and never replaced).
TEST_F(Engine, AnErrorFileThatIsADeviceIsRefused) {
    // The device must still not be a regular file after the transfer, which shows it was not
    // replaced.
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TAscii2DB engine;
    configure(engine, writeFile(exportTitle + exportLine("bad", "Bad", "1") + lines(2)));
    engine.setErrorFile("/dev/full");
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 18);
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
}

TEST_F(Engine, TooLongFieldStopsWithCode6Or25AfterABadRecord) {
    // 300 characters pass the default field cap of 255.
    const QByteArray tooLong = exportLine("1/15/2014", QByteArray(300, 'x').constData(), "1");
    for (bool badBefore : {false, true}) {
        TAscii2DB engine;
        const QByteArray before = badBefore ? exportLine("bad", "Bad", "1") : QByteArray();
        configure(engine, writeFile(exportTitle + lines(1) + before + tooLong + lines(1, 2)));
        engine.Transfer();
        // Alone the long field ends with 6; after a bad record has used the allowance it ends with
        // 25 instead. Either way only Row 1 gets in.
        EXPECT_EQ(engine.ErrorCode(), badBefore ? 25 : 6);
        EXPECT_FALSE(engine.ranToEnd());
        EXPECT_EQ(column(), QStringList{"Row 1"});
    }
}

TEST_F(Engine, RecordLimitStopsWithSuccess) {
    TAscii2DB engine;
    configure(engine, writeFile(exportTitle + lines(15)));
    // Ten of the fifteen rows are read and stored, and the limit counts as success.
    engine.setRecordLimit(10);
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 0);
    EXPECT_EQ(engine.RecordsParsed(), 10);
    EXPECT_EQ(column().size(), 10);
}

TEST_F(Engine, NamesFirstTakesTheFieldListFromTheFile) {
    TAscii2DB engine;
    // The names line follows a blank line, and its names are trimmed; "(1.25)" is stored as -1.25.
    configure(engine, writeFile("\n Date , Amount\n1/2/2014,3.50\n2/2/2014,(1.25)\n"));
    engine.setSkipLines(0);
    engine.setFieldList({"Bogus"});
    engine.setNamesFirst(true);
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 0);
    EXPECT_EQ(engine.FieldList(), (QStringList{"Date", "Amount"}));
    EXPECT_EQ(amounts(), (std::vector<double>{3.5, -1.25}));

    // A names line of thousands of fields is no header: it must not become thousands of streams.
    engine.setAsciiFile(writeFile(QByteArray(5000, ',') + "\n1,2\n"));
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 8);
}

TEST_F(Engine, UpdateModesFindRowsByTheCurrentIndex) {
    // Rows are matched by DescIndex: in both modes "Old" is found and set to 7, and "New" is not
    // found, so it is appended only in mAppendUpdate. The table ends in index order.
    transDB.setIndexName("DescIndex");
    fill(1, "Old");
    const QString file = writeFile("Old,7\nNew,8\n");
    for (TDBcvtMode mode : {mUpdate, mAppendUpdate}) {
        TAscii2DB engine;
        engine.setDestination(&transDB);
        engine.setAsciiFile(file);
        engine.setFieldList({"Description", "Amount"});
        engine.setMode(mode);
        engine.Transfer();
        EXPECT_EQ(engine.ErrorCode(), 0);
        EXPECT_EQ(engine.RecordsUpdated(), 1);
        EXPECT_EQ(engine.RecordsAppended(), mode == mAppendUpdate ? 1 : 0);
    }
    EXPECT_EQ(column(), (QStringList{"New", "Old"}));
    EXPECT_EQ(amounts(), (std::vector<double>{8, 7}));
}

TEST_F(Engine, WithoutWriteEnableOnlyCounts) {
    fill(1);
    transDB.close();
    TAscii2DB engine;
    engine.setAsciiFile(writeFile(lines(4) + "\n"));
    // Nine names that are no table fields, accepted because nothing is written and the closed
    // table is never opened.
    engine.setFieldList({"Anything", "at", "all", "SKIP", "5", "6", "7", "8", "9"});
    engine.setWriteEnable(false);
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 0);
    EXPECT_EQ(engine.RecordsParsed(), 4);
    EXPECT_EQ(engine.RecordsAppended(), 0);
    EXPECT_FALSE(transDB.active());
    EXPECT_EQ(column(), QStringList{"Kept"});
}

TEST_F(Engine, AbortTakesEffectAtTheBatchBoundary) {
    RecordingProgress progress;
    // With the default NotifyCount of 100, round 3 covers records 201 to 300; the abort takes
    // effect once that batch is written, so 300 rows are kept.
    progress.abortAtRound = 3;  // while records 201 to 300 are read
    TAscii2DB engine;
    configure(engine, writeFile(exportTitle + lines(500)));
    engine.setShowDlg(true);
    engine.setProgress(&progress);
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 14);
    EXPECT_EQ(engine.ErrorRecord(), 300);
    EXPECT_EQ(column().size(), 300);
    EXPECT_EQ(progress.windowsShown, 1);
    EXPECT_EQ(progress.windowsClosed, 1);
    EXPECT_EQ(progress.caption, "Transfer Progress");
    EXPECT_EQ(progress.abortCaption, "&Cancel");
    // A window of 200 by 40 with a Cancel button, shown and closed once.
    EXPECT_EQ(progress.width, 200);
    EXPECT_EQ(progress.height, 40);
    EXPECT_FALSE(progress.percents.empty());
    EXPECT_LE(progress.percents.size(), 110u);
}

TEST_F(Engine, ProgressReachesFullWithoutAButtonWhenNeverNotified) {
    RecordingProgress progress;
    TAscii2DB engine;
    configure(engine, writeFile(exportTitle + lines(50)));
    engine.setShowDlg(true);
    // With NotifyCount 0 no events run, the window is 20 high with no button, and the bar still
    // ends at 100.
    engine.setNotifyCount(0);
    engine.setProgress(&progress);
    engine.Transfer();
    EXPECT_EQ(progress.height, 20);
    EXPECT_FALSE(progress.withButton);
    EXPECT_EQ(progress.eventRounds, 0);
    EXPECT_EQ(progress.percents.back(), 100);
}

TEST_F(Engine, EventsCanChangeRejectAbortAndDiscard) {
    TAscii2DB engine;
    configure(engine, writeFile(exportTitle + lines(6)));
    // A count of 0 rejects Row 2 and -1 aborts at Row 5, which ends with 14. Every kept
    // description is upper-cased.
    engine.setOnParse([](TAscii2DB &, std::vector<TFieldStream> &fields, const QByteArray &record, int &count) {
        if (record.contains("Row 2")) count = 0;
        if (record.contains("Row 5")) count = -1;
        fields[1].Text = fields[1].Text.toUpper();
    });
    // Refusing ROW 3 here drops it without counting it as rejected, so RejectedRecords stays at 1.
    engine.setOnPrePost([](TAscii2DB &, TransactionTable &table, bool &ok) {
        ok = table.fieldByName("Description").asString() != "ROW 3";
    });
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 14);
    EXPECT_EQ(engine.counters().RejectedRecords, 1);
    EXPECT_EQ(column(), (QStringList{"ROW 1", "ROW 4"}));
}

TEST_F(Engine, NestedTransferIsANoOp) {
    TAscii2DB engine;
    configure(engine, writeFile(exportTitle + lines(3)));
    // An event after each of the three records; the nested Transfer calls return without a second
    // run while the first is busy.
    engine.setNotifyCount(1);
    int nested = 0;
    engine.setOnNotifyCount([&nested](TAscii2DB &sender) {
        sender.Transfer();
        ++nested;
    });
    engine.Transfer();
    EXPECT_EQ(nested, 3);
    EXPECT_EQ(engine.ErrorCode(), 0);
    EXPECT_EQ(column().size(), 3);
}

TEST_F(Engine, FixedWidthColumns) {
    TAscii2DB engine;
    engine.setDestination(&transDB);
    engine.setAsciiFile(writeFile("20140115Coffee   3.50\r\n20140116Tea      1.25\r\n"));
    engine.setFixedWidth(true);
    // Dates are read as eight digits, "20140115" here.
    engine.setDateFormat(dfBCD);
    // Widths 8, 9 and 4; the description keeps its padding spaces.
    engine.setFieldList({"Date,8", "Description,9", "Amount,4"});
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 0);
    EXPECT_EQ(column(), (QStringList{"Coffee   ", "Tea      "}));
    EXPECT_EQ(amounts(), (std::vector<double>{3.5, 1.25}));

    // An entry with no width in fixed-width mode ends with 11.
    engine.setFieldList({"Date,8", "Description"});
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 11);
}

TEST_F(Engine, SkippedFixedWidthColumnsAreNoTableFields) {
    TAscii2DB engine;
    engine.setDestination(&transDB);
    engine.setAsciiFile(writeFile("20140115##Coffee3.50dcgalo\r\n"));
    engine.setFixedWidth(true);
    // The two "##" go to the skipped column, and the last six characters fill the six
    // one-character fields.
    engine.setDateFormat(dfBCD);
    // All nine fields of the table and one skipped column besides.
    engine.setFieldList({"Date,8", "skip, 2", "Description,6", "Amount,4", "OrigDesc,1", "Type,1", "Category,1",
                         "AcctName,1", "Labels,1", "Notes,1"});
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 0);
    EXPECT_EQ(column(), QStringList{"Coffee"});
    EXPECT_EQ(amounts(), std::vector<double>{3.5});
}

TEST_F(Engine, ListProblemsEndBeforeAnyRow) {
    fill(1);
    struct Case {
        QStringList list;
        int code;
    };
    // Blank names end with 3, an unknown field with 5, and ten names for a table of nine with 8;
    // none of them touches the "Kept" row.
    for (const Case &c :
         {Case{{" ", ""}, 3}, Case{{"Date", "Nope"}, 5}, Case{{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, 8}}) {
        TAscii2DB engine;
        configure(engine, writeFile(exportTitle + lines(1)));
        engine.setFieldList(c.list);
        engine.Transfer();
        EXPECT_EQ(engine.ErrorCode(), c.code);
        EXPECT_EQ(column(), QStringList{"Kept"});
    }
}

// What a user can feed it by mistake: every case ends with one of the engine's codes.
TEST_F(Engine, MalformedFilesEndWithACode) {
    QByteArray unquoted;
    // Nine unquoted fields a line, which the unterminated quote below swallows.
    for (int i = 0; i < 10; ++i) unquoted += "1/15/2014,Row,Row,1.00,debit,Food,Checking,,\n";
    const QString text = QString::fromLatin1(exportTitle + lines(3));
    const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QByteArray binary;
    // 4096 bytes of mixed values, line breaks among them, that form no valid record.
    for (int i = 0; i < 4096; ++i) binary.append(char((i * 7919) % 256));
    struct Case {
        const char *name;
        QByteArray content;
        int code;
        int rows;
    };
    for (const Case &c : {
             Case{"binary", binary, 25, 0},
             Case{"huge line", exportTitle + QByteArray(10 * 1024 * 1024, 'z') + "\n", 6, 0},
             Case{"unterminated quote", exportTitle + lines(1) + "\"1/1/2014\",\"never closed\n" + unquoted, 6, 1},
             Case{"UTF-16 file", utf16, 25, 0},
             Case{"truncated last line", exportTitle + lines(2) + "\"1/3/2014\",\"Cut", 25, 2},
         }) {
        TAscii2DB engine;
        configure(engine, writeFile(c.content));
        engine.Transfer();
        EXPECT_EQ(engine.ErrorCode(), c.code) << c.name;
        EXPECT_EQ(column().size(), c.rows) << c.name;
    }
}

TEST_F(Engine, StoresUtf8AsIsAndOtherBytesAsWindows1252) {
    TAscii2DB engine;
    // The second line holds the same text in Windows-1252 bytes, which are not valid UTF-8.
    configure(engine, writeFile(exportTitle + exportLine("1/1/2014", "Caf\xc3\xa9 \xe2\x82\xac", "1") +
                                exportLine("1/2/2014", "Caf\xe9 \x80", "1") +
                                exportLine("1/3/2014",
                                           "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                                           "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                                           "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                                           "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
                                           "1")));
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 0);
    // The third field is 25 two-byte UTF-8 characters and is stored as 25 characters.
    EXPECT_EQ(column(),
              (QStringList{QString::fromUtf8("Café €"), QString::fromUtf8("Café €"), QString(25, QChar(0xE9))}));
}

}  // namespace

// A link planted under the error file's name is replaced by the file of rejected lines; what it
// pointed to is left alone.
TEST_F(Engine, AnErrorFileLinkIsReplacedNotFollowed) {
    // error.txt starts as a link to precious.txt.
    const QString target = writeFile("keep me", "precious.txt");
    ASSERT_TRUE(QFile::link(target, folder.filePath("error.txt")));
    TAscii2DB engine;
    configure(engine, writeFile(exportTitle + exportLine("bad", "Bad", "1") + lines(1)));
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 25);
    EXPECT_EQ(readFile(target), "keep me");
    // After the transfer it is a regular file of its own holding the rejected line, and
    // precious.txt is unchanged.
    EXPECT_FALSE(QFileInfo(folder.filePath("error.txt")).isSymLink());
    EXPECT_TRUE(readFile(folder.filePath("error.txt")).contains("Bad ORIG"));
}

// An export of 256 KB or more is parsed on a second thread, ahead of the rows being written;
// a smaller one on the calling thread. Both must find the same bad records at the same lines,
// copy the same texts to the error file and stop at the same place.
class RecordsFarIntoTheExport : public ImportFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RecordsFarIntoTheExport, AreNotedAtTheirLinesAndStopWhereTheyMust) {
    const int rows = GetParam(), third = rows / 3;
    const QByteArray badDate = exportLine("13/45/2014", "Bad date", "5.00");
    const QByteArray eightFields = "\"1/15/2014\",\"a\",\"b\",\"1\",\"c\",\"d\",\"e\",\"f\"\n";
    const QByteArray tooLong = exportLine("1/15/2014", QByteArray(300, 'x').constData(), "1");
    const QString file = writeFile(exportTitle + lines(third) + badDate + lines(third, third + 1) + eightFields +
                                   lines(third, 2 * third + 1) + tooLong + lines(5, 3 * third + 1));
    // 6000 rows reach the 256 KB mark and 900 do not, so each parameter takes its intended thread.
    ASSERT_EQ(QFileInfo(file).size() >= 256 * 1024, rows > 3000);

    TAscii2DB engine;
    configure(engine, file);
    engine.setMaxRecordErrors(2);
    engine.Transfer();
    EXPECT_EQ(engine.ErrorCode(), 25);
    EXPECT_FALSE(engine.ranToEnd());
    // Reading stops at the long field, 3*third+3 records in, and the 3*third good rows are kept.
    EXPECT_EQ(engine.RecordsRead(), 3 * third + 3);
    EXPECT_EQ(engine.counters().ConversionErrorRecords, 1);
    EXPECT_EQ(engine.counters().WrongCountRecords, 1);
    const QByteArray line1 = QByteArray::number(third + 1), line2 = QByteArray::number(2 * third + 2);
    EXPECT_EQ(readFile(folder.filePath("error.txt")),
              ";line:" + line1 + " field:1 message: Error converting data.\r\n" + badDate.chopped(1) +
                  "\r\n;line:" + line2 + " field:9 message: Wrong number of fields found in ascii record.\r\n" +
                  eightFields.chopped(1) + "\r\n");
    const QStringList kept = column();
    EXPECT_EQ(kept.size(), 3 * third);
    EXPECT_TRUE(kept.contains("Row " + QString::number(3 * third)));

    // An abort clicked in the middle stops at the batch of events it was clicked in.
    RecordingProgress progress;
    // Round third/100 holds records up to third/100*100: for 6000 rows, round 20 stops at record
    // 2000; for 900, round 3 stops at 300.
    progress.abortAtRound = third / 100;
    TAscii2DB aborted;
    configure(aborted, writeFile(exportTitle + lines(rows), "good.csv"));
    aborted.setShowDlg(true);
    aborted.setProgress(&progress);
    aborted.Transfer();
    EXPECT_EQ(aborted.ErrorCode(), 14);
    EXPECT_EQ(aborted.ErrorRecord(), third / 100 * 100);
    EXPECT_FALSE(progress.percents.empty());

    TAscii2DB whole;
    // good.csv from the aborted run is imported again in full, and every row gets in with the bar
    // at 100.
    configure(whole, folder.filePath("good.csv"));
    RecordingProgress full;
    whole.setShowDlg(true);
    whole.setProgress(&full);
    whole.Transfer();
    EXPECT_EQ(whole.ErrorCode(), 0);
    EXPECT_EQ(column().size(), rows);
    EXPECT_EQ(full.percents.back(), 100);
}

// 900 rows are parsed on the calling thread and 6000 on a second thread.
INSTANTIATE_TEST_SUITE_P(CallingAndSecondThread, RecordsFarIntoTheExport, ::testing::Values(900, 6000));
