// Opening a 100,000-row table and walking it in amount order, with and without a predicate.
#include "store/TableDatabase.h"
#include "store/TablePassword.h"
#include "store/TransactionTable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 100'000;

// The temporary folder and the database are shared by both benchmarks; the table file is built
// once, and the folder is removed when the static is destroyed at exit.
struct BenchTable {
    QTemporaryDir folder;
    TableDatabase database;

    BenchTable() {
        TableDatabase::addPassword(TablePassword);
        database.setDirectory(folder.path());
        database.createTable("transactions.DAT");
        TransactionTable table(database);
        table.open();
        // All appends go into one database transaction, which is committed once after the last
        // post.
        database.startTransaction("transactions.DAT");
        const QStringList accounts{"Checking", "Savings", "Visa", "Mastercard", "Brokerage"};
        for (int i = 0; i < Rows; ++i) {
            table.append();
            table.fieldByName("Date").setAsFloat(40000 + i % 1500);
            table.fieldByName("Description").setAsString(QString("Payee %1").arg(i % 977));
            table.fieldByName("Amount").setAsFloat((i * 7919 % 200000) / 100.0 - 1000);
            table.fieldByName("Type").setAsString(i % 3 ? "debit" : "credit");
            table.fieldByName("Category").setAsString(QString("Category %1").arg(i % 40));
            table.fieldByName("AcctName").setAsString(accounts[i % accounts.size()]);
            table.post();
        }
        database.commit("transactions.DAT");
    }
};

// The function-local static builds the table on the first call, which comes before the timed loop,
// so filling the table is never timed.
BenchTable &shared() {
    static BenchTable table;
    return table;
}

void walkInAmountOrder(benchmark::State &state, bool withPredicate) {
    BenchTable &bench = shared();
    for (auto _ : state) {
        // Each iteration constructs and opens a new table on the shared database, so the open is
        // part of the measured time.
        TransactionTable table(bench.database);
        table.setIndexName("AmountIndex");
        table.open();
        if (withPredicate) {
            // Accounts cycle through five names and "Visa" is the third (i % 5 == 2), so the
            // predicate passes 20,000 of the 100,000 rows.
            table.setOnFilterRecord([](TransactionTable &t) { return t.fieldByName("AcctName").asString() == "Visa"; });
            table.setFiltered(true);
        }
        double sum = 0;
        int count = 0;
        // The field is looked up by name once before the walk and read at each record it reaches.
        TableField &amount = table.fieldByName("Amount");
        for (table.first(); !table.eof(); table.next()) {
            sum += amount.asFloat();
            ++count;
        }
        // Keeps the sum alive so the reads of the amounts cannot be dropped.
        benchmark::DoNotOptimize(sum);
        // Overwritten each iteration with the rows visited: 100,000 without the predicate and
        // 20,000 with it.
        state.counters["rows"] = count;
    }
}

// Two registered entries share one body and differ only in whether the predicate is set.
void BM_OpenAndWalkAmountIndex(benchmark::State &state) { walkInAmountOrder(state, false); }
void BM_OpenAndWalkAmountIndexWithPredicate(benchmark::State &state) { walkInAmountOrder(state, true); }

}  // namespace

BENCHMARK(BM_OpenAndWalkAmountIndex)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenAndWalkAmountIndexWithPredicate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
