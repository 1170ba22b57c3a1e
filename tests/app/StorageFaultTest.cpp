// Storage that fills up or fails under the program: during an import (in the window program
// and in the companion program, both run in this process), an empty, a save of the saved
// filters and of the window placement. Each time the user reads what went wrong, the data stays
// as it was, and once the disk works again the next operation in the same process succeeds.
#include "ShellFixture.h"
#include "app/DatePicker.h"
#include "app/FormPlacement.h"
#include "browse/TwwFilterDialog.h"
#include "browse/TwwSaveFilter.h"
#include "cli/CliCommands.h"
#include "cli/CliOptions.h"
#include "core/EngineError.h"
#include "support/FaultyDisk.h"
#include "support/FileSizeLimit.h"
#include "support/GeneratedExport.h"

#include <QFile>

namespace {

// Both texts are checked with contains(), so the message the user reads may wrap them in more
// words; each fault below names the one it expects.
const QString diskFull = "database or disk is full";
const QString writeFailed = "disk I/O error";

// Always hands back whatever `name` holds, so the window imports that file without a file dialog;
// windowImport sets `name` before each Open1Click.
class ChosenFile : public ImportFileChooser {
public:
    std::optional<QString> chooseImportFile() override { return name; }
    QString name;
};

// Ways the table's disk can let an import down, and the text the user must read.
struct DiskFault {
    const char *name;
    // Arms the fixture's disk for the fault; the loops call disk.heal() after each fault so the
    // next one starts from a working disk.
    std::function<void(FaultyDisk &)> apply;
    QString text;
};

// Order matters: the empty test picks diskFaults[0] and diskFaults[2] by index. The middle entry
// passes fillAfter a non-zero amount so the import gets under way before writes are refused,
// unlike fillAfter(0).
const std::vector<DiskFault> diskFaults = {
    {"full before the import starts", [](FaultyDisk &disk) { disk.fillAfter(0); }, diskFull},
    {"fills up at the commit", [](FaultyDisk &disk) { disk.fillAfter(32 * 1024); }, diskFull},
    {"every write fails", [](FaultyDisk &disk) { disk.failWrites(); }, writeFailed},
};

class StorageFault : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The small export is the one whose import yields the 7 rows and the "1/2/2024" to
        // "2/3/2024" range the tests later expect back.
        QFile::copy(SPENDRAKE_TEST_DATA "/cli/export.csv", smallExport());
        // Far more than the room left on the disk.
        writeGeneratedExport(largeExport(), largeRows);
    }

    QString smallExport() const { return programFile("small.csv"); }
    QString largeExport() const { return programFile("large.csv"); }

    // The form keeps a pointer to `chooser`, a fixture member, so it outlives every form a test
    // makes.
    std::unique_ptr<TMainForm> windowWithFile() {
        MainFormServices s = services();
        s.importFileChooser = &chooser;
        return std::make_unique<TMainForm>(s);
    }

    // Setting `chooser.name` and the two answers together matters: Open1Click asks twice, and
    // without the second answer the file-deletion question would have nothing to read.
    void windowImport(TMainForm &form, const QString &file) {
        chooser.name = file;
        prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::No};  // empty the table; keep the file
        form.guarded([&] { form.Open1Click(); });
    }

    static QStringList descriptions(TransactionTable &table) {
        QStringList values;
        // Walks the table from first() to eof(), leaving its cursor at the end; comparing whole
        // lists catches changed rows or order, not just a changed count.
        for (table.first(); !table.eof(); table.next()) values << table.fieldByName("Description").asString();
        return values;
    }

    // Everything the user was shown since the last call: error boxes and message boxes.
    QString shown() {
        // Errors come before prompt texts and both lists are emptied, so each call returns only
        // what appeared since the previous one; the first test's expected text is the question and
        // the success message joined by '\n'.
        QStringList texts = errors;
        for (const auto &asked : prompt.asked) texts << asked.text;
        errors.clear();
        prompt.asked.clear();
        return texts.join('\n');
    }

    // The companion program's import, as its entry runs it; the error it ends with, if any.
    QString cliImport(const QString &file, int &status) {
        try {
            // `--dir programDir` points the companion program at the window program's folder, so
            // tableRows reads what it wrote. A normal return gives an empty text and the command's
            // own status.
            status = runCliCommand(parseCliOptions({"--locale", "en_US", "--dir", programDir.path(), "import", file}));
            return {};
        } catch (const EngineError &error) {
            // Only EngineError is caught; it is turned into status 1 and its text, the way the
            // companion program's entry ends. Any other exception leaves the test.
            status = 1;
            return error.text();
        }
    }

    int tableRows() {
        // A fresh database on the program folder, so the count comes from the stored table and not
        // from any form still open.
        TableDatabase database;
        database.setDirectory(programDir.path());
        TransactionTable table(database);
        table.open();
        return table.recordCount();
    }

    static QByteArray contentOf(const QString &path) {
        QFile file(path);
        // A file that cannot be opened reads as an empty array, so a missing file compares equal
        // to an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static constexpr int largeRows = 3000;
    ChosenFile chooser;
    FaultyDisk disk;
};

