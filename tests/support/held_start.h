// A start of the program whose look at one folder is held, as a share that does not answer
// holds it, for tests.
#pragma once

#include "file_commands/source_files.h"
#include "mainwindow/program_entry.h"
#include "mainwindow/tmform.h"
#include "platform/data_files.h"
#include "platform/safe_write.h"
#include "settings/settings_access.h"
#include "start/start_looks.h"
#include "support/bounded_wait.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// How a held folder holds the looks that come to it.
enum class Holds {
    FirstLook, // the first look only; the later ones go through
    EveryLook, // every look, until the folder is let go
};

// The look at start through one folder, held until the test lets it go, as a share that does
// not answer holds it: the read of the folder, or the question whether files can be saved
// there when it is a place of the source folder. A look on the window thread is noted and not
// held: it would hold the test too.
struct HeldFolder {
    explicit HeldFolder(const QString& path, Holds holds = Holds::FirstLook,
                        std::chrono::milliseconds limit = kThreadWaitLimit)
        : path(path), folder(QFileInfo(path).canonicalFilePath()), holds(holds), limit(limit)
    {
    }

    // Holds a look that comes to the folder off the window thread; true then. Every look that
    // is held is counted in entered; the first one is let go by released, and passes that on to
    // the next when every look is held. A look held past the limit fails the test and goes on,
    // with every later one: the window thread may be waiting for it, and the test with it.
    bool hold(bool here)
    {
        const bool windowThread =
            QThread::currentThread() == QCoreApplication::instance()->thread();
        if (windowThread)
            readOnWindowThread = true;
        if (windowThread || !here || (heldOnce.exchange(true) && holds == Holds::FirstLook))
            return false;
        entered.release();
        const ::testing::AssertionResult letGo =
            acquireWithin(released,
                          "the test to let go of the look it holds at " + path.toStdString() +
                              ": the window thread waits for that look?",
                          limit);
        EXPECT_TRUE(letGo);
        if (holds == Holds::EveryLook || !letGo)
            released.release();
        return true;
    }

    static std::function<QList<LeftoverSave>(const QString&)>
    readerOf(const std::shared_ptr<HeldFolder>& held)
    {
        return [held](const QString& folder) {
            if (held->beforeRead)
                held->beforeRead(folder);
            const bool heldHere = held->hold(folder == held->folder);
            QList<LeftoverSave> found = keptLeftoverSavesIn(folder);
            if (heldHere)
                held->read.release();
            return found;
        };
    }

    static FolderProbe probeOf(const std::shared_ptr<HeldFolder>& held)
    {
        return [held](const QString& path) {
            held->hold(path == held->path);
            return folderCanHoldFiles(path);
        };
    }

    const QString path;
    const QString folder;
    const Holds holds;
    // How long a look is held at most; longer for a test that does much meanwhile.
    const std::chrono::milliseconds limit;
    QSemaphore entered;
    QSemaphore released;
    QSemaphore read;
    std::atomic<bool> readOnWindowThread = false;
    std::atomic<bool> heldOnce = false;
    // Called off the window thread before each folder the look reads; set by a test before a
    // look that it is to see starts.
    std::function<void(const QString& folder)> beforeRead;
};

// The program made, shown and painted as run() starts it, its look at start held in one folder;
// the look may still be under way. The clock that ends the look's first moments is taken out:
// a test fires it. The folder is let go and the window closed at the end. beforeTheWindow runs
// once the folder is held, just before the window is made.
class HeldStart {
public:
    explicit HeldStart(const QString& heldFolder, Holds holds = Holds::FirstLook,
                       const std::function<void()>& beforeTheWindow = {},
                       std::chrono::milliseconds holdLimit = kThreadWaitLimit)
        : held(std::make_shared<HeldFolder>(heldFolder, holds, holdLimit)),
          previousProbe_(setSourceFolderProbe(HeldFolder::probeOf(held)))
    {
        if (beforeTheWindow)
            beforeTheWindow();
        TMForm::firstPaintCount = 0;
        window = MakeStartWindows();
        window->startLooks().leftoverReader() = HeldFolder::readerOf(held);
        window->showMaximized();
        for (int i = 0; i < 20 && TMForm::firstPaintCount == 0; ++i)
            QCoreApplication::processEvents();
        window->startLooks().leftoverGatherTimer()->stop();
        // A busy machine's X server may expose the window after those rounds; the look stays
        // held meanwhile, so waiting longer changes nothing the test looks at.
        if (TMForm::firstPaintCount == 0) {
            EXPECT_TRUE(
                waitFor([] { return TMForm::firstPaintCount > 0; }, "the window's first paint"));
        }
    }
    ~HeldStart()
    {
        held->released.release();
        setSourceFolderProbe(previousProbe_);
        if (!window)
            return;
        window->files().setModified(false);
        window->close();
        delete window.data();
    }
    HeldStart(const HeldStart&) = delete;
    HeldStart& operator=(const HeldStart&) = delete;

    // Waits until the look is held in the folder; false when the window read a folder itself,
    // which no look may hold, or when no look came.
    bool lookHeld() const
    {
        if (held->readOnWindowThread)
            return false;
        const ::testing::AssertionResult entered =
            acquireWithin(held->entered, "a look at " + held->path.toStdString());
        EXPECT_TRUE(entered);
        return entered && !held->readOnWindowThread;
    }

    // Runs the event loop until every folder but the held one has answered.
    void waitForTheOthers() const
    {
        EXPECT_TRUE(waitFor(
            [this] { return !window || window->startLooks().leftoverFoldersUnanswered() <= 1; },
            "every folder but the held one to answer"));
    }

    // Runs the event loop until the look has told what it found.
    void waitForTheLook() const
    {
        EXPECT_TRUE(
            waitFor([this] { return !window || !window->startLooks().leftoverLookPending(); },
                    "the look to tell what it found"));
    }

    const settings::SettingsSession session;
    const std::shared_ptr<HeldFolder> held;
    QPointer<TMForm> window;

private:
    FolderProbe previousProbe_;
};
