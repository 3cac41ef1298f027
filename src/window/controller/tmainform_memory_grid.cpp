// The user's side of the memory grid: the one break point in column 0, the
// highlights of an instruction's or a source line's rows, the wheel and the
// hints that explain the columns.
#include "controller/tmainform.h"

#include "machine/assembly_listing.h"
#include "machine/machine_grids.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/hints.h"
#include "platform_ui/string_grid_view.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The mark of the break point in column 0.
QString breakPointMark()
{
    // The mark is the only thing the grid keeps for a break point: a click on column 0 tests
    // whether this cell is empty, so any text here counts as a set break point.
    return u"BkP"_s;
}

// A null grid or a row outside 0 to rowCount()-1 is rejected, so callers can pass -1 (no break
// point) without a check of their own.
bool validRow(const StringGrid* grid, int row)
{
    return grid && row >= 0 && row < grid->rowCount();
}

} // namespace

// Only one row holds the break point. Setting row 12 while row 5 holds it first blanks row 5's
// mark, then records 12.
void TMainForm::SetBreakPoint(int row)
{
    // During a fast run the call returns at once, so neither the old mark nor BreakPointRow
    // changes.
    if (currentRunState().AtWork() == Work::FastRun)
        return;
    if (BreakPointRow >= 0 && validRow(MryStrGrid, BreakPointRow))
        MryStrGrid->setCell(0, BreakPointRow, QString());
    // The row is stored as given; callers pass a row whose mark they have already written.
    BreakPointRow = row;
}

void TMainForm::ClearBreakPoint(int row)
{
    // Every row of the grid, so no mark outlives its break point.
    if (validRow(MryStrGrid, row))
        MryStrGrid->setCell(0, row, QString());
    // The recorded break point is dropped whatever row was passed, even one outside the grid.
    BreakPointRow = -1;
}

// Returns -1 when grid clicks are not allowed, -5 for a negative cell or a missing grid, -2 when
// the row has no source line, and 0 when the click was handled.
int TMainForm::MryStrGridMouseUpExe(QObject* sender, int col, int row)
{
    if (!MayClickGrids(sender))
        return -1;
    if (row < 0 || col < 0 || !MryStrGrid)
        return -5;
    // A click on column 0 toggles the break point: a marked row is cleared, and an empty one is
    // marked and becomes the single break point.
    if (col == 0) {
        ClearMemoSelection();
        if (!MryStrGrid->cell(0, row).isEmpty()) {
            MryStrGrid->setCell(0, row, QString());
            ClearBreakPoint(row);
        } else {
            MryStrGrid->setCell(0, row, breakPointMark());
            SetBreakPoint(row);
        }
        return 0;
    }
    // Rows from 6800 on lie outside memory and have no line; nor has any row once a line was
    // inserted or removed, as the words are of the lines where they stood.
    const int line =
        row < kMemoryWords && AssembledLinesStand() ? assemblyListing().LineOfAdr(row) : -1;
    // With no line to show, the editor's selection is cleared so that it does not point at the
    // wrong line.
    if (line < 0) {
        ClearMemoSelection();
        return -2;
    }
    // Focus goes back to the grid so that further wheel and key input stays with the memory view.
    SelectMemoLine(line);
    if (MryStrGridView)
        MryStrGridView->setFocus();
    return 0;
}

// Plain wheel moves one row, Shift five and Alt ten. For example, with 100 rows and 20 in view,
// last is 80: Alt-down from 60 goes to 70 and from 75 goes to 80. Alt-up from 15 goes to 5 and
// from 10 goes to 0.
void TMainForm::MryStrGridWheel(bool down, bool alt, bool shift)
{
    if (!MryStrGrid)
        return;
    const int top = MryStrGrid->topRow();
    const int rows = MryStrGrid->rowCount();
    // last is the top row that brings the grid's final row to the bottom of the view.
    const int last = rows - MryStrGrid->visibleRowCount();
    int next = top;
    if (down) {
        if (alt)
            next = top < last - 10 ? top + 10 : last;
        else if (shift)
            next = top < rows - 5 ? top + 5 : last;
        else
            next = top + 1;
    } else {
        // Already at the top, an upward turn changes nothing.
        if (top == 0)
            return;
        if (alt)
            next = top >= 11 ? top - 10 : 0;
        else if (shift)
            next = top >= 6 ? top - 5 : 0;
        else
            next = top - 1;
    }
    MryStrGrid->setTopRow(next);
}

// Columns 1 to 6 are selected, so the break point cell in column 0 is left out.
void TMainForm::SelectMryRow(int row)
{
    if (validRow(MryStrGrid, row))
        MryStrGrid->setSelection(GridRect{1, row, 6, row});
}

// A 0,0,0,0 rectangle shrinks the selection to the top-left cell.
void TMainForm::ClearGridSelection(StringGrid* grid)
{
    if (grid)
        grid->setSelection(GridRect{0, 0, 0, 0});
}

int TMainForm::SelectMryRowsOfMemoLine(QObject* sender)
{
    if (!MayClickGrids(sender))
        return -1;
    if (!Memo || !MryStrGrid)
        return -2;
    // The line is the editor's block under the cursor, counted from 0.
    const int line = Memo->textCursor().blockNumber();
    if (GetMemoLineCount() < line)
        return -2;
    const AssemblyListing& listing = assemblyListing();
    const int first = listing.LineAdrOfLine(line);
    const int words = listing.WordKazuOfLine(line);
    // Words placed past memory are shown by selecting the first row after memory in columns 0 and
    // 1, and the grid is not scrolled.
    if (first >= kMemoryWords) {
        MryStrGrid->setSelection(GridRect{0, kMemoryWords, 1, kMemoryWords});
        return 0;
    }
    // A line at 100 with 2 words selects rows 100 to 101 in columns 1 to 7, and the next line puts
    // row 97 at the top. A line at 2 or less puts row 0 at the top.
    MryStrGrid->setSelection(GridRect{1, first, 7, first + words - 1});
    // Every selection, in view or not, is shown the same way: three rows above it stay in view,
    // so a click always leaves the line's words at the same place in the grid.
    MryStrGrid->setTopRow(first <= 2 ? 0 : first - 3);
    return 0;
}

