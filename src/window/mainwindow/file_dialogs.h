// Every file dialog the program opens is made here, and the print dialog's file field is bounded
// here: where each opens and what it may list or visit, Qt's remembered folder, sidebar and
// history included. A dialog reads the folder it shows on a thread of its own, which asks every
// entry, and the window waits for that thread as the dialog closes; so while the start's look for
// the source folder, or its read of the last file, has not answered, no dialog opens in, lists or
// visits that folder, nor lists the folder it lies in. A folder the user then chooses may wait.
// No other source makes a file dialog, a print dialog or a model that lists folders
// (tests/mainwindow/file_dialogs_test.cpp).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFileDialog;
class QPrintDialog;
class QPrinter;
class QWidget;
struct FileDialogRequest;

// The folders that have not answered, as clean absolute names: the source folder while the
// start's look for it has not, and the folder of the last file while the start's read of it has
// not; none when every folder has answered. The listing of the folder each lies in asks it too.
// Told by the names alone: asking the folders is what must not happen.
struct UnansweredFolder {
    QStringList folders;

    // Whether path is one of the folders or lies in one.
    bool holds(const QString& path) const;
    // Whether showing the folder at path asks one of them: it holds it, or one lies in it.
    bool listingAsks(const QString& path) const;
    // Where a dialog opens instead: the home folder, else a folder two above one of them, else
    // the folder of temporary files, the first whose listing asks none of them.
    QString instead() const;
    // The folder itself, or instead() when showing it asks one of them.
    QString placeFolder(const QString& path) const;
    // The file itself, or its name in instead() when showing its folder asks one of them.
    QString placeFile(const QString& path) const;
};

// What tells the dialogs the folders that have not answered; the window's file commands tell
// them while the start's look and read have not answered. Returns the teller before.
using UnansweredFolderTeller = std::function<UnansweredFolder()>;
UnansweredFolderTeller setUnansweredFolderTeller(UnansweredFolderTeller teller);
// What the teller tells now; nothing without one.
UnansweredFolder unansweredFolder();

// While it lives, Qt's own settings (QtProject), where its dialogs keep what they remember,
// are read and written in folder.
class QtSettingsFolder {
public:
    explicit QtSettingsFolder(const QString& folder);
    ~QtSettingsFolder();
    QtSettingsFolder(const QtSettingsFolder&) = delete;
    QtSettingsFolder& operator=(const QtSettingsFolder&) = delete;

private:
    const QString previous_;
};

// The property set on every dialog made here, by which a test tells one made elsewhere.
inline constexpr char kBoundedDialog[] = "vorkentaBoundedDialog";

// A file dialog of Qt's own widgets open in folder, or where the bound puts it instead, with
// the sidebar and the history Qt remembers less what lies in an unanswered folder. Qt's
// remembered folder is never visited.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& title,
                                            const QString& folder);
// Runs a file dialog for the request, open or save; the chosen path, or an empty text when
// the user cancelled.
QString runFileDialog(const FileDialogRequest& request, bool save);
// Runs a dialog that chooses a folder, open in folder; empty when the user cancelled.
QString chooseFolderWithDialog(QWidget* parent, const QString& folder);
// Qt's print dialog for printer. Its file field completes names from a listing of the home
// folder, made as the dialog is: while that listing would ask the unanswered folder, it lists
// instead() for this dialog.
std::unique_ptr<QPrintDialog> makePrintDialog(QPrinter* printer, QWidget* parent);
