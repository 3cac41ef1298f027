// The window's globals and hooks, added to the global state guard of a window test binary.
#pragma once

class GlobalStateGuard;

// The window's global pointers (MainForm, the dialogs), its hooks (modal loops, help, print,
// links) and the first-paint count, put back after every test.
void watchWindowState(GlobalStateGuard& guard);
