// A temporary folder made current for a find test, with the find dialogs run for real.
#pragma once

#include "dialogs/find_filename_form.h"
#include "support/current_folder.h"

#include <QTemporaryDir>

// The find dialogs run modally (no runner answers them; the test's timers do), in a temporary
// folder made current for the test's life; both are put back after. Listed after QuietForm
// among a fixture's bases, so it replaces the runner that QuietForm installs.
class FindWorkFolder {
protected:
    FindWorkFolder() : previousRunner_(setFindDialogRunner({})) {}
    ~FindWorkFolder() { setFindDialogRunner(previousRunner_); }
    FindWorkFolder(const FindWorkFolder&) = delete;
    FindWorkFolder& operator=(const FindWorkFolder&) = delete;

    QTemporaryDir work;

private:
    FindDialogRunner previousRunner_;

protected:
    CurrentFolder folder{work.path()};
};
