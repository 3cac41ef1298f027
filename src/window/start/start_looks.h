// The start's three looks, each off the window thread at a folder that may lie on a share that
// does not answer: the read of the last file, the look for the texts cut-short saves left, and
// the look for the source folder. While the source folder's look or the last file's read has
// not answered, its folder makes the folder rule (unanswered_folder.h) that the file dialogs and
// the file commands read.
#pragma once

#include "file_commands/source_file_read.h"
#include "file_commands/start_side.h"
#include "folder_rule/unanswered_folder.h"
#include "platform/safe_write.h"
#include "start/background_answer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

class AfterQueuedInput;
class LeftoverScan;
class QTimer;
class StartFileRead;

// The looks of the start of one window's file commands, which a late answer reaches.
class StartLooks : public SourceFolderLook {
public:
    explicit StartLooks(StartLookedFiles& files);
    // A look under way is not waited for; the dialogs' teller before this one's is put back.
    ~StartLooks();
    StartLooks(const StartLooks&) = delete;
    StartLooks& operator=(const StartLooks&) = delete;

    // The first paint's load of the current file, read off the window thread: the file, and
    // the source folder it may lie in, may be on a share that does not answer. A file in a
    // place of that folder (the whole share it lies on, as the folder rule tells on the read's
    // own thread) is read once its look has answered. The window waits for the read a moment at
    // most: 0 loaded, -1 not, 1 still read. A file read later is loaded
    // then, with the boxes a load shows, only into the editor as the start left it once the
    // input given before it has come in: a text typed, being composed or loaded meanwhile, or a
    // new one, is the user's and stays. What saves of the file cut short left is named in its
    // load's box from the look for leftovers' one reading of its folder, once that has
    // answered (tellLeftoverSavesAtStart, which a load before it leaves the folder to).
    int LoadCurrentFileAtStart();
    // That read has not been taken or dropped yet.
    bool startReadPending() const;
    // That read has answered: its answer is on its way to the window through the event loop.
    bool startReadAnswered() const;
    // Ticks while the late read waits for the window to be free for it (boxMayComeUp).
    QTimer* startReadTimer() const { return startReadTimer_.get(); }

    // Names the temporary files that cut-short saves left in the folders the program uses (the
    // source folder, and those of the recent files given and of the current file) and that no
    // load has named yet: those of a file the user may never open again, or of one that is gone
    // (a first save to a new name). None is removed but one that holds what its file holds, as
    // a load of that file would remove it. Each folder is found and read off the window thread,
    // each real folder once, and the window answers meanwhile. One box names what the folders
    // that answer within the first moments (leftoverGatherTimer) held, after the start file's
    // load names its own, once the folders and the start's read have answered; a folder that
    // answers later gets a box of its own. A box comes when the window is free for it
    // (boxMayComeUp).
    void tellLeftoverSavesAtStart(const QStringList& recentFiles);
    // That look has not told what it found yet: a folder is being read, or a box waits.
    bool leftoverLookPending() const;
    // The folders of that look that have not answered yet.
    qsizetype leftoverFoldersUnanswered() const;
    // Ends the first moments of that look, once, at its tick.
    QTimer* leftoverGatherTimer() const { return leftoverGatherTimer_.get(); }
    // Ticks while the box of that look waits; each tick shows it when the window is free.
    QTimer* leftoverBoxTimer() const { return leftoverBoxTimer_.get(); }
    // Reads the leftovers of one real folder that are worth naming (keptLeftoverSavesIn); called
    // off the window thread. Replaceable, so tests can hold a folder as a share that does not
    // answer holds it.
    using LeftoverReader = std::function<QList<LeftoverSave>(const QString& folder)>;
    LeftoverReader& leftoverReader() { return leftoverReader_; }

