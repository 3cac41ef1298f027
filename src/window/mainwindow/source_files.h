// The current source file and the file commands on the editor: load, save, new and open.
#pragma once

#include "mainwindow/background_answer.h"
#include "mainwindow/file_dialogs.h"
#include "platform/data_files.h"
#include "platform/reason.h"
#include "platform/text_codec.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class AfterQueuedInput;
class LangFlag;
class LeftoverScan;
class QPlainTextEdit;
class QTimer;
class QWidget;

// What a file dialog is asked for. The filter is in the "name|patterns|..."
// form the window's dialogs are described in.
struct FileDialogRequest {
    QWidget* parent = nullptr;
    QString title;
    QString filter;
    QString defaultSuffix; // without the dot
    QString folder;
    QString fileName; // preselected; may be a full path
};

// Gives the chosen path, or an empty text when the user cancelled.
using FileDialogFunction = std::function<QString(const FileDialogRequest&)>;

// "ソース|*.txt;*.asm|すべてのファイル|*.*" as Qt name filters.
QStringList qtNameFilters(const QString& filter);
// The real modal dialogs, used when the window gives no function of its own.
QString chooseOpenFileWithDialog(const FileDialogRequest& request);
QString chooseSaveFileWithDialog(const FileDialogRequest& request);

// The folder of new sources and of find in files for the given current directory: its "SRC",
// or the user's own when that cannot be written, or the home folder when neither can
// (userSourceFolder).
QString srcFolderPath(const QString& currentDir);
// "Untitled.txt" (English) or "無題.txt" (Japanese, language flag 0).
QString untitledFileName(int langFlag);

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

// Whole-file reads and writes; replaceable so tests can make them fail.
struct SourceFileIo {
    using Read = std::function<bool(const QString& path, QByteArray* bytes, Reason* error)>;
    // False with a reason when the file cannot be opened or read.
    Read read;
    // False with a reason when the file could not be written; the old file stays.
    std::function<bool(const QString& path, const QByteArray& bytes, Reason* error)> write;
};
SourceFileIo defaultSourceFileIo();

// What a load of a source file finds, asked of the file system alone, so that it can be asked
// off the window thread; the boxes are the window's.
struct SourceFileRead {
    enum class Found { Missing, NotRegular, TooLarge, Unreadable, Read };
    QString path;
    Found found = Found::Missing;
    qint64 size = 0;
    // Read: the file's bytes; TooLarge: its first bytes, which tell whether it is text.
    QByteArray bytes;
};
// Reads path as a load does. Both questions follow links: a link to nothing is missing, a link
// to a FIFO is a FIFO, which is never opened (it would wait for a writer).
SourceFileRead readSourceFile(const QString& path, const SourceFileIo::Read& read);

class StartFileRead;

// The current source file of the main window and the file commands on its
// editor: load, save, save as, new, new from template, open.
class SourceFiles {
public:
    explicit SourceFiles(SourceFileWindow window, SourceFileIo io = defaultSourceFileIo());
    // A look for leftovers under way is not waited for.
    ~SourceFiles();
    SourceFiles(const SourceFiles&) = delete;
    SourceFiles& operator=(const SourceFiles&) = delete;

    SourceFileWindow& window() { return window_; }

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

    // 0 loaded, -1 nothing there, -2 no regular file there or one that cannot be read (the
    // editor keeps its text).
    int FileExAndMemoLoadFromFile(const QString& path);
    // The first paint's load of the current file, read off the window thread: the file, and
    // the source folder it may lie in, may be on a share that does not answer. A file in a
    // place of that folder (the whole share it lies on, as the folder rule tells on the read's
    // own thread) is read once its look has answered. The window waits for the read a moment at
    // most: 0 loaded, -1 not, 1 still read. A file read later is loaded
    // then, with the boxes a load shows, only into the editor as the start left it once the
    // input given before it has come in: a text typed, being composed or loaded meanwhile, or a
    // new one, is the user's and stays.
    int LoadCurrentFileAtStart();
    // That read has not been taken or dropped yet.
    bool startReadPending() const;
    // That read has answered: its answer is on its way to the window through the event loop.
    bool startReadAnswered() const;
    // Ticks while the late read waits for the window to be free for it (boxMayComeUp).
    QTimer* startReadTimer() const { return startReadTimer_.get(); }
    // Loads the file with the trailing blanks of every line cut off (the
    // recent-file open). 0 loaded, -2 unreadable or no regular file (message
    // shown, as Open shows it). Sets neither the current file nor the modified
    // state.
    int LoadSrcTrimRight(const QString& path);

