// The main window's print commands and its find-in-files command.
#include "mainwindow/tmform.h"

#include "controller/tmainform.h"
#include "dialogs/find_filename_form.h"
#include "file_commands/recent_file_list.h"
#include "file_commands/source_files.h"
#include "folder_rule/unanswered_folder.h"
#include "foundation/tool_vcl.h"
#include "platform_ui/tool_vcl_widgets.h"
#include "printing/print_commands.h"

#include <QPlainTextEdit>

namespace {

// The window as its print commands read it.
class WindowPrinted final : public PrintedWindow {
public:
    explicit WindowPrinted(TMForm& form) : form_(form) {}

    QWidget* widget() override { return &form_; }
    int GetLangFlag() const override { return form_.GetLangFlag(); }
    int controllerLanguage() const override { return MainForm ? MainForm->getLanguage() : 0; }
    QPlainTextEdit* editor() override { return form_.Memo; }
    SourceFiles& files() override { return form_.files(); }
    QString GetFilenameAtPresent() const override { return form_.GetFilenameAtPresent(); }
    StringGrid* memoryGrid() override { return form_.MryStrGrid->grid(); }
    StringGrid* registerGrid() override { return form_.RegAStrGrid->grid(); }
    StringGrid* stackGrid() override { return form_.StackStrGrid->grid(); }
    const QString& GetMemorySourcePath() const override { return form_.GetMemorySourcePath(); }
    int maxDefinedMemory() const override { return MainForm ? MainForm->GetMaxDefinedMemory() : 0; }
    bool rowsSelected(const StringGrid& grid) const override
    {
        return !MainForm || !MainForm->SelectsNoRow(grid);
    }
    int minStackPointer() const override
    {
        return MainForm ? MainForm->GetMinStackPointer() : 0xFFFF;
    }
    QAction* printDialogAction() override { return form_.MryPrintDlg1; }
    void OnMryPrintDlg1Accept() override { form_.OnMryPrintDlg1Accept(); }
    void OnMryPrintDlg1Cancel() override { form_.OnMryPrintDlg1Cancel(); }

private:
    TMForm& form_;
};

// What the find dialog and its result window reach of the main window.
FindInFilesServices findInFilesServices(TMForm* form)
{
    FindInFilesServices services;
    if (form) {
        services.result.load = [form](const QString& path) {
            // An edited text is offered for saving before a found file replaces it, as Open
            // does; one whose save failed stays in the editor.
            if (form->files().QuerySaveIfModified() < 0)
                return ResultWindowServices::kKeptText;
            return form->files().FileExAndMemoLoadFromFile(path);
        };
        services.result.addRecent = [form](const QString& path) {
            ReadWriteRecentFileAtIniFile(form->recentMenu(), path,
                                         MainForm ? MainForm->MaxItemNr : 9);
        };
        services.result.editor = form->Memo;
        services.result.showCaret = [form] {
            if (pToolVcl)
                ShowMemoCaretPos(*pToolVcl, form->Memo, form->StatusBar1);
        };
        // A folder that has not answered (the source folder before the start's look has, the
        // last file's before the start's read has) is not walked: the window would wait for it.
        services.sourceFolder = [form] { return form->files().sourceFolderAsNamed(); };
        services.judgeFolder = [form](const QString& folder) -> std::optional<FindPassOver> {
            UnansweredFolder rule = readFolderRule();
            if (form->files().refuseInUnansweredFolder(folder, rule))
                return std::nullopt;
            // A search of a folder that holds one, or a link to or into one (the home folder),
            // goes on without it.
            if (rule.isEmpty())
                return FindPassOver();
            return FindPassOver(
                [rule = std::move(rule)](const QByteArray& path) { return rule.passesOver(path); });
        };
        services.resultLangFlag = form->GetLangFlag();
        services.placeResult = [form](QWidget* window) { form->PlaceDialog(window, 1, 5); };
    }
    return services;
}

} // namespace

void TMForm::OnScodePrintMenuItemClick()
{
    WindowPrinted window(*this);
    printcmd::OnScodePrintMenuItemClick(window);
}

void TMForm::OnMryPrintMenuItemClick()
{
    WindowPrinted window(*this);
    printcmd::OnMryPrintMenuItemClick(window);
}

void TMForm::OnMrySelectPrintMEenuItemClick()
{
    WindowPrinted window(*this);
    printcmd::OnMrySelectPrintMEenuItemClick(window);
}

void TMForm::OnMryPrintDlg1Accept()
{
    WindowPrinted window(*this);
    printcmd::OnMryPrintDlg1Accept(window);
}

void TMForm::OnMryPrintDlg1Cancel()
{
    WindowPrinted window(*this);
    printcmd::OnMryPrintDlg1Cancel(window);
}

void TMForm::OnMryPrintDlg1Hint()
{
    WindowPrinted window(*this);
    printcmd::OnMryPrintDlg1Hint(window);
}

void TMForm::SearchFindAFileInFilesActionExecute()
{
    RunFindFilenameForm(this, findInFilesServices(this));
}
