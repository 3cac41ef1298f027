// The program's entry point, which hands over to the start-up in the main window part.
#include "mainwindow/program_entry.h"
#include "platform/safe_write.h"
#include "platform_ui/message_box_widgets.h"
#include "settings/settings_access.h"

int main(int argc, char** argv)
{
    // A save past the file-size limit fails with a box instead of ending the program.
    ignoreFileSizeLimitSignal();
    // Message boxes appear on screen whenever no hook answers them.
    installWidgetMessageBoxes();
    // The settings file is read once for the whole run and written only when it changes.
    const settings::SettingsSession settingsSession;
    return WinMain(argc, argv);
}
