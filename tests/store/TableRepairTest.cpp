// Repair of damaged table files: every row whose page survives is saved, whatever else the
// damage hit, and the damaged original is kept.
#include "core/EngineError.h"
#include "store/Sqlite.h"
#include "support/TableFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <set>

namespace {

// The offsets below place page n at (n - 1) * pageSize, because SQLite numbers its pages from 1.
constexpr int pageSize = 4096;

// What was written for one rowid, kept so that the repaired rows can be compared against it.
struct Saved {
    QString description;
    double amount;
    qint64 date;
};

// Rows by rowid; the first few carry a description long enough to need overflow pages.
std::map<qint64, Saved> fillRaw(const QString &path, int rows, qint64 rowidOffset = 0) {
    std::map<qint64, Saved> written;
    SqliteConnection connection(path, false);
    // All inserts run in a single transaction and are committed together at the end.
    connection.exec("BEGIN");
    SqliteStatement insert(connection, "INSERT INTO transactions (rowid, Date, Description, OrigDesc, Amount, AcctName)"
                                       " VALUES (?, ?, ?, ?, ?, 'Checking')");
    for (int i = 1; i <= rows; ++i) {
        // The offset moves only the rowids: an offset of 2'500'000 gives rowids 2'500'001 to
        // 2'502'000, while the dates stay 40001 onward.
        const qint64 rowid = i + rowidOffset;
        const QString description = QString("row %1").arg(rowid);
        // For example, i = 1 gives 1.25 and i = 3 gives 3.
        const double amount = i % 3 ? i * 1.25 : i;  // integral amounts are stored as integers
        insert.bindInt(1, rowid);
        insert.bindInt(2, 40000 + i);
        insert.bindText(3, description);
        // Rows 1 to 5 get an OrigDesc of 9001 to 9005 characters, more than one 4096-byte page
        // holds, so each spills onto overflow pages.
        insert.bindText(4, i <= 5 ? QString(9000 + i, QChar('x')) : QString("bank text %1").arg(i));
        insert.bindDouble(5, amount);
        insert.step();
        // Reset lets the same prepared statement take the next row's bindings.
        insert.reset();
        written[rowid] = {description, amount, 40000 + i};
    }
    connection.exec("COMMIT");
    return written;
}

// One row of SQLite's dbstat virtual table: the page number, its kind (for example "leaf" or
// "internal"), and how many cells it holds.
struct Page {
    qint64 number;
    QString type;
    qint64 cells;
};

// The pages are listed in file order, so the first match in a scan is the one nearest the start of
// the file.
std::vector<Page> pagesOf(const QString &path) {
    SqliteConnection connection(path, false);
    SqliteStatement query(connection,
                          "SELECT pageno, pagetype, ncell FROM dbstat WHERE name='transactions' ORDER BY pageno");
    std::vector<Page> pages;
    while (query.step()) pages.push_back({query.columnInt(0), query.columnText(1), query.columnInt(2)});
    return pages;
}

qint64 rootPage(const QString &path) {
    SqliteConnection connection(path, false);
    SqliteStatement query(connection, "SELECT rootpage FROM sqlite_master WHERE name='transactions'");
    // 0 when the table is not in the schema.
    return query.step() ? query.columnInt(0) : 0;
}

void overwrite(const QString &path, qint64 offset, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(offset);
    file.write(bytes);
}

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows whose leaf page lies wholly before `size` and is not among `lost`.
qint64 rowsOnSurvivingLeaves(const std::vector<Page> &pages, qint64 size, const std::set<qint64> &lost = {}) {
    qint64 rows = 0;
    for (const Page &page : pages)
        if (page.type == "leaf" && page.number * pageSize <= size && !lost.count(page.number)) rows += page.cells;
    return rows;
}

struct DamageCase {
    const char *name;
    // Damages the file; returns how many rows are still readable in it.
    std::function<qint64(const QString &path, const std::vector<Page> &pages, qint64 rows)> damage;
};

std::vector<DamageCase> damageCases() {
    // The same 16 bytes are reused in the cases below that capture it by value.
    const QByteArray junk(16, char(0xA5));
    return {
        {"file header",
         [=](const QString &path, auto &, qint64 rows) {
             // The first 16 bytes of an SQLite file are its header string. All rows still sit in
             // their pages, so all of them count as readable.
             overwrite(path, 0, junk);
             return rows;
         }},
        {"page size bytes",
         [=](const QString &path, auto &, qint64 rows) {
             // Bytes 16 and 17 of an SQLite header give the page size.
             overwrite(path, 16, junk.left(2));
             return rows;
         }},
        {"schema page",
         [=](const QString &path, auto &, qint64 rows) {
             // Zeroes the rest of page 1 after the 100-byte file header. This loses the schema,
             // but no row pages.
             overwrite(path, 100, QByteArray(pageSize - 100, 0));
             return rows;
         }},
        {"truncated tail",
         [](const QString &path, auto &pages, qint64) {
             // Cuts off the last page; only the rows on leaves that still end inside the file are
             // counted.
             const qint64 size = QFileInfo(path).size() - pageSize;
             QFile::resize(path, size);
             return rowsOnSurvivingLeaves(pages, size);
         }},
        {"half file",
         [](const QString &path, auto &pages, qint64) {
             const qint64 size = QFileInfo(path).size() / 2;
             QFile::resize(path, size);
             return rowsOnSurvivingLeaves(pages, size);
         }},
        {"root page",
         [=](const QString &path, auto &, qint64 rows) {
             // Overwrites the start of the table's root page. The leaves beneath it are untouched,
             // so every row counts.
             overwrite(path, (rootPage(path) - 1) * pageSize, junk);
             return rows;
         }},
        {"inner page",
         [=](const QString &path, auto &pages, qint64 rows) {
             const qint64 root = rootPage(path);
             for (const Page &page : pages)
                 if (page.type == "internal" && page.number != root) {
                     overwrite(path, (page.number - 1) * pageSize, QByteArray(pageSize, 0));
                     return rows;
                 }
             // Reached only if the tree has no level between the root and its leaves.
             ADD_FAILURE() << "the fixture has no inner page below the root";
             return rows;
         }},
        {"leaf pages zeroed",
         [](const QString &path, auto &pages, qint64) {
             std::set<qint64> lost;
             // Starts a third of the way through the page list and looks at every seventh entry,
             // stopping once three leaves are found. With 300 pages it tries indexes 100, 107, 114
             // and so on, skipping any that are not leaves.
             for (size_t i = pages.size() / 3; i < pages.size() && lost.size() < 3; i += 7)
                 if (pages[i].type == "leaf") lost.insert(pages[i].number);
             for (qint64 page : lost) overwrite(path, (page - 1) * pageSize, QByteArray(pageSize, 0));
             // The file keeps its size, so the only rows lost are those on the zeroed leaves.
             return rowsOnSurvivingLeaves(pages, QFileInfo(path).size(), lost);
         }},
    };
}

}  // namespace

