// Making the windows a run reaches and plugging them into the machine.
#pragma once

class QWidget;

// Makes the windows a run reaches beside the main window (the time machine's
// control box and the effective-address window) and plugs them, the IN and
// OUT windows and the time machine's recorders into the machine.
void CreateRunWindows(QWidget* mainWindow);