    // Finds the source folder off the window thread, for New, which names its untitled file
    // there without asking any folder; New waits for it until deadline at most, and takes
    // "SRC" below the current folder while it has not answered.
    void findSourceFolder(std::chrono::steady_clock::time_point deadline);
    // That look was started and has not answered: "SRC" below the current folder may be on a
    // share that does not answer, so the window thread asks nothing of it or of what lies in
    // it. No file dialog opens there meanwhile, and New from template does not write there.
    bool sourceFolderUnanswered() const override;
    // "SRC" below the folder the program started in, which that look asks first.
    const QString& startSourceFolder() const override { return startSourceFolder_; }
    // The folder New names its file in, found without reading any folder: what the look found
    // within the start's moment, else "SRC" below the current folder.
    QString knownSourceFolder() const override;

private:
    // The folder rule of these looks: the source folder while its look has not answered, and
    // the folder of the last file while its read has not; read through readFolderRule() once
    // one has started (tellFolderRule).
    UnansweredFolder readLooksRule() const;
    void tellFolderRule();
    // Takes what the start's read found: 0 loaded, -1 not.
    int takeStartRead(const SourceFileRead& found);
    // The start's read answered after its moment, or the window may be free for it now: it is
    // judged once the input the user gave meanwhile has reached the editor.
    void takeLateStartRead();
    // That judgement: taken now, later when the window is busy, or dropped when the user went
    // on without it.
    void judgeLateStartRead();
    // What a place of the leftover look held that is worth naming, as it answers: the real
    // folder it read, empty when it read none.
    void takeAnsweredLeftovers(qsizetype index, const QString& folder, QList<LeftoverSave> kept);
    // The start file at path is loaded: what its saves left is named from the reading of its
    // folder, now when that has answered, else once it does.
    void nameStartFileLeftovers(const QString& path);
    // Moves what saves of the start file left out of kept, for its load's box.
    QList<LeftoverSave> takeStartFileLeftovers(const QList<LeftoverSave>& kept);
    // The first moments of that look are over: what the folders held that answered meanwhile
    // goes into one box, in the order of the folders.
    void endLeftoverGathering();
    // Ends them once every folder and the start's read have answered.
    void endGatheringOnceAnswered();
    // The box of what that look found, now when the window is free for it, else at a later
    // tick of leftoverBoxTimer_.
    void tellFoundLeftovers();
    StartLookedFiles& files_;
    LeftoverReader leftoverReader_ = keptLeftoverSavesIn;
    std::unique_ptr<LeftoverScan> leftoverScan_;
    // What each folder of the leftover look held that answered in its first moments; empty
    // once they are over.
    QList<QList<LeftoverSave>> gatheredLeftovers_;
    bool gatheringLeftovers_ = false;
    std::unique_ptr<QTimer> leftoverGatherTimer_;
    // What that look found and no box has named yet.
    QList<LeftoverSave> foundLeftovers_;
    // Each real folder that look has read, with what it held; read once for the whole start.
    QHash<QString, QList<LeftoverSave>> readFolders_;
    bool leftoverLookStarted_ = false;
    // The loaded start file whose folder's reading has not answered: its path as loaded and
    // where its saves write; empty once taken.
    QString startFile_;
    QString startFileWritten_;
    // What saves of the start file left, for its load's box.
    QStringList startFileLeftovers_;
    std::unique_ptr<QTimer> leftoverBoxTimer_;
    // The look for the source folder; none until it is started.
    std::shared_ptr<BackgroundAnswer> sourceFolderLook_;
    // Where that look has got to, and the start's read in the folder of its file.
    std::shared_ptr<FolderReading> sourceFolderReading_;
    std::shared_ptr<FolderReading> startReadReading_;
    // The read of the current file, until it is taken or dropped.
    std::unique_ptr<StartFileRead> startRead_;
    std::unique_ptr<QTimer> startReadTimer_;
    // Judges the late read after the input queued before its answer or the timer's tick.
    std::unique_ptr<AfterQueuedInput> lateStartRead_;
    std::chrono::steady_clock::time_point deadline_;
    QString startSourceFolder_;
    // The teller before this one's, put back as this goes.
    UnansweredFolderTeller previousTeller_;
    bool tellsRule_ = false;
};
