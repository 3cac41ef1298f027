// Notes the window thread's calls into the file system that name one folder, as a share that
// does not answer would hold them, for tests.
#pragma once

#include <QString>
#include <QStringList>

// While it lives, every call of the thread that made it (the window thread) that names the
// folder or a path below it (a file's status, access, link or real path, an open, a folder
// listed or made) is noted as "call path"; the call itself goes on as ever. Calls of other
// threads are not noted: a look off the window thread may wait. Paths are compared as given,
// relative ones joined to the current folder. One at a time.
class WindowThreadFolderCalls {
public:
    explicit WindowThreadFolderCalls(const QString& folder);
    ~WindowThreadFolderCalls();
    WindowThreadFolderCalls(const WindowThreadFolderCalls&) = delete;
    WindowThreadFolderCalls& operator=(const WindowThreadFolderCalls&) = delete;

    // The calls noted so far.
    QStringList calls() const;
};
