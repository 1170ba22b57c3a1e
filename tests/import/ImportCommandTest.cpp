/*
 * Runs ImportCommand end to end against real files and a real table. A fixture supplies the table.
 * A recording prompt replays answers and keeps each question, a fixed chooser names the file, and
 * two callbacks count reloads and refreshes. Each run asks the empty-the-table warning first, then
 * reads the file. It either commits the rows with debits negated or rolls back to the previous
 * rows and indexes, then may offer to delete the file. The tests check the outcome status and
 * error code, the rows and their order, the import total, the receipt's line accounting, the
 * annotated error file and locale-independent dates.
 */
#include "import/ImportCommand.h"
#include "ImportFixture.h"
#include "import/ImportFileChooser.h"
#include "store/Sqlite.h"
#include "support/RecordingPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// Hands back whatever path a test set; an empty optional stands for the file dialog being
// dismissed.
struct FixedChooser : ImportFileChooser {
    std::optional<QString> file;
    std::optional<QString> chooseImportFile() override { return file; }
};

// Prompt texts are compared by exact string, so this must match the command's wording character
// for character.
const QString warning = "Importing a new file will empty the current tranactions. Continue?";

class Command : public ImportFixture {
protected:
    Command() { prompt.otherwise = Prompt::Answer::Yes; }  // the import goes ahead unless told no

    // Every row as the table object shows it, the sign of a zero amount included.
    static QStringList rowsOf(TransactionTable &table) {
        QStringList rows;
        for (table.first(); !table.eof(); table.next()) {
            QStringList fields;
            for (int f = 0; f < table.fieldCount(); ++f) fields << table.field(f).asString();
            // Added as its own column because -0.0 == 0.0 in C++, so only the sign bit reveals a
            // stored negative zero.
            fields << (std::signbit(table.fieldByName("Amount").asFloat()) ? "-" : "+");
            rows << fields.join('|');
        }
        return rows;
    }

    // The indexes in the table file, read once no table object holds it.
    QStringList fileIndexes() {
        transDB.close();
        SqliteConnection connection(database.tablePath("transactions.DAT"), false);
        // Names starting with sqlite_ are SQLite's automatic indexes and are left out; sorting by
        // name lines the list up with allIndexes.
        SqliteStatement query(connection, "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE "
                                          "'sqlite_%' ORDER BY name");
        QStringList names;
        while (query.step()) names << query.columnText(0);
        return names;
    }

    // The index names the schema declares, sorted to compare directly with fileIndexes.
    static QStringList allIndexes() {
        QStringList names;
        for (const IndexSchema &index : TransactionSchema::indexes) names << index.name;
        names.sort();
        return names;
    }

    // Writes the content to a new file, points the chooser at it and runs the whole command.
    ImportOutcome runImport(const QByteArray &content) {
        chooser.file = writeFile(content);
        return command.run();
    }

    // The question names the file by its absolute path after a blank line.
    QString deleteQuestion() const {
        return "Your import was successful. Would you like to delete your import file?\r\n\r\nFile: " +
               QFileInfo(*chooser.file).absoluteFilePath();
    }

    RecordingPrompt prompt;
    FixedChooser chooser;
    TAscii2DB ascii2DB;
    int loads = 0, refreshes = 0;
    std::vector<int> rowsSeenByLoad;
    // The load callback reopens the table and records its row count at that moment, so a test can
    // see the emptied table before the import and the result after it.
    ImportCommand command{transDB,
                          ascii2DB,
                          transDB.localeFormats(),
                          prompt,
                          chooser,
                          {[this] {
                               ++loads;
                               transDB.open();
                               rowsSeenByLoad.push_back(transDB.recordCount());
                           },
                           [this] { ++refreshes; }}};
};

