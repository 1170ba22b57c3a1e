#include "store/DayPool.h"
#include "store/IdTable.h"
#include "store/TextPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Keys whose hashes collide (all of them, or in the low bits only) are still told apart by the
// pool's own check, and every id is found again after the table has grown many times.
TEST(IdTableTest, FindsEveryIdThroughCollisionsAndGrowth) {
    struct Case {
        const char *name;
        quint64 (*hashOf)(quint32 key);
        quint32 count;  // colliding keys are all probed in a row: fewer of them
    };
    const Case cases[] = {
        {"spread", [](quint32 key) { return quint64(key) * 0x9e3779b97f4a7c15ull; }, 5000},
        {"same low bits", [](quint32 key) { return quint64(key) << 32; }, 300},
        {"one hash for all", [](quint32) { return quint64(7); }, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const quint32 count = c.count;
        std::vector<quint32> keys;  // by id
        IdTable table;
        for (quint32 key = 0; key < count; ++key) {
            const quint32 stored = key * 3 + 1;
            ASSERT_EQ(table.find(c.hashOf(stored), [&](quint32 id) { return keys[id] == stored; }), IdTable::None);
            keys.push_back(stored);
            table.insert(c.hashOf(stored), key);
        }
        for (quint32 key = 0; key < count; ++key) {
            const quint32 stored = key * 3 + 1, absent = key * 3 + 2;
            EXPECT_EQ(table.find(c.hashOf(stored), [&](quint32 id) { return keys[id] == stored; }), key);
            EXPECT_EQ(table.find(c.hashOf(absent), [&](quint32 id) { return keys[id] == absent; }), IdTable::None);
        }
    }
}

TEST(TextPoolTest, SameTextSameIdFromBytesAndFromText) {
    TextPool pool;
    std::vector<quint32> ids;
    for (int i = 0; i < 1000; ++i) ids.push_back(pool.idOf(QByteArrayView(std::to_string(i * 7919))));
    ids.push_back(pool.idOf(QByteArrayView("")));
    ASSERT_EQ(pool.size(), 1001u);
    for (int i = 0; i < 1000; ++i) {
        const std::string text = std::to_string(i * 7919);
        EXPECT_EQ(pool.idOf(QByteArrayView(text)), ids[i]);
        EXPECT_EQ(pool.idOf(QString::fromStdString(text)), ids[i]);
        EXPECT_EQ(pool.value(ids[i]), QString::fromStdString(text));
    }
    EXPECT_EQ(pool.idOf(QString("")), ids.back());
    EXPECT_EQ(pool.idOf(QString("Caf\u00e9")), pool.idOf(QByteArrayView("Caf\xc3\xa9")));
    EXPECT_EQ(pool.size(), 1002u);
}

// -0 and 0 are different values to the pool (the date columns keep the sign they were given).
TEST(DayPoolTest, OneIdPerDistinctValue) {
    DayPool pool;
    const std::vector<double> days = {45000, 45000, -0.0, 0.0, 45001, 12.5, 45000, -0.0};
    std::vector<quint32> ids;
    for (double day : days) ids.push_back(pool.idOf(day));
    EXPECT_EQ(ids, (std::vector<quint32>{0, 0, 1, 2, 3, 4, 0, 1}));
    for (size_t i = 0; i < days.size(); ++i) EXPECT_EQ(std::signbit(pool.value(ids[i])), std::signbit(days[i]));
    for (int day = 0; day < 5000; ++day) pool.idOf(30000 + day);
    EXPECT_EQ(pool.idOf(45001), 3u);
    EXPECT_EQ(pool.idOf(30000), pool.idOf(30000.0));
}
