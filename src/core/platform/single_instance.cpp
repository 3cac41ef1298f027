// Taking the single-instance lock, and taking over a lock left behind.
#include "platform/single_instance.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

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
    // The lock is held for the whole run: only an owner that no longer holds it makes it
    // stale, never its age.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryLock()
{
    if (lock_->isLocked())
        return true;
    // Anything but a file in the lock's place (a folder, a FIFO, a device) is no lock a copy
    // of the program made. It is left alone and never opened, since reading a FIFO would
    // wait for good and a device may give bytes without end; it does not keep the program
    // from starting.
    const QFileInfo inPlace(fileName_);
    if (inPlace.exists() && !inPlace.isFile()) {
        qWarning().noquote() << "Not a lock file, left alone:" << fileName_;
        return true;
    }
    if (lock_->tryLock(0))
        return true;
    // A lock that cannot be made at all (a folder that cannot be written) is no other copy
    // running, so it does not keep the program from starting.
    if (lock_->error() != QLockFile::LockFailedError)
        return true;
    // Only a running copy holds a native lock on the file, which keeps this removal from
    // taking its lock away, whatever the file says. A file nobody holds was left behind:
    // empty, garbled, or naming an ended owner or a process that took that owner's id.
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