// The third run has no scripted answer left, so the warning is accepted, and the missing file then
// cancels it; the warning is still asked, which shows it comes before the file is chosen. No
// cancel reloads the table.
TEST_F(Command, NoAtTheWarningOrNoFileChangesNothing) {
    fill(2);
    prompt.answers = {Prompt::Answer::No};
    chooser.file = writeFile(exportTitle + exportLine("1/1/2014", "New", "1"));
    EXPECT_EQ(command.run().status, ImportOutcome::Status::Cancelled);
    prompt.answers = {Prompt::Answer::Closed};
    EXPECT_EQ(command.run().status, ImportOutcome::Status::Cancelled);
    chooser.file.reset();
    EXPECT_EQ(command.run().status, ImportOutcome::Status::Cancelled);
    EXPECT_EQ(prompt.texts(), (QStringList{warning, warning, warning}));
    EXPECT_EQ(column(), (QStringList{"Kept", "Kept"}));
    EXPECT_EQ(loads, 0);
}

// Only the exact type "debit" is negated: "Debit" keeps +5. An empty debit amount is stored as 0,
// not null. Rows come back in date order. The total is 100 + 0 - 30 + 5 = 75. Loads saw 0 rows,
// then 4; refresh ran once; answering No keeps the file.
TEST_F(Command, ImportNegatesDebitsAndSums) {
    fill(1);
    prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
    const ImportOutcome outcome = runImport(
        exportTitle + exportLine("1/10/2014", "Pay", "100.00") + exportLine("1/12/2014", "Shop", "30.00", "debit") +
        exportLine("2/1/2014", "Capital", "5.00", "Debit") + exportLine("1/11/2014", "Empty", "", "debit"));
    EXPECT_EQ(outcome.status, ImportOutcome::Status::Imported);
    EXPECT_EQ(outcome.message, "No errors detected.");
    EXPECT_EQ(outcome.counters.RecordsAppended, 4);
    EXPECT_EQ(column(), (QStringList{"Pay", "Empty", "Shop", "Capital"}));
    EXPECT_EQ(amounts(), (std::vector<double>{100, 0, -30, 5}));
    transDB.first();
    transDB.next();
    EXPECT_FALSE(transDB.fieldByName("Amount").isNull());
    EXPECT_DOUBLE_EQ(command.ImportTotal(), 75);
    EXPECT_EQ(outcome.firstDate, DayNumber::fromDate(QDate(2014, 1, 10)));
    EXPECT_EQ(outcome.lastDate, DayNumber::fromDate(QDate(2014, 2, 1)));
    EXPECT_EQ(prompt.texts(), (QStringList{warning, deleteQuestion()}));
    EXPECT_EQ(rowsSeenByLoad, (std::vector<int>{0, 4}));
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(outcome.fileDeleted);
    EXPECT_TRUE(QFileInfo::exists(*chooser.file));
}

TEST_F(Command, TotalOfACreditAndADebitAndTheFileDeleted) {
    // The default Yes also answers the delete question, so the file goes; the total is 100 - 30 =
    // 70.
    const ImportOutcome outcome = runImport(exportTitle + exportLine("1/10/2014", "In", "100.00") +
                                            exportLine("1/11/2014", "Out", "30.00", "debit"));
    EXPECT_DOUBLE_EQ(outcome.importTotal, 70);
    EXPECT_TRUE(outcome.fileDeleted);
    EXPECT_FALSE(QFileInfo::exists(*chooser.file));
}

// Negated amounts move their rows in amount order; each debit must still change once.
TEST_F(Command, DebitPassUnderAmountOrderTouchesEachRowOnce) {
    transDB.setIndexName("AmountIndex");
    QByteArray content = exportTitle;
    for (int i = 1; i <= 40; ++i)
        content +=
            exportLine("3/1/2014", "Row", QByteArray::number(i).append(".00").constData(), i % 2 ? "debit" : "credit");
    prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
    const ImportOutcome outcome = runImport(content);
    EXPECT_EQ(outcome.status, ImportOutcome::Status::Imported);
    EXPECT_EQ(transDB.indexName(), "AmountIndex");
    std::vector<double> expected;
    // Odd rows are debits and become -1 … -39, which sort ahead of the credits. The total is (2 +
    // … + 40) - (1 + … + 39) = 420 - 400 = 20, and it would be off if any row were negated twice
    // or missed.
    for (int i = 39; i >= 1; i -= 2) expected.push_back(-i);
    for (int i = 2; i <= 40; i += 2) expected.push_back(i);
    EXPECT_EQ(amounts(), expected);
    EXPECT_DOUBLE_EQ(command.ImportTotal(), 20);
}

