// Start-up, the single-instance guard, the maintenance commands, the help links and the
// standard error box, on the main window with a prompt that answers.
#include "ShellFixture.h"
#include "app/DatePicker.h"
#include "app/ErrorBox.h"
#include "app/HelpLinks.h"
#include "app/IniFile.h"
#include "app/LimitMe.h"
#include "app/MessageBoxPrompt.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

class MainFormTest : public ShellFixture {
protected:
    // Reads the row count straight from the file through a database object of its own; callers
    // drop the form first, so they read what it left on disk.
    int rowsInFile() {
        TableDatabase database;
        database.setDirectory(programDir.path());
        TransactionTable table(database);
        table.open();
        return table.recordCount();
    }

    // Truncates the table file and writes 4096 identical bytes in its place, which start-up then
    // reports as a damaged table.
    void damageTable() {
        QFile file(programFile("transactions.DAT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, '\x5a'));
    }
};

TEST_F(MainFormTest, StartsWithTheTableOpenAndTheFullDateRange) {
    // Day numbers written out of order; the pickers get the lowest and highest, 44990 as 3/5/2023
    // and 45010 as 3/25/2023, twenty days apart.
    fill({{45000, -5}, {44990, 20}, {45010, -1}});
    auto form = makeForm();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(form->TransDB().active());
    EXPECT_FALSE(form->Initializing());
    // The program folder ends in one separator.
    EXPECT_EQ(form->ProgramDir(), programDir.path() + "/");
    EXPECT_EQ(form->Toolbar2()->StartDate()->text(), "3/5/2023");
    EXPECT_EQ(form->Toolbar2()->EndDate()->text(), "3/25/2023");
    EXPECT_EQ(form->AllStartDate(), 44990);
    EXPECT_EQ(form->AllEndDate(), 45010);
    EXPECT_EQ(form->savedFiltersFile(), programDir.path() + "/TransDB.ftr");
    // Start-up leaves the cursor on the first record.
    EXPECT_EQ(form->TransDB().recNo(), 0);
}

// An installed program (bin/ beside share/spendrake) keeps its user's files in the user's data
// folder, starting with an empty table there, and reads the layouts from the install.
TEST_F(MainFormTest, InstalledProgramOpensTheUsersOwnTableAndTheInstalledLayouts) {
    QTemporaryDir prefix;
    QDir(prefix.path()).mkpath("bin");
    QDir(prefix.path()).mkpath("share/spendrake");
    // Moving Reports under the prefix's share folder makes the prefix look installed; the layouts
    // are then found only there.
    ASSERT_TRUE(QDir(programDir.path()).rename("Reports", prefix.filePath("share/spendrake/Reports")));
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    QTemporaryDir userData;
    // The user's data folder is pointed at a temporary one, whose own subfolder becomes the
    // program folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    MainFormServices installed = services();
    installed.programPath = prefix.filePath("bin/spendrake");
    {
        TMainForm form(installed);
        EXPECT_FALSE(form.folderRefused());
        EXPECT_EQ(form.ProgramDir(), userData.filePath("Spendrake") + "/");
        EXPECT_EQ(form.Database1().directory(), form.ProgramDir());
        EXPECT_TRUE(form.TransDB().active());
        EXPECT_EQ(form.savedFiltersFile(), form.ProgramDir() + "TransDB.ftr");
        form.Toolbar2()->AcctList()->setEditText("Savings");
        EXPECT_EQ(form.ppReport1().templateFileName, prefix.filePath("share/spendrake/Reports/TransAcctReport.rtm"));
        EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    }
    // Nothing is written beside the program binary, neither the table nor the settings file.
    EXPECT_FALSE(QFile::exists(prefix.filePath("bin/transactions.DAT")));
    EXPECT_FALSE(QFile::exists(prefix.filePath("bin/Spendrake.ini")));
    // A data folder that cannot be made is named and the program does not start.
    qputenv("XDG_DATA_HOME", QFile::encodeName(programFile("transactions.DAT")));
    TMainForm refused(installed);
    EXPECT_TRUE(refused.folderRefused());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(programFile("transactions.DAT") + "/Spendrake")) << errors[0].toStdString();
    // Restores the value read at the start.
    qputenv("XDG_DATA_HOME", dataHome);
}

TEST_F(MainFormTest, ProgramDirEndsInOneSeparatorAlsoAtTheRoot) {
    // Only a root folder its user can write is the program's folder; others use the user's own.
    if (::access("/", W_OK) != 0) GTEST_SKIP() << "the root folder is not writable here";
    // A program path at the root makes its folder "/", kept at a single separator.
    MainFormServices atRoot = services();
    atRoot.programPath = "/spendrake";
    TMainForm form(atRoot);
    EXPECT_EQ(form.ProgramDir(), "/");
    EXPECT_EQ(form.Database1().directory(), "/");
}

TEST_F(MainFormTest, DatesComeFromDateOrderWhateverTheCurrentIndex) {
    fill({{45000, -500}, {44990, 20}, {45010, -1}});
    auto form = makeForm();
    // The current index is set to amount order and the start picker cleared before loading again,
    // so the dates read back come from LoadTransactions.
    form->TransDB().setIndexName("AmountIndex");
    form->Toolbar2()->StartDate()->setDate(0);
    form->LoadTransactions();
    EXPECT_EQ(form->TransDB().indexName(), "AmountIndex");
    // It still takes 44990 and 45010 from date order and leaves the amount index in place.
    EXPECT_EQ(form->Toolbar2()->StartDate()->date(), 44990);
    EXPECT_EQ(form->Toolbar2()->EndDate()->date(), 45010);
    EXPECT_EQ(form->TransDB().fieldByName("Amount").asFloat(), -500);  // first in amount order
}

TEST_F(MainFormTest, DatePickersForEmptyAndOneDayTables) {
    {
        // An empty table gives blank pickers and 0 for the first date; a table of one day sets
        // both pickers to that day.
        auto empty = makeForm();
        EXPECT_EQ(empty->Toolbar2()->StartDate()->text(), "");
        EXPECT_EQ(empty->Toolbar2()->EndDate()->text(), "");
        EXPECT_EQ(empty->AllStartDate(), 0);
    }
    fill({{45000, 1}, {45000, 2}});
    auto oneDay = makeForm();
    EXPECT_EQ(oneDay->Toolbar2()->StartDate()->date(), 45000);
    EXPECT_EQ(oneDay->Toolbar2()->EndDate()->date(), 45000);
}

TEST_F(MainFormTest, ASecondInstanceWarnsAndEndsWithoutWritingPlacement) {
    // A lock with the same Bija in the same folder, claimed before the window starts, makes the
    // window the second instance.
    TLimitMe first;
    first.Bija = "SpendrakeAum";
    first.LockDirectory = runtimeDir.path();
    ASSERT_FALSE(first.DoIExist());

    auto second = makeForm();
    EXPECT_TRUE(second->instanceRefused());
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].kind, Prompt::Kind::Warning);
    EXPECT_EQ(prompt.asked[0].buttons, Prompt::Buttons::Ok);
    EXPECT_EQ(prompt.asked[0].text, "You already have an instance of Spendrake running!");
    // The refused window never opens the table, and destroying it writes no settings file, so no
    // placement is saved.
    EXPECT_FALSE(second->TransDB().active());
    second.reset();
    EXPECT_FALSE(QFile::exists(programFile("Spendrake.ini")));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainFormTest, TheInstanceMarkerIsFreedWhenItsHolderEnds) {
    // Each call makes a new TLimitMe on the same marker; one made as a temporary is destroyed at
    // the end of its statement.
    auto guard = [this] {
        auto limit = std::make_unique<TLimitMe>();
        limit->Bija = "SpendrakeAum";
        limit->LockDirectory = runtimeDir.path();
        return limit;
    };
    auto first = guard();
    EXPECT_FALSE(first->DoIExist());
    EXPECT_FALSE(first->DoIExist());  // asking again does not count ourselves
    // A second holder sees the first; once the first is destroyed, a new one finds the marker
    // free.
    EXPECT_TRUE(guard()->DoIExist());
    first.reset();
    EXPECT_FALSE(guard()->DoIExist());
}

