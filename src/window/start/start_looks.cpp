// What the start does off the window thread: its read of the last file, its look for the texts
// cut-short saves left, and its look for the source folder.
#include "start/start_looks.h"

#include "file_commands/file_command_texts.h"
#include "folder_rule/kept_listings.h"
#include "folder_rule/mount_table.h"
#include "folder_rule/unanswered_folder.h"
#include "platform/app_paths.h"
#include "platform/data_files.h"
#include "platform/link_walk.h"
#include "platform/message_box.h"
#include "platform/safe_write.h"
#include "platform_ui/after_queued_input.h"
#include "start/leftover_scan.h"
#include "start/start_file_read.h"
#include "start/start_sample.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Whether the file at path, whose folder's links led to folder, lies in a place of the source
// folder while that has not answered. Judged on the start's read's own thread: the source
// folder's links are read only where the file's read may wait anyway, on the root file system
// and on the file's own, so that a source folder linking into a share that does not answer
// holds no file beside it.
bool sourceFolderHolds(const QString& sourceFolder, const QByteArray& folder, const QString& path,
                       const MountTable& table)
{
    const Mount* own = table.mountOf(folder);
    FolderReading reading;
    reading.readLinks(sourceFolder, table, [&table, own](const QByteArray& at) {
        const Mount* mount = table.mountOf(at);
        return table.onRootFileSystem(at) || !own || !mount || mount->device == own->device;
    });
    return UnansweredFolder(reading.judged(sourceFolder, table), table).holds(path);
}

} // namespace

StartLooks::StartLooks(StartLookedFiles& files)
    : files_(files), leftoverScan_(std::make_unique<LeftoverScan>()),
      leftoverGatherTimer_(std::make_unique<QTimer>()),
      leftoverBoxTimer_(std::make_unique<QTimer>()), startReadTimer_(std::make_unique<QTimer>()),
      lateStartRead_(std::make_unique<AfterQueuedInput>([this] { judgeLateStartRead(); }))
{
    // A few seconds: the folders that answer by then are named together.
    leftoverGatherTimer_->setObjectName(u"LeftoverGatherTimer"_s);
    leftoverGatherTimer_->setSingleShot(true);
    leftoverGatherTimer_->setInterval(3000);
    QObject::connect(leftoverGatherTimer_.get(), &QTimer::timeout, leftoverGatherTimer_.get(),
                     [this] { endLeftoverGathering(); });
    leftoverBoxTimer_->setObjectName(u"LeftoverBoxTimer"_s);
    leftoverBoxTimer_->setSingleShot(true);
    leftoverBoxTimer_->setInterval(500);
    QObject::connect(leftoverBoxTimer_.get(), &QTimer::timeout, leftoverBoxTimer_.get(),
                     [this] { tellFoundLeftovers(); });
    startReadTimer_->setObjectName(u"StartReadTimer"_s);
    startReadTimer_->setSingleShot(true);
    startReadTimer_->setInterval(500);
    QObject::connect(startReadTimer_.get(), &QTimer::timeout, startReadTimer_.get(),
                     [this] { takeLateStartRead(); });
}

StartLooks::~StartLooks()
{
    // Before the timer that receives their answers goes.
    startRead_.reset();
    if (sourceFolderLook_)
        sourceFolderLook_->forgetReceiver();
    if (tellsRule_)
        setUnansweredFolderTeller(std::move(previousTeller_));
}

int StartLooks::LoadCurrentFileAtStart()
{
    const QString path = files_.GetFilenameAtPresent();
    // A file in a place of the source folder is read once the folder has answered the start's
    // look. Whether it lies there is judged on the read's own thread, as the judgement reads
    // the links on the file's path, which the window's thread asks nothing of.
    std::shared_ptr<BackgroundAnswer> look = sourceFolderUnanswered() ? sourceFolderLook_ : nullptr;
    tellFolderRule();
    startReadReading_ = std::make_shared<FolderReading>();
    startRead_ = std::make_unique<StartFileRead>(
        path,
        [path, absolute = QDir(files_.currentDir()).absoluteFilePath(path),
         fileFolder = files_.absoluteFolderOf(path), look, sourceFolder = startSourceFolder_,
         reading = startReadReading_, places = answeringDataPlaces(readFolderRule()),
         read = files_.fileReader()] {
            const MountTable table = MountTable::current();
            // The folder rule knows where this read waits from here on.
            const QByteArray folder = reading->readLinks(fileFolder, table);
            if (look && sourceFolderHolds(sourceFolder, folder, absolute, table))
                // The look holds as long as its folder does not answer; so may this thread.
                while (!look->waitUntil(std::chrono::steady_clock::now() + std::chrono::hours(1))) {
                }
            // A file that came with the program is not the one to edit: the user's own copy is.
            const QString copy = userCopyOfShippedFile(path, places);
            return read(copy.isEmpty() ? path : copy);
        },
        startReadTimer_.get(), [this] { takeLateStartRead(); });
    // Waited for a moment only, as the start's sample is: until the start's moment is over, or
    // for a moment of its own when the first paint comes after it, so that a file that answers
    // at once is shown at once.
    const auto deadline =
        std::max(deadline_, std::chrono::steady_clock::now() + StartSample::kWait);
    if (const std::optional<SourceFileRead> found = startRead_->waitUntil(deadline))
        return takeStartRead(*found);
    return 1;
}

