// Printing the grids' texts page by page, and the page-count question before a long print.
#include "printing/memory_print.h"

#include "machine/comet2.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "printing/print_job.h"
#include "printing/print_page.h"
#include "printing/print_target.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLeft = 380;
// The stack grid's first row shows this address; it shows up to #FFFF.
constexpr int kStackGridFirst = comet2::kStackGridFirstAdr;
constexpr int kStackGridLast = comet2::kStackTopAdr;
constexpr int kRegisterRows = 11;
// More rows than this asks before printing; a page is counted as this many rows.
constexpr int kRowsWithoutQuestion = 419;
constexpr int kRowsPerCountedPage = 70;

enum class Kind { All, Range, Selection };

struct Texts {
    QString title;
    QString head;
    QString afterStamp;
    QString fileLabel;
    QString registers;
    QString memory;
    QString stack;
};

Texts textsFor(Kind kind, int langFlag)
{
    // The range print keeps its Japanese texts in both languages.
    if (kind == Kind::Range)
        return {u"メインメモリの内容の印刷"_s,
                u"メイン・メモリとレジスタの内容："_s,
                u"印刷"_s,
                u"ソース："_s,
                u"ゼネラル・レジスタ群："_s,
                u"メイン：メモリ領域（のうち指定のアドレス範囲）："_s,
                u"スタック・エリア："_s};
    // A langFlag of 1 gives English texts; every other value gives Japanese.
    if (langFlag == 1)
        return {u"Printing of Main Memoy and General Registers"_s,
                u"Main Memory and General Registers:"_s,
                u" "_s,
                u"Src File: "_s,
                u"General Registers: "_s,
                u"Main Memory:"_s,
                u"Stack Area in Main Memory: "_s};
    return {u"メインメモリの内容の印刷"_s,
            u"メイン・メモリとレジスタの内容："_s,
            u"印刷"_s,
            u"Src ファイル名："_s,
            u"ゼネラル・レジスタ群："_s,
            u"メイン・メモリ領域："_s,
            u"スタック・エリア："_s};
}

// Both forms start with ten blanks, followed by grid columns 2 to 7 of the given register row. All
// places a blank after each cell, while Range and Selection place it before each cell.
QString registerLine(const StringGrid& grid, int row, Kind kind)
{
    // Nine blanks and six cells, each item with one blank after it (all memory) or before it.
    const bool after = kind == Kind::All;
    QString line = after ? QString(9, u' ') + u' ' : u' ' + QString(9, u' ');
    for (int col = 2; col <= 7; ++col)
        line += after ? grid.cell(col, row) + u' ' : u' ' + grid.cell(col, row);
    return line;
}

// Column 1 and one blank come first, then columns 2 to 7 with no separator between them.
QString memoryLine(const StringGrid& grid, int row)
{
    QString line = grid.cell(1, row) + u' ';
    for (int col = 2; col <= 7; ++col)
        line += grid.cell(col, row);
    return line;
}

QString stackLine(const StringGrid& grid, int row)
{
    // Column 1, a blank, columns 2 and 3, six blanks, then columns 4 to 7.
    return grid.cell(1, row) + u' ' + grid.cell(2, row) + grid.cell(3, row) + QString(6, u' ') +
           grid.cell(4, row) + grid.cell(5, row) + grid.cell(6, row) + grid.cell(7, row);
}

bool askPageCount(int rows, bool withCount, int langFlag)
{
    // Up to kRowsWithoutQuestion rows print without asking; above that, only Yes lets the print go
    // on.
    if (rows <= kRowsWithoutQuestion)
        return true;
    return MessageBoxW(pageCountQuestionText(rows, withCount, langFlag),
                       pageCountQuestionCaption(langFlag), MsgIcon::Question,
                       BtnYes | BtnNo) == MsgYes;
}

