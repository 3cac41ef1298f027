// Writing a file so that a failed write loses nothing, and what cut-short writes leave behind.
#include "platform/safe_write.h"

#include "platform/file_read.h"
#include "platform/link_walk.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The names of the temporary files: ".vorkenta-", 16 hex digits that stand for the name of
// the file written, "-", 16 random hex digits and ".unsaved" for a text, ".unprinted" for a
// print. Nobody types such a name, and no write takes one, so a file of that form was made by
// a write of this program; and the name is short, as the old file's own may be as long as the
// folder allows.
constexpr char kTemporaryPrefix[] = ".vorkenta-";
constexpr char kTextEnding[] = ".unsaved";
constexpr char kPrintEnding[] = ".unprinted";
constexpr qsizetype kTemporaryHexDigits = 16;
// How a print's PDF begins: a leftover that holds this, or the part of it a write cut short
// wrote, is the start of a PDF the program made.
constexpr QByteArrayView kPdfStart = "%PDF-";
// A temporary file untouched for this long, that nobody holds locked, was left behind by a
// program that ended between its write and its rename. No write takes this long.
constexpr qint64 kStaleTemporarySeconds = 10 * 60;

// The start of the temporary names of the saves of the file named fileName.
QByteArray temporaryPrefixFor(const QByteArray& fileName)
{
    const QByteArray hash = QCryptographicHash::hash(fileName, QCryptographicHash::Sha256);
    return kTemporaryPrefix + hash.toHex().first(kTemporaryHexDigits) + '-';
}

const char* endingOf(WriteKind kind)
{
    return kind == WriteKind::Print ? kPrintEnding : kTextEnding;
}

QByteArray temporaryName(const QByteArray& fileName, quint64 random, WriteKind kind)
{
    return temporaryPrefixFor(fileName) +
           QByteArray::number(random, 16).rightJustified(kTemporaryHexDigits, '0') + endingOf(kind);
}

bool isLowerHex(QByteArrayView digits)
{
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Whether name is a temporary name of a write of that kind.
bool isTemporaryName(QByteArrayView name, WriteKind kind = WriteKind::Text)
{
    const QByteArrayView ending(endingOf(kind));
    const qsizetype prefix = qsizetype(sizeof kTemporaryPrefix) - 1;
    if (name.size() != prefix + 2 * kTemporaryHexDigits + 1 + ending.size() ||
        !name.startsWith(kTemporaryPrefix) || !name.endsWith(ending))
        return false;
    const QByteArrayView middle = name.sliced(prefix, 2 * kTemporaryHexDigits + 1);
    return middle[kTemporaryHexDigits] == '-' && isLowerHex(middle.first(kTemporaryHexDigits)) &&
           isLowerHex(middle.sliced(kTemporaryHexDigits + 1));
}

bool isAnyTemporaryName(QByteArrayView name)
{
    return isTemporaryName(name, WriteKind::Text) || isTemporaryName(name, WriteKind::Print);
}

// How many temporary files a write makes, each anew, before it gives up when none can be locked.
constexpr int kLockAttempts = 10;

// The file written in place of another, in the same folder, until it is moved over it. It is
// locked from its making: a file that another holds locked is given up for a new one, a few
// times, as the look for leftovers would take a file that nobody holds for one and might remove
// it while it is written. On a file system without locks, where no look can lock it either, it
// is written unlocked.
class ReplacementFile {
public:
    ReplacementFile(const QByteArray& folder, const QByteArray& fileName, mode_t mode,
                    WriteKind kind)
        : folder_(folder), fileName_(fileName), kind_(kind)
    {
        for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
            if (!make(mode))
                return;
            // A lock on the file while it is written tells the look for leftovers (of this
            // process or another) that the file is in use; it goes with the last descriptor.
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
                return;
            // A file system that keeps no locks refuses every look's lock too, and no look
            // takes a file there: the write goes on.
            if (errno != EWOULDBLOCK)
                return;
            // Another holds the file just made, as a look does while it reads a leftover.
            giveUp();
        }
        unlocked_ = true;
    }
    ~ReplacementFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.isEmpty())
            ::unlink(name_.constData());
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int fd() const { return fd_; }
    // Whether no file was made because none could be locked.
    bool unlocked() const { return unlocked_; }

    // Moves the written file over target, then closes it; false with errno set.
    bool replace(const QByteArray& target)
    {
        if (unnamed_ && !giveName())
            return false;
        // Moved while still open and locked, so that no clean-up takes it for one left behind.
        if (::rename(name_.constData(), target.constData()) != 0)
            return false;
        name_.clear();
        // The bytes are on the disk already (fsync), so closing cannot lose them.
        ::close(fd_);
        fd_ = -1;
        return true;
    }

