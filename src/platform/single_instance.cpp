#include "platform/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>
#include <climits>
#include <signal.h>

namespace {

bool processIsRunning(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A lock whose owner cannot be read (an empty or garbled file), names another machine, or
// names a process that has ended was left behind: no running copy of the program holds it.
bool ownerIsGone(const QLockFile& lock)
{
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (!lock.getLockInfo(&pid, &hostName, &appName))
        return true;
    if (!hostName.isEmpty() && hostName != QSysInfo::machineHostName())
        return true;
    return !processIsRunning(pid);
}

} // namespace

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    fileName_ = QDir(dir).filePath(name + QStringLiteral(".lock"));
    lock_ = std::make_unique<QLockFile>(fileName_);
    // The lock is held for the whole run: only a dead owner makes it stale, never its age.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryLock()
{
    if (lock_->isLocked())
        return true;
    if (lock_->tryLock(0))
        return true;
    // A lock that cannot be made at all (a folder that cannot be written) is no other copy
    // running, so it does not keep the program from starting.
    if (lock_->error() != QLockFile::LockFailedError)
        return true;
    // A folder (or any other thing that is not a file) in the lock's place is no lock a
    // copy of the program made: it is left alone and does not keep the program from starting.
    const QFileInfo inPlace(fileName_);
    if (inPlace.exists() && !inPlace.isFile())
        return true;
    if (!ownerIsGone(*lock_))
        return false;
    // A running owner holds a native lock on the file, which keeps this removal from
    // taking its lock away, whatever the file says.
    return lock_->removeStaleLockFile() && lock_->tryLock(0);
}

bool SingleInstanceLock::isLocked() const
{
    return lock_->isLocked();
}

QString SingleInstanceLock::fileName() const
{
    return fileName_;
}