// Without a runtime folder the marker goes to a folder of the user's own: one that another user
// made first (here: one anyone may write into) is passed over for one in the home folder.
TEST_F(MainFormTest, WithoutARuntimeFolderTheMarkerIsKeptPrivate) {
    QTemporaryDir temporary, home;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), tmp = qgetenv("TMPDIR"), homeVar = qgetenv("HOME");
    // With XDG_RUNTIME_DIR unset, TMPDIR and HOME are pointed at temporary folders so the fallback
    // can be watched.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    qputenv("HOME", QFile::encodeName(home.path()));
    // The per-user folder name under TMPDIR is taken in advance and given mode 0777, so any user
    // could write into it.
    const QString shared = QDir(temporary.path()).filePath(QString("spendrake-%1").arg(::getuid()));
    ASSERT_TRUE(QDir().mkdir(shared));
    ::chmod(QFile::encodeName(shared).constData(), 0777);
    {
        TLimitMe first, second;
        EXPECT_FALSE(first.DoIExist());
        EXPECT_TRUE(second.DoIExist());
        const QString mine = QDir(home.path()).filePath(".cache/spendrake");
        EXPECT_TRUE(QFile::exists(QDir(mine).filePath("Aum")));
        // The marker lands under HOME's .cache with no read or write for others and no write for
        // the group, and the shared folder gets none.
        EXPECT_EQ(QFileInfo(mine).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup), 0);
        EXPECT_FALSE(QFile::exists(QDir(shared).filePath("Aum")));
    }
    // A variable that was unset is unset again rather than set empty; isNull tells the two apart.
    const auto putBack = [](const char *name, const QByteArray &value) {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    };
    putBack("XDG_RUNTIME_DIR", runtime);
    putBack("TMPDIR", tmp);
    putBack("HOME", homeVar);
}

