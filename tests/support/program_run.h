// Runs of the whole program with a settings file of its own, for tests.
#pragma once

#include "mainwindow/program_entry.h"
#include "mainwindow/tmform.h"
#include "settings/settings_access.h"
#include "start/start_looks.h"
#include "support/bounded_wait.h"
#include "support/message_recorder.h"
#include "support/temp_ini.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs of the program with a settings file of its own: each makes the start windows as the
// program does, shows them until the first paint's load is done, lets the test act, and
// closes the window. Every box is answered with OK and recorded.
class ProgramRunTest : public TempIniTest {
protected:
    void SetUp() override
    {
        TempIniTest::SetUp();
        savedPaintCount_ = TMForm::firstPaintCount;
    }
    void TearDown() override
    {
        TMForm::firstPaintCount = savedPaintCount_;
        TempIniTest::TearDown();
    }

    // One run: the start, what the test does meanwhile, the close; the settings file is read
    // and written with at most maxSettingsBytes bytes.
    void run(const std::function<void(TMForm&)>& during = {},
             qint64 maxSettingsBytes = kMaxSettingsFileBytes)
    {
        const settings::SettingsSession session(maxSettingsBytes);
        TMForm::firstPaintCount = 0;
        const QPointer<TMForm> window = MakeStartWindows();
        window->showMaximized();
        for (int i = 0; i < 20 && TMForm::firstPaintCount == 0; ++i)
            QCoreApplication::processEvents();
        // A busy machine's X server may expose the window after those rounds.
        if (TMForm::firstPaintCount == 0) {
            EXPECT_TRUE(
                waitFor([] { return TMForm::firstPaintCount > 0; }, "the window's first paint"));
        }
        ASSERT_GT(TMForm::firstPaintCount, 0) << "the window was never painted";
        // The look for what saves cut short left tells its box once every folder is read: the
        // clock that ends its first moments is taken out, so a slow machine names them alike.
        // The file the start reads is taken too, however late it comes.
        window->startLooks().leftoverGatherTimer()->stop();
        EXPECT_TRUE(waitFor(
            [&] {
                return !window->startLooks().leftoverLookPending() &&
                       !window->startLooks().startReadPending();
            },
            "the start's look for leftovers and its read of the last file to answer"));
        if (during)
            during(*window);
        // A test that quit through the window has closed it already.
        if (window && window->isVisible()) {
            EXPECT_TRUE(window->close());
        }
        delete window.data();
    }

    MessageRecorder boxes;

private:
    int savedPaintCount_ = 0;
};

// A key pressed on the program's window, with Ctrl unless other modifiers are given.
inline void press(TMForm& form, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
{
    QTest::keyClick(&form, key, mods);
}
