// The main window's controller and the window, as the small windows reach them.
#include "dialogs/main_window_side.h"

namespace {

DialogController* registeredController = nullptr;
DialogWindow* registeredWindow = nullptr;

} // namespace

DialogController* dialogController()
{
    return registeredController;
}

void setDialogController(DialogController* controller)
{
    registeredController = controller;
}

DialogWindow* dialogWindow()
{
    return registeredWindow;
}

void setDialogWindow(DialogWindow* window)
{
    registeredWindow = window;
}