// The rows shown after the import are the file's rows: read back by another table object
// they are the same, zero debits +0 as ever; the file has all its indexes again.
TEST_F(Command, CommittedFileHoldsTheRowsShownAndItsIndexes) {
    // The file mixes zero and "-0" debits, an empty debit amount, Windows-1252 bytes and a
    // dateless row; the three zero rows must read back as +0, not -0.
    fill(3);
    prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
    const ImportOutcome outcome = runImport(
        exportTitle + exportLine("1/10/2014", "Pay", "100.00") + exportLine("1/11/2014", "Zero", "0.00", "debit") +
        exportLine("1/12/2014", "Minus zero", "-0", "debit") +
        exportLine("1/13/2014", "Caf\xc3\xa9 \x80", "12.34", "debit") + exportLine("", "No date", "", "credit") +
        exportLine("1/14/2014", "Empty debit", "", "debit"));
    ASSERT_EQ(outcome.status, ImportOutcome::Status::Imported);
    const QStringList shown = rowsOf(transDB);
    ASSERT_EQ(shown.size(), 6);
    QStringList zeroRows;
    for (const QString &row : shown)
        if (row.contains("zero") || row.contains("Zero") || row.contains("Empty debit")) zeroRows << row;
    ASSERT_EQ(zeroRows.size(), 3) << shown.join('\n').toStdString();
    for (const QString &row : zeroRows) EXPECT_TRUE(row.endsWith("|+")) << row.toStdString();
    EXPECT_EQ(fileIndexes(), allIndexes());
    // A second database opened on the same folder must list the same six rows in the same order,
    // so what is shown is what was written.
    TableDatabase other;
    other.setDirectory(folder.path());
    TransactionTable reopened(other);
    reopened.open();
    EXPECT_EQ(rowsOf(reopened), shown);
}

TEST_F(Command, FailedImportKeepsTheIndexes) {
    fill(2);
    // A 300-character description is too long for its field and ends the import. The two earlier
    // rows and every index must be there afterwards.
    const QByteArray bad = exportLine("1/1/2014", QByteArray(300, 'x').constData(), "1");
    EXPECT_EQ(runImport(exportTitle + exportLine("1/1/2014", "A", "1") + bad).status,
              ImportOutcome::Status::RolledBack);
    EXPECT_EQ(column(), (QStringList{"Kept", "Kept"}));
    EXPECT_EQ(fileIndexes(), allIndexes());
}

// A small export keeps the indexes up to date row by row, a large one rebuilds them after its
// rows: either way the file ends with every index, whether the import commits or rolls back.
TEST_F(Command, SmallAndLargeImportsLeaveEveryIndex) {
    const QByteArray tooLong = exportLine("1/1/2014", QByteArray(300, 'x').constData(), "1");
    // 3 lines and 5000 lines exercise the two index strategies described above. Each size is run
    // twice: once to commit, then again with a too-long line appended to force a rollback. The
    // table is reopened after each check because fileIndexes closes it.
    for (const int lines : {3, 5000}) {
        QByteArray content = exportTitle;
        for (int i = 0; i < lines; ++i) content += exportLine("1/2/2014", QByteArray::number(i).constData(), "1.00");
        fill(1);
        ASSERT_EQ(runImport(content).status, ImportOutcome::Status::Imported) << lines;
        EXPECT_EQ(transDB.recordCount(), lines);
        EXPECT_EQ(fileIndexes(), allIndexes()) << lines;
        transDB.open();
        ASSERT_EQ(runImport(content + tooLong).status, ImportOutcome::Status::RolledBack) << lines;
        EXPECT_EQ(fileIndexes(), allIndexes()) << lines;
        transDB.open();
        EXPECT_EQ(transDB.recordCount(), lines);
    }
}

