// The print commands of the main window and where their printouts go.
#pragma once

#include "file_commands/file_dialogs.h"
#include "printing/memory_print.h"
#include "printing/print_target.h"
#include "printing/source_print.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TMForm;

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
MemoryPrintSource memoryPrintSource(TMForm& form);
SourcePrintSource sourcePrintSource(TMForm& form);

// The main window's print commands; each leaves the editor writable unless a run is active.
namespace printcmd {
void OnMryPrintMenuItemClick(TMForm& form);
void OnMrySelectPrintMEenuItemClick(TMForm& form);
void OnMryPrintDlg1Accept(TMForm& form);
void OnMryPrintDlg1Cancel(TMForm& form);
void OnMryPrintDlg1Hint(TMForm& form);
void OnScodePrintMenuItemClick(TMForm& form);
} // namespace printcmd
