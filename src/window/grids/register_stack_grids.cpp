// The register grid's layout and the hints of its cells.
#include "grids/register_stack_grids.h"

#include "machine/word_text.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"

using namespace Qt::StringLiterals;

namespace {
// One width for each of the kCols columns, applied in column order by the layout below.
constexpr int kRegColWidths[reggrid::kCols] = {25, 75, 75, 1, 200, 155, 1, 200, 50, 30};
} // namespace

void SetLayoutOfRegStrGridAllType(int iType, StringGrid* grid, StringGridView* view)
{
    // Negative types, 0 and 20 leave the register grid and view untouched; only type 10 lays them
    // out.
    if (iType < 0 || iType == 0 || iType == 20)
        return;
    // Any other type gets a message listing the meaning of each known type, then returns with
    // nothing changed.
    if (iType != 10) {
        ShowMessage(u"Prg Error of else: iType="_s + QString::number(iType) +
                    u"\n0: memory and register grids in two columns (earlier arrangement)"
                    u"\n10: memory and register grids in one column"
                    u"\n20: register grid in two columns, memory grid in one"
                    u"\nSetLayoutOfRegStrGridAllType(int)"_s);
        return;
    }
    if (grid) {
        grid->setColCount(reggrid::kCols);
        grid->setRowCount(reggrid::kRows);
        // Rows 0 to 9 are written as GR rows first; PR and the flags then take theirs.
        for (int row = 0; row <= 9; ++row) {
            // Labels are numbered row - 1, so row 1 reads GR0 and row 9 reads GR8.
            const QString number = QString::number(row - 1);
            grid->setCell(reggrid::kTitleCol, row, u"     GR"_s + number);
            grid->setCell(reggrid::kNoteCol, row, u"GR"_s + number + u"  General Register"_s);
            // Every value cell in rows 0 to 9 is reset to the column text of the word 0.
            grid->setCell(reggrid::kValueCol, row, wordtext::wordColumnText(0));
        }
        // Where the PR, flags or SP row falls within rows 0 to 9, its title and note replace the
        // GR text written above. Its value cell keeps the loop's zero text.
        grid->setCell(reggrid::kTitleCol, reggrid::kPRRow, u"     PR"_s);
        grid->setCell(reggrid::kNoteCol, reggrid::kPRRow, u"PR or PC Program Counter"_s);
        grid->setCell(reggrid::kTitleCol, reggrid::kFlagsRow, u"  Flags"_s);
        grid->setCell(reggrid::kNoteCol, reggrid::kFlagsRow, u"OverFlow, Sign, Zero Flags"_s);
        grid->setCell(reggrid::kTitleCol, reggrid::kSPRow, u"      SP"_s);
        grid->setCell(reggrid::kNoteCol, reggrid::kSPRow, u"SP Stack Pointer"_s);
    }
    if (view) {
        // The default width is set first, then each of the kCols columns gets its own width.
        view->setDefaultColWidth(1);
        for (int col = 0; col < reggrid::kCols; ++col)
            view->setColWidth(col, kRegColWidths[col]);
    }
}

std::optional<QString> regGridHint(int col, int row, bool englishUI)
{
    const bool inside = row >= 0 && row <= reggrid::kSPRow && col >= 0 && col <= reggrid::kNoteCol;
    // Cells below the SP row or right of the note column get no hint. So inside is false only for
    // a negative row or column.
    if (row > reggrid::kSPRow || col > reggrid::kNoteCol)
        return std::nullopt;
    // With the English UI, only the PR, flags and SP rows have hints. Every other cell, and any
    // negative index, gets none.
    if (englishUI) {
        if (!inside)
            return std::nullopt;
        if (row == reggrid::kPRRow)
            return u"|PR(Program Register) or PC(Program Counter)"_s;
        if (row == reggrid::kFlagsRow)
            return u"|Flag Register is a kind of General Register. OVF(Overflow Register), "
                   u"ZR(Zero Flag Register) and  SF(Sign Flag Register)."_s;
        if (row == reggrid::kSPRow)
            return u"|Stack Pointer SP area"_s;
        return std::nullopt;
    }
    // Without the English UI, every cell gets a hint, at least the bare "|".
    if (!inside)
        return u"|"_s;
    if (row == reggrid::kPRRow)
        return u"|PR(Program Register) or PC(Program Counter)"_s;
    if (row == reggrid::kFlagsRow)
        return u"|Three Flag Registers: OVF(Overflow Flag), ZF(Zero Flag) and  SF(Sign Flag) "
               u"Registers/"_s;
    if (row == reggrid::kSPRow)
        return u"|Stack Pointer SP area"_s;
    // Column hints are checked after the row hints, so a binary or value cell in the PR, flags or
    // SP row gets that row's hint instead.
    if (col == reggrid::kBinCol)
        return u"|A register value in Binary Code"_s;
    if (col == reggrid::kValueCol)
        return u"|A register value in Mozi, Hexadecimal, Unsinged Decimal and Signed Decimal "
               u"(right to left): they are all the same in binary code."_s;
    return u"|"_s;
}
