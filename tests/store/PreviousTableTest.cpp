// The kept previous table: a restore swaps it with the table, and refuses, changing nothing,
// when the kept copy is missing, damaged or made with another password; the maintenance
// commands never touch it.
#include "store/PreviousTable.h"
#include "core/EngineError.h"
#include "store/ReplacementTable.h"
#include "support/FaultyDisk.h"
#include "support/TableFixture.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

class PreviousTableTest : public TableFixture {
protected:
    QString path(const QString &name) const { return folder.filePath(name); }

    QStringList rows() {
        TransactionTable table(database);
        table.open();
        return walk(table);
    }

    // The table holds `now`; the kept copy beside it holds `before`.
    void keep(std::initializer_list<Row> before, std::initializer_list<Row> now) {
        {
            TransactionTable table(database);
            table.open();
            fill(table, before);
        }
        ASSERT_TRUE(QFile::copy(path("transactions.DAT"), path("transactions.previous.DAT")));
        QFile::remove(path("transactions.DAT"));
        database.createTable("transactions.DAT");
        TransactionTable table(database);
        table.open();
        fill(table, now);
    }

    QByteArray bytes(const QString &name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(PreviousTableTest, RestoreSwapsAndASecondRestoreTakesItBack) {
    keep({{45000, "old", 1}}, {{45001, "new", 2}});
    PreviousTable::restore(database, "transactions.DAT");
    EXPECT_EQ(rows(), QStringList{"old"});
    PreviousTable::restore(database, "transactions.DAT");
    EXPECT_EQ(rows(), QStringList{"new"});
}

TEST_F(PreviousTableTest, AnUnusableKeptCopyIsRefusedAndNothingChanges) {
    const struct {
        const char *name;
        std::function<void()> spoil;
    } cases[] = {
        {"missing", [this] { QFile::remove(path("transactions.previous.DAT")); }},
        {"damaged",
         [this] {
             QFile file(path("transactions.previous.DAT"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray(8192, '\x5a'));
         }},
        {"another password",
         [this] {
             QFile::remove(path("transactions.previous.DAT"));
             TableDatabase::removeAllPasswords();
             TableDatabase::addPassword("00000000");
             database.createTable("transactions.previous.DAT");
             TableDatabase::removeAllPasswords();
             TableDatabase::addPassword(TablePassword);
         }},
    };
    for (const auto &c : cases) {
        QFile::remove(path("transactions.DAT"));
        QFile::remove(path("transactions.previous.DAT"));
        database.createTable("transactions.DAT");
        keep({{45000, "old", 1}}, {{45001, "new", 2}});
        c.spoil();
        const QByteArray kept = bytes("transactions.previous.DAT");
        EXPECT_THROW(PreviousTable::restore(database, "transactions.DAT"), EngineError) << c.name;
        EXPECT_EQ(rows(), QStringList{"new"}) << c.name;
        EXPECT_EQ(bytes("transactions.previous.DAT"), kept) << c.name;
    }
}

TEST_F(PreviousTableTest, EmptyAndRepairLeaveTheKeptCopyAlone) {
    keep({{45000, "old", 1}}, {{45001, "new", 2}});
    const QByteArray kept = bytes("transactions.previous.DAT");
    {
        TransactionTable table(database);
        table.emptyTable();
        table.repairTable();
    }
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(bytes("transactions.previous.DAT"), kept);
    PreviousTable::restore(database, "transactions.DAT");
    EXPECT_EQ(rows(), QStringList{"old"});
}

}  // namespace

// The new file of an import cannot be made on a full disk, and nothing of it stays behind to
// fill the disk further.
TEST_F(PreviousTableTest, AReplacementThatFailsOnAFullDiskLeavesNoScratchFile) {
    keep({{1, "before", 1}}, {{2, "now", 2}});
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    {
        FaultyDisk disk;
        disk.fillAfter(1024);
        EXPECT_THROW(ReplacementTable(database, "transactions.DAT"), EngineError);
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), files);
    EXPECT_EQ(rows(), QStringList{"now"});
}

// An import fills a new file beside the table and gives it the table's name; the old file
// becomes the kept table, or goes. Until then, and when it is never put in place, the table
// and the kept table stay as they were and the new file leaves nothing behind; files of an
// import that a crash stopped go with the next one.
TEST_F(PreviousTableTest, AReplacementTakesTheTablesPlaceAndTheOldFileIsKeptOrGoes) {
    for (bool keepPrevious : {true, false}) {
        SCOPED_TRACE(keepPrevious);
        keep({{45000, "older", 1}}, {{45001, "old", 2}});
        const QString leftOver = path("transactions.DAT.import-dead");
        QFile crashed(leftOver);
        ASSERT_TRUE(crashed.open(QIODevice::WriteOnly));
        crashed.close();
        {
            ReplacementTable unused(database, "transactions.DAT");
            EXPECT_FALSE(QFile::exists(leftOver));
            TransactionTable fresh(database, unused.name());
            fresh.open();
            fill(fresh, {{45002, "dropped", 3}});
        }
        EXPECT_EQ(rows(), QStringList{"old"});
        {
            ReplacementTable replacement(database, "transactions.DAT");
            TransactionTable fresh(database, replacement.name());
            fresh.open();
            fill(fresh, {{45003, "new", 4}});
            fresh.close();
            replacement.putInPlace(keepPrevious);
        }
        EXPECT_EQ(rows(), QStringList{"new"});
        QStringList expected{"transactions.DAT", "transactions.previous.DAT"};
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), expected);
        PreviousTable::restore(database, "transactions.DAT");
        EXPECT_EQ(rows(), QStringList{keepPrevious ? "old" : "older"});
        for (const QString &name : expected) QFile::remove(path(name));
        database.createTable("transactions.DAT");
    }
}
