// The memory grid and the stack grid that shares its columns: the layout of their views.
#pragma once

#include "machine/machine_grids.h"

class StringGrid;
class StringGridView;

// Lays out the memory and stack grids: type 0 in use, 10 the bare variant,
// negative nothing, anything else a message and then type 0.
void SetLayoutOfMryStrGridAllType(int iType, StringGrid* mryGrid, StringGridView* mryView,
                                  StringGrid* stackGrid, StringGridView* stackView);
