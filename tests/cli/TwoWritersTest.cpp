// Two programs changing one table at once: exactly one goes ahead, the other is refused with
// the table's "locked" error and changes nothing.
#include "core/EngineError.h"
#include "store/ReplacementTable.h"
#include "store/TableDatabase.h"
#include "store/TablePassword.h"
#include "store/TableWriterLock.h"
#include "store/TransactionTable.h"
#include "support/GeneratedExport.h"
#include "support/TableRows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The big import's row count; a table that ends with exactly this many rows shows the big import
// replaced the table and the refused command added nothing.
constexpr int bigRows = 60000;
// The message every refused command must print; it is matched as English text, which the fixed
// locale in start keeps.
const char *lockedText = "locked by another program";

class TwoWriters : public ::testing::Test {
protected:
    // The password is registered before any table is opened; init and a small import then run
    // through the real program, so each test starts from a table of smallRows rows.
    void SetUp() override {
        TableDatabase::addPassword(TablePassword);
        database.setDirectory(folder.path());
        ASSERT_TRUE(QFile::copy(SPENDRAKE_TEST_DATA "/cli/export.csv", folder.filePath("small.csv")));
        writeGeneratedExport(folder.filePath("big.csv"), bigRows);
        ASSERT_EQ(runToEnd({"init"}).code, 0);
        ASSERT_EQ(runToEnd({"import", folder.filePath("small.csv")}).code, 0);
        smallRows = rowCount();
    }

    struct Ended {
        int code;
        QString output;
    };

    void start(QProcess &process, const QStringList &arguments) {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(SPENDRAKE_CLI, QStringList{"--locale", "en_US", "--dir", folder.path()} + arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    Ended finish(QProcess &process) {
        // A crash gives -1, since exitCode only holds a value the program returned when it exited
        // normally.
        process.waitForFinished(120000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAll())};
    }

    Ended runToEnd(const QStringList &arguments) {
        QProcess process;
        start(process, arguments);
        return finish(process);
    }

    // True once some process holds the writers' lock on the table's folder.
    bool folderLocked() const {
        // Finds the folder's inode and looks for a FLOCK line in /proc/locks that names it; a
        // failed stat or an unreadable file reads as unlocked.
        struct stat info {};
        if (::stat(QFile::encodeName(folder.path()).constData(), &info) != 0) return false;
        QFile locks("/proc/locks");
        if (!locks.open(QIODevice::ReadOnly)) return false;
        // The ':' before and the space after keep inode 12 from matching a line for inode 123 or
        // 512.
        const QByteArray inode = ":" + QByteArray::number(qulonglong(info.st_ino)) + " ";
        for (const QByteArray &line : locks.readAll().split('\n'))
            if (line.contains("FLOCK") && line.contains(inode)) return true;
        return false;
    }

    // Starts a big import and returns once it holds the table.
    void startBigImport(QProcess &process) {
        start(process, {"import", folder.filePath("big.csv")});
        QElapsedTimer clock;
        clock.start();
        while (!folderLocked() && clock.elapsed() < 30000 && process.state() == QProcess::Running) QThread::msleep(2);
        ASSERT_TRUE(folderLocked()) << "the import never took the table";
    }

    // Opens its own table on the shared database, so the count comes from the table files rather
    // than from a table the test holds open.
    qint64 rowCount() {
        TransactionTable table(database);
        table.open();
        return table.recordCount();
    }

    QTemporaryDir folder;
    TableDatabase database;
    qint64 smallRows = 0;
};

}  // namespace

TEST_F(TwoWriters, TheSecondOfTwoImportsIsRefused) {
    QProcess first;
    startBigImport(first);
    // Runs to its end while the big import still holds the lock.
    const Ended second = runToEnd({"import", folder.filePath("small.csv")});
    const Ended winner = finish(first);
    EXPECT_EQ(winner.code, 0) << winner.output.toStdString();
    EXPECT_EQ(second.code, 1);
    EXPECT_TRUE(second.output.contains(lockedText)) << second.output.toStdString();
    EXPECT_EQ(rowCount(), bigRows);
}

TEST_F(TwoWriters, RestoreAndRepairDuringAnImportAreRefused) {
    // Each command gets a fresh big import, since the previous one has finished by the end of its
    // pass.
    for (const QString command : {"restore-previous", "repair"}) {
        SCOPED_TRACE(command.toStdString());
        QProcess importing;
        startBigImport(importing);
        const Ended refused = runToEnd({command});
        const Ended winner = finish(importing);
        EXPECT_EQ(winner.code, 0) << winner.output.toStdString();
        EXPECT_EQ(refused.code, 1);
        EXPECT_TRUE(refused.output.contains(lockedText)) << refused.output.toStdString();
        EXPECT_EQ(rowCount(), bigRows);
    }
}

TEST_F(TwoWriters, EmptyDuringAnImportIsRefused) {
    QProcess importing;
    startBigImport(importing);
    TransactionTable table(database);
    try {
        // Empties the table in this process; only a TableLockedError lets the test pass, and a
        // normal return records a failure.
        table.emptyTable();
        ADD_FAILURE() << "emptied a table that another program is importing into";
    } catch (const TableLockedError &) {}
    EXPECT_EQ(finish(importing).code, 0);
    EXPECT_EQ(rowCount(), bigRows);
}

// The window keeps its table after its own import, which closes the table to give a new file
// its name and opens it again: the companion program cannot import into it meanwhile.
TEST_F(TwoWriters, AnImportBesideTheWindowsOpenTableIsRefused) {
    TransactionTable window(database);
    window.open();
    {
        // The writers' lock is held for the whole swap, so no other writer can start between
        // closing the old table and opening the new one.
        const TableWriterLock writing(database.directory(), database.tablePath("transactions.DAT"));
        ReplacementTable replacement(database, "transactions.DAT");
        TransactionTable fresh(database, replacement.name());
        fresh.open();
        // The replacement gets smallRows rows, so the counts at the end tell its rows apart from
        // the big export's.
        for (int i = 0; i < smallRows; ++i) appendRow(fresh, {.description = "Kept", .amount = 1});
        TransactionColumns rows = fresh.closeKeepingRows();
        // The window lets go of the old file before putInPlace gives the new file the table's
        // name, then takes the rows already read instead of reading the table again.
        window.close();
        replacement.putInPlace(true);
        window.openWithRows(std::move(rows));
    }
    const Ended companion = runToEnd({"import", folder.filePath("big.csv")});
    EXPECT_EQ(companion.code, 1);
    // A refusal may come from the writers' lock or from the window's open table, and either
    // message is accepted.
    EXPECT_TRUE(companion.output.contains(lockedText) || companion.output.contains("exclusive access"))
        << companion.output.toStdString();
    EXPECT_EQ(window.recordCount(), smallRows);
    window.close();
    // After the window closes, the table on disk still holds the replacement's rows.
    EXPECT_EQ(rowCount(), smallRows);
}