class TableRepairTest : public TableFixture {
protected:
    // The rows of the repaired table, each checked against what was written.
    qint64 checkedRows(const std::map<qint64, Saved> &written) {
        // The rows are read with plain SQLite, not through TransactionTable, so the check does not
        // depend on the table class.
        SqliteConnection connection(path(), false);
        SqliteStatement query(connection, "SELECT rowid, Description, Amount, Date FROM transactions");
        qint64 rows = 0;
        while (query.step()) {
            const auto it = written.find(query.columnInt(0));
            // A rowid that was never written means the repair invented a row: the test reports it
            // and does not count it.
            if (it == written.end()) {
                ADD_FAILURE() << "a row that was never written: " << query.columnInt(0);
                continue;
            }
            EXPECT_EQ(query.columnText(1), it->second.description);
            // The amounts are compared exactly, since what was written should come back unchanged.
            EXPECT_EQ(query.columnDouble(2), it->second.amount);
            EXPECT_EQ(query.columnInt(3), it->second.date);
            ++rows;
        }
        return rows;
    }

    QStringList keptOriginals() const {
        // The damaged files that repair keeps beside the table.
        return QDir(folder.path()).entryList({"transactions.damaged-*.DAT"}, QDir::Files);
    }
};

TEST_F(TableRepairTest, SavesEveryRowStillInItsPagesAndKeepsTheDamagedOriginal) {
    // Enough rows for a tree with inner pages below its root.
    const std::map<qint64, Saved> written = fillRaw(path(), 40000);
    const std::vector<Page> pages = pagesOf(path());
    // A sound copy of the file; each case starts again from it.
    const QByteArray sound = contentOf(path());
    for (const DamageCase &damage : damageCases()) {
        SCOPED_TRACE(damage.name);
        // Copies kept by the previous case are removed, so that exactly one new copy can be
        // counted.
        for (const QString &kept : keptOriginals()) QFile::remove(folder.filePath(kept));
        QFile::remove(path());
        // The table was removed first, so this writes a fresh file holding the sound bytes.
        overwrite(path(), 0, sound);
        const qint64 readable = damage.damage(path(), pages, qint64(written.size()));
        // Taken after the damage, to prove the kept copy is byte for byte the damaged file.
        const QByteArray damaged = contentOf(path());

        TransactionTable table(database);
        const RepairSummary summary = table.repairTable();

        // Salvaged is expected even in cases where every row survives.
        EXPECT_EQ(summary.outcome, RepairSummary::Outcome::Salvaged);
        EXPECT_EQ(summary.rowsSaved, readable);
        EXPECT_EQ(checkedRows(written), readable);
        ASSERT_EQ(keptOriginals().size(), 1);
        EXPECT_EQ(folder.filePath(keptOriginals().first()), summary.keptAs);
        EXPECT_EQ(contentOf(summary.keptAs), damaged);
        // The summary's text must state both the number of rows saved and where the damaged file
        // was kept.
        EXPECT_TRUE(summary.text().contains(QString::number(readable)));
        EXPECT_TRUE(summary.text().contains(summary.keptAs));
        table.open();
        EXPECT_EQ(table.recordCount(), readable);
    }
}

