// The least an import of an export into the table does: the whole file parsed into memory,
// dates and amounts converted and debits negated, the rows inserted by one prepared
// statement with static binds, the seven indexes built after the rows, one transaction, in
// SQLite's default cache with a second thread for sorting. The file is made new.
//   bench_import_floor EXPORT TABLE-FILE
#include "store/TransactionSchema.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int Columns = 9;  // Date, Description, Original Description, Amount, Type, Category, Account, Labels, Notes

struct Row {
    std::string_view field[Columns];
};

// Fields of a quoted export; a field with doubled quotes is unescaped into `owned`.
void parse(const std::string &text, std::vector<Row> &rows, std::deque<std::string> &owned) {
    size_t at = text.find('\n') + 1;  // past the names line
    while (at < text.size()) {
        Row row;
        int column = 0;
        for (;;) {
            std::string_view value;
            if (text[at] == '"') {
                const size_t start = ++at;
                bool doubled = false;
                for (;;) {
                    at = text.find('"', at);
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        doubled = true;
                        at += 2;
                        continue;
                    }
                    break;
                }
                value = std::string_view(text).substr(start, at - start);
                ++at;
                if (doubled) {
                    std::string plain;
                    for (size_t i = 0; i < value.size(); ++i) {
                        plain += value[i];
                        if (value[i] == '"') ++i;
                    }
                    owned.push_back(std::move(plain));
                    value = owned.back();
                }
            } else {
                const size_t end = text.find_first_of(",\n", at);
                value = std::string_view(text).substr(at, end - at);
                at = end;
            }
            if (column < Columns) row.field[column++] = value;
            if (at >= text.size() || text[at] == '\n') break;
            ++at;  // the comma
        }
        ++at;
        rows.push_back(row);
    }
}

// Month/day/year as the day number the table stores (days since 30 December 1899).
long long dayNumber(std::string_view date) {
    char *end = nullptr;
    const std::string text(date);
    const long m = std::strtol(text.c_str(), &end, 10);
    const long d = std::strtol(end + 1, &end, 10);
    long y = std::strtol(end + 1, &end, 10);
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569;  // 1970-01-01 is day 25569
}

void check(int rc, sqlite3 *db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void exec(sqlite3 *db, const std::string &sql) { check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db); }

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_import_floor EXPORT TABLE-FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Row> rows;
    std::deque<std::string> owned;  // grows without moving what views point into
    parse(text, rows, owned);

    std::remove(argv[2]);
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr), db);
    exec(db, "PRAGMA synchronous=FULL");
    exec(db, TransactionSchema::createStatements().first().toStdString());
    exec(db, "BEGIN");
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO transactions (Date, Description, OrigDesc, Amount, Type, Category, "
                             "AcctName, Labels, Notes) VALUES (?,?,?,?,?,?,?,?,?)",
                             -1, &insert, nullptr),
          db);
    for (const Row &row : rows) {
        for (int c = 0; c < Columns; ++c) {
            const std::string_view value = row.field[c];
            if (value.empty()) sqlite3_bind_null(insert, c + 1);
            else if (c == 0) sqlite3_bind_int64(insert, 1, dayNumber(value));
            else if (c == 3) {
                const double amount = std::strtod(std::string(value).c_str(), nullptr);
                sqlite3_bind_double(insert, 4, row.field[4] == "debit" ? amount - amount * 2.0 : amount);
            } else sqlite3_bind_text(insert, c + 1, value.data(), int(value.size()), SQLITE_STATIC);
        }
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "PRAGMA threads=2");
    for (const QString &statement : TransactionSchema::createIndexStatements()) exec(db, statement.toStdString());
    exec(db, "COMMIT");
    sqlite3_close(db);
    std::printf("%zu rows\n", rows.size());
    return 0;
}