// True only when the editor exists, the listing holds text and the editor's lines are the
// listing's lines.
bool TMainForm::EditorHoldsAssembledText() const
{
    const AssemblyListing& listing = assemblyListing();
    return Memo && listing.HoldsText() && editorHoldsLines(Memo, listing.EditorLines());
}

// Looser than EditorHoldsAssembledText: either test below is enough, so an edit that keeps the
// lines standing still lets memory rows map back to source lines.
bool TMainForm::AssembledLinesStand() const
{
    const AssemblyListing& listing = assemblyListing();
    if (!Memo || !listing.HoldsText())
        return false;
    return editorLinesStand(Memo, static_cast<int>(listing.EditorLines().size())) ||
           editorHoldsLines(Memo, listing.EditorLines());
}

// After this, rows no longer map back to source lines.
void TMainForm::ForgetLinesOfMemory()
{
    forgetListedLines();
}

// Code '1' follows a forced stop, '2' a step and '3' a resumed run; these are the only codes with
// a hint.
void TMainForm::DspMryGridHint(QChar code)
{
    QString hint;
    if (code == u'1')
        hint = u"Main Memory Area|ブレイクポイントの設定：アセンブル後 "
               u"第一列の空欄をクリックする。 もう一度クリックすると解除される｡　　"
               u"２列目：１６進数アドレス、３列目：１０進数アドレスとラベル。"_s;
    else if (code == u'2')
        hint = u"Main Memory Area|２列目と３列目はメモリのアドレスとラベルを各表示。　"
               u"４列目と５列目はメモリの内容を５種類の方法で表示する。"_s;
    else if (code == u'3')
        hint = u"Main Memory Area|メモリの中味：４列目：文字、１６進数、符号無し１０進数、"
               u"符号付１０進数による各表示　　５列目：２進数表示"_s;
    else {
        // Any other code shows an error box and leaves the grid's hint as it was.
        ShowMessage(u"Prg Error of else: It has happened in HintMryBBMF.\n2AD1BDD78679"_s);
        return;
    }
    setHint(MryStrGridView, hint);
}

// English text is chosen only when the language setting is 1, and any other value gives Japanese.
// Columns outside 0 to 8 get the general hint.
void TMainForm::SetMryGridHint(int col)
{
    const bool english = getLanguage() == 1;
    QString hint;
    switch (col) {
    case 0:
        hint = english ? u"Main Memory Area| Right-click there to set an address break point, and "
                         u"\"BkP\" will appear.  One more click deletes the break point."_s
                       : u"Main Memory Area|ブレイクポイント設定欄：クリックすると「BkP」が表示"
                         u"されてブレイクポイントが設定される。　もう一度クリックすると「BkP」の"
                         u"文字は消えてブレイクポイントが解除されたことを示す。"_s;
        break;
    case 1:
        hint = english ? u"Main Memory Area| Address of memory in hexadecimal number."_s
                       : u"Main Memory Area|１６進数によるアドレス番号表示"_s;
        break;
    case 2:
        hint = english ? u"Main Memory Area| A sequence of addresses in memory are represented in "
                         u"decimal, or by label."_s
                       : u"Main Memory Area|１０進数とラベルによるアドレス番号表示： "
                         u"ラベルの前後の番号からラベルのアドレス番号がわかる。"_s;
        break;
    case 3:
        hint = english ? u"|Col=3"_s : u"Main Memory Area|Memory Area Col=3"_s;
        break;
    case 4:
        hint = english ? u"Main Memory Area| (Right to Left) A content of memory in character, "
                         u"hexadecimal, unsigned decimal and signed decimal number."_s
                       : u"Main Memory Area|メモリの中味の表示：（左から右へ）文字による表示、"
                         u"１６進数、符号なし１０進数、符号付き１０進数による表示"_s;
        break;
    case 5:
        hint = english ? u"Main Memory Area| A content of memory in binary code."_s
                       : u"Main Memory Area|メモリ中味の２進数による表示"_s;
        break;
    case 6:
        hint = english ? u"Main Memory Area| Col=6"_s : u"Main Memory Area|Memory Area Col=6"_s;
        break;
    case 7:
        hint = english ? u"Main Memory Area| Source Code(Extracted) Area: "_s
                       : u"Main Memory Area|抽出したソースコードの表示： "
                         u"メモリとの対応が明瞭にわかる。　印刷もお奨めです。"_s;
        break;
    case 8:
        hint = english ? u"Main Memory Area| The number shows how many times the machine code has "
                         u"executed."_s
                       : u"Main Memory Area|機械語命令の実行回数を表示"_s;
        break;
    default:
        hint = english ? u"Main Memory Area|Main Memory Area "_s
                       : u"Main Memory Area|メモリー領域："_s;
        break;
    }
    setHint(MryStrGridView, hint);
}

// Each pointer move rebuilds the hint of the column under the pointer.
void TMainForm::MryStrGridMouseMoveExe(int col)
{
    SetMryGridHint(col);
}
