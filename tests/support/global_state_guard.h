// A test listener that restores the program's globals after every test and fails leaky tests.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <vector>

// Puts the program's globals, hooks, settings path, current folder and language back after
// every test as the test found them, so the next test starts as any test would: the tests
// pass in any order. A test that leaves a global pointer, a hook, the settings path, the
// current folder or the locale changed also fails, with the global named. What a main window
// changes by being made (its language flags, the memory grid's label source, the first-paint
// count) is put back without a failure.
class GlobalStateGuard : public ::testing::EmptyTestEventListener {
public:
    GlobalStateGuard();
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    struct Item {
        QString name;
        std::function<QString()> describe; // the state, as text to compare
        std::function<void()> save;
        std::function<void()> restore;
        bool report = true; // a change fails the test
    };
    std::vector<Item> items_;
    std::vector<QString> before_;
};
