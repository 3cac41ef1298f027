// The file commands and the start's looks as each reaches the other: the commands' side that the
// looks read and change, and the look for the source folder that the commands ask about. The
// commands own the one and are handed the other by the window that makes both.
#pragma once

#include "file_commands/source_file_read.h"

#include <QString>
#include <functional>

// What the looks ask of the file commands whose start they are, and all they change there.
class StartLookedFiles {
public:
    virtual QString currentDir() const = 0;
    // The current file, which the start's read reads.
    virtual const QString& GetFilenameAtPresent() const = 0;
    // The folder of the file at path, made absolute from the current folder, ".." kept.
    virtual QString absoluteFolderOf(const QString& path) const = 0;
    // The window's language: 0 Japanese.
    virtual int langFlag() const = 0;
    // Reads a file as a load does; safe to call off the window thread.
    virtual std::function<SourceFileRead(const QString& path)> fileReader() const = 0;
    // Whether a box that no command of the user asked for may come up now.
    virtual bool boxMayComeUp() const = 0;
    // The editor is as the start left it for the file at path: that file is still the current
    // one, and no text was typed, composed, loaded or begun anew meanwhile.
    virtual bool editorAsStartLeftIt(const QString& path) const = 0;
    // Loads what the start's read found as the current file, with the boxes a load shows but
    // that of what its saves cut short left, which the looks name: 0 loaded, -1 not.
    virtual int loadStartFile(const SourceFileRead& found) = 0;
    // Names, in the box its load would show, what saves of the loaded file at path cut short
    // left (the paths given).
    virtual void nameLeftoverSaves(const QString& path, const QStringList& left) = 0;
    // The file the start read late is in the editor: it is laid out and assembled as the first
    // paint does with a file read at once.
    virtual void startFileLoadedLate() = 0;
    // The start's file was missing and went unloaded: it stays the first miss, told by no box.
    virtual void passOverStartMiss() = 0;
    // Whether a load has named the leftover at path (its real path) in its box.
    virtual bool leftoverNamed(const QString& path) const = 0;

    // The file commands own their side through this interface.
    virtual ~StartLookedFiles() = default;
};

// What the file commands ask of the start's look for the source folder.
class SourceFolderLook {
public:
    // That look was started and has not answered: "SRC" below the current folder may be on a
    // share that does not answer, so the window thread asks nothing of it or of what lies in it.
    virtual bool sourceFolderUnanswered() const = 0;
    // "SRC" below the folder the program started in, which that look asks first.
    virtual const QString& startSourceFolder() const = 0;
    // The folder New names its file in, found without reading any folder.
    virtual QString knownSourceFolder() const = 0;

    virtual ~SourceFolderLook() = default;
};