TEST_F(Command, FailedImportsLeaveThePreviousRows) {
    const QByteArray tooLong = exportLine("1/1/2014", QByteArray(300, 'x').constData(), "1");
    const QByteArray bad = exportLine("nodate", "Bad", "1");
    QByteArray many = exportTitle;
    for (int i = 0; i < 250; ++i) many += exportLine("1/1/2014", "Row", "1");
    struct Case {
        const char *name;
        QByteArray content;
        QString message;
        int abortAtRound = 0;
    };
    // Four ways an import can fail: a too-long field, a second bad record, no records at all, and
    // a user abort at the first progress round. Each ends with a plain message after the warning.
    // The single "Before" row stays, the last reload sees 1 row, and the total is unchanged.
    for (const Case &c : {
             Case{"too long field", exportTitle + exportLine("1/1/2014", "A", "1") + tooLong,
                  "Field contains too many characters."},
             Case{"second bad record", exportTitle + bad + bad + exportLine("1/1/2014", "A", "1"),
                  "General record error."},
             Case{"title only", exportTitle, "No records found in ascii file"},
             Case{"aborted", many, "Aborted by user.", 1},
         }) {
        fill(1, "Before");
        const double totalBefore = command.ImportTotal();
        RecordingProgress progress;
        progress.abortAtRound = c.abortAtRound;
        ascii2DB.setProgress(&progress);
        prompt.asked.clear();
        const ImportOutcome outcome = runImport(c.content);
        EXPECT_EQ(outcome.status, ImportOutcome::Status::RolledBack) << c.name;
        EXPECT_EQ(prompt.texts(), (QStringList{warning, c.message})) << c.name;
        EXPECT_EQ(prompt.asked.back().kind, Prompt::Kind::Plain) << c.name;
        EXPECT_EQ(column(), QStringList{"Before"}) << c.name;
        EXPECT_EQ(rowsSeenByLoad.back(), 1) << c.name;
        EXPECT_EQ(command.ImportTotal(), totalBefore) << c.name;
        // The table is reopened and emptied so the next case fills it from a known state.
        transDB.open();
        transDB.emptyTable();
    }
}

// A single bad date (day 45) is let pass: the other rows commit, with error code 25, and no delete
// question is asked. The total is -12.5 + 3 = -9.5. The error file beside the import file holds a
// ";line: field: message:" note followed by the raw line.
TEST_F(Command, BadRecordLetPassCommitsWithDebitsNegated) {
    fill(1, "Before");
    const ImportOutcome outcome = runImport(exportTitle + exportLine("1/1/2014", "A", "12.50", "debit") +
                                            exportLine("1/45/2014", "Bad", "1") + exportLine("1/2/2014", "B", "3"));
    EXPECT_EQ(outcome.status, ImportOutcome::Status::Imported);
    EXPECT_EQ(outcome.errorCode, 25);
    EXPECT_EQ(prompt.texts(), (QStringList{warning, "General record error."}));
    EXPECT_EQ(column(), (QStringList{"A", "B"}));
    EXPECT_EQ(amounts(), (std::vector<double>{-12.5, 3}));
    EXPECT_DOUBLE_EQ(outcome.importTotal, -9.5);
    const QString errorFile = QFileInfo(*chooser.file).absoluteDir().filePath("error.txt");
    EXPECT_TRUE(readFile(errorFile).startsWith(";line:2 field:1 message: Error converting data.\r\n\"1/45/2014\""));
}