PrintOutcome printMemory(PrintTarget& target, const MemoryPrintSource& source, Kind kind, int from,
                         int to)
{
    // A print of no rows would be a memory section without a word: say why nothing comes.
    if (kind == Kind::Selection && !source.rowsSelected) {
        MessageBoxW(noRowSelectedText(source.langFlag),
                    source.langFlag == 1 ? u"Print Part of Memory Area"_s
                                         : u"メモリの指定領域の印刷"_s,
                    MsgIcon::Information);
        return PrintOutcome::Declined;
    }
    const Texts texts = textsFor(kind, source.langFlag);
    const QString title = source.fileOnly + texts.title;
    // If the target does not start, nothing is printed and NotStarted is returned.
    if (!target.begin(title))
        return PrintOutcome::NotStarted;
    // The job reads source.abortLanguage by reference whenever it asks. It lives only within this
    // call, and cancellation is checked before each row.
    PrintJob job(target, [&source] { return source.abortLanguage; });
    job.setPollInterval(source.pollMs);
    const StringGrid& mry = *source.MryStrGrid;
    PrintPage page(target, kLeft, mry.cell(1, 0));

    const QString stamp =
        source.dateTimeStamp ? source.dateTimeStamp(texts.afterStamp) : texts.afterStamp;
    page.lineAt(0, texts.head + QString(15, u' ') + stamp + u"   fontsize="_s +
                       QString::number(target.fontPointSize()));
    page.fileLines(texts.fileLabel, source.fileRelative, source.fileOnly, source.fileCopy);
    page.lineAt(page.L, texts.registers);

    // The eleven register rows are printed before any page-count question. A print declined there
    // aborts a target that already holds the header and registers.
    for (int row = 0; row < kRegisterRows; ++row) {
        ++page.L;
        if (job.cancelled())
            return PrintOutcome::Cancelled;
        page.rowAtL(registerLine(*source.RegAStrGrid, row, kind));
    }

    int first = 0;
    // For All, rows 0 to maxDefinedMemory + 4 are printed, and the question counts those same
    // rows. With maxDefinedMemory at 1000 that is 1005 rows, so the user is asked about 15 pages.
    int last = source.maxDefinedMemory + 4;
    if (kind == Kind::All) {
        if (!askPageCount(source.maxDefinedMemory + 5, true, source.langFlag)) {
            target.abort();
            return PrintOutcome::Declined;
        }
    } else if (kind == Kind::Selection) {
        const GridRect sel = mry.selection();
        first = sel.Top;
        last = sel.Bottom;
        // The question counts the selected rows plus four; its text leaves out the row count for a
        // selection.
        if (!askPageCount(sel.Bottom - sel.Top + 5, false, source.langFlag)) {
            target.abort();
            return PrintOutcome::Declined;
        }
    } else {
        // Range clamps its bounds to 0 and to maxDefinedMemory + 5 and never asks. A range that is
        // empty after clamping aborts and is Declined.
        first = std::max(from, 0);
        last = std::min(to, source.maxDefinedMemory + 5);
        if (last < first) {
            target.abort();
            return PrintOutcome::Declined;
        }
    }

    page.lineAt(page.L + 3, texts.memory);
    // The memory rows start one line (Range) or two lines (All, Selection) below the memory
    // heading.
    page.L += kind == Kind::Range ? 4 : 5;
    // Rows the grid does not have print nothing, as the grid shows nothing there.
    last = std::min(last, mry.rowCount() - 1);
    for (int row = std::max(first, 0); row <= last; ++row) {
        if (job.cancelled())
            return PrintOutcome::Cancelled;
        page.rowAtL(memoryLine(mry, row));
        ++page.L;
    }

    page.lineAt(page.L + 2, texts.stack);
    page.L += 4;
    const StringGrid& stack = *source.StackStrGrid;
    // The stack rows run from six addresses below the lowest stack pointer, but never from before
    // the grid's first address, up to kStackGridLast. Grid row 0 holds kStackGridFirst.
    for (int address = std::max(source.minStackPointer - 6, kStackGridFirst);
         address <= kStackGridLast; ++address) {
        if (job.cancelled())
            return PrintOutcome::Cancelled;
        page.rowAtL(stackLine(stack, address - kStackGridFirst));
        ++page.L;
    }
    // A cancel that arrives after the last row still ends the print as Cancelled instead of
    // finishing it.
    if (job.cancelled())
        return PrintOutcome::Cancelled;
    // Only a target that finishes successfully counts as Printed.
    return target.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

} // namespace

QString pageCountQuestionText(int rows, bool withCount, int langFlag)
{
    // The page count is integer division plus one, even on exact multiples: 420 rows give 7 pages,
    // and 70 rows give 2.
    const QString pages = QString::number(rows / kRowsPerCountedPage + 1);
    const QString count =
        withCount ? QString::number(rows) + u"=GetMaxDefinedMemory()\n"_s : QString();
    return langFlag == 1
               ? count + u"It needs "_s + pages + u" page(s) for printing.\n"_s +
                     u"Do you want to print them all?\n"_s + u"PrintMryAllCells20MFA  4005B8EE"_s
               : count + u"印刷は全部で "_s + pages + u" ページになります。\n"_s +
                     u"印刷ページが多すぎるときは取り消すことができます。\n"_s +
                     u"印刷を続行しますか？\n"_s + u"PrintMryAllCells20MFA  4005B8AA"_s;
}

QString noRowSelectedText(int langFlag)
{
    return langFlag == 1 ? u"No row of the memory list is selected, so nothing is printed.\n"
                           u"Select the rows to print in the memory list first."_s
                         : u"メモリの行が選択されていないので、印刷しません。\n"
                           u"印刷する行をメモリの一覧で先に選択してください。"_s;
}

QString printFailedText(int langFlag)
{
    return langFlag == 1 ? u"The print could not be made: the printer or the file refused it."_s
                         : u"印刷できませんでした。プリンタまたはファイルに書き込めません。"_s;
}

QString pageCountQuestionCaption(int langFlag)
{
    return langFlag == 1 ? u"All the number of pages for printing:"_s : u"確認：全印刷ページ数"_s;
}

PrintOutcome PrintMryAllCells(PrintTarget& target, const MemoryPrintSource& source)
{
    return printMemory(target, source, Kind::All, 0, 0);
}

PrintOutcome PrintMryRange(PrintTarget& target, const MemoryPrintSource& source, int from, int to)
{
    return printMemory(target, source, Kind::Range, from, to);
}

PrintOutcome PrintMrySelection(PrintTarget& target, const MemoryPrintSource& source)
{
    return printMemory(target, source, Kind::Selection, 0, 0);
}
