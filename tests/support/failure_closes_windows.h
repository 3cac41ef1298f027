// A test listener that closes the modal windows of a failed test, so its modal loops end.
#pragma once

#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

// Closes every modal window and popup on screen at the event loop's next look: a dialog is
// rejected (its modal loop ends), any other window closed. Returns how many it will close.
int closeModalWindows();

// Once a test has failed, closes every modal window and popup at each look the event loop takes,
// until the test ends: an assertion that fails in a callback of a modal loop (a timer's, a
// hook's) ends that loop and every one the command opens after it, so the test ends at once with
// its message instead of waiting for an answer that will not come. Made after the application.
class FailureClosesModalWindows : public ::testing::EmptyTestEventListener {
public:
    FailureClosesModalWindows();
    void OnTestPartResult(const ::testing::TestPartResult& result) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

    bool closing() const { return closer_.isActive(); }

private:
    QTimer closer_;
    std::atomic<bool> failed_ = false; // the test under way has failed
};