    // The editor's modified state, which the save button follows.
    bool isModified() const;
    void setModified(bool modified);

    // Yes saves, No goes on without saving. 0 to go on; -1 when the question
    // was cancelled, or the user wanted the text saved and it was not
    // (cancelled or failed), so the caller must keep the text.
    int QuerySaveIfModified();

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
    // changes neither and returns false).
    bool FileSaveActionExecute();
    // Save As: the dialog, then FileSaveAs1Accept; true when written.
    bool FileSaveAs1Execute();
    bool FileSaveAs1Accept(const QString& path);

    // Names the temporary files that cut-short saves left in the folders the program uses (the
    // source folder, and those of the recent files given and of the current file) and that no
    // load has named yet: those of a file the user may never open again, or of one that is gone
    // (a first save to a new name). None is removed but one that holds what its file holds, as
    // a load of that file would remove it. Each folder is found and read off the window thread,
    // each real folder once, and the window answers meanwhile. One box names what the folders
    // that answer within the first moments (leftoverGatherTimer) held; a folder that answers
    // later gets a box of its own. A box comes when the window is free for it (boxMayComeUp).
    void tellLeftoverSavesAtStart(const QStringList& recentFiles);
    // That look has not told what it found yet: a folder is being read, or a box waits.
    bool leftoverLookPending() const;
    // The folders of that look that have not answered yet.
    qsizetype leftoverFoldersUnanswered() const;
    // Ends the first moments of that look, once, at its tick.
    QTimer* leftoverGatherTimer() const { return leftoverGatherTimer_.get(); }
    // Ticks while the box of that look waits; each tick shows it when the window is free.
    QTimer* leftoverBoxTimer() const { return leftoverBoxTimer_.get(); }

    // Finds the source folder off the window thread, for New, which names its untitled file
    // there without asking any folder; New waits for it until deadline at most, and takes
    // "SRC" below the current folder while it has not answered.
    void findSourceFolder(std::chrono::steady_clock::time_point deadline);
    // That look was started and has not answered: "SRC" below the current folder may be on a
    // share that does not answer, so the window thread asks nothing of it or of what lies in
    // it. No file dialog opens there meanwhile, and New from template does not write there.
    bool sourceFolderUnanswered() const;
    // A command the user gave for path, where the folder rule (startFolderRule()) finds it
    // in a place that has not answered, is refused with a box that names that place, in the
    // window's language, rather than wait for it; true then.
    bool refuseInUnansweredFolder(const QString& path) const;
    // The source folder as a command names it, for a search to walk or a dialog to open in:
    // the source folder, or while it has not answered "SRC" below the start folder, named
    // without asking it.
    QString sourceFolderAsNamed() const;
    // The folder rule (unanswered_folder.h) for the start's looks: the source folder while its
    // look has not answered, and the folder of the start's last file while its read has not.
    // Reads the mount table when one has not; the file dialogs are told it.
    UnansweredFolder startFolderRule() const;

    // Writes the editor's text to path in the current format; a failure
    // shows its box and returns false.
    bool writeEditorTo(const QString& path);

    // Replaces the whole-file reads and writes (tests make them fail).
    SourceFileIo& io() { return io_; }
    // Reads, for tellLeftoverSavesAtStart(), the leftovers of one real folder that are worth naming
    // (keptLeftoverSavesIn); called off the window thread. Replaceable, so tests can hold a
    // folder as a share that does not answer holds it.
    using LeftoverReader = std::function<QList<LeftoverSave>(const QString& folder)>;
    LeftoverReader& leftoverReader() { return leftoverReader_; }

