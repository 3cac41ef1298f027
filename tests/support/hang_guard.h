// A test listener that ends the binary with the name of a test that runs far longer than any, or
// that fails at one assertion again and again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// Watches from a thread of its own: when one test has run for the limit without ending, the
// action is taken with a reason that names it (again after each further limit while it runs);
// by default it prints the reason and ends the binary. The limit stands far above any test's
// time, so no test's passing depends on the clock; it only turns a hang that no failure ended
// into a message naming the test, however the binary runs.
// A test whose assertion fails kRepeatLimit times at one place meets the action at once, on the
// thread that failed: a callback or a loop failing at every turn, which nothing ends (a loop
// waiting for what the callback never does), would otherwise print its failure until the limit.
class HangGuard : public ::testing::EmptyTestEventListener {
public:
    using Action = std::function<void(const std::string& reason)>;

    // Far more than the failures a table of cases reports at one assertion.
    static constexpr int kRepeatLimit = 1000;

    explicit HangGuard(std::chrono::milliseconds limit, Action onHang = endBinary);
    ~HangGuard() override;
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    void OnTestPartResult(const ::testing::TestPartResult& result) override;

    // VORKENTA_TEST_HANG_SECONDS, or 540 s; zero (no guard) for a session in a debugger.
    static std::chrono::milliseconds limitFromEnvironment();
    // Prints the reason and ends the binary with a failure.
    static void endBinary(const std::string& reason);

private:
    void watch();

    const std::chrono::milliseconds limit_;
    const Action onHang_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string running_;                 // the test under way; empty between tests
    std::map<std::string, int> failures_; // of the test under way, by file and line
    unsigned long changes_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

// Appends a hang guard with the environment's limit to the listeners, unless it is zero.
void appendHangGuard(::testing::TestEventListeners& listeners);
