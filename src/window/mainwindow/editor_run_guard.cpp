// The run guard of the file commands: a step or automatic run, running or paused, steps over
// the text it was assembled from, so nothing replaces that text while it lasts.
#include "mainwindow/source_files.h"

#include "mainwindow/file_command_texts.h"
#include "platform/message_box.h"

bool SourceFiles::runHoldsEditor() const
{
    return window_.commandsHeld && window_.commandsHeld();
}

bool SourceFiles::refuseLoadDuringRun(const QString& path) const
{
    if (!runHoldsEditor())
        return false;
    MessageDlg(notLoadedDuringRunText(path, lang()), MsgIcon::Warning, BtnOk);
    return true;
}

bool SourceFiles::fileCommandAllowed() const
{
    const bool enabled = window_.runAutoStepEnabled ? window_.runAutoStepEnabled() : true;
    return enabled && !runHoldsEditor();
}