// Each of these leaves the table closed: the engine's text naming the table is shown and the
// window opens without data.
TEST_F(MainFormTest, ATableThatWillNotOpenIsReportedAndTheWindowOpensEmpty) {
    const QString table = programFile("transactions.DAT");
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"missing", [&] { QFile::remove(table); }},
        {"damaged", [&] { damageTable(); }},
        {"other password",
         [&] {
             // Creates the table under a password the window is not given, then clears the
             // password list so the window starts without it.
             QFile::remove(table);
             TableDatabase::removeAllPasswords();
             TableDatabase::addPassword("11111111");
             TableDatabase database;
             database.setDirectory(programDir.path());
             database.createTable("transactions.DAT");
             TableDatabase::removeAllPasswords();
         }},
    };
    for (const auto &[name, breakIt] : cases) {
        SCOPED_TRACE(name);
        // Each case starts from a removed table and a fresh fixture set-up, then breaks the table
        // its own way.
        QFile::remove(table);
        SetUp();
        breakIt();
        // Only the window's own messages are counted.
        errors.clear();
        auto form = makeForm();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(table)) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].endsWith('.'));
        EXPECT_FALSE(form->instanceRefused());
        EXPECT_FALSE(form->TransDB().active());
        EXPECT_TRUE(form->Initializing());  // start-up ended at the failed step
        EXPECT_EQ(form->Toolbar2()->StartDate()->text(), "");
        // The data controls are left enabled although no table is open.
        EXPECT_FALSE(form->TransDB().controlsDisabled());
        form->show();
        // Showing the window still fills the first status panel.
        EXPECT_EQ(form->statusPanelText(0), "Version 1.0.0.2");
    }
}

TEST_F(MainFormTest, ATableHeldElsewhereIsReported) {
    TableDatabase other;
    other.setDirectory(programDir.path());
    // Holds the table open through another database object for the whole case.
    TransactionTable holder(other);
    holder.open();
    auto form = makeForm();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(programFile("transactions.DAT")));
    EXPECT_FALSE(form->TransDB().active());
    // Repair cannot mend a table another holds: it says so and leaves the table closed.
    prompt.answers = {Prompt::Answer::Yes};
    // Repair is run from its menu action, and its error is the second one.
    form->menuItem("RepairDatabase1")->trigger();
    EXPECT_EQ(errors.size(), 2);
    EXPECT_FALSE(form->TransDB().active());
}

