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

// Made on a second thread or, for a short sequence, on the calling thread: the same items.
TEST(MadeAhead, ItemsComeOutInOrderMadeOnTheThreadAskedFor) {
    for (const bool onSecondThread : {true, false})
        for (const int count : {0, 1, 3, 50}) {
            std::thread::id madeOn;
            MadeAhead<int> ahead(counting(count, 0, &madeOn), 2, onSecondThread);
            std::vector<int> expected;
            for (int i = 1; i <= count; ++i) expected.push_back(i);
            EXPECT_EQ(drain(ahead), expected) << count;
            EXPECT_EQ(madeOn != std::this_thread::get_id(), onSecondThread);
            EXPECT_EQ(ahead.next(), std::nullopt) << "and stays ended";
        }
}

// The items made before a failure are all handed out first; the failure then comes out once.
TEST(MadeAhead, AFailureComesOutInItsPlace) {
    for (const bool onSecondThread : {true, false}) {
        MadeAhead<int> ahead(counting(10, 4), 3, onSecondThread);
        EXPECT_EQ(ahead.next(), 1);
        EXPECT_EQ(ahead.next(), 2);
        EXPECT_EQ(ahead.next(), 3);
        EXPECT_THROW(ahead.next(), std::runtime_error);
        EXPECT_EQ(ahead.next(), std::nullopt);
    }
}

// An item given back is destroyed by the thread that made it.
TEST(MadeAhead, ItemsGivenBackDieOnTheMakingThread) {
    struct Noted {
        std::vector<std::thread::id> *diedOn;
        explicit Noted(std::vector<std::thread::id> *list) : diedOn(list) {}
        Noted(Noted &&other) noexcept : diedOn(std::exchange(other.diedOn, nullptr)) {}
        Noted &operator=(Noted &&other) noexcept {
            std::swap(diedOn, other.diedOn);
            return *this;
        }
        ~Noted() {
            if (diedOn) diedOn->push_back(std::this_thread::get_id());
        }
    };
    // Written by one thread at a time: the first item dies while the user waits for the end,
    // the second on either thread, and the user's thread only once the maker has stopped.
    std::vector<std::thread::id> diedOn;
    std::thread::id maker;
    {
        MadeAhead<Noted> ahead(
            [&, made = 0]() mutable -> std::optional<Noted> {
                maker = std::this_thread::get_id();
                if (++made > 2) return std::nullopt;
                return Noted(&diedOn);
            },
            1);
        ahead.giveBack(std::move(*ahead.next()));
        ahead.giveBack(std::move(*ahead.next()));
        EXPECT_FALSE(ahead.next());
    }
    ASSERT_EQ(diedOn.size(), 2u);
    EXPECT_EQ(diedOn.front(), maker);
    EXPECT_NE(maker, std::this_thread::get_id());
}

// `make` fills an item given back again: its memory serves a later item, on either thread.
TEST(MadeAhead, AnItemGivenBackIsMadeAgain) {
    struct Refilling {
        std::vector<const int *> memory;  // where each item's numbers lie
        int made = 0;
        MadeAhead<std::vector<int>> ahead;
        explicit Refilling(bool onSecondThread) : ahead([this] { return make(); }, 1, onSecondThread) {}
        std::optional<std::vector<int>> make() {
            if (++made > 3) return std::nullopt;
            std::vector<int> item = ahead.reuse().value_or(std::vector<int>());
            item.assign(1000, made);
            memory.push_back(item.data());
            return item;
        }
    };
    for (const bool onSecondThread : {true, false}) {
        Refilling refilling(onSecondThread);
        for (int n = 1; n <= 3; ++n) {
            std::optional<std::vector<int>> item = refilling.ahead.next();
            ASSERT_TRUE(item);
            EXPECT_EQ(*item, std::vector<int>(1000, n));
            refilling.ahead.giveBack(std::move(*item));
        }
        EXPECT_FALSE(refilling.ahead.next());
        // The first item, given back before the second was asked for, holds the second's or third's numbers.
        const std::vector<const int *> &memory = refilling.memory;
        EXPECT_TRUE(memory[1] == memory[0] || memory[2] == memory[0]) << onSecondThread;
    }
}
