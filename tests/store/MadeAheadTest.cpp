#include "core/MadeAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Items 1..count, made on the second thread; throws instead of making item `failAt`.
std::function<std::optional<int>()> counting(int count, int failAt = 0, std::thread::id *madeOn = nullptr) {
    return [=, next = 0]() mutable -> std::optional<int> {
        if (madeOn) *madeOn = std::this_thread::get_id();
        if (++next > count) return std::nullopt;
        if (next == failAt) throw std::runtime_error("item " + std::to_string(next));
        return next;
    };
}

std::vector<int> drain(MadeAhead<int> &ahead) {
    std::vector<int> items;
    while (const std::optional<int> item = ahead.next()) items.push_back(*item);
    return items;
}

}  // namespace

TEST(MadeAhead, ItemsComeOutInOrderMadeOnAnotherThread) {
    for (const int count : {0, 1, 3, 50}) {
        std::thread::id madeOn;
        MadeAhead<int> ahead(counting(count, 0, &madeOn), 2);
        std::vector<int> expected;
        for (int i = 1; i <= count; ++i) expected.push_back(i);
        EXPECT_EQ(drain(ahead), expected) << count;
        EXPECT_NE(madeOn, std::this_thread::get_id());
        EXPECT_EQ(ahead.next(), std::nullopt) << "and stays ended";
    }
}

// The items made before a failure are all handed out first; the failure then comes out once.
TEST(MadeAhead, AFailureComesOutInItsPlace) {
    MadeAhead<int> ahead(counting(10, 4), 3);
    EXPECT_EQ(ahead.next(), 1);
    EXPECT_EQ(ahead.next(), 2);
    EXPECT_EQ(ahead.next(), 3);
    EXPECT_THROW(ahead.next(), std::runtime_error);
    EXPECT_EQ(ahead.next(), std::nullopt);
}

// A user that stops early (its own writing failed) must not wait for an endless maker.
TEST(MadeAhead, StopsTheMakerWhenTheUserGoesEarly) {
    std::atomic<int> made = 0;
    {
        MadeAhead<int> ahead([&]() -> std::optional<int> { return ++made; }, 2);
        EXPECT_EQ(ahead.next(), 1);
    }
    EXPECT_LE(made.load(), 4) << "no more than the items ahead and the one in the making";
}
