// Making, placing and showing the search dialogs, and repeating the last find.
#include "mainwindow/search_commands.h"

#include "dialogs/dialog_support.h"
#include "dialogs/find_replace_dialog.h"
#include "foundation/tool_vcl.h"
#include "mainwindow/tmform.h"
#include "platform_ui/tool_vcl_widgets.h"

#include <QAction>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

FindReplaceDialog* madeDialogOf(TMForm& form, QAction* action)
{
    return form.findChild<FindReplaceDialog*>(action->objectName() + u"Dialog"_s,
                                              Qt::FindDirectChildrenOnly);
}

} // namespace

FindReplaceDialog* searchDialogOf(TMForm& form, QAction* action)
{
    if (action != form.SearchFind1 && action != form.SearchFindFirst1 &&
        action != form.SearchReplace1)
        return nullptr;
    if (FindReplaceDialog* dialog = madeDialogOf(form, action))
        return dialog;
    const bool replace = action == form.SearchReplace1;
    auto* dialog = new FindReplaceDialog(
        form.Memo, replace ? FindReplaceDialog::Mode::Replace : FindReplaceDialog::Mode::Find,
        action->property("findText").toString(), &form);
    dialog->setObjectName(action->objectName() + u"Dialog"_s);
    QObject::connect(dialog, &FindReplaceDialog::editorChanged, &form, [&form] {
        if (pToolVcl)
            ShowMemoCaretPos(*pToolVcl, form.Memo, form.StatusBar1);
    });
    if (replace)
        QObject::connect(dialog, &QDialog::finished, &form,
                         [&form] { form.OnSearchReplace1ReplaceDialogClose(); });
    return dialog;
}

namespace {

void showSearchDialog(TMForm& form, QAction* action)
{
    const bool made = madeDialogOf(form, action) != nullptr;
    FindReplaceDialog* dialog = searchDialogOf(form, action);
    if (action == form.SearchFindFirst1)
        dialog->startAtTop();
    // Placed at its first showing only; later it reappears where the user left it.
    if (!made) {
        showAndPlace(dialog);
    } else {
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    }
    if (action == form.SearchReplace1)
        form.OnSearchReplace1Accept();
}

void findNext(TMForm& form)
{
    FindReplaceDialog* dialog = searchDialogOf(form, form.SearchFind1);
    if (dialog->findText().isEmpty())
        showSearchDialog(form, form.SearchFind1);
    else
        dialog->FindNext();
}

} // namespace

void bindSearchCommands(TMForm& form)
{
    for (QAction* action : {form.SearchFind1, form.SearchFindFirst1, form.SearchReplace1})
        QObject::connect(action, &QAction::triggered, &form,
                         [&form, action] { showSearchDialog(form, action); });
    QObject::connect(form.SearchFindNext1, &QAction::triggered, &form, [&form] { findNext(form); });

    // Find next has its menu item hidden, which silences the item's key; the action answers
    // its key itself for as long as the item is hidden, so the key never has two owners.
    auto keyOwner = [&form] {
        const bool owns = form.actions().contains(form.SearchFindNext1);
        if (form.FindNextMenuItem->isVisible() && owns)
            form.removeAction(form.SearchFindNext1);
        else if (!form.FindNextMenuItem->isVisible() && !owns)
            form.addAction(form.SearchFindNext1);
    };
    QObject::connect(form.FindNextMenuItem, &QAction::changed, &form, keyOwner);
    keyOwner();
}
