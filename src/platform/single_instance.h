#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Keeps a second copy of the program from starting: a lock file in the
// runtime folder, held while the program runs. A lock left behind by a
// process that no longer runs is taken over.
class SingleInstanceLock {
public:
    // name: the lock's name; folder: where the lock lives (empty: the runtime folder).
    explicit SingleInstanceLock(const QString& name, const QString& folder = QString());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another running process holds the lock.
    bool tryLock();
    bool isLocked() const;
    QString fileName() const;

private:
    std::unique_ptr<QLockFile> lock_;
    QString fileName_;
};
