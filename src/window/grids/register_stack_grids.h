// The register grid: PR, GR0 to GR7, the flags and SP; the layout of its view and its hints.
#pragma once

#include "machine/machine_grids.h"

#include <QString>
#include <optional>

class StringGrid;
class StringGridView;

// Type 10 is the layout in use; 0, 20 and negative types change nothing;
// any other type is reported.
void SetLayoutOfRegStrGridAllType(int iType, StringGrid* grid, StringGridView* view);

// The status-bar hint for the cell under the mouse; nothing when the hint
// stays as it is.
std::optional<QString> regGridHint(int col, int row, bool englishUI);
