// Choosing the print target, asking the print dialog and running the print commands.
#include "printing/print_commands.h"

#include "file_commands/file_command_texts.h"
#include "file_commands/file_dialogs.h"
#include "file_commands/source_files.h"
#include "foundation/lang_flag.h"
#include "foundation/run_state.h"
#include "platform/message_box.h"
#include "platform/safe_write.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/modal_dialog.h"
#include "printing/print_job.h"

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Test hook for makePrintTarget: when it holds a function, it replaces defaultTarget entirely.
// setPrintTargetFactory swaps it and returns the previous one, so a test can put it back.
PrintTargetFactory targetFactory;
// The printer part and the PDF-question part of defaultTarget. Each empty member falls back to
// PrinterTarget::defaultPrinter or chooseSaveFileWithDialog.
DefaultTargetParts defaultParts;
PrintDialogHook dialogHook;
// The dialog opens with the range chosen last time.
PrintRangeChoice lastRange = PrintRangeChoice::Selection;
// The answer of the open dialog, between the dialog and its accept step.
PrintDialogAnswer pendingAnswer;

// A null result means no printer is installed. Both defaultTarget and the memory dialog's request
// read that as "print to a PDF file".
std::unique_ptr<PrintTarget> systemPrinter()
{
    return defaultParts.printer ? defaultParts.printer() : PrinterTarget::defaultPrinter();
}

// The print dialog's and the PDF question's check of the PDF file they print to, as their OK
// is taken, in the window's language: a name kept for the program's own files is refused as
// Save As refuses it, a file that cannot be written is named with the system's reason, and a
// file that is there is replaced only when the user says so. False keeps the dialog open.
bool pdfFileChecked(const QString& file, int langFlag)
{
    // A reserved name stops the check here, before the write test, and the dialog stays open.
    if (refusedAsKeptName(file, langFlag))
        return false;
    Reason why;
    bool exists = false;
    // mayWriteFile also fills exists, which is read below even when the write test passes.
    if (!mayWriteFile(file, &why, &exists)) {
        MessageBoxW(pdfNotWrittenText(langFlag, file, exists, why), QString(), MsgIcon::Warning);
        return false;
    }
    // A new file passes at once. An existing one needs a Yes to the replace question, whose
    // default is No, so Enter keeps the old file.
    return !exists || showMessageBox({pdfReplaceText(langFlag, file), QString(), MsgIcon::Question,
                                      BtnYes | BtnNo, BtnNo}) == MsgYes;
}

// A printer always wins; only without one is the user asked for a PDF file, named after sourcePath
// through pdfFileRequest.
std::unique_ptr<PrintTarget> defaultTarget(QWidget* parent, int langFlag, const QString& sourcePath)
{
    std::unique_ptr<PrintTarget> printer = systemPrinter();
    if (printer)
        return printer;
    const FileDialogFunction choose =
        defaultParts.choosePdfFile ? defaultParts.choosePdfFile : chooseSaveFileWithDialog;
    FileDialogRequest request = pdfFileRequest(parent, langFlag, sourcePath);
    // The check runs as the file dialog's OK is taken, so a refused or unwritable name keeps the
    // dialog open instead of ending the command.
    request.check = [langFlag](const QString& file) { return pdfFileChecked(file, langFlag); };
    const QString path = choose(request);
    // An empty path is the user declining, and nullptr tells the caller to print nothing. A
    // reserved name is refused here too, even if the chooser returned it without running
    // request.check.
    if (path.isEmpty() || refusedAsKeptName(path, langFlag))
        return nullptr;
    return PrinterTarget::pdf(path);
}

// Selection, and any value outside the three listed cases, maps to
// QAbstractPrintDialog::Selection.
QPrintDialog::PrintRange toQt(PrintRangeChoice range)
{
    switch (range) {
    case PrintRangeChoice::AllPages:
        return QAbstractPrintDialog::AllPages;
    case PrintRangeChoice::PageRange:
        return QAbstractPrintDialog::PageRange;
    case PrintRangeChoice::Selection:
        break;
    }
    return QAbstractPrintDialog::Selection;
}