TEST_F(Command, ReceiptSumsDebitsAndCreditsOfACleanFile) {
    prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
    // The blank line and the ";" comment line count as blank, so 6 lines are read, 4 imported and
    // 2 blank. Debits are -30.25 - 0.10 = -30.35. Credits are 100 + (-5) = 95, since a negative
    // credit stays negative. Net is 64.65.
    const ImportOutcome outcome =
        runImport(exportTitle + exportLine("1/10/2014", "Pay", "100.00") + "\n" +
                  exportLine("1/12/2014", "Shop", "30.25", "debit") + ";a comment\n" +
                  exportLine("1/13/2014", "Fee", "0.10", "debit") + exportLine("1/14/2014", "Back", "-5", "credit"));
    const ImportReceipt &r = outcome.receipt;
    EXPECT_EQ((std::vector<int>{r.linesRead, r.imported, r.rejected, r.blank}), (std::vector<int>{6, 4, 0, 2}));
    EXPECT_DOUBLE_EQ(r.debits, -30.35);
    EXPECT_DOUBLE_EQ(r.credits, 95);
    EXPECT_EQ(r.net, command.ImportTotal());
    EXPECT_DOUBLE_EQ(r.net, 64.65);
    EXPECT_TRUE(r.errorFile.isEmpty());
    const auto money = [](double value) { return QString::number(value, 'f', 2); };
    QStringList shown;
    for (const ReceiptLine &line : receiptLines(r, money, "error.txt")) shown << line.label + ": " + line.value;
    EXPECT_EQ(shown, (QStringList{"Lines read: 6", "Imported: 4", "Rejected: 0", "Blank: 2", "Not kept: 0",
                                  "Debits: -30.35", "Credits: 95.00", "Net: 64.65"}));
}

// Sums of binary amounts drift off the cent; the receipt shows them as the export writes them.
TEST(ReceiptAmount, ToTheCentAsTheExportWritesIt) {
    // Each expected text has two decimals, and a sum that rounds to zero shows as "0.00" with no
    // minus sign.
    const struct {
        double value;
        const char *text;
    } cases[] = {{-38203.8999999999, "-38203.90"},
                 {-0.00989999999999902, "-0.01"},
                 {0, "0.00"},
                 {-0.004, "0.00"},
                 {52.47, "52.47"},
                 {1e9 + 0.005, "1000000000.01"},
                 {5015, "5015.00"}};
    for (const auto &c : cases) EXPECT_EQ(receiptAmount(c.value), c.text) << c.value;
}

