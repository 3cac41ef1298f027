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
    printcmd::OnScodePrintMenuItemClick(*this);
}

void TMForm::OnMryPrintMenuItemClick()
{
    printcmd::OnMryPrintMenuItemClick(*this);
}

void TMForm::OnMrySelectPrintMEenuItemClick()
{
    printcmd::OnMrySelectPrintMEenuItemClick(*this);
}

void TMForm::OnMryPrintDlg1Accept()
{
    printcmd::OnMryPrintDlg1Accept(*this);
}

void TMForm::OnMryPrintDlg1Cancel()
{
    printcmd::OnMryPrintDlg1Cancel(*this);
}

void TMForm::OnMryPrintDlg1Hint()
{
    printcmd::OnMryPrintDlg1Hint(*this);
}

void TMForm::SearchFindAFileInFilesActionExecute()
{
    RunFindFilenameForm(this, findInFilesServices(this));
}