bool StartLooks::startReadPending() const
{
    return startRead_ != nullptr;
}

bool StartLooks::startReadAnswered() const
{
    return startRead_ && startRead_->waitUntil().has_value();
}

int StartLooks::takeStartRead(const SourceFileRead& found)
{
    startRead_.reset();
    startReadTimer_->stop();
    lateStartRead_->cancel();
    const int loaded = files_.loadStartFile(found);
    if (loaded == 0)
        nameStartFileLeftovers(found.path);
    endGatheringOnceAnswered();
    return loaded;
}

void StartLooks::nameStartFileLeftovers(const QString& path)
{
    // Its saves write where the links of its path lead; its folder has just answered its read.
    const QString written = QFileInfo(fileWrittenFor(path)).canonicalFilePath();
    if (written.isEmpty())
        return;
    startFile_ = path;
    startFileWritten_ = written;
    if (const auto read = readFolders_.constFind(folderOf(written)); read != readFolders_.cend()) {
        takeStartFileLeftovers(*read);
        tellFoundLeftovers();
        return;
    }
    // A look started before the load may not name that folder; one to come names the current
    // file, which this is.
    if (!leftoverLookStarted_)
        return;
    const qsizetype index = leftoverScan_->add([path] { return folderOf(fileWrittenFor(path)); });
    // Within the first moments it is one of the places gathered: its answer, whenever it comes,
    // is counted among theirs and may end them.
    if (gatheringLeftovers_ && index >= gatheredLeftovers_.size())
        gatheredLeftovers_.resize(index + 1);
}

QList<LeftoverSave> StartLooks::takeStartFileLeftovers(const QList<LeftoverSave>& kept)
{
    QList<LeftoverSave> others;
    for (const LeftoverSave& leftover : kept) {
        if (leftover.target == startFileWritten_)
            startFileLeftovers_.append(leftover.path);
        else
            others.append(leftover);
    }
    startFileWritten_.clear();
    return others;
}

void StartLooks::takeLateStartRead()
{
    letKeptListingsGoOnceAnswered();
    // Keys typed while the window was held wait behind the answer: judged before them, the
    // file would be loaded and the keys then typed into it.
    if (startRead_)
        lateStartRead_->request();
}

void StartLooks::judgeLateStartRead()
{
    if (!startRead_)
        return;
    // Taken only into the editor as the start left it: a text typed, being composed or loaded
    // meanwhile, or a new one, is the user's and stays.
    if (!files_.editorAsStartLeftIt(startRead_->path())) {
        // The start's missing file is still the one passed over silently, as when its read
        // comes at once: the next file found missing is told.
        const std::optional<SourceFileRead> found = startRead_->waitUntil();
        if (found && found->found == SourceFileRead::Found::Missing)
            files_.passOverStartMiss();
        startRead_.reset();
        startReadTimer_->stop();
        endGatheringOnceAnswered();
        return;
    }
    // A box amid a run, a load or another window's question would hold that up.
    if (!files_.boxMayComeUp()) {
        startReadTimer_->start();
        return;
    }
    const std::optional<SourceFileRead> found = startRead_->waitUntil();
    if (found && takeStartRead(*found) == 0)
        files_.startFileLoadedLate();
}

void StartLooks::tellLeftoverSavesAtStart(const QStringList& recentFiles)
{
    // The source folder is chosen off the window thread: choosing it reads the folders, and
    // that one may be on a share that does not answer.
    QList<LeftoverScan::FindFolder> folders{userSourceFolderChoice(files_.currentDir())};
    QStringList files = recentFiles;
    files.append(files_.GetFilenameAtPresent());
    // Found off the window thread too: the links of a file's path lead to where its saves
    // leave what they leave, which may be another folder on another share.
    for (const QString& file : std::as_const(files))
        if (!file.isEmpty())
            folders.append([file] { return folderOf(fileWrittenFor(file)); });
    gatheredLeftovers_ = QList<QList<LeftoverSave>>(folders.size());
    gatheringLeftovers_ = true;
    leftoverLookStarted_ = true;
    leftoverGatherTimer_->start();
    const QString settingsFile = QFileInfo(programIniPath()).absoluteFilePath();
    leftoverScan_->start(folders, leftoverReader_,
                         [this, settingsFile](qsizetype index, const QString& folder,
                                              const QList<LeftoverSave>& found) {
                             QList<LeftoverSave> kept;
                             for (const LeftoverSave& leftover : found)
                                 // The settings file is written anew from the program's own
                                 // state.
                                 if (leftover.target.isEmpty() ||
                                     QFileInfo(leftover.target).absoluteFilePath() != settingsFile)
                                     kept.append(leftover);
                             takeAnsweredLeftovers(index, folder, std::move(kept));
                         });
}

