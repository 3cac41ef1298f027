// The register grid: PR, GR0 to GR7, the flags and SP with their texts, bits and notes.
#pragma once

#include <QString>
#include <optional>

class StringGrid;
class StringGridView;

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

// Type 10 is the layout in use; 0, 20 and negative types change nothing;
// any other type is reported.
void SetLayoutOfRegStrGridAllType(int iType, StringGrid* grid, StringGridView* view);

// Value-column texts of the rows that differ from the memory grid's.
QString prValueText(int value);
QString grCompactValueText(int value);
QString spValueText(int value);
// The flag row: the three titles by language, and the flag values.
QString flagTitlesText(bool english, int of, int sf, int zf);
QString flagBitsText(int of, int sf, int zf);

// Highlights GRn from the title to the note column, or takes the highlight away.
void selectRegRow(StringGrid& grid, int n);
void clearRegSelection(StringGrid& grid);

// The status-bar hint for the cell under the mouse; nothing when the hint
// stays as it is.
std::optional<QString> regGridHint(int col, int row, bool englishUI);
