// Switching the main window's language as its View menu does, for tests that look at both.
#pragma once

#include "mainwindow/tmform.h"

// english: 1 English, 0 Japanese.
inline void useWindowLanguage(TMForm& form, int english)
{
    if (english)
        form.OnMenuItemENUClick();
    else
        form.OnMenuItemJPNClick();
}
