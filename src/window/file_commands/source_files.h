// The current source file and the file commands on the editor: load, save, new and open.
#pragma once

#include "file_commands/file_dialogs.h"
#include "file_commands/source_file_read.h"
#include "folder_rule/unanswered_folder.h"
#include "platform/line_ends.h"
#include "platform/text_codec.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class LangFlag;
class QPlainTextEdit;
class QWidget;
class SourceFolderLook;
class StartLookedFiles;

// The folder of new sources and of find in files for the given current directory: its "SRC",
// or the user's own when that cannot be written, or the home folder when neither can
// (userSourceFolder).
QString srcFolderPath(const QString& currentDir);

// Whether path has the form of the names kept for the temporary files of the program's writes,
// which the look for leftovers would take a file of for one; a box in the language says so.
bool refusedAsKeptName(const QString& path, int langFlag);

// How the editor's text is stored in its file, so a save writes it back the same way.
struct SourceFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::LF;
};

// The main window's side of the file commands. Every member may stay empty:
// an empty step is skipped, an empty question goes on, and the languages
// default to Japanese.
struct SourceFileWindow {
    QPlainTextEdit* editor = nullptr;  // Memo
    QWidget* dialogParent = nullptr;   // owner of the file dialogs; the editor when null
    LangFlag* templateMaker = nullptr; // fills the template; the program's pUiLang when null

    std::function<int()> langFlag;           // the window's: 0 Japanese
    std::function<int()> controllerLangFlag; // the controller's; langFlag when empty
    std::function<QString()> currentDir;     // QDir::currentPath() when empty

    std::function<bool()> runAutoStepEnabled; // RunAutoStepToolButton enabled; true when empty
    std::function<bool()> commandsHeld;       // the run state's; false when empty

    std::function<void(const QString&, const QString&)> setMainCaption; // SetMainCaption
    std::function<void(const QString&, const QString&)> dspTitleCasl2;  // TMainForm::DspTitleCasl2
    std::function<void(const QString&)> setStatusPath;                  // StatusBar1 panel 2
    std::function<void(const QString&)> setStateLabel;                  // StateLabel caption
    std::function<void(bool)> setSaveButtonEnabled;                     // FileSaveToolButton
    // The editor holds a new text: the caret's place in StatusBar1, and the memory shown no
    // longer comes from these lines.
    std::function<void()> newText;
    std::function<void(const QString&)> readWriteRecentFile; // ReadWriteRecentFileAtIniFile
    std::function<void()> fileNewCmd; // TMainForm::FileNewCmd (the controller's new-file step)
    // MsgStrGrid emptied and the break point removed.
    std::function<void()> clearMessages;
    // Whether a box that no command of the user asked for may come up now: not in the middle
    // of a run, a load or another window's question. True when empty.
    std::function<bool()> boxMayComeUp;
    // The file the start read late went into the editor: it is laid out and assembled as the
    // first paint does with a file read at once.
    std::function<void()> startFileLoaded;

    FileDialogFunction chooseOpenFile; // chooseOpenFileWithDialog when empty
    FileDialogFunction chooseSaveFile; // chooseSaveFileWithDialog when empty
};

// The current source file of the main window and the file commands on its
// editor: load, save, save as, new, new from template, open.
class SourceFiles {
public:
    explicit SourceFiles(SourceFileWindow window, SourceFileIo io = defaultSourceFileIo());
    ~SourceFiles();
    SourceFiles(const SourceFiles&) = delete;
    SourceFiles& operator=(const SourceFiles&) = delete;

    // The open and save dialogs, which tests replace.
    FileDialogFunction& chooseOpenFile() { return window_.chooseOpenFile; }
    FileDialogFunction& chooseSaveFile() { return window_.chooseSaveFile; }
    // The window's language: 0 Japanese.
    int lang() const { return window_.langFlag ? window_.langFlag() : 0; }

