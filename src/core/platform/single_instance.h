// The lock file that keeps a second copy of the program from starting.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Keeps a second copy of the program from starting: a lock file in the
// runtime folder, held while the program runs. A lock left behind is taken
// over: any lock file no running copy holds, whatever it names (an empty or
// garbled owner, another machine, an ended process or one that took its id).
class SingleInstanceLock {
public:
    // name: the lock's name; folder: where the lock lives (empty: the runtime folder).
    explicit SingleInstanceLock(const QString& name, const QString& folder = QString());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False only when another running process holds the lock; a lock that
    // cannot be made at all lets the program start.
    bool tryLock();
    bool isLocked() const;
    QString fileName() const;

private:
    std::unique_ptr<QLockFile> lock_;
    QString fileName_;
};