TEST_F(StorageFault, WindowImportShowsWhatFailedKeepsTheRowsAndImportsOnceTheDiskWorks) {
    // The small import must succeed first so each fault has 7 known rows to leave untouched.
    auto form = windowWithFile();
    windowImport(*form, smallExport());
    ASSERT_EQ(shown(), "Importing a new file will empty the current tranactions. Continue?\n"
                       "Your import was successful. Would you like to delete your import file?\r\n\r\nFile: " +
                           smallExport());
    const QStringList before = descriptions(form->TransDB());
    ASSERT_EQ(before.size(), 7);

    for (const DiskFault &fault : diskFaults) {
        fault.apply(disk);
        windowImport(*form, largeExport());
        // Checks that the fault was actually reached; a passing run with no refused write would
        // prove nothing about the fault.
        EXPECT_GT(disk.refusedWrites(), 0) << fault.name;
        const QString text = shown();
        EXPECT_TRUE(text.contains(fault.text)) << fault.name << ": " << text.toStdString();
        EXPECT_FALSE(text.contains("transaction is")) << fault.name << ": " << text.toStdString();
        EXPECT_EQ(descriptions(form->TransDB()), before) << fault.name;
        // The old data is shown again.
        EXPECT_EQ(form->Toolbar2()->StartDate()->text(), "1/2/2024") << fault.name;
        EXPECT_EQ(form->Toolbar2()->EndDate()->text(), "2/3/2024") << fault.name;
        disk.heal();
    }
    // The same form, after every fault, must import the large file in full once the disk is
    // healed.
    windowImport(*form, largeExport());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(form->TransDB().recordCount(), largeRows);
}

TEST_F(StorageFault, CompanionImportShowsWhatFailedKeepsTheRowsAndImportsOnceTheDiskWorks) {
    int status = -1;
    ASSERT_EQ(cliImport(smallExport(), status), "");
    ASSERT_EQ(status, 0);

    for (const DiskFault &fault : diskFaults) {
        fault.apply(disk);
        testing::internal::CaptureStdout();
        const QString error = cliImport(largeExport(), status);
        const QString printed = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_GT(disk.refusedWrites(), 0) << fault.name;
        EXPECT_EQ(status, 1) << fault.name;
        EXPECT_TRUE((printed + error).contains(fault.text)) << fault.name << ": " << (printed + error).toStdString();
        EXPECT_FALSE(error.contains("transaction is")) << fault.name << ": " << error.toStdString();
        // Healed before tableRows, which opens the table on that same disk and must be able to
        // read it.
        disk.heal();
        EXPECT_EQ(tableRows(), 7) << fault.name;
    }
    // Captured only to keep the successful import's printing out of the test log; the text is
    // thrown away.
    testing::internal::CaptureStdout();
    EXPECT_EQ(cliImport(largeExport(), status), "");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tableRows(), largeRows);
}