TEST_F(MainFormTest, RepairMendsTheTableForTheNextStart) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "damaged");
        // Each round starts from a missing or a damaged table, so start-up shows one error.
        QFile::remove(programFile("transactions.DAT"));
        if (!missing) damageTable();
        errors.clear();
        {
            auto form = makeForm();
            ASSERT_EQ(errors.size(), 1);
            prompt.answers = {Prompt::Answer::Yes};
            form->menuItem("RepairDatabase1")->trigger();
            // Repair adds no error and leaves the table closed for now.
            EXPECT_EQ(errors.size(), 1);
            EXPECT_FALSE(form->TransDB().active());
            // An information box says what became of the table (and of the damaged original).
            ASSERT_FALSE(prompt.asked.empty());
            EXPECT_EQ(prompt.asked.back().kind, Prompt::Kind::Information);
            EXPECT_TRUE(prompt.asked.back().text.contains(missing ? "no table" : "transactions.damaged-"))
                << prompt.asked.back().text.toStdString();
        }
        // errors is not cleared, so a count of one shows the next start adds none and opens the
        // table.
        auto next = makeForm();
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(next->TransDB().active());
    }
}

TEST_F(MainFormTest, RepairAsksAndOnlyYesProceeds) {
    fill({{45000, 1}});
    auto form = makeForm();
    // Any answer but Yes leaves the table open and untouched.
    for (Prompt::Answer answer : {Prompt::Answer::No, Prompt::Answer::Cancel, Prompt::Answer::Closed}) {
        prompt.answers = {answer};
        form->RepairDatabase1Click();
        EXPECT_TRUE(form->TransDB().active());
    }
    prompt.answers = {Prompt::Answer::Yes};
    form->RepairDatabase1Click();
    EXPECT_FALSE(form->TransDB().active());
    // Five boxes: three refused confirmations, the accepted one and the information box at index
    // 4.
    ASSERT_EQ(prompt.asked.size(), 5u);
    EXPECT_EQ(prompt.asked[4].kind, Prompt::Kind::Information);
    EXPECT_EQ(prompt.asked[4].text, "The table was not damaged; its indexes were rebuilt.");
    EXPECT_EQ(prompt.asked[0].kind, Prompt::Kind::Confirmation);
    EXPECT_EQ(prompt.asked[0].buttons, Prompt::Buttons::YesNoCancel);
    EXPECT_EQ(prompt.asked[0].text, "This should only be used if you are receiving a database error when you \n"
                                    "start Spendrake. Continue?");
    EXPECT_TRUE(errors.isEmpty());
    form.reset();
    // The rebuild kept the single row.
    EXPECT_EQ(rowsInFile(), 1);
}

TEST_F(MainFormTest, EmptyDatabaseAsksThenEmptiesAndCloses) {
    fill({{45000, 1}, {45001, 2}});
    auto form = makeForm();
    form->show();
    // No leaves both rows and the window visible after one question.
    prompt.answers = {Prompt::Answer::No};
    form->EmptyDatabase1Click();
    EXPECT_EQ(form->TransDB().recordCount(), 2);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(prompt.asked.size(), 1u);

    for (int round = 0; round < 2; ++round) {  // the second round empties an empty table
        prompt.asked.clear();
        prompt.answers = {Prompt::Answer::Yes};
        form->show();
        form->EmptyDatabase1Click();
        // Yes empties the table, hides the window and tells the user to restart.
        EXPECT_EQ(form->TransDB().recordCount(), 0);
        EXPECT_FALSE(form->isVisible());
        ASSERT_EQ(prompt.asked.size(), 2u);
        EXPECT_EQ(prompt.asked[0].kind, Prompt::Kind::Warning);
        EXPECT_EQ(prompt.asked[0].buttons, Prompt::Buttons::YesNoDefaultNo);  // Enter never empties the table
        EXPECT_EQ(prompt.asked[0].text,
                  "This will delete all of the transactions in the database! Are you sure you want to continue?");
        EXPECT_EQ(prompt.asked[1].kind, Prompt::Kind::Warning);
        EXPECT_EQ(prompt.asked[1].buttons, Prompt::Buttons::Ok);
        EXPECT_EQ(prompt.asked[1].text,
                  "You will need to restart Spendrake before you can start using the new Empty Database.");
    }
    // The hidden window is saved as MainForm Visible = 0 in the settings file.
    EXPECT_EQ(IniFile::load(programFile("Spendrake.ini")).value("MainForm", "Visible"), "0");
    form.reset();
    EXPECT_EQ(rowsInFile(), 0);
}

