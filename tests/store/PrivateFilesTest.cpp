// The program's own files are their owner's only whatever the umask: a new table, its journal,
// a repaired table, the kept previous table (also after restores, and from a table made before
// files were private), and every file replaced as a whole.
#include "core/PrivateFile.h"
#include "core/WholeFile.h"
#include "store/PreviousTable.h"
#include "store/ReplacementTable.h"
#include "support/TableFixture.h"

#include <QFile>
#include <sys/stat.h>

namespace {

// Runs the test under the usual umask, which by itself lets others read new files.
class PrivateFilesTest : public TableFixture {
protected:
    void SetUp() override {
        previousMask_ = ::umask(022);
        TableFixture::SetUp();
    }
    void TearDown() override { ::umask(previousMask_); }

    static unsigned modeOf(const QString &path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 01000;
    }
    QString file(const QString &name) const { return folder.filePath(name); }

    void addRow() {
        TransactionTable table(database);
        table.open();
        fill(table, {{45000, "Rent", -900}});
    }

private:
    mode_t previousMask_ = 0;
};

TEST_F(PrivateFilesTest, TableAndJournalAreOwnerOnly) {
    EXPECT_EQ(modeOf(path()), 0600u);
    TransactionTable table(database);
    table.open();
    database.startTransaction("transactions.DAT");
    fill(table, {{45000, "Rent", -900}});
    // SQLite gives the journal the mode of its table while the change is pending.
    ASSERT_TRUE(QFile::exists(path() + "-journal"));
    EXPECT_EQ(modeOf(path() + "-journal"), 0600u);
    database.commit("transactions.DAT");
}

TEST_F(PrivateFilesTest, RepairedAndRecreatedTablesAreOwnerOnly) {
    addRow();
    QFile damaged(path());
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.seek(damaged.size() - 100);
    damaged.write(QByteArray(100, 'x'));
    damaged.close();
    database.repairTable("transactions.DAT");
    EXPECT_EQ(modeOf(path()), 0600u);
    QFile::remove(path());
    database.repairTable("transactions.DAT");
    EXPECT_EQ(modeOf(path()), 0600u);
}

TEST_F(PrivateFilesTest, KeptAndRestoredTablesStayOwnerOnlyAlsoFromAnOldReadableTable) {
    addRow();
    // A table from before files were private.
    ASSERT_TRUE(
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        // An import's new file takes the table's place; the old file is kept.
        ReplacementTable replacement(database, "transactions.DAT");
        replacement.putInPlace(true);
    }
    const QString kept = file("transactions.previous.DAT");
    EXPECT_EQ(modeOf(kept), 0600u);
    for (int restore = 0; restore < 2; ++restore) {
        PreviousTable::restore(database, "transactions.DAT");
        EXPECT_EQ(modeOf(path()), 0600u) << "restore " << restore;
        EXPECT_EQ(modeOf(kept), 0600u) << "restore " << restore;
    }
}

TEST_F(PrivateFilesTest, ReplacedFilesAreOwnerOnlyNewOrNot) {
    const QString placement = file("Spendrake.ini");
    ASSERT_EQ(replaceFileContent(placement, "[MainForm]\n"), QString());
    EXPECT_EQ(modeOf(placement), 0600u);
    ASSERT_TRUE(QFile::setPermissions(placement, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_EQ(replaceFileContent(placement, "[MainForm]\nState=0\n"), QString());
    EXPECT_EQ(modeOf(placement), 0600u);
}

TEST_F(PrivateFilesTest, CreateEmptyLeavesAnExistingFileAlone) {
    const QString name = file("error.txt");
    EXPECT_TRUE(PrivateFile::createEmpty(name));
    EXPECT_EQ(modeOf(name), 0600u);
    EXPECT_FALSE(PrivateFile::createEmpty(name));
    EXPECT_FALSE(PrivateFile::createEmpty(file("no-such-folder/error.txt")));
}

}  // namespace
