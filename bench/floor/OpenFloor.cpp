// The least an open of the table does: every row stepped and its nine columns read, on a
// connection without SQLite's mutexes. Prints the milliseconds it took.
//   bench_open_floor TABLE-FILE
#include <sqlite3.h>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_open_floor TABLE-FILE\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return 1;
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rowid, Date, Description, OrigDesc, Amount, Type, Category, AcctName, Labels, Notes "
                       "FROM transactions",
                       -1, &query, nullptr);
    long long rows = 0, bytes = 0;
    double sum = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        ++rows;
        sum +=
            double(sqlite3_column_int64(query, 0) + sqlite3_column_int64(query, 1)) + sqlite3_column_double(query, 4);
        for (int c : {2, 3, 5, 6, 7, 8, 9}) {
            sqlite3_column_text(query, c);
            bytes += sqlite3_column_bytes(query, c);
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("open\t%.0f\n%lld rows, %lld text bytes, %g\n", ms, rows, bytes, sum);
    return 0;
}