TEST_F(MainFormTest, EmptyingADamagedTableShowsTheErrorAndKeepsRunning) {
    damageTable();
    auto form = makeForm();
    form->show();
    errors.clear();
    prompt.answers = {Prompt::Answer::Yes};
    // Emptying fails on the damaged file: its one error is shown, no restart notice follows and
    // the window stays visible.
    form->menuItem("EmptyDatabase1")->trigger();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(prompt.asked.size(), 1u);  // no restart notice
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainFormTest, HelpItemsOpenTheirPages) {
    auto form = makeForm();
    for (const char *item : {"HowtoImportyourTransactions1", "HowtoFilteryourTransactions1", "WebSite1",
                             "ContactOrvaneSoftware1", "SendFeedback1"})
        form->menuItem(item)->trigger();
    EXPECT_EQ(opened,
              (QStringList{"https://www.spendrake.example/importing-data/",
                           "https://www.spendrake.example/filtering-data/", "https://www.spendrake.example",
                           "https://www.spendrake.example/contact-us/", "https://www.spendrake.example/contact-us/"}));
    EXPECT_EQ(form->menuItem("WebSite1")->text(), "www.spendrake.example");
}

TEST_F(MainFormTest, MenusCarryTheirCaptionsAndShortcuts) {
    auto form = makeForm();
    const std::vector<std::tuple<const char *, const char *, const char *>> items = {
        {"Print1", "Print Report...", ""},
        {"Import1", "Import", "Ctrl+I"},
        {"Exit1", "E&xit", "Ctrl+X"},
        {"EmptyDatabase1", "&Empty Database", ""},
        {"RepairDatabase1", "&Repair Database", ""},
        {"About1", "&About...", "Ctrl+A"},
        {"All1", "All", ""},
        {"Forthquarter1", "Forth quarter", ""}};
    // Each item is found by object name; an empty shortcut text means none is set, and "&" marks
    // the letter Alt reaches.
    for (const auto &[name, caption, shortcut] : items) {
        QAction *item = form->menuItem(name);
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(item->text(), caption);
        EXPECT_EQ(item->shortcut().toString(), shortcut);
    }
}

TEST(ErrorBoxTest, AddsAFullStopAfterCharactersAboveIt) {
    // The cases fit a rule on the last character: a full stop follows '?', '/' and letters, which
    // sort above '.', but not '.', ')', '!' or '-', which do not; an empty text stays empty.
    const std::vector<std::pair<QString, QString>> cases = {{"Table does not exist", "Table does not exist."},
                                                            {"Done.", "Done."},
                                                            {"Why?", "Why?."},
                                                            {"Sum (1)", "Sum (1)"},
                                                            {"Stop!", "Stop!"},
                                                            {"a-", "a-"},
                                                            {"Path /x/", "Path /x/."},
                                                            {"", ""}};
    for (const auto &[text, shown] : cases) EXPECT_EQ(errorBoxText(text), shown) << text.toStdString();
}

TEST(ErrorBoxTest, AnErrorLeavingAHandlerIsShownAndGoesNoFurther) {
    QStringList shown;
    const ErrorBox box = [&](const QString &text) { shown << text; };
    // runGuarded catches what the action throws, shows it once and returns false: an EngineError
    // by its text, a std::exception by what(), anything else by a fixed message, each through the
    // full-stop rule. Nothing thrown gives true and nothing shown.
    EXPECT_FALSE(runGuarded(box, [] { throw EngineError("Cannot open the table"); }));
    EXPECT_FALSE(runGuarded(box, [] { throw std::runtime_error("out of range"); }));
    EXPECT_FALSE(runGuarded(box, [] { throw 42; }));
    EXPECT_TRUE(runGuarded(box, [] {}));
    EXPECT_EQ(shown, (QStringList{"Cannot open the table.", "out of range.", "An unexpected error occurred."}));
}

