// Notes the calls into the file system that name one folder, as a share that does not answer
// would hold them, of the window thread and, where asked, of the threads started meanwhile; and
// holds a thread's call of one file as such a share holds it; for tests.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Whose calls are noted.
enum class NotedThreads {
    // The thread that made the notes: a look off the window thread may wait.
    Window,
    // That thread and every thread started while the notes are made, such as those on which
    // Qt's dialogs list folders; the looks started before may wait.
    WindowAndNew,
};

// What a watched folder is.
enum class Watch {
    // A folder: a read of its own entry as a link (readlink) asks only the folder that holds
    // it, and is not noted.
    Folder,
    // Where a file system is mounted: a lookup of it enters the mounted root, so every call
    // that names it is noted.
    MountPoint,
};

struct WatchedFolder {
    QString path;
    Watch watch = Watch::Folder;
};

// While it lives, every call of the noted threads that names a watched folder or a path below
// it (a file's status, access, link or real path, an open, a folder listed or made) is noted
// as "call path"; the call itself goes on as ever. Paths are compared as given, relative ones
// joined to the current folder; a call whose path leads there through links (a home folder
// that links to the folder above it, a link into it) is noted too, as "call path -> where",
// the link at its end counted only for a call that follows it. One at a time.
class WindowThreadFolderCalls {
public:
    explicit WindowThreadFolderCalls(const QString& folder,
                                     NotedThreads threads = NotedThreads::Window);
    explicit WindowThreadFolderCalls(const QList<WatchedFolder>& folders,
                                     NotedThreads threads = NotedThreads::Window);
    ~WindowThreadFolderCalls();
    WindowThreadFolderCalls(const WindowThreadFolderCalls&) = delete;
    WindowThreadFolderCalls& operator=(const WindowThreadFolderCalls&) = delete;

    // The calls noted so far.
    QStringList calls() const;
};

// While it lives, the first call of a thread other than the one that made it that names path
// itself (its status, real path, an open) waits until letGo(), as a share that does not answer
// holds a read; the later calls of that thread and the calls of every other thread go on. Let
// go at the end too, or past kThreadWaitLimit with a failure of the test (support/bounded_wait.h).
// One at a time.
class HeldFileCall {
public:
    explicit HeldFileCall(const QString& path);
    ~HeldFileCall();
    HeldFileCall(const HeldFileCall&) = delete;
    HeldFileCall& operator=(const HeldFileCall&) = delete;

    // Whether a call waits there now.
    bool holding() const;
    void letGo();
};
