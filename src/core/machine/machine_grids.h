// The machine's grids as cell stores: the memory, stack and register grids' layout and texts.
#pragma once

#include "machine/comet2.h"
#include "machine/main_window_view.h"

#include <QString>
#include <QStringList>
#include <vector>

class StringGrid;
class comet2;

// The memory grid: one row per address, 7000 rows. Column 0 the break-point
// mark, 1 the address in hexadecimal, 2 the labels or the address in decimal,
// 4 the word's texts, 5 its bits, 7 the source line, 8 the execution count.
// The stack grid shares the columns, one row per stack address from #FE0C.
namespace memgrid {
inline constexpr int kRows = 7000;
inline constexpr int kCols = 35;
inline constexpr int kStackRows = comet2::kStackGridRows;
inline constexpr int kStackCols = 20;
inline constexpr int kWordCol = 4;
inline constexpr int kBinCol = 5;
inline constexpr int kSourceCol = 7;
inline constexpr int kCountCol = 8;
} // namespace memgrid

// The register grid: PR, GR0 to GR7, the flags and SP, one row each, with the
// register's name, its word texts, its bits and a note.
namespace reggrid {
inline constexpr int kRows = 11;
inline constexpr int kCols = 10;
inline constexpr int kPRRow = 0;
inline constexpr int kGR0Row = 1;
inline constexpr int kFlagsRow = 9;
inline constexpr int kSPRow = 10;
inline constexpr int kTitleCol = 2;
inline constexpr int kValueCol = 4;
inline constexpr int kBinCol = 5;
inline constexpr int kNoteCol = 7;
} // namespace reggrid

// The 16 bits in four groups of four, each after a blank: digits in style 0
// (and any unknown style), circles in style 1, squares in style 2.
QString wordToBinText(int value, int style);
QString ToBinaryGroups(int value);

// Columns 4 and 5 of a row of any word grid: the word's texts and its bits in
// the registered view's display style.
void DspWordInGrid(const comet2* machine, int value, int row, StringGrid& grid);

// Writes every memory row from the machine after an assembly: labels, word,
// source line and execution count below the end of the programs, address and
// word above it.
void FillMemoryGrid(StringGrid& grid, const comet2& machine,
                    const std::vector<MemoryGridLabel>& labels, const std::vector<int>& lineOfAdr,
                    const QStringList& dspLines);

// Value-column texts of the register rows that differ from the memory grid's.
QString prValueText(int value);
QString grCompactValueText(int value);
QString spValueText(int value);
// The flag row: the three titles by language, and the flag values.
QString flagTitlesText(bool english, int of, int sf, int zf);
QString flagBitsText(int of, int sf, int zf);

// Highlights GRn from the title to the note column, or takes the highlight away.
void selectRegRow(StringGrid& grid, int n);
void clearRegSelection(StringGrid& grid);
