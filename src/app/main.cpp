// The program's entry point, which hands over to the start-up in the main window part.
#include "mainwindow/program_entry.h"
#include "platform/message_box_widgets.h"

int main(int argc, char** argv)
{
    // Message boxes appear on screen whenever no hook answers them.
    installWidgetMessageBoxes();
    return WinMain(argc, argv);
}
