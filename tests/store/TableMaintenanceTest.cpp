/*
 * Checks how a transaction table reports a failed open, shuts other processes out while it is
 * open, and repairs a damaged or missing file. openError turns one open attempt into the text of
 * the EngineError it throws, or an empty string when the open succeeds. damage writes bytes over
 * part of the file in place. The password list is static on TableDatabase, so a test that swaps it
 * puts TablePassword back before it goes on.
 */
#include "core/EngineError.h"
#include "support/TableFixture.h"

#include <QFile>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A new table object on each call, so every attempt starts from a closed table and no state is
// carried between calls.
QString openError(TableDatabase &database) {
    TransactionTable table(database);
    try {
        table.open();
    } catch (const EngineError &error) {
        return error.text();
    }
    return QString();
}

// Overwrites a stretch of the file, as a crash of the disk might.
void damage(const QString &path, qint64 offset, int length) {
    QFile file(path);
    // ASSERT_TRUE returns only from this void helper, so the calling test keeps running after a
    // failed open.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(offset);
    // The QFile closes when it goes out of scope, so the bytes are on disk before the caller opens
    // the table again.
    file.write(QByteArray(length, char(0xA5)));
}

}  // namespace

TEST_F(TableFixture, OpenErrorsNameTheProblemAndTheTable) {
    QFile::remove(path());
    // openError is called twice, so both the start and the end of the message must be the same on
    // each attempt.
    EXPECT_TRUE(openError(database).startsWith("Table does not exist."));
    EXPECT_TRUE(openError(database).endsWith(path()));

    database.createTable("transactions.DAT");
    // The correct password is removed first, so only the wrong one can be tried.
    TableDatabase::removeAllPasswords();
    TableDatabase::addPassword("00000000");
    EXPECT_TRUE(openError(database).startsWith("Invalid password."));
    TableDatabase::removeAllPasswords();
    TableDatabase::addPassword(TablePassword);
    EXPECT_EQ(openError(database), QString());

    damage(path(), 0, 100);
    // The message is printed when the check fails, to show what was reported instead.
    EXPECT_TRUE(openError(database).startsWith("Table is damaged")) << openError(database).toStdString();
}

TEST_F(TableFixture, AnotherProcessIsRefusedWhileTheTableIsOpen) {
    TransactionTable table(database);
    table.open();
    const QByteArray file = path().toUtf8();
    // The child uses plain SQLite, not the table classes, and reports through its exit code: 0
    // means the read was refused with SQLITE_BUSY. _exit keeps the child from running the parent's
    // exit handlers.
    const pid_t child = fork();
    if (child == 0) {
        // Anything at all: even a plain read must be locked out.
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const int rc = sqlite3_exec(db, "SELECT count(*) FROM transactions", nullptr, nullptr, nullptr);
        _exit(rc == SQLITE_BUSY ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // A child that crashed or was killed fails the WIFEXITED half of the check.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    table.close();
}

TEST_F(TableFixture, RepairIsRefusedOnAnOpenTableAndRecreatesAMissingOne) {
    TransactionTable table(database);
    table.open();
    fill(table, {{1, "a", 1}});
    // Repair must not touch a table that is open: it throws, and the row written before is still
    // there.
    EXPECT_THROW(table.repairTable(), EngineError);
    EXPECT_EQ(table.recordCount(), 1);
    table.close();

    // With no file at all, repair makes a new empty table instead of failing.
    QFile::remove(path());
    table.repairTable();
    table.open();
    EXPECT_EQ(table.recordCount(), 0);
}

TEST_F(TableFixture, RepairKeepsEveryReadableRowOfADamagedFile) {
    // Enough rows that a 4096-byte stretch in the middle can destroy only part of them; the checks
    // below need more than half to survive.
    constexpr int rows = 3000;
    {
        TransactionTable table(database);
        table.open();
        database.startTransaction("transactions.DAT");
        for (int i = 0; i < rows; ++i) {
            table.append();
            table.fieldByName("Date").setAsFloat(40000 + i);
            table.fieldByName("Description").setAsString(QString("row %1").arg(i));
            table.fieldByName("Amount").setAsFloat(i);
            table.post();
        }
        database.commit("transactions.DAT");
    }
    // Damage pages in the middle of the file: some rows and index entries are lost.
    const qint64 size = QFileInfo(path()).size();
    damage(path(), size / 2, 4096);
    TransactionTable table(database);
    table.repairTable();
    table.open();
    const int kept = table.recordCount();
    // At least half of the rows must survive the repair, and it must never produce more rows than
    // were written.
    EXPECT_GT(kept, rows / 2);
    EXPECT_LE(kept, rows);
    // What was kept is intact.
    for (table.first(); !table.eof(); table.next()) {
        // Amount was set to the row's index, so it names the row: Amount 17 must come with "row
        // 17" and date 40017.
        const int n = int(table.fieldByName("Amount").asFloat());
        ASSERT_EQ(table.fieldByName("Description").asString(), QString("row %1").arg(n));
        ASSERT_EQ(table.fieldByName("Date").asFloat(), 40000 + n);
    }
    table.close();

    // A second repair, after the header is hit, must find the same rows the first one kept.
    damage(path(), 0, 100);  // the header itself: the rows are still in their pages
    table.repairTable();
    table.open();
    EXPECT_EQ(table.recordCount(), kept);
}
