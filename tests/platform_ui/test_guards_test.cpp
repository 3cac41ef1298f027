// Tests of the guards that end a failed or hung test: a failure closes the modal windows that
// wait, modal steps answer each window when it is the one waiting, a hang is named, a wait for
// a thread ends with a failure that says what it waited for.
#include "support/bounded_wait.h"
#include "support/failure_closes_windows.h"
#include "support/hang_guard.h"
#include "support/modal_steps.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QPoint>
#include <QProcess>
#include <QSemaphore>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What a dialog ends with when nothing else ended it.
constexpr int kLastResort = 77;

// Ends every modal window and popup after many looks of the event loop, a dialog with
// kLastResort, so a guard that fails to end them fails its test instead of hanging it.
class LastResort {
public:
    LastResort()
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (++looks_ < 1000)
                return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible())
                    continue;
                used_ = true;
                // From the event queue: a window whose close opens another would hold this
                // timer, which cannot run again meanwhile.
                QMetaObject::invokeMethod(
                    w,
                    [w] {
                        if (!w->isVisible())
                            return;
                        if (auto* dialog = qobject_cast<QDialog*>(w))
                            dialog->done(kLastResort);
                        else
                            w->close();
                    },
                    Qt::QueuedConnection);
            }
        });
        timer_.start();
    }
    bool used() const { return used_; }

private:
    QTimer timer_;
    int looks_ = 0;
    bool used_ = false;
};

// Keeps the failures made while it lives from the test, and hands each to a closer as the
// test's own listener would.
class CaughtFailures : public ::testing::ScopedFakeTestPartResultReporter {
public:
    explicit CaughtFailures(FailureClosesModalWindows& closer)
        : ScopedFakeTestPartResultReporter(INTERCEPT_ALL_THREADS, &results), closer_(closer)
    {
    }
    void ReportTestPartResult(const ::testing::TestPartResult& result) override
    {
        ScopedFakeTestPartResultReporter::ReportTestPartResult(result);
        closer_.OnTestPartResult(result);
    }
    std::string messages() const
    {
        std::string all;
        for (int i = 0; i < results.size(); ++i)
            all += results.GetTestPartResult(i).message() + std::string("\n");
        return all;
    }

    ::testing::TestPartResultArray results;

private:
    FailureClosesModalWindows& closer_;
};

const ::testing::TestInfo& thisTest()
{
    return *::testing::UnitTest::GetInstance()->current_test_info();
}