private:
    // Makes the file: unnamed while it is written, so that a program killed meanwhile leaves
    // nothing, where the file system and /proc allow; false, with errno set, when none is made.
    bool make(mode_t mode)
    {
        fd_ = ::open(folder_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0 && ::access("/proc/self/fd", X_OK) == 0) {
            unnamed_ = true;
            return true;
        }
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
            name_ = nextName();
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            name_.clear();
        return fd_ >= 0;
    }

    void giveUp()
    {
        if (!name_.isEmpty())
            ::unlink(name_.constData());
        name_.clear();
        unnamed_ = false;
        ::close(fd_);
        fd_ = -1;
    }

    QByteArray nextName() const
    {
        return folder_ + '/' +
               temporaryName(fileName_, QRandomGenerator::global()->generate64(), kind_);
    }

    bool giveName()
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = nextName();
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name_.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                return true;
            if (errno != EEXIST)
                break;
        }
        name_.clear();
        return false;
    }

    QByteArray folder_;
    QByteArray fileName_;
    WriteKind kind_;
    QByteArray name_;
    int fd_ = -1;
    bool unnamed_ = false;
    bool unlocked_ = false;
};

} // namespace

Reason notAllWrittenReason()
{
    return {u"Not all of the file could be written."_s,
            u"ファイルを最後まで書き込めませんでした。"_s};
}

Reason notLockedReason()
{
    return {u"The file the program writes before a write is done could not be locked."_s,
            u"書き込みが終わるまでプログラムが書くファイルをロックできませんでした。"_s};
}

Reason keptNameReason()
{
    return {u"The name is kept for the files the program writes before a write is done."_s,
            u"この名前は、書き込みが終わるまでプログラムが書くファイルのための名前です。"_s};
}

