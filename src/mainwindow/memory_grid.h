// The memory grid and the stack grid that shares its columns: layout, fill and bit texts.
#pragma once

#include "machine/machine_hooks.h"

#include <QString>
#include <QStringList>
#include <vector>

class StringGrid;
class StringGridView;
class comet2;

// The memory grid: one row per address, 7000 rows. Column 0 the break-point
// mark, 1 the address in hexadecimal, 2 the labels or the address in decimal,
// 4 the word's texts, 5 its bits, 7 the source line, 8 the execution count.
// The stack grid shares the columns, one row per stack address from #FE0C.
namespace memgrid {
inline constexpr int kRows = 7000;
inline constexpr int kCols = 35;
inline constexpr int kStackRows = 500;
inline constexpr int kStackCols = 20;
inline constexpr int kWordCol = 4;
inline constexpr int kBinCol = 5;
inline constexpr int kSourceCol = 7;
inline constexpr int kCountCol = 8;
} // namespace memgrid

// The 16 bits in four groups of four, each after a blank: digits in style 0
// (and any unknown style), circles in style 1, squares in style 2.
QString wordToBinText(int value, int style);
QString ToBinaryGroups(int value);

// Columns 4 and 5 of a row of any word grid: the word's texts and its bits in
// the controller's display style.
void DspWordInGrid(const comet2* machine, int value, int row, StringGrid* grid);

// Lays out the memory and stack grids: type 0 in use, 10 the bare variant,
// negative nothing, anything else a message and then type 0.
void SetLayoutOfMryStrGridAllType(int iType, StringGrid* mryGrid, StringGridView* mryView,
                                  StringGrid* stackGrid, StringGridView* stackView);

// Writes every memory row from the machine after an assembly: labels, word,
// source line and execution count below the end of the programs, address and
// word above it.
void FillMemoryGrid(StringGrid& grid, const comet2& machine,
                    const std::vector<MemoryGridLabel>& labels, const std::vector<int>& lineOfAdr,
                    const QStringList& dspLines);
