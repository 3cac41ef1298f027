// The run guard of the file commands.
#include "file_commands/editor_run_guard.h"

#include "file_commands/file_command_texts.h"
#include "platform/message_box.h"

bool runHoldsEditor(const std::function<bool()>& commandsHeld)
{
    // An empty question counts as no run.
    return commandsHeld && commandsHeld();
}

bool refuseLoadDuringRun(const std::function<bool()>& commandsHeld, const QString& path,
                         int langFlag)
{
    // Returning false lets the load go on; true means it was refused after one warning box that
    // names the path.
    if (!runHoldsEditor(commandsHeld))
        return false;
    MessageDlg(notLoadedDuringRunText(path, langFlag), MsgIcon::Warning, BtnOk);
    return true;
}

bool fileCommandAllowed(const std::function<bool()>& runAutoStepEnabled,
                        const std::function<bool()>& commandsHeld)
{
    // An empty auto-step question counts as enabled, so then only a held editor blocks the
    // command.
    const bool enabled = runAutoStepEnabled ? runAutoStepEnabled() : true;
    return enabled && !runHoldsEditor(commandsHeld);
}
