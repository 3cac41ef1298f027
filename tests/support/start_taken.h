// Waits for what a window's start looks for off the window thread, for tests that check what the
// start left rather than when it came.
#pragma once

#include "file_commands/source_files.h"
#include "mainwindow/tmform.h"
#include "start/start_looks.h"
#include "start/start_sample.h"
#include "support/bounded_wait.h"

#include <QTimer>
#include <gtest/gtest.h>

// Whether the window's start has taken all it looked for: the source folder has answered, the
// sample the settings left to it is found and judged, and the file it reads is loaded or
// dropped.
inline bool startTaken(TMForm& form)
{
    using Role = StartSample::Role;
    StartSample& sample = form.startSample();
    const bool noStandIn =
        sample.standIn(Role::Current).isEmpty() && sample.standIn(Role::Last).isEmpty();
    const bool sampleJudged = noStandIn || (sample.told() && !form.lateSampleJudgementPending() &&
                                            !form.startSampleTimer()->isActive());
    return !form.startLooks().sourceFolderUnanswered() && sampleJudged &&
           !form.startLooks().startReadPending();
}

// Runs the event loop until startTaken(form). A busy machine may answer after the start's
// moment; the window then takes each answer as a start that had it at once.
[[nodiscard]] inline ::testing::AssertionResult waitForTheStart(TMForm& form)
{
    return waitFor([&form] { return startTaken(form); },
                   "the start's source folder, sample and file to be taken");
}
