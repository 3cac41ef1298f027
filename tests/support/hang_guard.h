// A test listener that ends the binary with the name of a test that runs far longer than any.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>

// Watches from a thread of its own: when one test has run for the limit without ending, the
// action is taken with its name (again after each further limit while it runs); by default it
// says the test hangs and ends the binary. The limit stands far above any test's time, so no
// test's passing depends on the clock; it only turns a hang that no failure ended into a
// message naming the test, however the binary runs.
class HangGuard : public ::testing::EmptyTestEventListener {
public:
    using Action = std::function<void(const std::string& test, std::chrono::milliseconds limit)>;

    explicit HangGuard(std::chrono::milliseconds limit, Action onHang = endHungBinary);
    ~HangGuard() override;
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

    // VORKENTA_TEST_HANG_SECONDS, or 540 s; zero (no guard) for a session in a debugger.
    static std::chrono::milliseconds limitFromEnvironment();
    // Prints that the test hangs and ends the binary with a failure.
    static void endHungBinary(const std::string& test, std::chrono::milliseconds limit);

private:
    void watch();

    const std::chrono::milliseconds limit_;
    const Action onHang_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string running_; // the test under way; empty between tests
    unsigned long changes_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

// Appends a hang guard with the environment's limit to the listeners, unless it is zero.
void appendHangGuard(::testing::TestEventListeners& listeners);