TEST_F(StorageFault, EmptyOnABadDiskKeepsTheRowsAndTheWindow) {
    auto form = windowWithFile();
    windowImport(*form, largeExport());
    // Discards the import's question and success messages so the checks below see only the
    // empty's.
    shown();
    for (const DiskFault &fault : {diskFaults[0], diskFaults[2]}) {
        fault.apply(disk);
        // The single Yes answers the empty's confirmation question.
        prompt.answers = {Prompt::Answer::Yes};
        form->guarded([&] { form->EmptyDatabase1Click(); });
        const QString text = shown();
        EXPECT_TRUE(text.contains(fault.text)) << fault.name << ": " << text.toStdString();
        EXPECT_FALSE(text.contains("restart")) << fault.name;
        EXPECT_EQ(form->TransDB().recordCount(), largeRows) << fault.name;
        disk.heal();
    }
    prompt.answers = {Prompt::Answer::Yes};
    form->guarded([&] { form->EmptyDatabase1Click(); });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The window is destroyed before tableRows so the count read from the folder reflects the
    // stored table alone.
    form.reset();
    EXPECT_EQ(tableRows(), 0);
}

TEST_F(StorageFault, SavedFilterThatCannotBeWrittenLeavesTheFileAsItWas) {
    auto form = windowWithFile();
    TwwSaveFilter &store = form->wwSaveFilter1();
    TwwFieldInfo coffee;
    coffee.FieldName = coffee.DisplayLabel = "Description";
    coffee.FilterValue = "coffee";
    // One field, Description holding "coffee", gives StoreNamedFilter something to save.
    form->FilterDlg().FieldInfo = {coffee};
    ASSERT_TRUE(store.StoreNamedFilter("Coffee"));
    const QByteArray before = contentOf(store.FilePath);
    shown();
    {
        // The limit lasts only to the closing brace; the save after the block runs without it.
        const FileSizeLimit full(8);
        EXPECT_FALSE(store.StoreNamedFilter("More coffee"));
    }
    EXPECT_TRUE(shown().startsWith("Cannot write the saved filters file " + store.FilePath));
    EXPECT_EQ(contentOf(store.FilePath), before);
    // The same name that failed can be stored once writing works, and the list then holds both
    // names in the order they were saved.
    ASSERT_TRUE(store.StoreNamedFilter("More coffee"));
    QStringList names;
    store.ListNamedFilters(names);
    EXPECT_EQ(names, (QStringList{"Coffee", "More coffee"}));
}

TEST_F(StorageFault, PlacementThatCannotBeWrittenIsReportedAndTheOldFileKept) {
    auto form = windowWithFile();
    TFormPlacement &placement = form->FormPlacement1();
    // Restores first so the saves below start from whatever placement the window already had.
    placement.restore();
    form->setGeometry(40, 50, 700, 500);
    ASSERT_TRUE(form->guarded([&] { placement.save(); }));
    const QByteArray before = contentOf(placement.IniFileName);
    form->setGeometry(60, 70, 720, 520);
    {
        const FileSizeLimit full(8);
        EXPECT_FALSE(form->guarded([&] { placement.save(); }));
    }
    EXPECT_EQ(errors.join('\n').toStdString(), ("Unable to write to " + placement.IniFileName + ".").toStdString());
    EXPECT_EQ(contentOf(placement.IniFileName), before);
    // Cleared so a message from the last save would not be hidden by the earlier one.
    errors.clear();
    EXPECT_TRUE(form->guarded([&] { placement.save(); }));
    EXPECT_NE(contentOf(placement.IniFileName), before);
}

}  // namespace
