// The memory prints: the register, memory and stack grids' texts, whole or a range.
#pragma once

#include <QString>
#include <functional>

class PrintTarget;
class StringGrid;

// What the memory prints read: the texts of the three grids as the window shows them, the
// machine's extent and the current file's names.
struct MemoryPrintSource {
    const StringGrid* MryStrGrid = nullptr;
    const StringGrid* RegAStrGrid = nullptr;
    const StringGrid* StackStrGrid = nullptr;
    int maxDefinedMemory = 0; // the controller's: the words the programs defined
    // False when the memory grid's selection takes in none of its rows.
    bool rowsSelected = true;
    int minStackPointer = 0xFFFF;
    int langFlag = 0;      // the window's: 1 English texts
    int abortLanguage = 0; // the controller's: the language of the Esc box
    // The date and time followed by the text given (LangFlag::DateTimeStamp).
    std::function<QString(const QString&)> dateTimeStamp;
    QString fileOnly;
    QString fileRelative;
    QString fileCopy;
    // Between rows, how often Esc is looked for (milliseconds); 0 before every row.
    int pollMs = 10;
};

// What a print came to.
enum class PrintOutcome {
    Printed,
    Declined,   // the page-count question was answered No, or the range or selection was empty
    Cancelled,  // Esc during the job
    NotStarted, // the job could not begin
    Failed      // the job could not be finished, so nothing was printed
};

// The box shown when a job could not be started or finished.
QString printFailedText(int langFlag);
// The box shown instead of a print of the selection when no row is selected.
QString noRowSelectedText(int langFlag);

// All memory in use: addresses 0 to maxDefinedMemory + 4.
PrintOutcome PrintMryAllCells(PrintTarget& target, const MemoryPrintSource& source);
// Addresses from to to, cut to the memory in use.
PrintOutcome PrintMryRange(PrintTarget& target, const MemoryPrintSource& source, int from, int to);
// The rows selected in the memory grid.
PrintOutcome PrintMrySelection(PrintTarget& target, const MemoryPrintSource& source);

// The page-count question, asked when more than 419 rows would be printed.
QString pageCountQuestionText(int rows, bool withCount, int langFlag);
QString pageCountQuestionCaption(int langFlag);