    QString currentDir() const;

private:
    int lang() const;
    // The folder of the file at path, made absolute from the current folder, ".." kept.
    QString absoluteFolderOf(const QString& path) const;
    int controllerLang() const;
    QWidget* dialogParent() const;
    QString editorText() const;
    // Puts text into the editor and remembers how its file was stored.
    void takeLoadedText(const QString& path, const DecodedText& decoded, const QByteArray& bytes,
                        const QString& shown);
    // Names, in a box, the temporary files that saves of the loaded file at path left behind.
    void tellLeftoverSaves(const QString& path);
    // What a folder of the look at start held that is worth naming, as it answers.
    void takeAnsweredLeftovers(qsizetype index, QList<LeftoverSave> kept);
    // The first moments of that look are over: what the folders held that answered meanwhile
    // goes into one box, in the order of the folders.
    void endLeftoverGathering();
    // The box of what the look at start found, now when the window is free for it, else at a
    // later tick of leftoverBoxTimer_.
    void tellFoundLeftovers();
    // Names, in a box, the characters of a loaded text that a save would change.
    void reportUnkeptCharacters(const DecodedText& decoded, const QString& path);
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
    // -1 nothing there, -2 no regular file there or one that cannot be read.
    int loadRead(const SourceFileRead& found);
    // Takes what the start's read found: 0 loaded, -1 not.
    int takeStartRead(const SourceFileRead& found);
    // The start's read answered after its moment, or the window may be free for it now: it is
    // judged once the input the user gave meanwhile has reached the editor.
    void takeLateStartRead();
    // That judgement: taken now, later when the window is busy, or dropped when the user went
    // on without it.
    void judgeLateStartRead();
    bool needsSaveAs() const;
    // The folder New names its file in, found without reading any folder.
    QString knownSourceFolder() const;
    // The program's data folders, less those the folder rule holds.
    static DataPlaces answeringDataPlaces(const UnansweredFolder& rule);
    // Whether path is a file that came with the program; a file in a folder that has not
    // answered is taken for the user's own, since asking would wait for it.
    bool shippedFile(const QString& path) const;
    // Where New from template writes the editor's template text in folder.
    QString templatePath(const QString& folder) const;
    // The save question of New and New from template; false when the command must stop
    // (the question was cancelled, or the save did not happen).
    bool askSaveBeforeNew(const QString& englishTitle);
    bool fileCommandAllowed() const;
    bool chooseAndSaveAs();

    SourceFileWindow window_;
    SourceFileIo io_;
    LeftoverReader leftoverReader_ = keptLeftoverSavesIn;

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
    std::unique_ptr<LeftoverScan> leftoverScan_;
    // What each folder of the look at start held that answered in its first moments; empty
    // once they are over.
    QList<QList<LeftoverSave>> gatheredLeftovers_;
    bool gatheringLeftovers_ = false;
    std::unique_ptr<QTimer> leftoverGatherTimer_;
    // What the look at start found and no box has named yet.
    QList<LeftoverSave> foundLeftovers_;
    std::unique_ptr<QTimer> leftoverBoxTimer_;
    // The start's look for the source folder; none until it is started.
    std::shared_ptr<BackgroundAnswer> sourceFolderLook_;
    // Where that look has got to, and the start's read in the folder of its file.
    std::shared_ptr<FolderReading> sourceFolderReading_;
    std::shared_ptr<FolderReading> startReadReading_;
    // The start's read of the current file, until it is taken or dropped.
    std::unique_ptr<StartFileRead> startRead_;
    std::unique_ptr<QTimer> startReadTimer_;
    // Judges the late read after the input queued before its answer or the timer's tick.
    std::unique_ptr<AfterQueuedInput> lateStartRead_;
    std::chrono::steady_clock::time_point deadline_;
    // "SRC" below the folder the program started in, which that look asks first.
    QString startSourceFolder_;
    // The dialogs' teller before this one's, put back as this goes.
    UnansweredFolderTeller previousTeller_;
    bool tellsDialogs_ = false;
};

// How to reach a text that a cut-short save left in a file of its own: the end of the boxes that
// name such texts.
QString openLeftoverText(int langFlag);
// The texts of the load failures.
QString fileNotFoundText(const QString& path);
QString fileOpenErrorText(const QString& path);
// The box of a command refused while the folder it asks for has not answered.
QString folderNotAnsweringText(const QString& folder, int langFlag);
QString notTextFileText(const QString& path, int langFlag);
// Said before a save of a file that came with the program asks for a name of the user's own.
QString shippedFileText(const QString& path, int langFlag);
// The box of a file larger than any source (kMaxSourceFileBytes), refused unread; a size of
// -1 for one that tells a smaller size and whose read stopped past that bound.
QString tooLargeFileText(const QString& path, qint64 size, int langFlag);
// The box after a save that wrote a file larger than the editor opens again.
QString savedTooLargeText(const QString& path, qint64 size, int langFlag);