// Every line read is imported, rejected, blank or not kept, whichever way the import ends;
// "rejected" is exactly the lines in the error file, and when the table is left as it was
// nothing counts as imported.
TEST_F(Command, ReceiptAccountsForEveryLineInEveryOutcome) {
    // Each good line is a 2.00 debit. The columns give the read, imported, rejected, blank and
    // not-kept counts, with an optional abort round, a file name in place of written content, and
    // an error file blocked by a folder.
    const QByteArray good = exportLine("1/1/2014", "A", "2.00", "debit");
    const QByteArray bad = exportLine("nodate", "Bad", "1");
    const QByteArray tooLong = exportLine("1/1/2014", QByteArray(300, 'x').constData(), "1");
    QByteArray many = exportTitle;
    for (int i = 0; i < 250; ++i) many += good;
    // A folder with a .csv name gives the "not a file" case.
    QDir(folder.path()).mkdir("folder.csv");
    struct Case {
        const char *name;
        QByteArray content;
        int code;
        ImportOutcome::Status status;
        int read, imported, rejected, blank, notKept;
        int abortAtRound = 0;
        QString file = {};
        bool errorFileIsFolder = false;
    };
    using S = ImportOutcome::Status;
    // On rollback nothing counts as imported; lines already read are rejected or not kept, and
    // reading stops at the failure. For "second bad line", the first good line is not kept, both
    // bad lines are rejected, the blank line is blank, and the last good line is never read.
    // Aborting in round 1 stops after 100 lines are read.
    for (const Case &c : {
             Case{"clean", exportTitle + good + "\n" + good, 0, S::Imported, 3, 2, 0, 1, 0},
             Case{"one bad line kept", exportTitle + good + bad + good, 25, S::Imported, 3, 2, 1, 0, 0},
             Case{"second bad line", exportTitle + good + bad + "\n" + bad + good, 25, S::RolledBack, 4, 0, 2, 1, 1},
             Case{"too long field", exportTitle + good + tooLong + good, 6, S::RolledBack, 2, 0, 0, 0, 2},
             Case{"bad line then too long", exportTitle + bad + tooLong, 25, S::RolledBack, 2, 0, 1, 0, 1},
             Case{"cancelled", many, 14, S::RolledBack, 100, 0, 0, 0, 100, 1},
             Case{"title only", exportTitle, 20, S::RolledBack, 0, 0, 0, 0, 0},
             Case{"blank lines only", exportTitle + "\n;note\n", 20, S::RolledBack, 2, 0, 0, 2, 0},
             Case{"not a file", {}, 7, S::RolledBack, 0, 0, 0, 0, 0, 0, "folder.csv"},
             Case{"missing file", {}, 2, S::RolledBack, 0, 0, 0, 0, 0, 0, "missing.csv"},
             Case{"error file not writable", exportTitle + good, 18, S::RolledBack, 0, 0, 0, 0, 0, 0, {}, true},
         }) {
        fill(1, "Before");
        RecordingProgress progress;
        progress.abortAtRound = c.abortAtRound;
        ascii2DB.setProgress(&progress);
        prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
        chooser.file = c.file.isEmpty() ? writeFile(c.content) : folder.filePath(c.file);
        // A folder named error.txt makes the error file unwritable, so the import ends (code 18)
        // before any line is read.
        if (c.errorFileIsFolder) QDir(folder.path()).mkdir("error.txt");
        const ImportOutcome outcome = command.run();
        const ImportReceipt &r = outcome.receipt;
        EXPECT_EQ(outcome.errorCode, c.code) << c.name;
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ((std::vector<int>{r.linesRead, r.imported, r.rejected, r.blank, r.notKept}),
                  (std::vector<int>{c.read, c.imported, c.rejected, c.blank, c.notKept}))
            << c.name;
        EXPECT_EQ(r.linesRead, r.imported + r.rejected + r.blank + r.notKept) << c.name;
        EXPECT_EQ(r.errorFile.isEmpty(), c.rejected == 0) << c.name;
        // The annotated error file: a ";line:" note before each rejected line.
        const QList<QByteArray> errorLines = readFile(folder.filePath("error.txt")).split('\n');
        // Lines that are neither empty nor ";" notes are the copied rejects.
        const auto copied = std::count_if(errorLines.begin(), errorLines.end(), [](const QByteArray &line) {
            return !line.isEmpty() && !line.startsWith(';');
        });
        EXPECT_EQ(copied, c.rejected) << c.name;
        // Debits are -2 per imported line when committed, and 0 after a rollback.
        EXPECT_DOUBLE_EQ(r.debits, c.status == S::Imported ? -2.0 * c.imported : 0) << c.name;
        EXPECT_EQ(r.net, r.debits + r.credits) << c.name;
        // Both the folder and any error file are removed so the next case starts without one.
        if (c.errorFileIsFolder) QDir(folder.path()).rmdir("error.txt");
        QFile::remove(folder.filePath("error.txt"));
        transDB.open();
        transDB.emptyTable();
    }
}