PrintDialogAnswer runPrintDialog(const PrintDialogRequest& request)
{
    // The printer is declared before the dialog, so it is destroyed after the dialog that points
    // at it. Without a printer it starts on PDF output, with the suggested file name when one was
    // given.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!request.printerInstalled) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        if (!request.pdfFileName.isEmpty())
            printer->setOutputFileName(request.pdfFileName);
    }
    const std::unique_ptr<QPrintDialog> dialog =
        makePrintDialog(printer.get(), request.parent, request.pdfFolder,
                        [langFlag = request.langFlag](const QString& file) {
                            return pdfFileChecked(file, langFlag);
                        });
    dialog->setObjectName(u"MryPrintDlg1"_s);
    // Printing to a PDF file is offered always: without a printer it is the only choice.
    dialog->setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection |
                       QAbstractPrintDialog::PrintToFile);
    // Pages here are memory addresses counted from 1, so these bounds limit the range the dialog
    // accepts.
    dialog->setMinMax(request.minPage, request.maxPage);
    dialog->setFromTo(request.fromPage, request.toPage);
    dialog->setPrintRange(toQt(request.range));
    PrintDialogAnswer answer;
    // On reject the answer stays not accepted and has no target, and the printer is destroyed with
    // this frame.
    if (execModal(*dialog) != QDialog::Accepted)
        return answer;
    answer.accepted = true;
    // Any range other than PageRange or Selection, the current page included, is taken as printing
    // all.
    switch (dialog->printRange()) {
    case QAbstractPrintDialog::PageRange:
        answer.range = PrintRangeChoice::PageRange;
        break;
    case QAbstractPrintDialog::Selection:
        answer.range = PrintRangeChoice::Selection;
        break;
    default:
        answer.range = PrintRangeChoice::AllPages;
        break;
    }
    // From and to are read for every range, but OnMryPrintDlg1Accept uses them only for PageRange.
    answer.fromPage = dialog->fromPage();
    answer.toPage = dialog->toPage();
    // Ownership of the printer moves into the answer's target, so it outlives this function and
    // the dialog.
    answer.target = std::make_unique<PrinterTarget>(std::move(printer));
    return answer;
}

void editorWritableUnlessRunning(PrintedWindow& form)
{
    // While commands are held the editor stays read-only; each print command ends here.
    if (!currentRunState().commandsHeld())
        form.editor()->setReadOnly(false);
}

QString stampNow(const QString& text)
{
    // Without pUiLang, a default LangFlag does the stamping.
    return pUiLang ? pUiLang->DateTimeStamp(text) : LangFlag().DateTimeStamp(text);
}

// A print that failed says so, naming a PDF file it kept; a declined or cancelled one has said
// what it had to.
void reportFailure(PrintOutcome outcome, const PrintTarget& target, int langFlag)
{
    // Printed, Declined and Cancelled end silently: a decline or a cancel has already shown its
    // own box.
    if (outcome != PrintOutcome::NotStarted && outcome != PrintOutcome::Failed)
        return;
    // A target that names an unwritten PDF file reports the file, whether it was kept, and the
    // system's reason. Otherwise the generic failure text is shown.
    const QString unwritten = target.unwrittenFile();
    MessageBoxW(unwritten.isEmpty()
                    ? printFailedText(langFlag)
                    : pdfNotWrittenText(langFlag, unwritten, target.unwrittenFileKept(),
                                        target.unwrittenReason()),
                QString(), MsgIcon::Warning);
}

} // namespace

PrintTargetFactory setPrintTargetFactory(PrintTargetFactory factory)
{
    PrintTargetFactory previous = std::move(targetFactory);
    targetFactory = std::move(factory);
    return previous;
}

std::unique_ptr<PrintTarget> makePrintTarget(QWidget* parent, int langFlag,
                                             const QString& sourcePath)
{
    // The factory's signature has no source path, so a replaced factory never sees sourcePath.
    return targetFactory ? targetFactory(parent, langFlag)
                         : defaultTarget(parent, langFlag, sourcePath);
}

DefaultTargetParts setDefaultTargetParts(DefaultTargetParts parts)
{
    DefaultTargetParts previous = std::move(defaultParts);
    defaultParts = std::move(parts);
    return previous;
}

