// Waits of a test for what a thread does, and holds of a thread by a test, each bounded so that
// a fault that keeps the answer away fails the test in seconds with what it waited for, rather
// than hang until the hang guard ends the binary.
#pragma once

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// Far above the time any answer takes on a busy machine running the sanitizers: only a fault
// reaches it, so no test passes or fails by the clock.
inline constexpr std::chrono::milliseconds kThreadWaitLimit = std::chrono::seconds(20);

// What a wait for what says when the limit ended it.
inline std::string waitedTooLong(const std::string& what,
                                 std::chrono::milliseconds limit = kThreadWaitLimit)
{
    return "gave up after " +
           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) +
           " s waiting for " + what;
}

// Runs the event loop until done() holds, for the limit at most; a failure that names what
// otherwise.
[[nodiscard]] inline ::testing::AssertionResult
waitFor(const std::function<bool()>& done, const std::string& what,
        std::chrono::milliseconds limit = kThreadWaitLimit)
{
    if (QTest::qWaitFor(done, int(limit.count())))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << waitedTooLong(what, limit);
}

// Waits until done() holds, for the limit at most, without running the event loop: what is
// queued for the window stays queued. A failure that names what otherwise.
[[nodiscard]] inline ::testing::AssertionResult
waitOffTheLoopFor(const std::function<bool()>& done, const std::string& what,
                  std::chrono::milliseconds limit = kThreadWaitLimit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return ::testing::AssertionFailure() << waitedTooLong(what, limit);
        QThread::msleep(1);
    }
    return ::testing::AssertionSuccess();
}

// Takes one of the semaphore's, which a thread releases, for the limit at most; the event loop
// does not run meanwhile. A failure that names what otherwise.
[[nodiscard]] inline ::testing::AssertionResult
acquireWithin(QSemaphore& semaphore, const std::string& what,
              std::chrono::milliseconds limit = kThreadWaitLimit)
{
    if (semaphore.tryAcquire(1, int(limit.count())))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << waitedTooLong(what, limit);
}
