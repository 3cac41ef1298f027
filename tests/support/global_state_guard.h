// A test listener that restores the program's globals after every test and fails leaky tests.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Puts the program's globals, hooks, settings path, current folder and language back after
// every test as the test found them, so the next test starts as any test would: the tests
// pass in any order. A test that leaves a global pointer, a hook, the settings path, the
// current folder or the locale changed also fails, with the global named. What a main window
// changes by being made (its language flags, the memory grid's label source, the first-paint
// count) and what runs count for the whole process (the undefined SVC codes met) are put back
// without a failure.
// A test that leaves the current folder's "SRC" holding other files than it found fails too,
// and the files stay. It also makes a run-state change that is no transition fail the test that
// made it.
// The guard watches the core's globals; the window's test binaries add the window's
// (support/window_state_guard.h).
class GlobalStateGuard : public ::testing::EmptyTestEventListener {
public:
    struct Item {
        QString name;
        std::function<QString()> describe; // the state, as text to compare
        std::function<void()> save;
        std::function<void()> restore;
        bool report = true; // a change fails the test
    };

    GlobalStateGuard();
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

    void watch(Item item) { items_.push_back(std::move(item)); }

    // A global pointer, put back after each test.
    template <typename T> void watchPointer(const char* name, T*& global)
    {
        auto saved = std::make_shared<T*>();
        watch({QString::fromLatin1(name), [&global] { return pointerText(global); },
               [&global, saved] { *saved = global; }, [&global, saved] { global = *saved; }});
    }

    // A hook behind a setter that returns the one it replaces.
    template <typename Hook> void watchHook(const char* name, Hook (*set)(Hook))
    {
        auto saved = std::make_shared<Hook>();
        watch({QString::fromLatin1(name),
               [set] {
                   Hook current = set({});
                   set(current);
                   return current ? QString::fromLatin1(current.target_type().name())
                                  : QString();
               },
               [set, saved] {
                   *saved = set({});
                   set(*saved);
               },
               [set, saved] { set(*saved); }});
    }

    // A language flag of a global object that outlives a test's windows: put back without
    // a failure.
    void watchFlag(const char* name, std::function<int()> get, std::function<void(int)> set);

    static QString pointerText(const void* p);

private:
    std::vector<Item> items_;
    std::vector<QString> before_;
};
