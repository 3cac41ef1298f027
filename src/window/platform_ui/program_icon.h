// The program's own icon: the windows' icon and the About boxes' picture.
#pragma once

#include <QIcon>

class QLabel;

// The icon installed for the desktop menu, compiled into the program, so it is found wherever
// the program runs.
QIcon programIcon();
// Shows the icon on label, size logical pixels square, drawn for the label's device pixel ratio.
void showProgramIcon(QLabel* label, int size);