// A failure ends every modal loop that waits then, and every one opened after it, at once;
// the windows are left as they are before a failure and after the test's end.
TEST(FailureClosesModalWindows, EndsEveryModalLoopFromTheFailureToTheTestsEnd)
{
    const struct {
        const char* name;
        std::function<void()> run; // a modal loop, and what it gave
    } cases[] = {
        {"a dialog",
         [] {
             QDialog dialog;
             EXPECT_EQ(dialog.exec(), QDialog::Rejected);
         }},
        {"a box that ignores its close",
         [] {
             QMessageBox box(QMessageBox::Question, u"t"_s, u"Save?"_s,
                             QMessageBox::Yes | QMessageBox::No);
             box.exec();
             EXPECT_EQ(box.clickedButton(), nullptr);
         }},
        {"a dialog that opens another once it is closed",
         [] {
             QDialog first;
             int second = -1;
             QObject::connect(&first, &QDialog::finished, [&] {
                 QDialog next;
                 second = next.exec();
             });
             EXPECT_EQ(first.exec(), QDialog::Rejected);
             EXPECT_EQ(second, QDialog::Rejected);
         }},
        {"a menu's own loop",
         [] {
             QMenu menu;
             menu.addAction(u"Item"_s);
             EXPECT_EQ(menu.exec(QPoint(10, 10)), nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FailureClosesModalWindows closer;
        const LastResort lastResort;
        {
            CaughtFailures failures(closer);
            ADD_FAILURE() << "planted";
        }
        EXPECT_TRUE(closer.closing());
        c.run();
        EXPECT_FALSE(lastResort.used());
        closer.OnTestEnd(thisTest());
        EXPECT_FALSE(closer.closing());
    }
    // Without a failure the dialog waits for its answer.
    FailureClosesModalWindows closer;
    const LastResort lastResort;
    QDialog dialog;
    EXPECT_EQ(dialog.exec(), kLastResort);
}

// A planted failure on each thread a test's assertion may fail on.
const struct {
    const char* name;
    std::function<void()> fail;
} kFailingThreads[] = {
    {"on the window thread", [] { ADD_FAILURE() << "planted"; }},
    {"on a thread of the test's own",
     [] { std::thread([] { ADD_FAILURE() << "planted"; }).join(); }},
};

// A failure that comes again at every look the dialog's loop takes does not put the closing
// off, whether a timer of that loop fails or a thread of the test's own: the dialog ends at
// once, after a few failures.
TEST(FailureClosesModalWindows, EndsAModalLoopWhoseCallbackFailsAtEveryLook)
{
    for (const auto& c : kFailingThreads) {
        SCOPED_TRACE(c.name);
        FailureClosesModalWindows closer;
        const LastResort lastResort;
        QDialog dialog;
        int result = -1;
        int failed = 0;
        {
            CaughtFailures failures(closer);
            QTimer again;
            again.setInterval(0);
            QObject::connect(&again, &QTimer::timeout, c.fail);
            again.start();
            result = dialog.exec();
            failed = failures.results.size();
        }
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_FALSE(lastResort.used());
        EXPECT_LE(failed, 5);
        closer.OnTestEnd(thisTest());
    }
}

// One test planted on the closer as its binary's listeners see it: its start, a failure made by
// `fail` (none if empty) from the loop of a dialog or with no loop running, then its end. Gives
// what the dialog ended with, or -1 without one.
int plantedTest(FailureClosesModalWindows& closer, const std::function<void()>& fail, bool inDialog)
{
    const LastResort lastResort;
    int result = -1;
    closer.OnTestStart(thisTest());
    {
        CaughtFailures failures(closer);
        if (inDialog) {
            QDialog dialog;
            if (fail)
                QTimer::singleShot(0, &dialog, fail);
            result = dialog.exec();
        } else if (fail) {
            fail();
        }
    }
    closer.OnTestEnd(thisTest());
    return result;
}

// A binary's one closer serves each test in turn: after a failed test, whether its closing had
// started or its start was still pending at its end (a failure on a thread of its own with no
// loop running), a passing test's dialog waits for its answer and the next failed test's dialog
// ends at once.
TEST(FailureClosesModalWindows, ClosesTheModalWindowsOfEachFailedTestInTurn)
{
    for (const auto& c : kFailingThreads) {
        SCOPED_TRACE(c.name);
        FailureClosesModalWindows closer;
        const std::vector<int> results{
            plantedTest(closer, c.fail, true),
            plantedTest(closer, c.fail, false),
            plantedTest(closer, {}, true),
            plantedTest(closer, c.fail, true),
        };
        EXPECT_EQ(results,
                  (std::vector<int>{QDialog::Rejected, -1, kLastResort, QDialog::Rejected}));
        EXPECT_FALSE(closer.closing());
    }
}

// A step runs when its window is the active modal one, not at a look the event loop takes
// before it opens while the window before it waits (its OK runs a search that lets events in);
// a window of another class, or one no step is left for, fails the test and is closed at once.
TEST(ModalSteps, AnswerEachWindowWhenItWaitsAndFailOnAnyOther)
{
    const struct {
        const char* name;
        int secondStep; // 0: none, 1: one for a QDialog, 2: one for a QMessageBox
        const char* failure;
    } cases[] = {
        {"each window its step", 1, ""},
        {"a window of another class", 2, "the modal window is QDialog \"second\""},
        {"a window no step answers", 0, "a modal window that no step answers: QDialog \"second\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool fails = *c.failure != 0;
        FailureClosesModalWindows closer;
        const LastResort lastResort;
        QStringList answered;
        int secondResult = -1;
        {
            CaughtFailures failures(closer);
            std::vector<ModalSteps::Step> steps{
                modalStep<QDialog>([&](QDialog& first) {
                    answered.append(first.objectName());
                    for (int i = 0; i < 50; ++i)
                        QCoreApplication::processEvents();
                    QDialog second;
                    second.setObjectName(u"second"_s);
                    secondResult = second.exec();
                    first.accept();
                }),
            };
            if (c.secondStep == 1)
                steps.push_back(modalStep<QDialog>([&](QDialog& second) {
                    answered.append(second.objectName());
                    second.accept();
                }));
            if (c.secondStep == 2)
                steps.push_back(modalStep<QMessageBox>([](QMessageBox& box) { box.accept(); }));
            {
                const ModalSteps answers(std::move(steps));
                QDialog first;
                first.setObjectName(u"first"_s);
                const int firstResult = first.exec();
                if (!fails) {
                    EXPECT_EQ(firstResult, QDialog::Accepted);
                }
            }
            const std::string messages = failures.messages();
            EXPECT_EQ(failures.results.size(), fails ? 1 : 0) << messages;
            EXPECT_NE(messages.find(c.failure), std::string::npos) << messages;
        }
        const QStringList both{u"first"_s, u"second"_s};
        EXPECT_EQ(answered, fails ? both.mid(0, 1) : both);
        EXPECT_EQ(secondResult, fails ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_FALSE(lastResort.used());
        closer.OnTestEnd(thisTest());
    }
}

// A test that runs past the limit is named; one that ends in time is not, and the guard ends
// with its binary at once, however long its limit.
TEST(HangGuard, NamesATestThatRunsPastItsLimitAndNoneThatEnds)
{
    std::promise<std::string> named;
    bool first = true;
    {
        HangGuard guard(std::chrono::milliseconds(0), [&](const std::string& reason) {
            if (std::exchange(first, false))
                named.set_value(reason);
        });
        guard.OnTestStart(thisTest());
        std::future<std::string> reason = named.get_future();
        ASSERT_TRUE(waitFor(
            [&] { return reason.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            "the guard to name the test"));
        EXPECT_EQ(reason.get().rfind(
                      "HangGuard.NamesATestThatRunsPastItsLimitAndNoneThatEnds has run for 0 s", 0),
                  0u);
        guard.OnTestEnd(thisTest());
    }
    bool hung = false;
    {
        HangGuard guard(std::chrono::hours(1), [&](const std::string&) { hung = true; });
        guard.OnTestStart(thisTest());
        guard.OnTestEnd(thisTest());
    }
    EXPECT_FALSE(hung);
}

// A test whose assertion fails again and again at one place is named at its last allowed
// failure, on whichever thread failed, long before the limit; failures at two places, or in two
// tests, are counted apart, and a success not at all.
TEST(HangGuard, NamesATestThatFailsAtOneAssertionAgainAndAgain)
{
    std::vector<std::string> reasons;
    HangGuard guard(std::chrono::hours(1),
                    [&](const std::string& reason) { reasons.push_back(reason); });
    const auto at = [](int line, auto type) {
        return ::testing::TestPartResult(type, "planted.cpp", line, "planted");
    };
    const auto failureAt = [&](int line) {
        return at(line, ::testing::TestPartResult::kNonFatalFailure);
    };
    guard.OnTestStart(thisTest());
    for (int i = 1; i < HangGuard::kRepeatLimit; ++i) {
        guard.OnTestPartResult(failureAt(1));
        guard.OnTestPartResult(failureAt(2));
        guard.OnTestPartResult(at(2, ::testing::TestPartResult::kSuccess));
    }
    EXPECT_TRUE(reasons.empty());
    std::thread([&] {
        guard.OnTestPartResult(at(2, ::testing::TestPartResult::kFatalFailure));
    }).join();
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0],
              "HangGuard.NamesATestThatFailsAtOneAssertionAgainAndAgain has failed 1000 times at "
              "planted.cpp:2: an assertion in a callback or a loop that runs again and again, "
              "which nothing ends.");
    guard.OnTestEnd(thisTest());
    guard.OnTestStart(thisTest());
    guard.OnTestPartResult(failureAt(1));
    guard.OnTestEnd(thisTest());
    EXPECT_EQ(reasons.size(), 1u);
}

// A wait for a thread ends once the thread's answer has come through the event loop, or its
// semaphore has been released; one whose answer never comes fails at its limit, saying what it
// waited for.
TEST(BoundedWait, EndsWhenTheAnswerComesAndSaysWhatNeverCame)
{
    // Shared with the answer, which may come after a failed wait.
    const auto told = std::make_shared<bool>(false);
    QSemaphore released;
    std::thread answer([&] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [told] { *told = true; }, Qt::QueuedConnection);
        released.release();
    });
    EXPECT_TRUE(waitFor([&] { return *told; }, "the thread's answer"));
    EXPECT_TRUE(acquireWithin(released, "the thread's release"));
    answer.join();

    const ::testing::AssertionResult never =
        waitFor([] { return false; }, "an answer that never comes", std::chrono::seconds(0));
    EXPECT_FALSE(never);
    EXPECT_STREQ(never.message(), "gave up after 0 s waiting for an answer that never comes");
    const ::testing::AssertionResult unreleased =
        acquireWithin(released, "a release that never comes", std::chrono::seconds(0));
    EXPECT_FALSE(unreleased);
    EXPECT_STREQ(unreleased.message(), "gave up after 0 s waiting for a release that never comes");
}

} // namespace

// Undefined behaviour, run only in a process of its own by the test below.
TEST(UndefinedBehaviour, DISABLED_PlantedSignedOverflow)
{
    volatile int most = std::numeric_limits<int>::max();
    const int past = most + 1;
    EXPECT_NE(past, 0);
}

// Undefined behaviour ends the binary that meets it, naming it, so its test fails instead of
// passing with the sanitizer's report unread.
TEST(UndefinedBehaviour, EndsTheBinaryThatMeetsIt)
{
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "built without the sanitizers";
#endif
    QProcess planted;
    planted.setProcessChannelMode(QProcess::MergedChannels);
    planted.start(QCoreApplication::applicationFilePath(),
                  {u"--gtest_filter=UndefinedBehaviour.DISABLED_PlantedSignedOverflow"_s,
                   u"--gtest_also_run_disabled_tests"_s});
    ASSERT_TRUE(planted.waitForFinished(int(kThreadWaitLimit.count())))
        << waitedTooLong("the planted binary to end");
    const QString said = QString::fromUtf8(planted.readAll());
    EXPECT_NE(planted.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(u"runtime error: signed integer overflow"_s)) << said.toStdString();
    EXPECT_FALSE(said.contains(u"[  PASSED  ]"_s)) << said.toStdString();
}
