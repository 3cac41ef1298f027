// The folders that have not answered yet, and what the window may show or walk meanwhile.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The folders that have not answered, as clean absolute names: the source folder while the
// start's look for it has not, and the folder of the last file while the start's read of it has
// not; none when every folder has answered.
//
// A folder is known by what it is, not by how a path spells it: a path counts where its links
// lead, so a home folder that is a link to the start folder lists the source folder, and a link
// into the source folder lies in it. The links on a path are read entry by entry (readlink) in
// folders that answer, and the reading stops at one of these folders: nothing is asked of them,
// nor of what lies in them. The folder each of them lies in is taken to answer.
class UnansweredFolder {
public:
    UnansweredFolder() = default;
    explicit UnansweredFolder(QStringList folders);

    const QStringList& folders() const { return folders_; }
    bool isEmpty() const { return folders_.isEmpty(); }

    // The folder of them that path is or lies in, as folders() names it; empty for none.
    QString holderOf(const QString& path) const;
    bool holds(const QString& path) const { return !holderOf(path).isEmpty(); }
    // Whether path is one of them itself.
    bool isOne(const QString& path) const;
    // Whether showing the folder at path asks one of them, as a listing asks every entry and
    // follows its links: it holds path, one of them lies in path, or path holds a link to one of
    // them or into one.
    bool listingAsks(const QString& path) const;
    // Whether a walk of the folders below one must pass over the entry at path, asking it
    // nothing: it is or lies in one of them, or it is a link to one of them or into one. Meant
    // for the many entries of one walk: the folders the entries lie in are read once.
    bool passesOver(const QString& path) const;
    // Where a dialog opens instead: the home folder, else a folder two above one of them, else
    // the folder of temporary files, the first whose listing asks none of them.
    QString instead() const;
    // The folder itself, or instead() when showing it asks one of them.
    QString placeFolder(const QString& path) const;
    // The file itself, or its name in instead() when showing its folder asks one of them.
    QString placeFile(const QString& path) const;

private:
    // The clean absolute path with its links read, as far as they lead outside these folders.
    QString located(const QString& path) const;
    // The same for an absolute path whose "." and ".." parts are still to be followed.
    QString locatedAbsolute(const QString& path) const;
    // The folder of them that a located path is or lies in; empty for none.
    QString holderOfLocated(const QString& located) const;

    QStringList folders_;
    // Each folder as named and with the links above it read, beside its name in folders_.
    QList<std::pair<QString, QString>> forms_;
    // The folders passesOver() has located, by their names.
    mutable QHash<QString, QString> locatedFolders_;
};