TEST_F(TableRepairTest, SavesRowsWithRowidsBeyondAMillion) {
    const std::map<qint64, Saved> written = fillRaw(path(), 2000, 2'500'000);
    // Damages the root page, so rows with large rowids have to be found without it.
    overwrite(path(), (rootPage(path()) - 1) * pageSize, QByteArray(16, char(0xA5)));
    TransactionTable table(database);
    EXPECT_EQ(table.repairTable().rowsSaved, 2000);
    EXPECT_EQ(checkedRows(written), 2000);
}

TEST_F(TableRepairTest, LeavesASoundTableAndSomeoneElsesTableAlone) {
    fillRaw(path(), 10);
    TransactionTable table(database);
    // A sound table is reported Healthy, and no copy is made.
    EXPECT_EQ(table.repairTable().outcome, RepairSummary::Outcome::Healthy);
    EXPECT_TRUE(keptOriginals().isEmpty());

    // Damaged, but its password is not ours: nothing is replaced.
    TableDatabase::removeAllPasswords();
    TableDatabase::addPassword("another");
    // With a password that is not ours, repair must throw, leave the file unchanged and keep no
    // copy.
    overwrite(path(), 0, QByteArray(16, char(0xA5)));
    const QByteArray before = contentOf(path());
    EXPECT_THROW(table.repairTable(), EngineError);
    EXPECT_EQ(contentOf(path()), before);
    EXPECT_TRUE(keptOriginals().isEmpty());
    // The password is put back for the tests that follow.
    TableDatabase::removeAllPasswords();
    TableDatabase::addPassword(TablePassword);
}

TEST_F(TableRepairTest, ReadsNothingFromGarbageAndStillKeepsIt) {
    QByteArray garbage(64 * 1024, 0);
    // Bytes from a fixed formula, so every run feeds repair the same 64 KiB.
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919) ^ (i >> 3));
    QFile::remove(path());
    overwrite(path(), 0, garbage);
    TransactionTable table(database);
    const RepairSummary summary = table.repairTable();
    // Nothing is saved from the garbage, yet the garbage is still kept byte for byte, and the new
    // table opens empty.
    EXPECT_EQ(summary.rowsSaved, 0);
    EXPECT_EQ(contentOf(summary.keptAs), garbage);
    table.open();
    EXPECT_EQ(table.recordCount(), 0);
}

// A small table's rows are read on the calling thread, a large one's on a second thread in
// batches; either way damage met far into the table must fail the open with the engine's
// error, leave the table closed and free, and not hang.
class DamageFarIntoTheRows : public TableRepairTest, public testing::WithParamInterface<int> {};

TEST_P(DamageFarIntoTheRows, FailsTheOpenAndLeavesTheTableFree) {
    fillRaw(path(), GetParam());
    const std::vector<Page> pages = pagesOf(path());
    // The last leaf is damaged, so reading fails only after most of the rows have been read.
    qint64 lastLeaf = 0;
    for (const Page &page : pages)
        if (page.type == "leaf") lastLeaf = page.number;
    // For 40000 rows there must be more than 100 leaves before the damaged one; for 300 rows, at
    // least one.
    ASSERT_GT(lastLeaf, GetParam() / 400) << "leaves before the damage, several batches' worth in the large table";
    overwrite(path(), (lastLeaf - 1) * pageSize, QByteArray(16, char(0xA5)));

    TransactionTable table(database);
    // The open must throw and leave the table neither active nor held by the database.
    EXPECT_THROW(table.open(), EngineError);
    EXPECT_FALSE(table.active());
    EXPECT_FALSE(database.isHeld("transactions.DAT"));
    // A second attempt must fail the same way, showing that the first one left no state behind.
    EXPECT_THROW(table.open(), EngineError) << "and again, from the start";
    // After repair, the same table object opens normally.
    EXPECT_EQ(table.repairTable().outcome, RepairSummary::Outcome::Salvaged);
    EXPECT_NO_THROW(table.open());
}

// 300 rows take the single-thread path and 40000 rows the batched one.
INSTANTIATE_TEST_SUITE_P(SmallAndLarge, DamageFarIntoTheRows, testing::Values(300, 40000));
