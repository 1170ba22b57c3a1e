#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// Makes a sequence's items on a second thread, a few ahead of the thread using them, so that
// making the next item and using the last one run at the same time on two cores. Items come
// out in order; what `make` throws comes out of next() in the place of the item it was making.
// While this object lives, `make` must touch nothing the using thread touches. A short
// sequence is better made on the calling thread, inside next(): starting a thread costs more
// than it saves, and on a busy machine the wait for it to be scheduled can be longer than the
// whole work.
template <class T> class MadeAhead {
public:
    // `make` gives the next item, or nothing after the last.
    MadeAhead(std::function<std::optional<T>()> make, std::size_t ahead, bool onSecondThread = true)
        : make_(std::move(make)), ahead_(ahead),
          thread_(onSecondThread ? std::thread([this] { run(); }) : std::thread()) {}

    ~MadeAhead() {
        if (!thread_.joinable()) return;
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        thread_.join();
    }

    MadeAhead(const MadeAhead &) = delete;
    MadeAhead &operator=(const MadeAhead &) = delete;

    std::optional<T> next() {
        if (!thread_.joinable()) return makeHere();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !made_.empty() || done_; });
        if (made_.empty()) {
            if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
            return std::nullopt;
        }
        T item = std::move(made_.front());
        made_.pop_front();
        changed_.notify_all();
        return item;
    }

    // Hands a used item back to the thread that made it, to be made into a later item with
    // the memory it holds (see reuse()) or destroyed there: memory goes back fastest to the
    // thread that took it, and memory kept in use costs no new pages.
    void giveBack(T item) {
        const std::lock_guard lock(mutex_);
        spent_.push_back(std::move(item));
    }

    // For `make`: an item given back, to be made into the next one, or nothing. Once `make`
    // has asked, one item given back is kept for it.
    std::optional<T> reuse() {
        const std::lock_guard lock(mutex_);
        reusing_ = true;
        if (spent_.empty()) return std::nullopt;
        T item = std::move(spent_.front());
        spent_.erase(spent_.begin());
        return item;
    }

private:
    std::optional<T> makeHere() {
        if (done_) return std::nullopt;
        done_ = true;  // a failure ends the sequence too
        freeSpent();
        std::optional<T> item = make_();
        done_ = !item;
        return item;
    }

    void run() {
        try {
            while (waitForRoom()) {
                freeSpent();
                if (std::optional<T> item = make_()) hand(std::move(*item));
                else break;
            }
        } catch (...) {
            const std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        done_ = true;
        changed_.notify_all();
    }

    // False once the user has gone.
    bool waitForRoom() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || made_.size() < ahead_; });
        return !stopping_;
    }

    // Destroys the items given back, on this thread, before the next is made, so that the
    // next can take their memory; the oldest stays when `make` reuses items.
    void freeSpent() {
        std::vector<T> spent;
        const std::lock_guard lock(mutex_);
        const std::size_t keep = reusing_ ? 1 : 0;
        if (spent_.size() <= keep) return;
        spent.assign(std::make_move_iterator(spent_.begin() + std::ptrdiff_t(keep)),
                     std::make_move_iterator(spent_.end()));
        spent_.erase(spent_.begin() + std::ptrdiff_t(keep), spent_.end());
    }  // the lock is let go first, then the items

    void hand(T item) {
        const std::lock_guard lock(mutex_);
        made_.push_back(std::move(item));
        changed_.notify_all();
    }

    std::function<std::optional<T>()> make_;
    std::size_t ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<T> made_;
    std::vector<T> spent_;
    bool done_ = false;
    bool stopping_ = false;
    bool reusing_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // last: it starts once everything it uses is in place
};