FileDialogRequest pdfFileRequest(QWidget* parent, int langFlag, const QString& sourcePath)
{
    FileDialogRequest request;
    request.parent = parent;
    // langFlag 1 gives English text; any other value gives Japanese.
    request.title = langFlag == 1 ? u"No printer: print to a PDF file"_s
                                  : u"プリンタがないので PDF ファイルに印刷します"_s;
    request.filter = u"PDF|*.pdf"_s;
    request.defaultSuffix = u"pdf"_s;
    // With no source path, folder and fileName stay empty. For "/src/demo.v2.asm" the folder is
    // "/src" and the name "/src/demo.v2.pdf": completeBaseName drops only the last suffix.
    if (!sourcePath.isEmpty()) {
        const QFileInfo source(sourcePath);
        request.folder = source.absolutePath();
        request.fileName = request.folder + u'/' + source.completeBaseName() + u".pdf"_s;
    }
    return request;
}

QString pdfNotWrittenText(int langFlag, const QString& path, bool kept, const Reason& reason)
{
    // As a failed save tells it: the file, the system's reason, and what became of the file.
    if (langFlag == 1)
        return u"The print could not be made: the PDF file could not be written.\n"_s + path +
               u'\n' + reason.english +
               (kept ? u"\nThe file is left as it was."_s : u"\nNo file was made."_s);
    return u"印刷できませんでした。PDF ファイルを書き込めませんでした。\n"_s + path + u'\n' +
           reason.japanese +
           (kept ? u"\nファイルは元のままです。"_s : u"\nファイルは作られていません。"_s);
}

QString pdfReplaceText(int langFlag, const QString& path)
{
    return langFlag == 1 ? u"%1 already exists.\nDo you want to replace it?"_s.arg(path)
                         : u"%1 は既にあります。\n置き換えますか？"_s.arg(path);
}

PrintDialogHook setPrintDialogHook(PrintDialogHook hook)
{
    PrintDialogHook previous = std::move(dialogHook);
    dialogHook = std::move(hook);
    return previous;
}

// Takes a snapshot of the window for one print. memoryGrid must not be null, because rowsSelected
// is called on *MryStrGrid.
MemoryPrintSource memoryPrintSource(PrintedWindow& form)
{
    MemoryPrintSource source;
    source.MryStrGrid = form.memoryGrid();
    source.RegAStrGrid = form.registerGrid();
    source.StackStrGrid = form.stackGrid();
    source.maxDefinedMemory = form.maxDefinedMemory();
    source.rowsSelected = form.rowsSelected(*source.MryStrGrid);
    source.minStackPointer = form.minStackPointer();
    source.langFlag = form.GetLangFlag();
    source.abortLanguage = form.controllerLanguage();
    source.dateTimeStamp = stampNow;
    // The memory shown came from the text last assembled, which need not be the
    // file open now.
    const QString& path = form.GetMemorySourcePath();
    // All three names come from the memory's source path, not from the file open in the editor.
    source.fileOnly = LangFlag::FileNameOnly(path);
    source.fileRelative = LangFlag::PathFromCurrentDir(path, form.files().currentDir());
    source.fileCopy = path;
    return source;
}

SourcePrintSource sourcePrintSource(PrintedWindow& form)
{
    SourcePrintSource source;
    // An empty editor prints no line.
    if (!form.editor()->document()->isEmpty())
        source.lines = editorLines(form.editor());
    source.dateTimeStamp = stampNow;
    source.fileOnly = form.files().GetFilenameOnly();
    source.fileRelative = form.files().GetFilenameRelative();
    source.fileCopy = form.files().GetFilenameCopy();
    source.abortLanguage = form.controllerLanguage();
    return source;
}

