// The folder rule: what may wait on a folder that has not answered yet, and what the window
// may show or walk meanwhile. The file dialogs (file_dialogs.h, for every dialog, the print
// dialog and its file chooser, and Qt's remembered places), Find in Files, the recent files and
// the start's read of the last file ask it. It decides and shows nothing: a command that is
// refused shows its own box.
#pragma once

#include "folder_rule/mount_table.h"
#include "platform/data_files.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>

// The folders that have not answered: the source folder while the start's look for it has
// not, and the folder of the last file while the start's read of it has not; none when every
// folder has answered.
//
// A share stops answering as a whole file system, at every place it is mounted, so a folder is
// known by the file system that holds it (MountTable): where the folder lies on another file
// system than the root one, every mount of that file system is unanswered; where it lies on
// the root file system, the folder alone is, at every place a mount shows it. These are the
// places. A path counts where it leads, as the system takes it: its links are read as bytes,
// entry by entry, and ".." is followed after the link before it, never taken off the text
// first. Nothing is asked of a place, nor of what lies in it, nor of a mount point (whose
// lookup enters the mounted file system, and which is never a link); what lies past a place
// is known by its name alone, and a path that passes through a place counts as lying in it.
//
// An unanswered folder's own path is read up to it, its own entry included (reading a link
// asks only the folder that holds it), but only on the root file system: a path that enters
// another file system is known from there on by its names, and the folder lies on that file
// system. Reading stops, too, at the places the other folders' names give.
class UnansweredFolder {
public:
    UnansweredFolder() = default;
    // Reads the system's mount table when folders is not empty.
    explicit UnansweredFolder(const QStringList& folders);
    UnansweredFolder(const QStringList& folders, const MountTable& table);
    // The folders as the system's bytes, absolute: paths a FolderReading told, whose names
    // need not be text.
    UnansweredFolder(const QList<QByteArray>& folders, const MountTable& table);

    const QStringList& folders() const { return folders_; }
    bool isEmpty() const { return folders_.isEmpty(); }

    // The place path lies in or passes through, as a box names it; empty for none.
    QString holderOf(const QString& path) const;
    bool holds(const QString& path) const { return !holderOf(path).isEmpty(); }
    // Whether showing the folder at path asks a place, as a listing asks every entry and
    // follows its links: path lies in a place, holds one (a mount point among them), or holds
    // a link to one or into one.
    bool listingAsks(const QString& path) const;
    // Whether a walk of the folders below one must pass over the entry at path (the system's
    // bytes, as the walk reads them), asking it nothing: it lies in a place, or is a link to
    // one or into one. Meant for the many entries of one walk: each folder they lie in is
    // found once.
    bool passesOver(const QByteArray& path) const;
    // Where a dialog opens when the folder it was asked for may not be shown: the home
    // folder, else a folder two above one of them, else the folder of temporary files, the
    // first whose listing asks no place.
    QString fallbackFolder() const;
    // The folder a dialog shows for the folder at path: path itself, or fallbackFolder() when
    // showing it asks a place.
    QString shownFolder(const QString& path) const;
    // The file a dialog offers for the file at path: path itself, or its name in
    // fallbackFolder() when showing its folder asks a place. A name alone is left as it is, a
    // name in the folder the dialog shows.
    QString shownFile(const QString& path) const;

private:
    // Where a path led: the path reached, and the place it lies in or passed through (an index
    // into places_), -1 for none.
    struct Reached {
        QByteArray path;
        qsizetype place = -1;
    };
    // linksFollowed: the links read on the way to path.
    Reached reach(const QByteArray& path, int linksFollowed = 0) const;
    // The entry name of the folder reached, its link read when it is one.
    Reached reachEntry(const Reached& folder, const QByteArray& name) const;
    // The folder at path as reached, found once for the walk.
    Reached reachedFolder(const QByteArray& path) const;
    qsizetype placeHolding(const QByteArray& path) const;

    QStringList folders_;
    MountTable table_;
    QList<QByteArray> places_;
    mutable QHash<QByteArray, Reached> reachedFolders_;
};

// Where a thread that looks into a folder has got to. The thread reads the links on the
// folder's path itself, entry by entry, and tells before each read where it is: the path as
// reached so far, the entry to be read and the rest by name. The rule judges the folder by
// that path rather than by its name, so the window thread never reads a link off the root file
// system to know where the folder lies: while the thread waits on a read off the root file
// system, that entry's file system is the unanswered one, and once a link into a share is read,
// the share alone is. Shared between the thread and the window thread.
class FolderReading {
public:
    // The path told last, absolute; empty before the thread told anything.
    QByteArray told() const;
    void tell(const QByteArray& path);
    // On the looking thread: reads the links on folder's path, telling where it has got to, and
    // tells and returns the path they lead to. A link is read only in a folder mayRead lets be
    // asked (every folder without it); past one it may not, the rest is taken by name. May wait
    // as long as a folder on the way does not answer.
    QByteArray readLinks(const QString& folder,
                         const std::function<bool(const QByteArray&)>& mayRead = {});
    // The same, with the mount table the thread has read already.
    QByteArray readLinks(const QString& folder, const MountTable& table,
                         const std::function<bool(const QByteArray&)>& mayRead = {});
    // The paths the rule judges the folder named name by: the name while nothing is told; else
    // where the thread has got to, with the name as well where the name lies on the root file
    // system (the folder alone counts there, and a box names it as the user knows it).
    QList<QByteArray> judged(const QString& name, const MountTable& table) const;

private:
    mutable QMutex mutex_;
    QByteArray told_;
};

// What tells the folder rule of the moment; the start's looks of the window's file commands
// tell it once one has started. Returns the teller before.
using UnansweredFolderTeller = std::function<UnansweredFolder()>;
UnansweredFolderTeller setUnansweredFolderTeller(UnansweredFolderTeller teller);
// The one way to the folder rule, for the dialogs and the commands alike: the rule the teller
// tells, built anew at each call, which reads the system's mount table while a folder has not
// answered. A command reads it once and judges with that rule. Empty without a teller.
UnansweredFolder readFolderRule();
// The program's data folders, less those the rule holds: telling a shipped file asks where each
// one lies.
DataPlaces answeringDataPlaces(const UnansweredFolder& rule);