void StartLooks::takeAnsweredLeftovers(qsizetype index, const QString& folder,
                                       QList<LeftoverSave> kept)
{
    if (!folder.isEmpty()) {
        readFolders_.insert(folder, kept);
        // The loaded start file's own are named in its load's box, before the others.
        if (!startFileWritten_.isEmpty() && folder == folderOf(startFileWritten_))
            kept = takeStartFileLeftovers(kept);
    }
    if (gatheringLeftovers_ && index >= 0 && index < gatheredLeftovers_.size()) {
        gatheredLeftovers_[index] = std::move(kept);
        tellFoundLeftovers();
        endGatheringOnceAnswered();
        return;
    }
    foundLeftovers_.append(kept);
    tellFoundLeftovers();
}

void StartLooks::endGatheringOnceAnswered()
{
    // The start's read is waited for too: the load of its file names what that file's saves
    // left, which the box then leaves out.
    if (leftoverScan_->unanswered() == 0 && !startRead_)
        endLeftoverGathering();
}

void StartLooks::endLeftoverGathering()
{
    if (!gatheringLeftovers_)
        return;
    gatheringLeftovers_ = false;
    leftoverGatherTimer_->stop();
    for (const QList<LeftoverSave>& found : std::exchange(gatheredLeftovers_, {}))
        foundLeftovers_.append(found);
    tellFoundLeftovers();
}

bool StartLooks::leftoverLookPending() const
{
    return leftoverScan_->unanswered() > 0 || gatheringLeftovers_ || !foundLeftovers_.isEmpty() ||
           !startFileLeftovers_.isEmpty();
}

qsizetype StartLooks::leftoverFoldersUnanswered() const
{
    return leftoverScan_->unanswered();
}

void StartLooks::tellFoundLeftovers()
{
    if (foundLeftovers_.isEmpty() && startFileLeftovers_.isEmpty())
        return;
    // A box amid a run, a load or another window's question would hold that up.
    if (!files_.boxMayComeUp()) {
        leftoverBoxTimer_->start();
        return;
    }
    leftoverBoxTimer_->stop();
    if (!startFileLeftovers_.isEmpty())
        files_.nameLeftoverSaves(startFile_, std::exchange(startFileLeftovers_, {}));
    QList<LeftoverSave> untold;
    for (LeftoverSave& leftover : std::exchange(foundLeftovers_, {}))
        // A load may have named some meanwhile.
        if (!files_.leftoverNamed(leftover.path))
            untold.append(std::move(leftover));
    if (!untold.isEmpty())
        MessageDlg(leftoverSavesInText(untold, files_.langFlag()), MsgIcon::Warning, BtnOk);
}

void StartLooks::findSourceFolder(std::chrono::steady_clock::time_point deadline)
{
    deadline_ = deadline;
    startSourceFolder_ = QDir::cleanPath(sourceFolderInStartFolder(files_.currentDir()));
    sourceFolderReading_ = std::make_shared<FolderReading>();
    if (sourceFolderLook_)
        sourceFolderLook_->forgetReceiver();
    // The look tells the folder rule each folder it asks, and where their links lead; its
    // answer lets the dialogs' listings kept meanwhile go.
    sourceFolderLook_ = BackgroundAnswer::start(
        userSourceFolderChoice(files_.currentDir(),
                               [reading = sourceFolderReading_](const QString& folder) {
                                   reading->readLinks(folder);
                               }),
        startReadTimer_.get(), [] { letKeptListingsGoOnceAnswered(); });
    tellFolderRule();
}

void StartLooks::tellFolderRule()
{
    // Every file dialog and file command keeps out of the folders while they have not answered.
    if (!tellsRule_)
        previousTeller_ = setUnansweredFolderTeller([this] { return readLooksRule(); });
    tellsRule_ = true;
}

bool StartLooks::sourceFolderUnanswered() const
{
    return sourceFolderLook_ && !sourceFolderLook_->waitUntil();
}

QString StartLooks::knownSourceFolder() const
{
    // Waited for only within the start's moment, as the start's sample is.
    if (sourceFolderLook_)
        if (const std::optional<QString> found = sourceFolderLook_->waitUntil(deadline_);
            found && !found->isEmpty())
            return *found;
    return sourceFolderInStartFolder(files_.currentDir());
}

UnansweredFolder StartLooks::readLooksRule() const
{
    const bool look = sourceFolderUnanswered();
    const bool read = startRead_ && !startRead_->waitUntil();
    if (!look && !read)
        return {};
    // Each folder is judged where its thread has got to: only that thread reads the links on
    // its path off the root file system.
    const MountTable table = MountTable::current();
    QList<QByteArray> folders;
    if (look)
        folders += sourceFolderReading_->judged(startSourceFolder_, table);
    // The last file may lie on another share that does not answer. Its path is left as
    // written: the rule follows its ".." where the system does.
    if (read)
        folders += startReadReading_->judged(files_.absoluteFolderOf(startRead_->path()), table);
    return UnansweredFolder(folders, table);
}
