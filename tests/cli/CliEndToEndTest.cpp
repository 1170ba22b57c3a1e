/*
 * Runs the companion command-line program as a separate process in a fresh temporary folder for
 * each test, and checks its exit status, standard output and standard error. SetUp copies a
 * seven-transaction export into the folder and runs init, so each test starts from an empty table.
 * run passes the locale and folder ahead of each command and captures both output streams. Several
 * tests chain commands whose results depend on earlier ones, such as import before restore, or
 * import cases that build on each other's table. Tests that need another folder or redirected
 * output start QProcess themselves.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The companion program run as a user runs it, on a small export of seven transactions.
class CliEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is new for each test, so QFile::copy, which refuses to overwrite, finds no
        // file in the way.
        ASSERT_TRUE(QFile::copy(SPENDRAKE_TEST_DATA "/cli/export.csv", exportFile()));
        ASSERT_EQ(run({"init"}), 0);
    }

    QString exportFile() const { return folder.filePath("export.csv"); }

    // --locale and --dir come before the command. A crashed or killed process returns -1, which no
    // exit code can be. Output is read after waiting up to 60 seconds.
    int run(QStringList arguments, const QString &locale = "en_US") {
        QProcess process;
        process.start(SPENDRAKE_CLI, QStringList{"--locale", locale, "--dir", folder.path()} + arguments);
        process.waitForFinished(60000);
        out = QString::fromUtf8(process.readAllStandardOutput());
        err = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Deleted with its contents when the fixture is destroyed.
    QTemporaryDir folder;
    QString out, err;
};

TEST_F(CliEndToEnd, ImportThenReportAndRows) {
    ASSERT_EQ(run({"import", exportFile()}), 0) << out.toStdString() << err.toStdString();
    // Net is credits plus debits: 5015.00 - 1327.00 = 3688.00.
    EXPECT_EQ(out, "No errors detected.\nLines read: 7\nImported: 7\nRejected: 0\nBlank: 0\nNot kept: 0\n"
                   "Debits: -1327.00\nCredits: 5015.00\nNet: 3688.00\n");
    EXPECT_TRUE(QFile::exists(exportFile()));  // never deleted without asking

    ASSERT_EQ(run({"report", "--subtotal", "--sort", "Category", "--text"}), 0) << err.toStdString();
    const QStringList lines = out.split('\n');
    // A header line with account and date range, then the title, account and range on lines of
    // their own, then a blank line.
    EXPECT_EQ(lines.mid(0, 5), (QStringList{" All Account(s) 1/2/2024 - 2/3/2024", "Transaction Report",
                                            "All Account(s)", "1/2/2024 - 2/3/2024", ""}));
    // contains matches whole lines, so each category, amount and total must stand alone on a line,
    // the negative total in parentheses and currency form.
    for (const char *text : {"Coffee", "Groceries", "Income", "Rent", "-107.50", "5000.00", "3688.00", "($1,200.00)"})
        EXPECT_TRUE(lines.contains(text)) << text;

    ASSERT_EQ(run({"rows", "--account", "Visa", "--from", "1/10/2024", "--csv"}), 0) << err.toStdString();
    // Only Visa rows on or after the date. Empty fields stay empty between commas, and the CSV
    // amount 15 has no decimals.
    EXPECT_EQ(out, "Date,Description,Amount,Type,Category,AcctName,Labels,Notes,OrigDesc\n"
                   "1/15/2024,Corner Grocer,-40.05,debit,Groceries,Visa,,,CORNER GROCER #12\n"
                   "2/3/2024,Refund,15,credit,Groceries,Visa,,,STORE REFUND\n");
}

TEST_F(CliEndToEnd, PdfAndJsonAreWritten) {
    ASSERT_EQ(run({"import", exportFile()}), 0);
    const QString pdf = folder.filePath("report.pdf"), json = folder.filePath("report.json");
    ASSERT_EQ(run({"report", "--account", "Checking", "--pdf", pdf}), 0) << err.toStdString();
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    // A PDF file begins with the bytes %PDF-.
    EXPECT_TRUE(pdfFile.read(5) == "%PDF-");
    ASSERT_EQ(run({"report", "--totals-only", "--json", json}), 0) << err.toStdString();
    QFile jsonFile(json);
    ASSERT_TRUE(jsonFile.open(QIODevice::ReadOnly));
    const QByteArray text = jsonFile.readAll();
    // Both a spaced and an unspaced key-value form must appear in the raw text. A document that
    // fails to parse yields 0 for pageNo.
    EXPECT_TRUE(text.contains("\"pageCount\": 1"));
    EXPECT_TRUE(text.contains("\"kind\":\"line\""));
    const QJsonDocument parsed = QJsonDocument::fromJson(text);
    EXPECT_EQ(parsed["pages"][0]["pageNo"].toInt(), 1);
}

// 0 when every line was imported, 3 when the table was replaced without some lines, 1 when
// the table was left as it was.
TEST_F(CliEndToEnd, ImportExitStatusTellsWhatHappened) {
    ASSERT_EQ(run({"import", exportFile()}), 0);
    // Both lines carry nine quoted fields; bad differs only in its date, with month 13 and day 45.
    const QByteArray good = "\"1/5/2024\",\"ok\",\"\",\"1\",\"credit\",\"\",\"X\",\"\",\"\"\n";
    const QByteArray bad = "\"13/45/2024\",\"a\",\"\",\"1\",\"credit\",\"\",\"X\",\"\",\"\"\n";
    struct Case {
        const char *name;
        QByteArray content;
        int status;
        int rowsAfter;
        QStringList lines;
    };
    const QString errorFile = QDir(folder.path()).filePath("error.txt");
    // The cases share one folder and run in order. The table keeps 7 rows until the third case
    // replaces it with 2, and the fourth case's 2 is inherited from that. In bad, good, bad, the
    // good line is read but counted as not kept, because the table is left alone.
    for (const Case &c : {
             // The second bad line is beyond the one an import lets pass.
             Case{"two bad lines",
                  "title\n" + bad + bad + good,
                  1,
                  7,
                  {"General record error.", "Lines read: 2", "Imported: 0", "Rejected (see " + errorFile + "): 2",
                   "Blank: 0", "Not kept: 0", "Debits: 0.00", "Credits: 0.00", "Net: 0.00",
                   "The table was left as it was."}},
             Case{"bad lines around a good one",
                  "title\n" + bad + good + bad,
                  1,
                  7,
                  {"General record error.", "Lines read: 3", "Imported: 0", "Rejected (see " + errorFile + "): 2",
                   "Blank: 0", "Not kept: 1", "Debits: 0.00", "Credits: 0.00", "Net: 0.00",
                   "The table was left as it was."}},
             Case{"one bad line",
                  "title\n" + good + bad + good,
                  3,
                  2,
                  {"General record error.", "Lines read: 3", "Imported: 2", "Rejected (see " + errorFile + "): 1",
                   "Blank: 0", "Not kept: 0", "Debits: 0.00", "Credits: 2.00", "Net: 2.00"}},
             Case{"title only",
                  "title\n",
                  1,
                  2,
                  {"No records found in ascii file", "Lines read: 0", "Imported: 0", "Rejected: 0", "Blank: 0",
                   "Not kept: 0", "Debits: 0.00", "Credits: 0.00", "Net: 0.00", "The table was left as it was."}},
         }) {
        QFile file(folder.filePath("next.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        // next.csv is truncated and rewritten for each case.
        EXPECT_EQ(run({"import", file.fileName()}), c.status) << c.name << err.toStdString();
        EXPECT_EQ(out.trimmed().split('\n'), c.lines) << c.name << out.toStdString();
        ASSERT_EQ(run({"rows", "--csv"}), 0);
        // A header line plus one line per row.
        EXPECT_EQ(out.count('\n'), 1 + c.rowsAfter) << c.name;
    }
    EXPECT_EQ(run({"import", folder.filePath("no-such.csv")}), 1) << "a missing file changes nothing";
    EXPECT_TRUE(err.contains("no such file")) << err.toStdString();
}

// Every committed import keeps the table it replaced; a restore swaps the two, so a second
// restore takes the first back. Without a usable kept table nothing changes.
TEST_F(CliEndToEnd, RestorePreviousSwapsWithTheTableBeforeTheLastImport) {
    // Rows are CSV lines minus the header.
    const auto rowCount = [this] {
        EXPECT_EQ(run({"rows", "--csv"}), 0);
        return out.count('\n') - 1;
    };
    EXPECT_EQ(run({"restore-previous"}), 1);  // no import yet
    EXPECT_TRUE(err.contains("Table does not exist.")) << err.toStdString();
    ASSERT_EQ(run({"import", exportFile()}), 0);
    EXPECT_EQ(run({"restore-previous"}), 0) << err.toStdString();
    EXPECT_EQ(rowCount(), 0);  // the empty table before the first import
    // A second restore swaps the kept table back.
    EXPECT_EQ(run({"restore-previous"}), 0);
    EXPECT_EQ(rowCount(), 7);

    QFile one(folder.filePath("one.csv"));
    ASSERT_TRUE(one.open(QIODevice::WriteOnly));
    one.write("title\n\"1/5/2024\",\"ok\",\"\",\"1\",\"credit\",\"\",\"X\",\"\",\"\"\n");
    one.close();
    ASSERT_EQ(run({"import", one.fileName()}), 0);
    ASSERT_EQ(run({"import", exportFile() + ".missing"}), 1);  // a refused import keeps the kept table
    // The kept table is still the seven-row one that the one-line import replaced.
    EXPECT_EQ(run({"restore-previous"}), 0);
    EXPECT_EQ(rowCount(), 7);

    QFile kept(folder.filePath("transactions.previous.DAT"));
    ASSERT_TRUE(kept.open(QIODevice::ReadWrite));
    // Overwrites the first seven bytes of the kept file. The next restore is refused and the seven
    // current rows stay.
    kept.write("damaged");
    kept.close();
    EXPECT_EQ(run({"restore-previous"}), 1);
    EXPECT_EQ(rowCount(), 7);
}

// The export is read month/day/year under every locale; dates typed and shown take the
// locale's form, and "C" is the US form as it is for the system locale.
TEST_F(CliEndToEnd, ExportDatesReadAlikeInEveryLocale) {
    // Each case gives a start date typed in the locale's form and the form expected for the first
    // CSV row.
    const struct {
        const char *locale, *from, *firstShown;
    } cases[] = {
        {"en_US", "1/15/2024", "1/15/2024"},   {"en_GB", "15/01/2024", "15/01/2024"},
        {"de_DE", "15.01.2024", "15.01.2024"}, {"en_CA", "2024-01-15", "2024-01-15"},
        {"ja_JP", "2024/01/15", "2024/01/15"}, {"C", "1/15/2024", "1/15/2024"},
    };
    // Each pass re-imports the same export, so every locale starts from the same seven rows.
    for (const auto &c : cases) {
        ASSERT_EQ(run({"import", exportFile()}, c.locale), 0) << c.locale << out.toStdString();
        EXPECT_TRUE(out.contains("Imported: 7\n")) << c.locale;
        ASSERT_EQ(run({"rows", "--from", c.from, "--csv"}, c.locale), 0) << c.locale << err.toStdString();
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 4) << c.locale << out.toStdString();  // the title and three rows
        EXPECT_TRUE(lines[1].startsWith(QString(c.firstShown) + ",")) << c.locale << lines[1].toStdString();
    }
}

TEST_F(CliEndToEnd, BadCriteriaEndWithStatusTwo) {
    // An impossible date, an unknown sort column, preset and filter name, and an unknown locale.
    const QStringList bad[] = {{"rows", "--csv", "--from", "13/45/2024"},
                               {"rows", "--csv", "--sort", "Colour"},
                               {"rows", "--csv", "--preset", "Next century"},
                               {"rows", "--csv", "--filter", "Missing"},
                               {"--locale", "xx_NOWHERE", "rows", "--csv"}};
    for (const QStringList &arguments : bad) {
        EXPECT_EQ(run(arguments), 2) << arguments.join(' ').toStdString();
        // Each failure prints exactly one line on standard error.
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    }
}

}  // namespace

// The same summary as the window's: how many rows were saved and where the damaged file is kept.
TEST_F(CliEndToEnd, RepairSavesTheRowsOfADamagedTableAndSaysSo) {
    ASSERT_EQ(run({"import", exportFile()}), 0);
    ASSERT_EQ(run({"repair"}), 0) << err.toStdString();
    // Repair on an intact table reports no damage.
    EXPECT_EQ(out, "The table was not damaged; its indexes were rebuilt.\n");

    QFile table(folder.filePath("transactions.DAT"));
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    table.write(QByteArray(16, char(0xA5)));  // the file header
    table.close();
    // With its header overwritten, the table no longer opens for rows.
    ASSERT_NE(run({"rows", "--csv"}), 0);
    ASSERT_EQ(run({"repair"}), 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith("The table was damaged. 7 transactions could be read")) << out.toStdString();
    // Exactly one damaged copy is kept, and the message names its full path.
    const QStringList kept = QDir(folder.path()).entryList({"transactions.damaged-*.DAT"});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(out.contains(folder.filePath(kept.first()))) << out.toStdString();
    ASSERT_EQ(run({"rows", "--csv"}), 0) << err.toStdString();
    // The header and the seven saved rows.
    EXPECT_EQ(out.count('\n'), 8);
}

// Output to a full disk ends with a message and status 1, never with a cut file and status 0.
TEST_F(CliEndToEnd, AFailedWriteToStandardOutputIsReported) {
    // Writes to /dev/full fail for lack of space, so the test needs that device.
    if (!QFileInfo(QString("/dev/full")).exists()) GTEST_SKIP() << "no /dev/full here";
    ASSERT_EQ(run({"import", exportFile()}), 0);
    for (const QStringList &command : {QStringList{"rows", "--csv"}, QStringList{"--help"}}) {
        QProcess process;
        // run cannot redirect output, so the process is started here with standard output sent to
        // the device. Both a table command and --help must report the failure.
        process.setStandardOutputFile("/dev/full");
        process.start(SPENDRAKE_CLI, QStringList{"--locale", "en_US", "--dir", folder.path()} + command);
        process.waitForFinished(60000);
        EXPECT_EQ(process.exitCode(), 1) << command.join(' ').toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("cannot write to standard output"));
    }
}

TEST_F(CliEndToEnd, InitFailsWhereAFolderHasTheTablesName) {
    QTemporaryDir other;
    // A directory with the table file's name makes creating the table impossible. No locale is
    // passed here.
    ASSERT_TRUE(QDir(other.path()).mkdir("transactions.DAT"));
    QProcess process;
    process.start(SPENDRAKE_CLI, QStringList{"--dir", other.path(), "init"});
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("Cannot create the table file"));
}
