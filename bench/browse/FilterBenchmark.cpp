// Filtering 1,000,000 transactions by a date range, an exact account and the start of the
// description: our record predicate against the same selection as an SQLite query.
#include "browse/TwwFilterDialog.h"
#include "core/Prompt.h"
#include "store/TableDatabase.h"
#include "store/TablePassword.h"
#include "store/TransactionTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Row i lands on day FirstDay + i % 1461, so days run from 40000 to 41460 and the pattern repeats
// every 1461 rows.
constexpr int Rows = 1'000'000;
constexpr int FirstDay = 40000;
// SQL BETWEEN includes both ends: 365 days, the rows whose i % 1461 lies from 365 to 729.
constexpr int FromDay = 40365, ToDay = 40729;  // one year of the four the rows cover

// Any message the filter raises ends the run with its text on stderr, so no timed pass ever waits
// on a question.
class SilentPrompt : public Prompt {
public:
    Answer ask(Kind, const QString &text, Buttons) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::abort();
    }
};

// Accepts the three result codes the calls here return on success; anything else prints SQLite's
// message and aborts.
void check(int code, sqlite3 *db) {
    if (code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW) return;
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::abort();
}

// Writes the rows straight into the new table file, which is much quicker than posting them
// one by one through the table.
void insertRows(const QString &path) {
    sqlite3 *db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so the file must already exist as createTable made it.
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    // All million inserts share one transaction instead of each committing alone.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO transactions (Date, Description, Amount, Type, Category, AcctName)"
                             " VALUES (?,?,?,?,?,?)",
                             -1, &insert, nullptr),
          db);
    const char *accounts[] = {"Checking", "Savings", "Visa", "Mastercard", "Brokerage"};
    for (int i = 0; i < Rows; ++i) {
        // 977 distinct payees: for example, i = 1000 gives "Payee 23".
        const QByteArray description = QString("Payee %1").arg(i % 977).toUtf8();
        const QByteArray category = QString("Category %1").arg(i % 40).toUtf8();
        sqlite3_bind_int(insert, 1, FirstDay + i % 1461);
        // SQLITE_TRANSIENT makes SQLite copy the text, since the buffer dies at the end of this
        // pass; the literals below live on and can be bound static.
        sqlite3_bind_text(insert, 2, description.constData(), -1, SQLITE_TRANSIENT);
        // The 64-bit product keeps i * 7919 from overflowing int; amounts span -1000 to 999.99,
        // and i = 1 gives 7919 / 100 - 1000 = -920.81.
        sqlite3_bind_double(insert, 3, double(qint64(i) * 7919 % 200000) / 100.0 - 1000);
        sqlite3_bind_text(insert, 4, i % 3 ? "debit" : "credit", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, category.constData(), -1, SQLITE_TRANSIENT);
        // Only rows with i % 5 == 2 carry "Visa", which the filter matches as "visa".
        sqlite3_bind_text(insert, 6, accounts[i % 5], -1, SQLITE_STATIC);
        check(sqlite3_step(insert), db);
        // Reset lets the statement run again; every parameter is rebound on the next pass.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

struct Fixture {
    QTemporaryDir folder;
    TableDatabase database;
    std::unique_ptr<TransactionTable> table;
    SilentPrompt prompt;
    std::unique_ptr<TwwFilterDialog> filter;
    sqlite3 *peer = nullptr;

    // The password must be added before createTable, and the rows written and copied before
    // table->open, because the open table holds its file.
    Fixture() {
        TableDatabase::addPassword(TablePassword);
        database.setDirectory(folder.path());
        database.createTable("transactions.DAT");
        const QString path = database.tablePath("transactions.DAT");
        insertRows(path);
        // The peer reads its own copy: the table holds its file exclusively while open.
        const QString peerPath = QDir(folder.path()).filePath("peer.db");
        QFile::copy(path, peerPath);
        check(sqlite3_open_v2(peerPath.toUtf8().constData(), &peer, SQLITE_OPEN_READONLY, nullptr), peer);
        // A negative cache_size counts KiB, so the peer may cache about 2,000,000 KiB.
        check(sqlite3_exec(peer, "PRAGMA cache_size=-2000000", nullptr, nullptr, nullptr), peer);

        table = std::make_unique<TransactionTable>(database);
        table->open();
        filter = std::make_unique<TwwFilterDialog>(*table, prompt);
        const LocaleFormats &formats = table->localeFormats();
        TwwFieldInfo description;
        description.FieldName = description.DisplayLabel = "Description";
        description.MatchType = fdMatchStart;
        description.FilterValue = "payee 1";
        // The three criteria match the SQL query's WHERE clause; the dates pass through the
        // table's own short-date format.
        filter->FieldInfo = {
            description,
            TwwFieldInfo::range("Date", "Date", formats.formatShortDate(FromDay), formats.formatShortDate(ToDay)),
            TwwFieldInfo::exact("AcctName", "Account Name", "visa")};
    }
};

Fixture &shared() {
    // Built on first use inside the benchmark body, outside the timed loop, and shared, so both
    // benchmarks read the same rows.
    static Fixture fixture;
    return fixture;
}

void BM_RecordPredicate(benchmark::State &state) {
    Fixture &f = shared();
    int count = 0;
    for (auto _ : state) {
        f.filter->ApplyCriteria();
        // Only the last pass's count is reported, as the rows counter, to check against the SQL
        // side.
        count = f.table->recordCount();
    }
    state.counters["rows"] = count;
}

void BM_SqliteQuery(benchmark::State &state) {
    Fixture &f = shared();
    sqlite3_stmt *query = nullptr;
    // Prepared once; each pass only rebinds, steps and resets.
    check(sqlite3_prepare_v2(f.peer,
                             "SELECT rowid FROM transactions WHERE Date BETWEEN ?1 AND ?2"
                             " AND AcctName = 'visa' COLLATE NOCASE AND Description LIKE 'payee 1%'",
                             -1, &query, nullptr),
          f.peer);
    int count = 0;
    for (auto _ : state) {
        sqlite3_bind_int(query, 1, FromDay);
        sqlite3_bind_int(query, 2, ToDay);
        count = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            // Reading the rowid makes SQLite produce each matching row instead of just counting
            // steps.
            benchmark::DoNotOptimize(sqlite3_column_int64(query, 0));
            ++count;
        }
        sqlite3_reset(query);
    }
    sqlite3_finalize(query);
    state.counters["rows"] = count;
}

}  // namespace

// Five repetitions, reported only as aggregates.
BENCHMARK(BM_RecordPredicate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SqliteQuery)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
