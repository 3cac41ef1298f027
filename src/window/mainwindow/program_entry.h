// The program's start: the single-instance lock, the application's name and the main loop.
#pragma once

#include <QString>

class SingleInstanceLock;
class TMForm;

// The program's name for its single-instance lock.
QString singleInstanceName();

// Takes the lock; when another copy holds it, shows the bilingual box and
// returns false.
bool ensureSingleInstance(SingleInstanceLock& lock);

// The application's name, set before any window is made.
void SetUpApplication();

// The windows made at start: the main window, the assembler settings dialog whose first
// reading sets the options of the first assembly, and the windows a run reaches. The main
// window frees itself when it is closed.
TMForm* MakeStartWindows();

// The whole program: the instance guard, the windows made at start and the
// event loop. Returns the process exit code.
int WinMain(int& argc, char** argv);