    // 1 for a non-empty path, 0 for an empty one.
    int SetFilenameAtPresent(const QString& path);
    const QString& GetFilenameAtPresent() const { return FilenameAtPresent; }
    const QString& GetFilenameCopy() const { return FilenameCopy; }
    const QString& GetFilenameOnly() const { return FilenameOnly; }
    const QString& GetFilenameRelative() const { return FilenameRelative; }
    void SetAutoAssembleAfterOpen(bool flag) { AutoAssembleAfterOpen = flag ? 1 : 0; }
    bool GetAutoAssembleAfterOpen() const { return AutoAssembleAfterOpen != 0; }

    const SourceFormat& format() const { return format_; }
    int fileMissCount() const { return FileMissCount; }
    // The current path is a name given by New, not a file of this text.
    bool untitled() const { return untitled_; }

    // 0 loaded, -1 nothing there, -2 no regular file there, one that cannot be read, or a run
    // that holds the editor (the editor keeps its text).
    int FileExAndMemoLoadFromFile(const QString& path);
    // Loads the file with the trailing blanks of every line cut off (the
    // recent-file open). 0 loaded, -2 unreadable or no regular file (message shown, as Open
    // shows it), or a run that holds the editor. Sets neither the current file nor the modified
    // state.
    int LoadSrcTrimRight(const QString& path);

    // The editor's modified state, which the save button follows.
    bool isModified() const;
    void setModified(bool modified);

    // Yes saves, No goes on without saving. 0 to go on; -1 when the question
    // was cancelled, or the user wanted the text saved and it was not
    // (cancelled or failed), so the caller must keep the text.
    //
    // A command reads the folder rule once (readFolderRule()): the save commands below take the
    // rule of the command that calls them, and read it themselves, when they need it, where it
    // gives none.
    int QuerySaveIfModified(const UnansweredFolder* rule = nullptr);

    // New: an empty untitled text in "SRC"; the file is not created.
    void FileNew1ActionExecute();
    // New from template: "SRC/NewProgram.txt", written at once.
    void OnFileNewTemplateToolButtonClick();
    // Open through the open dialog.
    void OnFileOpenMenuItemClick();
    // Save: true when the text is in its file afterwards. Only an edited text
    // is written; a text without a file of its own goes through the save-as
    // dialog, and a file changed on disk since it was read is overwritten only
    // when the user says so (No loads the disk version into the editor; Cancel
    // changes neither and returns false). While a run holds the editor, No loads
    // nothing: a box says so, and the text stays modified.
    bool FileSaveActionExecute(const UnansweredFolder* rule = nullptr);
    // Save As: the dialog, then FileSaveAs1Accept; true when written.
    bool FileSaveAs1Execute();

    // The commands as the start's looks at the last file and the folders reach them
    // (start_side.h); the window that makes both hands the looks this side.
    StartLookedFiles& startSide() { return *looksSide_; }
    // The start's look for the source folder, which New, New from template, Save As and a
    // search ask about; none (no look started) until the window hands it over.
    void setSourceFolderLook(const SourceFolderLook* look) { looks_ = look; }
    // Loads what the start's read of the current file found, under the name of the file it
    // read, with the boxes a load shows but that of what its saves cut short left, which the
    // start's looks name (nameLeftoverSaves): 0 loaded, -1 not.
    int loadStartRead(const SourceFileRead& found);
    // Names, in a box, the temporary files left (found as leftoverSavesOf() finds them) that
    // saves of the loaded file at path left behind.
    void nameLeftoverSaves(const QString& path, const QStringList& left);
    // The start's file was missing and went unloaded: it stays the first miss, told by no box.
    void passOverStartMiss();
    // Whether a load has named the leftover at path (its real path) in its box.
    bool leftoverNamed(const QString& path) const { return announcedLeftovers_.contains(path); }
    // A command the user gave for path, where the folder rule the command read finds it in a
    // place that has not answered, is refused with a box that names that place, in the
    // window's language, rather than wait for it; true then.
    bool refuseInUnansweredFolder(const QString& path, const UnansweredFolder& rule) const;
    // The source folder as a command names it, for a search to walk or a dialog to open in:
    // the source folder, or while it has not answered "SRC" below the start folder, named
    // without asking it.
    QString sourceFolderAsNamed() const;

