// Connecting the search actions to the editor's find and replace dialogs.
#pragma once

class QAction;
class FindReplaceDialog;
class TMForm;

// Connects the search actions to the editor's find and replace dialogs: find, find from the
// top and replace show their own dialog, each starting with the action's first find text;
// find next repeats the find dialog's search. Closing the replace dialog saves the source.
void bindSearchCommands(TMForm& form);

// The dialog of a search action, made at its first use; nullptr for any other action.
FindReplaceDialog* searchDialogOf(TMForm& form, QAction* action);
