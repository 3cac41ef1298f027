// Making the windows a run reaches beside the main window.
#pragma once

class QWidget;

// Makes the windows a run reaches beside the main window: the time machine's
// control box and the effective-address window. The controller calls them, the
// IN and OUT windows and the time machine's recorders for the machine.
void CreateRunWindows(QWidget* mainWindow);