TEST_F(Command, CancelledImportHasAnEmptyReceipt) {
    // Answering No at the warning gives an all-zero receipt.
    prompt.answers = {Prompt::Answer::No};
    chooser.file = writeFile(exportTitle + exportLine("1/1/2014", "New", "1"));
    const ImportReceipt r = command.run().receipt;
    EXPECT_EQ((std::vector<int>{r.linesRead, r.imported, r.rejected, r.blank, r.notKept}),
              (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(r.net, 0);
}

TEST_F(Command, SecondImportReplacesTheFirst) {
    // The second import empties the first one's rows, so only its -9 debit counts.
    prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No, Prompt::Answer::Yes, Prompt::Answer::No};
    runImport(exportTitle + exportLine("1/1/2014", "First", "1") + exportLine("1/2/2014", "First", "2"));
    runImport(exportTitle + exportLine("2/1/2014", "Second", "9", "debit"));
    EXPECT_EQ(column(), QStringList{"Second"});
    EXPECT_DOUBLE_EQ(command.ImportTotal(), -9);
}

// The export's dates are month/day/year in every locale; the table shows them in the
// locale's own short form. Days of 12 or less are where a day/month swap would pass unseen.
TEST_F(Command, ExportDatesAreMonthDayYearInEveryLocale) {
    const struct {
        const char *locale;
        QStringList shown;
    } cases[] = {
        {"en_US", {"3/4/2024", "12/11/2024", "1/31/2025"}},    {"en_GB", {"04/03/2024", "11/12/2024", "31/01/2025"}},
        {"de_DE", {"04.03.2024", "11.12.2024", "31.01.2025"}}, {"en_CA", {"2024-03-04", "2024-12-11", "2025-01-31"}},
        {"ja_JP", {"2024/03/04", "2024/12/11", "2025/01/31"}}, {"C", {"3/4/2024", "12/11/2024", "1/31/2025"}},
    };
    // The table and the converter both get the locale's formats, yet the export's "3/4/2024" must
    // still be read as 4 March and "12/11/2024" as 11 December.
    for (const auto &c : cases) {
        const LocaleFormats formats = LocaleFormats::fromSystemLocale(QLocale(c.locale));
        transDB.setLocaleFormats(formats);  // the dates as shown
        ascii2DB.setLocaleFormats(formats);
        prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
        // Two-digit years pivot as ever: 25 is 2025.
        const ImportOutcome outcome = runImport(exportTitle + exportLine("3/4/2024", "A", "1") +
                                                exportLine("12/11/2024", "B", "1") + exportLine("01/31/25", "C", "1"));
        EXPECT_EQ(outcome.errorCode, 0) << c.locale;
        EXPECT_EQ(outcome.firstDate, DayNumber::fromDate(QDate(2024, 3, 4))) << c.locale;
        EXPECT_EQ(outcome.lastDate, DayNumber::fromDate(QDate(2025, 1, 31))) << c.locale;
        EXPECT_EQ(column("Date"), c.shown) << c.locale;
    }
}

// A field within its limit in characters imports whatever its script; a text longer than its
// column is cut between characters, never inside one.
TEST_F(Command, TextInAnyScriptImportsAndIsCutBetweenCharacters) {
    // 90 Han characters are 270 UTF-8 bytes but only 90 characters. They replace the text the
    // helper builds from the description plus " ORIG", so the OrigDesc field carries them.
    const QString han = QString(90, QChar(0x6F22));
    QString faces;
    // Each emoji lies outside the BMP and takes two UTF-16 units, so a cut by units could split
    // one.
    for (int i = 0; i < 30; ++i) faces += QString::fromUcs4(U"\U0001F600");
    QByteArray line = exportLine("1/2/2024", faces.toUtf8().constData(), "1");
    line.replace(faces.toUtf8() + " ORIG", han.toUtf8());
    prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
    const ImportOutcome outcome = runImport(exportTitle + line);
    EXPECT_EQ(outcome.errorCode, 0) << outcome.message.toStdString();
    EXPECT_EQ(column("OrigDesc"), QStringList{han});
    EXPECT_EQ(column("Description"), QStringList{faces.left(2 * 25)});  // 25 characters of two units each
}

}  // namespace

namespace {

TEST_F(Command, ShippedSampleImportsCleanly) {
    // The shipped sample is read in place: 342 rows, starting 2024-01-01, including a description
    // with embedded quotes. Answering No keeps the file.
    const QString sample = QString(SPENDRAKE_TEST_DATA) + "/../../resources/samples/sample-transactions.csv";
    prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
    chooser.file = sample;
    const ImportOutcome outcome = command.run();
    EXPECT_EQ(outcome.errorCode, 0);
    EXPECT_EQ(outcome.counters.RecordsAppended, 342);
    EXPECT_EQ(outcome.firstDate, DayNumber::fromDate(QDate(2024, 1, 1)));
    EXPECT_TRUE(column().contains("Pizza \"Napoli\""));
    EXPECT_TRUE(QFileInfo::exists(sample));
}

}  // namespace