    // Writes the editor's text to path in the current format; a failure
    // shows its box and returns false.
    bool writeEditorTo(const QString& path);

    // Replaces the whole-file reads and writes (tests make them fail).
    SourceFileIo& io() { return io_; }

    QString currentDir() const;

private:
    int controllerLang() const;
    QWidget* dialogParent() const;
    // Puts text into the editor and remembers how its file was stored: the one place a file's
    // text replaces the editor's. Every load that comes here has passed its door
    // (refuseLoadDuringRun).
    void takeLoadedText(const QString& path, const DecodedText& decoded, const QByteArray& bytes,
                        const QString& shown);
    // Names, in a box, the temporary files that saves of the loaded file at path left behind.
    void tellLeftoverSaves(const QString& path);
    // Whether the file at path holds other bytes than the editor last read or wrote there.
    bool changedOnDisk(const QString& path) const;
    // Asks before a save overwrites a file changed on disk. Write: go on and write;
    // Reloaded: the disk version is in the editor now; Failed: neither happened (the
    // question was cancelled, or the reload failed).
    enum class DiskAnswer { Write, Reloaded, Failed };
    DiskAnswer askIfChangedOnDisk(const QString& path);
    void startNewText(); // a text that has no file yet: UTF-8 without a mark, LF
    void tellNewText() const;
    // Decodes what a read found; false after the box of a file that is not opened.
    bool decodeRead(const SourceFileRead& found, DecodedText* decoded);
    // Loads what a read found into the editor as the current file, or shows why not: 0 loaded,
    // -1 nothing there, -2 no regular file there or one that cannot be read. Its callers have
    // passed the door of the load, and name what saves of the file cut short left.
    int loadRead(const SourceFileRead& found);
    // Save and Save As under the command's folder rule; shipped tells that the current file
    // came with the program (shippedFile()).
    bool save(const UnansweredFolder& rule);
    bool saveAs(const UnansweredFolder& rule, bool shipped);
    bool FileSaveAs1Accept(const QString& path, const UnansweredFolder& rule);
    bool needsSaveAs(const UnansweredFolder& rule) const;
    // Whether path is a file that came with the program; a file in a folder that has not
    // answered is taken for the user's own, since asking would wait for it.
    bool shippedFile(const QString& path, const UnansweredFolder& rule) const;
    // Where New from template writes the editor's template text in folder.
    QString templatePath(const QString& folder) const;
    // The save question of New and New from template; false when the command must stop
    // (the question was cancelled, or the save did not happen).
    bool askSaveBeforeNew(bool fromTemplate);

    SourceFileWindow window_;
    SourceFileIo io_;

    QString FilenameAtPresent;
    QString FilenameCopy;
    QString FilenameOnly;
    QString FilenameRelative;
    uint8_t AutoAssembleAfterOpen = 0;
    // Loads that found no file; the first one is silent.
    int FileMissCount = 0;

    SourceFormat format_;
    // The text as its file holds it, and the file's bytes: an unchanged text
    // is written back byte for byte, whatever the decoder made of it.
    QString fileText_;
    QByteArray fileBytes_;
    // The file those bytes were read from or written to; empty while there are none.
    QString bytesPath_;
    // The current path is a name given by New, not a file of this text.
    bool untitled_ = false;
    // The temporary files a load named in its box (their real paths).
    QSet<QString> announcedLeftovers_;
    // The file commands as the start's looks reach them (source_files_start_side.cpp), made
    // there.
    class StartSide;
    static std::unique_ptr<StartLookedFiles> makeStartSide(SourceFiles& files);
    std::unique_ptr<StartLookedFiles> looksSide_;
    const SourceFolderLook* looks_ = nullptr;
    // What the look for the source folder has found, as a start that has not looked has it:
    // nothing unanswered, and "SRC" below the current folder.
    bool sourceFolderUnanswered() const;
    QString knownSourceFolder() const;
};
