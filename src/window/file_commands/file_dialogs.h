// Every file dialog the program opens is made here, and the print dialog's file field and its
// button that chooses a file are bounded here: where each opens and what it may list or visit,
// Qt's remembered folder, sidebar and history included. This is the one seam of the folder rule
// for dialogs: a command names the folder or file it means, as it names it (a relative path from
// the current folder), and each dialog made here builds the rule once (readFolderRule(), one
// read of the mount table), or takes the one its command built, and shows what the rule lets it
// show.
//
// A dialog reads the folder it shows on a thread of its own, which asks every entry, and Qt
// waits for that thread as the dialog closes; so while the start's look for the source folder,
// or its read of the last file, has not answered, no dialog opens in, lists or visits a place
// the folder rule gives for that folder (every mount of the share it lies on), nor a folder
// whose listing asks one (unanswered_folder.h). A folder the user then chooses may wait, but not
// the dialog's going: a dialog made meanwhile leaves its listing aside with its thread as it
// goes, until the folder answers, or, past a few, until the thread has answered
// (kept_listings.h; at quit, to the process's end). What Qt remembers is only shown less those
// places: as a dialog goes, Qt's settings keep whole what the user had, with what the user
// changed in the dialog. No other source makes a file dialog, a print dialog or a model that
// lists folders (tests/mainwindow/file_dialogs_test.cpp).
#pragma once

#include "folder_rule/unanswered_folder.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFileDialog;
class QPrintDialog;
class QPrinter;
class QWidget;

// What a dialog asks of the file it chooses to write, as its OK is taken: file is the name
// chosen as the system reaches it. True lets the dialog go with it; false keeps it open.
using ChosenFileCheck = std::function<bool(const QString& file)>;

// What a file dialog is asked for. The filter is in the "name|patterns|..."
// form the window's dialogs are described in.
struct FileDialogRequest {
    QWidget* parent = nullptr;
    QString title;
    QString filter;
    QString defaultSuffix; // without the dot
    QString folder;
    QString fileName; // preselected; may be a full path
    // The folder rule of the command that opens the dialog; the dialog builds its own when none.
    const UnansweredFolder* rule = nullptr;
    // What a save's dialog asks of the file chosen as its OK is taken, which then asks instead
    // of the dialog whether to replace a file that is there; none lets every file go.
    ChosenFileCheck check;
};

// Gives the chosen path, or an empty text when the user cancelled.
using FileDialogFunction = std::function<QString(const FileDialogRequest&)>;

// "ソース|*.txt;*.asm|すべてのファイル|*.*" as Qt name filters.
QStringList qtNameFilters(const QString& filter);
// The real modal dialogs (runFileDialog), used when the window gives no function of its own.
QString chooseOpenFileWithDialog(const FileDialogRequest& request);
QString chooseSaveFileWithDialog(const FileDialogRequest& request);

// The property set on every dialog made here, by which a test tells one made elsewhere.
inline constexpr char kBoundedDialog[] = "vorkentaBoundedDialog";

// Runs a file dialog for the request, open or save; the chosen path named as the system reaches
// it (no doubled "/" or ".", a ".." after a linked folder taken from where the link leads), or
// an empty text when the user cancelled. The request's folder and a file name with a folder
// part are taken from the current folder when relative; a name alone is offered in the folder
// the dialog shows.
QString runFileDialog(const FileDialogRequest& request, bool save);
// Runs a dialog that chooses a folder, open in folder; empty when the user cancelled. A folder
// typed with ".." after a linked folder is the one the system reaches, as in every dialog made
// here.
QString chooseFolderWithDialog(QWidget* parent, const QString& folder);
// Qt's print dialog for printer. Its file field shows the printer's file where the folder rule
// lets it, else that name in the fallback folder. It completes names from a listing of the home
// folder, made as the dialog is: while that listing would ask an unanswered folder, it lists the
// fallback folder for this dialog, and, made while a folder had not answered, the dialog leaves
// that listing aside as it goes. A name in the field is made whole once, as its OK is taken, as
// the other dialogs made here take a typed name: a leading "~" is the home folder it names, a
// relative name lies in folder (the current folder when empty, the fallback folder where the
// rule does not let it show), and a ".." after a linked folder steps out of where the link
// leads. check asks of that file, the dialog itself asks nothing of it, and the printer is given
// it. Its button that chooses the file opens a dialog made here, in the folder of the file
// named so (or folder), which names the file chosen as runFileDialog() does.
std::unique_ptr<QPrintDialog> makePrintDialog(QPrinter* printer, QWidget* parent,
                                              const QString& folder, ChosenFileCheck check);