namespace printcmd {

// Prints all memory in use straight to makePrintTarget's target. A null target means the user
// declined, so nothing prints and only the editor state is restored.
void OnMryPrintMenuItemClick(PrintedWindow& form)
{
    // One job at a time: a command reached while a print lets events through waits its turn.
    if (currentRunState().commandsHeld() || PrintJob::active())
        return;
    if (std::unique_ptr<PrintTarget> target =
            makePrintTarget(form.widget(), form.GetLangFlag(), form.GetMemorySourcePath()))
        reportFailure(PrintMryAllCells(*target, memoryPrintSource(form)), *target,
                      form.GetLangFlag());
    editorWritableUnlessRunning(form);
}

void OnMrySelectPrintMEenuItemClick(PrintedWindow& form)
{
    if (currentRunState().commandsHeld() || PrintJob::active())
        return;
    PrintDialogRequest request;
    request.parent = form.widget();
    // Page numbers are addresses counted from 1. With maxDefinedMemory 95, maxPage is 100, the
    // same 100 addresses (0 to 99) that PrintMryAllCells prints. toPage opens at min(100,
    // maxPage): 100 for maxPage 305, 45 for maxPage 45.
    request.maxPage = form.maxDefinedMemory() + 5;
    // The dialog accepts only a range inside what exists.
    request.minPage = 1;
    request.fromPage = 1;
    request.toPage = std::min(100, request.maxPage);
    request.range = lastRange;
    // The printer is created only to test whether one exists, and is discarded at once.
    request.printerInstalled = systemPrinter() != nullptr;
    const FileDialogRequest pdf =
        pdfFileRequest(form.widget(), form.GetLangFlag(), form.GetMemorySourcePath());
    if (!request.printerInstalled)
        request.pdfFileName = pdf.fileName;
    request.pdfFolder = pdf.folder;
    request.langFlag = form.GetLangFlag();
    // The answer, and with it the chosen printer, waits in pendingAnswer until
    // OnMryPrintDlg1Accept takes it.
    pendingAnswer = dialogHook ? dialogHook(request) : runPrintDialog(request);
    if (!pendingAnswer.accepted) {
        // Cleared so that no stale target survives a cancelled dialog.
        pendingAnswer = PrintDialogAnswer();
        form.OnMryPrintDlg1Cancel();
        return;
    }
    // Only an accepted dialog changes the range the next dialog opens with.
    lastRange = pendingAnswer.range;
    form.OnMryPrintDlg1Accept();
}

void OnMryPrintDlg1Accept(PrintedWindow& form)
{
    // The answer is taken and pendingAnswer is reset before printing, so a command reached during
    // the print finds no leftover answer.
    PrintDialogAnswer answer = std::move(pendingAnswer);
    pendingAnswer = PrintDialogAnswer();
    // An accepted answer without a target, which a dialog hook can return, prints nothing.
    if (answer.target) {
        const MemoryPrintSource source = memoryPrintSource(form);
        PrintOutcome outcome = PrintOutcome::Printed;
        switch (answer.range) {
        case PrintRangeChoice::PageRange:
            // The dialog's page numbers go in unchanged; PrintMryRange cuts them to the memory in
            // use.
            outcome = PrintMryRange(*answer.target, source, answer.fromPage, answer.toPage);
            break;
        case PrintRangeChoice::Selection:
            outcome = PrintMrySelection(*answer.target, source);
            break;
        case PrintRangeChoice::AllPages:
            outcome = PrintMryAllCells(*answer.target, source);
            break;
        }
        reportFailure(outcome, *answer.target, form.GetLangFlag());
    }
    editorWritableUnlessRunning(form);
}

void OnMryPrintDlg1Cancel(PrintedWindow& form)
{
    editorWritableUnlessRunning(form);
}

void OnMryPrintDlg1Hint(PrintedWindow& form)
{
    const QString hint =
        u"印刷範囲はメモリのアドレス番号で指定します。|印刷範囲はメモリのアドレス番号で指定します。"_s;
    // section(0, 0) is the text before the first '|', the tooltip; section(1) is the rest, the
    // status tip.
    form.printDialogAction()->setToolTip(hint.section(u'|', 0, 0));
    form.printDialogAction()->setStatusTip(hint.section(u'|', 1));
}

void OnScodePrintMenuItemClick(PrintedWindow& form)
{
    // Unlike the memory commands, only a running print blocks this one.
    if (PrintJob::active())
        return;
    // The editor is read-only while its lines are read and printed, and is made writable again
    // below unless a run is active.
    form.editor()->setReadOnly(true);
    if (std::unique_ptr<PrintTarget> target =
            makePrintTarget(form.widget(), form.GetLangFlag(), form.GetFilenameAtPresent()))
        reportFailure(PrintSrcCode(*target, sourcePrintSource(form)), *target, form.GetLangFlag());
    editorWritableUnlessRunning(form);
}

} // namespace printcmd