namespace {

// Hands back file on every request and never declines.
struct ChosenFile : ImportFileChooser {
    QString file;
    std::optional<QString> chooseImportFile() override { return file; }
};

// The status bar counts the rows that pass and shows an import's receipt until the next
// refresh; Tools > Restore Previous Table is there once an import kept a table, asks with No
// as the default and brings the previous rows back.
TEST_F(MainFormTest, RowCountReceiptAndRestoreOfThePreviousTable) {
    fill({{45000, 1}, {45001, 2}});
    ChosenFile chooser;
    chooser.file = programFile("export.csv");
    QFile file(chooser.file);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A title line, one row with a valid date and one with "bad" as its date, so the import reads
    // two rows, keeps one and rejects one.
    file.write("title\n\"1/2/2024\",\"Pay\",\"\",\"1200.50\",\"credit\",\"\",\"Checking\",\"\",\"\"\n"
               "\"bad\",\"Bad\",\"\",\"1\",\"credit\",\"\",\"Checking\",\"\",\"\"\n");
    file.close();
    MainFormServices s = services();
    s.importFileChooser = &chooser;
    TMainForm form(s);
    EXPECT_EQ(form.statusPanelText(1), "2 transactions");
    // Restore stays off until an import has kept a table.
    EXPECT_FALSE(form.menuItem("RestorePreviousTable1")->isEnabled());

    prompt.answers = {Prompt::Answer::Yes};
    form.Open1Click();
    // The import replaced the rows, so the count reads one transaction, singular, and panel 2
    // holds the receipt.
    EXPECT_EQ(form.statusPanelText(1), "1 transaction");
    EXPECT_EQ(form.statusPanelText(2), "Read 2 = imported 1 + rejected 1 + blank 0 · "
                                       "Debits $0.00 · Credits $1,200.50 · Net $1,200.50");
    EXPECT_TRUE(form.menuItem("RestorePreviousTable1")->isEnabled());
    // A refresh, here Button3Click, clears the receipt.
    form.Button3Click();
    EXPECT_EQ(form.statusPanelText(2), "");

    // No keeps the imported row; Yes brings back the two earlier rows.
    prompt.answers = {Prompt::Answer::No};
    form.menuItem("RestorePreviousTable1")->trigger();
    EXPECT_EQ(prompt.asked.back().text, "Replace the current transactions with the ones from before the last import?");
    EXPECT_EQ(prompt.asked.back().buttons, Prompt::Buttons::YesNoDefaultNo);
    EXPECT_EQ(form.statusPanelText(1), "1 transaction");
    prompt.answers = {Prompt::Answer::Yes};
    form.menuItem("RestorePreviousTable1")->trigger();
    EXPECT_EQ(form.statusPanelText(1), "2 transactions");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace

namespace {

// A short notice makes a narrow box; it is kept wide enough for its caption beside the title
// bar's icon and buttons, as a window manager draws them.
TEST_F(MainFormTest, AShortNoticeLeavesRoomForItsCaption) {
    MessageBoxPrompt boxes;
    int width = 0, needed = 0;
    // withModalDialog runs the first lambda, which opens a modal box, and calls the second with
    // that box while it is open; seen tells whether one appeared.
    const bool seen = withModalDialog<QMessageBox>([&] { boxes.tell(Prompt::Kind::Plain, "General record error."); },
                                                   [&](QMessageBox &box) {
                                                       width = box.width();
                                                       // The width needed is the caption's advance plus
                                                       // TitleBarFurniture for the icon and buttons.
                                                       needed = box.fontMetrics().horizontalAdvance(box.windowTitle()) +
                                                                MessageBoxPrompt::TitleBarFurniture;
                                                   });
    ASSERT_TRUE(seen);
    EXPECT_GE(width, needed);
}

}  // namespace
