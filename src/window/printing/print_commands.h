// The print commands of the main window and where their printouts go.
#pragma once

#include "file_commands/file_dialogs.h"
#include "printing/memory_print.h"
#include "printing/print_target.h"
#include "printing/source_print.h"

#include <QString>
#include <functional>
#include <memory>

class QAction;
class QPlainTextEdit;
class QWidget;
class SourceFiles;
class StringGrid;

// What the print commands read of the main window they print from, as it stands, and the steps
// of its own they hand back to it.
class PrintedWindow {
public:
    virtual ~PrintedWindow() = default;
    // The owner of the prints' dialogs and boxes, and its language: 0 Japanese, 1 English.
    virtual QWidget* widget() = 0;
    virtual int GetLangFlag() const = 0;
    // The controller's language, which a print's abort box speaks; 0 without a controller.
    virtual int controllerLanguage() const = 0;
    // The editor, read-only while its text prints, and the file commands on it.
    virtual QPlainTextEdit* editor() = 0;
    virtual SourceFiles& files() = 0;
    virtual QString GetFilenameAtPresent() const = 0;
    // The grids the memory print reads, and the file the memory shown came from.
    virtual StringGrid* memoryGrid() = 0;
    virtual StringGrid* registerGrid() = 0;
    virtual StringGrid* stackGrid() = 0;
    virtual const QString& GetMemorySourcePath() const = 0;
    // What the controller knows of the memory: the words defined (0 without a controller),
    // whether the memory grid's selection takes in a row (true without one), and the lowest
    // SP of the run (0xFFFF without one).
    virtual int maxDefinedMemory() const = 0;
    virtual bool rowsSelected(const StringGrid& grid) const = 0;
    virtual int minStackPointer() const = 0;
    // The memory print dialog's action, which carries its hint, and its steps after the dialog.
    virtual QAction* printDialogAction() = 0;
    virtual void OnMryPrintDlg1Accept() = 0;
    virtual void OnMryPrintDlg1Cancel() = 0;
};

// Where a print without a print dialog goes: the default printer, or, when no printer is
// installed, a PDF file the user names. None when the user declined. Tests replace it.
using PrintTargetFactory =
    std::function<std::unique_ptr<PrintTarget>(QWidget* parent, int langFlag)>;
// Replaces the factory and returns the one before; an empty one restores the default.
PrintTargetFactory setPrintTargetFactory(PrintTargetFactory factory);
// The target of a print of sourcePath's text or memory; the default offers a PDF named
// after that file.
std::unique_ptr<PrintTarget> makePrintTarget(QWidget* parent, int langFlag,
                                             const QString& sourcePath = QString());

// The parts of the default target: the system's printer (none when no printer is
// installed) and the question for a PDF file. Tests replace them; an empty part is the real one.
struct DefaultTargetParts {
    std::function<std::unique_ptr<PrintTarget>()> printer;
    FileDialogFunction choosePdfFile;
};
// Replaces the parts and returns the ones before.
DefaultTargetParts setDefaultTargetParts(DefaultTargetParts parts);
// The PDF file question: the source's name with ".pdf", in the source's folder.
FileDialogRequest pdfFileRequest(QWidget* parent, int langFlag, const QString& sourcePath);
// The box shown when a PDF file could not be written, and the system's reason: the file at
// path was kept, or, with none there before, none was made.
QString pdfNotWrittenText(int langFlag, const QString& path, bool kept, const Reason& reason);
// The print dialog's question before a print replaces the PDF file at path.
QString pdfReplaceText(int langFlag, const QString& path);

// The print dialog of the memory print: pages are memory addresses.
enum class PrintRangeChoice { AllPages, Selection, PageRange };
struct PrintDialogRequest {
    QWidget* parent = nullptr;
    int minPage = 1;
    int maxPage = 1;
    int fromPage = 1;
    int toPage = 1;
    PrintRangeChoice range = PrintRangeChoice::Selection;
    // With no printer installed the dialog opens on printing to a PDF file, named as the
    // other prints name theirs (pdfFileRequest).
    bool printerInstalled = true;
    QString pdfFileName;
    // The folder a relative name of a PDF file lies in, that of the PDF question
    // (pdfFileRequest): the source's, or the current folder when empty.
    QString pdfFolder;
    // The window's language, of the dialog's questions about the PDF file.
    int langFlag = 0;
};
struct PrintDialogAnswer {
    bool accepted = false;
    PrintRangeChoice range = PrintRangeChoice::Selection;
    int fromPage = 0;
    int toPage = 0;
    std::unique_ptr<PrintTarget> target; // the printer chosen in the dialog
};
using PrintDialogHook = std::function<PrintDialogAnswer(const PrintDialogRequest&)>;
// Replaces the dialog and returns the one before; an empty one restores the real dialog.
PrintDialogHook setPrintDialogHook(PrintDialogHook hook);

// The inputs of the prints, read from the main window as it stands.
MemoryPrintSource memoryPrintSource(PrintedWindow& form);
SourcePrintSource sourcePrintSource(PrintedWindow& form);

// The main window's print commands; each leaves the editor writable unless a run is active.
namespace printcmd {
void OnMryPrintMenuItemClick(PrintedWindow& form);
void OnMrySelectPrintMEenuItemClick(PrintedWindow& form);
void OnMryPrintDlg1Accept(PrintedWindow& form);
void OnMryPrintDlg1Cancel(PrintedWindow& form);
void OnMryPrintDlg1Hint(PrintedWindow& form);
void OnScodePrintMenuItemClick(PrintedWindow& form);
} // namespace printcmd
