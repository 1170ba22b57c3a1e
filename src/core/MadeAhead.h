#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

// Makes a sequence's items on a second thread, a few ahead of the thread using them, so that
// making the next item and using the last one run at the same time on two cores. Items come
// out in order; what `make` throws comes out of next() in the place of the item it was making.
// While this object lives, `make` must touch nothing the using thread touches.
template <class T> class MadeAhead {
public:
    // `make` gives the next item, or nothing after the last.
    MadeAhead(std::function<std::optional<T>()> make, std::size_t ahead)
        : make_(std::move(make)), ahead_(ahead), thread_([this] { run(); }) {}

    ~MadeAhead() {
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

private:
    void run() {
        try {
            while (waitForRoom())
                if (std::optional<T> item = make_()) hand(std::move(*item));
                else break;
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
    bool done_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // last: it starts once everything it uses is in place
};