bool writeAllBytes(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A full disk may take some bytes, then none without saying why.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

namespace {

// The file a path names at the end of its chain of symbolic links, which may not exist yet (a
// link to a missing file). The links a ".." steps out of are followed too, so that it steps out
// of the real folder, not out of a linked name; the other folders on the way are left to the
// system. Empty, with errno set, when the chain does not end or a link in it cannot be read.
QByteArray endOfLinkChain(const QByteArray& path)
{
    if (path.isEmpty()) {
        errno = ENOENT;
        return {};
    }
    LinkWalk walk(path);
    while (!walk.atEnd()) {
        const LinkWalk::Step step = walk.step(walk.stepsOut() || walk.atLast());
        if (step == LinkWalk::Step::Loop || step == LinkWalk::Step::Refused)
            return {};
    }
    // A folder's form is kept for the system to judge: a file so named is refused.
    const QByteArray reached = walk.reached();
    return walk.namesAFolder() && !reached.endsWith('/') ? reached + '/' : reached;
}

// Whether the open file holds exactly these bytes.
bool holdsBytes(int fd, const struct stat& status, QByteArrayView bytes)
{
    if (qint64(status.st_size) != bytes.size())
        return false;
    QByteArray read(bytes.size() + 1, Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, read.data() + done, size_t(read.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
        if (done == read.size())
            return false;
    }
    return QByteArrayView(read).first(done) == bytes;
}

// Opens the temporary file named name in the folder open as dirFd, without following a link,
// when it is a leftover: a regular file of this user that no writer holds locked. The lock is
// then held until the descriptor is closed. -1 for any other file.
int openLeftover(int dirFd, const char* name, struct stat* opened)
{
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, opened) == 0 && S_ISREG(opened->st_mode) && opened->st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    ::close(fd);
    return -1;
}

bool isStale(const struct stat& status, time_t now)
{
    return now - status.st_mtime >= kStaleTemporarySeconds;
}

// Removes the leftover opened as opened, as long as its name still names it and not a file
// that took its name meanwhile.
void removeLeftover(int dirFd, const char* name, const struct stat& opened)
{
    struct stat named {};
    if (::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev)
        ::unlinkat(dirFd, name, 0);
}

// What is done with a leftover temporary file that no writer holds: its descriptor, its
// status, whether it is unchanged for kStaleTemporarySeconds, and its name in its folder. True
// removes it.
using LeftoverVerdict =
    std::function<bool(int fd, const struct stat& status, bool stale, const QByteArray& name)>;

// Whether the leftover of a print open as fd, with its status, is what a print cut short
// leaves: the start of a PDF, or nothing once stale (a print that made its file and no more; a
// file just made is locked an instant later).
bool isPrintsLeftover(int fd, const struct stat& status, bool stale)
{
    if (status.st_size == 0)
        return stale;
    char head[kPdfStart.size()];
    const qsizetype wanted = std::min<qsizetype>(qsizetype(status.st_size), kPdfStart.size());
    qsizetype done = 0;
    while (done < wanted) {
        const ssize_t n = ::pread(fd, head + done, size_t(wanted - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return QByteArrayView(head, done) == kPdfStart.first(done);
}

// The temporary files of writes in a folder, read once, however many files it holds: those whose
// names start with prefix (every one for an empty prefix), texts' and prints' apart, in the order
// of their names, and where asked, the other entries that may be regular files, with their types
// as listed.
class LeftoverFolder {
public:
    LeftoverFolder(const QByteArray& folder, const QByteArray& prefix, bool withOthers = false)
    {
        const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0)
            return;
        dir_ = ::fdopendir(dirFd);
        if (!dir_) {
            ::close(dirFd);
            return;
        }
        while (const dirent* entry = ::readdir(dir_)) {
            const QByteArrayView name(entry->d_name);
            if (isTemporaryName(name, WriteKind::Text)) {
                if (name.startsWith(prefix))
                    temporaries_.append(name.toByteArray());
            } else if (isTemporaryName(name, WriteKind::Print)) {
                if (name.startsWith(prefix))
                    prints_.append(name.toByteArray());
            } else if (withOthers && (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN)) {
                others_.append({name.toByteArray(), entry->d_type});
            }
        }
        std::sort(temporaries_.begin(), temporaries_.end());
        std::sort(prints_.begin(), prints_.end());
    }
    ~LeftoverFolder()
    {
        if (dir_)
            ::closedir(dir_);
    }
    LeftoverFolder(const LeftoverFolder&) = delete;
    LeftoverFolder& operator=(const LeftoverFolder&) = delete;

    // The folder open, -1 when it could not be read.
    int fd() const { return dir_ ? ::dirfd(dir_) : -1; }
    const QList<QByteArray>& temporaries() const { return temporaries_; }
    const QList<std::pair<QByteArray, unsigned char>>& others() const { return others_; }

    // Goes through the texts' temporaries that are leftovers, as openLeftover() takes them: each
    // that the verdict takes is removed.
    void judge(const LeftoverVerdict& verdict) const { judge(temporaries_, verdict); }
    // Removes the prints' leftovers that hold what a print cut short leaves.
    void removePrints() const
    {
        judge(prints_, [](int fd, const struct stat& status, bool stale, const QByteArray&) {
            return isPrintsLeftover(fd, status, stale);
        });
    }

private:
    void judge(const QList<QByteArray>& names, const LeftoverVerdict& verdict) const
    {
        const time_t now = ::time(nullptr);
        for (const QByteArray& name : names) {
            struct stat opened {};
            const int fd = openLeftover(this->fd(), name.constData(), &opened);
            if (fd < 0)
                continue;
            if (verdict(fd, opened, isStale(opened, now), name))
                removeLeftover(this->fd(), name.constData(), opened);
            ::close(fd);
        }
    }

    DIR* dir_ = nullptr;
    QList<QByteArray> temporaries_;
    QList<QByteArray> prints_;
    QList<std::pair<QByteArray, unsigned char>> others_;
};

// The bytes of the file a load judges leftovers against, read at the first stale one; none when
// the file cannot be read, as it then holds no copy of anything.
class HeldBytes {
public:
    explicit HeldBytes(QByteArray path) : path_(std::move(path)) {}

    // Whether the leftover open as fd is stale and holds what the file holds: the file holds its
    // text then, so it is no only copy of it, and goes.
    bool holdsItsText(int fd, const struct stat& status, bool stale)
    {
        if (!stale)
            return false;
        if (!bytes_) {
            QByteArray read;
            bytes_ = readFileBytes(QFile::decodeName(path_), &read, nullptr) ? std::optional(read)
                                                                             : std::nullopt;
        }
        return *bytes_ && holdsBytes(fd, status, **bytes_);
    }

private:
    QByteArray path_;
    std::optional<std::optional<QByteArray>> bytes_;
};

// Removes the stale leftovers of the saves of the file at native that hold these bytes: the
// file holds their text, so none of them is the only copy of it.
void removeLeftoversHolding(const QByteArray& native, QByteArrayView bytes)
{
    LeftoverFolder(folderOf(native), temporaryPrefixFor(lastNameOf(native)))
        .judge([bytes](int fd, const struct stat& status, bool stale, const QByteArray&) {
            return stale && holdsBytes(fd, status, bytes);
        });
}

// The reason the system gives for the call that failed, in words of our own where it gives
// none.
Reason reasonOfErrno()
{
    const Reason systemReason = Reason::fromErrno(errno);
    return !systemReason.isEmpty() ? systemReason : notAllWrittenReason();
}

// The file a write replaces, as the system tells of it before the write.
struct WriteTarget {
    QByteArray native; // the end of the name's links
    struct stat old {};
    bool exists = false;
};

// The file a write of path replaces; false, with the reason the write would fail with, where it
// may not be replaced.
bool writeTargetOf(const QString& path, WriteTarget* target, Reason* why)
{
    // Every link stays a link: the file at the end of the chain is the one replaced.
    target->native = endOfLinkChain(QFile::encodeName(path));
    const QByteArray& native = target->native;
    if (native.isEmpty()) {
        *why = reasonOfErrno();
        return false;
    }
    // The look for leftovers would take such a file for one.
    if (isAnyTemporaryName(lastNameOf(native))) {
        *why = keptNameReason();
        return false;
    }
    target->exists = ::stat(native.constData(), &target->old) == 0;
    // A name in a folder's form names no file: the system makes none under it (EISDIR), and
    // finds none below what is no folder (ENOTDIR).
    if (!target->exists && native.endsWith('/')) {
        if (errno == ENOENT)
            errno = EISDIR;
        *why = reasonOfErrno();
        return false;
    }
    if (target->exists && !S_ISREG(target->old.st_mode)) {
        *why = notRegularFileReason();
        return false;
    }
    // A file that may not be written is not replaced behind its back.
    if (target->exists && ::access(native.constData(), W_OK) != 0) {
        *why = reasonOfErrno();
        return false;
    }
    return true;
}

// Removes what prints of the file at native cut short left beside it.
void removeLeftoverPrintsAt(const QByteArray& native)
{
    LeftoverFolder(folderOf(native), temporaryPrefixFor(lastNameOf(native))).removePrints();
}

bool writeSafely(const QString& path, const QByteArray& bytes, Reason* error, bool readOld,
                 WriteKind kind)
{
    Reason why;
    const auto fail = [error](const Reason& reason) {
        if (error)
            *error = reason;
        return false;
    };
    WriteTarget target;
    if (!writeTargetOf(path, &target, &why))
        return fail(why);
    const QByteArray& native = target.native;
    // The next print of a PDF makes again what an earlier one cut short left.
    if (kind == WriteKind::Print)
        removeLeftoverPrintsAt(native);
    // A file that already holds these very bytes is left as it is: writing it again would
    // change nothing but its time, at the cost of a sync to the disk.
    QByteArray held;
    if (target.exists && readOld && qint64(target.old.st_size) == bytes.size() &&
        readFileBytes(QFile::decodeName(native), &held, nullptr, bytes.size()) && held == bytes)
        return true;
    const mode_t mode = target.exists ? (target.old.st_mode & 07777) : 0666;
    ReplacementFile replacement(folderOf(native), lastNameOf(native), mode, kind);
    if (replacement.fd() < 0)
        return fail(replacement.unlocked() ? notLockedReason() : reasonOfErrno());
    // The folder's mask may have narrowed an old file's permissions at the making.
    const bool ok = writeAllBytes(replacement.fd(), bytes) &&
                    (!target.exists || ::fchmod(replacement.fd(), mode) == 0) &&
                    ::fsync(replacement.fd()) == 0 && replacement.replace(native);
    if (!ok)
        return fail(reasonOfErrno());
    if (kind == WriteKind::Text)
        removeLeftoversHolding(native, bytes);
    return true;
}

} // namespace

bool writeFileSafely(const QString& path, const QByteArray& bytes, Reason* error)
{
    return writeSafely(path, bytes, error, true, WriteKind::Text);
}

bool writePrintSafely(const QString& path, const QByteArray& bytes, Reason* error)
{
    return writeSafely(path, bytes, error, true, WriteKind::Print);
}

bool replaceFileSafely(const QString& path, const QByteArray& bytes, Reason* error)
{
    return writeSafely(path, bytes, error, false, WriteKind::Text);
}

bool mayWriteFile(const QString& path, Reason* why, bool* exists)
{
    WriteTarget target;
    Reason reason;
    const bool may = writeTargetOf(path, &target, &reason);
    *exists = target.exists;
    // The file, there or not, is written as a new one in its folder, which this user must be
    // able to write.
    if (may && ::access(folderOf(target.native).constData(), W_OK | X_OK) != 0)
        reason = reasonOfErrno();
    if (why)
        *why = reason;
    return reason.isEmpty();
}

namespace {

// The file at the end of the chain of links that path starts, or path itself when the chain
// does not end.
QByteArray endOfChainOrPath(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const QByteArray end = endOfLinkChain(native);
    return end.isEmpty() ? native : end;
}

} // namespace

QString fileWrittenFor(const QString& path)
{
    return QFile::decodeName(endOfChainOrPath(path));
}

QString temporarySavePath(const QString& path, quint64 random, WriteKind kind)
{
    const QByteArray native = endOfChainOrPath(path);
    return QFile::decodeName(folderOf(native) + '/' +
                             temporaryName(lastNameOf(native), random, kind));
}

bool isTemporarySaveName(const QString& path)
{
    return isAnyTemporaryName(lastNameOf(QFile::encodeName(path)));
}

QStringList leftoverSavesOf(const QString& path)
{
    const QByteArray native = endOfChainOrPath(path);
    const QByteArray folder = folderOf(native);
    HeldBytes file(native);
    QStringList kept;
    LeftoverFolder(folder, temporaryPrefixFor(lastNameOf(native)))
        .judge([&](int fd, const struct stat& status, bool stale, const QByteArray& name) {
            if (file.holdsItsText(fd, status, stale))
                return true;
            kept.append(QFile::decodeName(folder + '/' + name));
            return false;
        });
    return kept;
}

QList<LeftoverSave> keptLeftoverSavesIn(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    const LeftoverFolder listed(native, QByteArray(), true);
    // A print's holds no text, and its next print makes it again.
    listed.removePrints();
    if (listed.temporaries().isEmpty())
        return {};
    // ".vorkenta-", the digits of the name and "-".
    const qsizetype prefixSize = qsizetype(sizeof kTemporaryPrefix) - 1 + kTemporaryHexDigits + 1;
    QSet<QByteArray> prefixes;
    for (const QByteArray& name : listed.temporaries())
        prefixes.insert(name.first(prefixSize));
    // The regular file of the folder each leftover was written for: a leftover whose start no
    // file has was written for a file that is gone, or never came to be.
    QHash<QByteArray, QByteArray> fileOfPrefix;
    for (const auto& [name, type] : listed.others()) {
        QByteArray prefix = temporaryPrefixFor(name);
        if (!prefixes.contains(prefix))
            continue;
        struct stat status {};
        if (type == DT_REG ||
            (::fstatat(listed.fd(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
             S_ISREG(status.st_mode)))
            fileOfPrefix.insert(std::move(prefix), name);
    }
    // As a load of each file judges its leftovers.
    QHash<QByteArray, HeldBytes> files;
    QList<LeftoverSave> kept;
    listed.judge([&](int fd, const struct stat& status, bool stale, const QByteArray& name) {
        const QByteArray file = fileOfPrefix.value(name.first(prefixSize));
        if (!file.isEmpty()) {
            auto held = files.find(file);
            if (held == files.end())
                held = files.insert(file, HeldBytes(native + '/' + file));
            if (held->holdsItsText(fd, status, stale))
                return true;
        }
        kept.append({QFile::decodeName(native + '/' + name),
                     file.isEmpty() ? QString() : QFile::decodeName(native + '/' + file)});
        return false;
    });
    return kept;
}

void removeLeftoverSavesOf(const QString& path)
{
    const QByteArray native = endOfChainOrPath(path);
    LeftoverFolder(folderOf(native), temporaryPrefixFor(lastNameOf(native)))
        .judge([](int, const struct stat&, bool stale, const QByteArray&) { return stale; });
}

void ignoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
