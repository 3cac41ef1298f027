// The hang guard's thread, its limit, its count of repeated failures and its messages.
#include "support/hang_guard.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

HangGuard::HangGuard(std::chrono::milliseconds limit, Action onHang)
    : limit_(limit), onHang_(std::move(onHang)), thread_([this] { watch(); })
{
}

// Sets stopping_ under the mutex before notifying, so the watcher cannot miss it between its check
// and its wait; join then waits for watch to return.
HangGuard::~HangGuard()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void HangGuard::OnTestStart(const ::testing::TestInfo& test)
{
    {
        const std::lock_guard lock(mutex_);
        running_ = std::string(test.test_suite_name()) + '.' + test.name();
        failures_.clear();
        // The watcher compares changes_ with the count it saw, so each start or end restarts the
        // limit, even when the next test bears the same name.
        ++changes_;
    }
    changed_.notify_all();
}

void HangGuard::OnTestEnd(const ::testing::TestInfo&)
{
    {
        const std::lock_guard lock(mutex_);
        running_.clear();
        failures_.clear();
        ++changes_;
    }
    changed_.notify_all();
}

void HangGuard::OnTestPartResult(const ::testing::TestPartResult& result)
{
    if (!result.failed())
        return;
    const std::string place = std::string(result.file_name() ? result.file_name() : "?") + ':' +
                              std::to_string(result.line_number());
    std::string test;
    {
        const std::lock_guard lock(mutex_);
        // Only the kRepeatLimit-th failure at one file and line takes the action; later ones there
        // return. The counts clear at each test's start and end.
        if (++failures_[place] != kRepeatLimit)
            return;
        test = running_;
    }
    // Taken outside the lock, on the thread whose assertion failed.
    onHang_(test + " has failed " + std::to_string(kRepeatLimit) + " times at " + place +
            ": an assertion in a callback or a loop that runs again and again, which nothing "
            "ends.");
}

void HangGuard::watch()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const unsigned long seen = changes_;
        const auto moved = [&] { return stopping_ || changes_ != seen; };
        // Between tests the thread waits without a limit, until a test starts or the guard stops.
        if (running_.empty()) {
            changed_.wait(lock, moved);
            continue;
        }
        // False means the same test ran the whole limit. After the action changes_ is unchanged,
        // so the action comes again after each further limit.
        if (changed_.wait_for(lock, limit_, moved))
            continue;
        const std::string reason =
            running_ + " has run for " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit_).count()) +
            " s without ending: it hangs, a modal window or a loop waiting for what never comes.";
        // The lock is let go around the action, so the listener calls of the test's thread can
        // still take it meanwhile.
        lock.unlock();
        onHang_(reason);
        lock.lock();
    }
}

std::chrono::milliseconds HangGuard::limitFromEnvironment()
{
    const char* text = std::getenv("VORKENTA_TEST_HANG_SECONDS");
    // Three times the slowest test on a machine busy with several builds (about 160 s), and
    // under ctest's timeout of a shard, so a hang early in a shard is still named.
    const long seconds = text && *text ? std::strtol(text, nullptr, 10) : 540;
    // A negative or unreadable value gives zero, which appendHangGuard takes as no guard: "abc"
    // parses to 0.
    return std::chrono::seconds(seconds > 0 ? seconds : 0);
}

void HangGuard::endBinary(const std::string& reason)
{
    std::fflush(stdout);
    std::fprintf(stderr,
                 "\n%s The binary ends here (VORKENTA_TEST_HANG_SECONDS sets the limit, 0 no "
                 "guard).\n",
                 reason.c_str());
    std::fflush(stderr);
    // _Exit ends the process without running destructors or atexit handlers, so this guard's
    // joining destructor is never reached.
    std::_Exit(EXIT_FAILURE);
}

void appendHangGuard(::testing::TestEventListeners& listeners)
{
    const std::chrono::milliseconds limit = HangGuard::limitFromEnvironment();
    if (limit.count() > 0)
        listeners.Append(new HangGuard(limit));
}
