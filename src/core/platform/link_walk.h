// Following the symbolic links on a path as the system follows them, part by part, with the
// system's limit on how many one path may pass. The safe write, the folder rule and the names
// the file dialogs return all walk their links here, by one rule.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// As many links as the system follows on one path before it calls it a loop (ELOOP).
inline constexpr int kLinksOnAPath = 40;

// The parts of a path between its slashes, the empty and "." ones left out: the system skips
// them too. ".." stays, to be followed where the path has led by then.
QList<QByteArray> partsOf(const QByteArray& path);

// The folder part of a path as the system reads it, without its last slash: "/" for a name in
// the root, "." for a name alone. Its ".." parts stay: cleaned of them, the path would name
// another folder when a linked folder stands before one.
QByteArray folderOf(const QByteArray& path);
QString folderOf(const QString& path);
// The last name of a path: what follows its last slash, empty for a path that ends in one.
QByteArray lastNameOf(const QByteArray& path);
// The name in folder, with one slash between them; the name alone for an empty folder.
QByteArray joinedPath(const QByteArray& folder, const QByteArray& name);
// The path as the system's bytes, made absolute from the current folder; nothing taken off.
QByteArray absolutePathOf(const QByteArray& path);
QByteArray absolutePathOf(const QString& path);

// What reading an entry as a link found.
enum class LinkRead {
    Link,       // a link; its target is given byte for byte as written in it
    NotALink,   // another kind of entry, or none of that name
    Unreadable, // errno tells why (a folder on the way that may not be searched, or is no folder)
};
// Reads the entry at path as a link: the entry alone, never what it leads to. The target is read
// whole, however long: PATH_MAX is only the room tried first. An empty target, which the system
// follows nowhere, is unreadable (ENOENT).
LinkRead readLink(const QByteArray& path, QByteArray* target);

// A walk along a path, one part at a time, that follows its links as the system does: a link's
// target stands in its place, read from the folder that holds the link, and ".." steps out of
// where the path has led, the link before it followed first. The caller tells each step whether
// it may read the entry the step reaches (toRead()); a part it may not read is taken by its name.
// Past kLinksOnAPath links the walk stops, as the system refuses such a path.
class LinkWalk {
public:
    enum class Step {
        Taken,    // a name added to the path reached, or ".." stepped out of it
        Followed, // the name was a link: its target's parts stand in its place
        Loop,     // one link more than kLinksOnAPath: refused (errno ELOOP), nothing taken
        Refused,  // the system refuses the part read (errno tells why): nothing taken
    };

    // A walk of path, absolute or relative to the current folder, that has followed
    // linksFollowed links already on the way to it.
    explicit LinkWalk(const QByteArray& path, int linksFollowed = 0);

    bool atEnd() const { return next_ >= pending_.size(); }
    // Whether the next part is the last of the path.
    bool atLast() const { return next_ + 1 == pending_.size(); }
    // Whether the next part is "..".
    bool stepsOut() const { return !atEnd() && pending_.at(next_) == ".."; }
    // The path reached so far: "/" at the start of an absolute path, "." of a relative one.
    QByteArray reached() const;
    // The path reached, then the parts still to take, by their names.
    QByteArray withRest() const;
    // The entry the next step reads when it may: the next name in the path reached, or, before
    // "..", the path reached itself (what the ".." steps out of). Empty where it reads nothing:
    // a ".." at the root, or one more ".." at the start of a relative path.
    QByteArray toRead() const;
    // Whether the path must end in a folder: it ends in "/", "." or "..", or its last link's
    // target does.
    bool namesAFolder() const { return namesAFolder_; }

    // Takes the next part. With read, a name is read as a link and followed when it is one, and
    // before "..", what the path has reached is looked at: a link there is followed first, and
    // what is no folder refused (errno ENOTDIR). Without, the part is taken by its name, ".."
    // stepping out of the last name. A link that changes while it is read is read again.
    Step step(bool read);

private:
    // Puts the target of the link just read in place of the parts before restFrom.
    Step follow(const QByteArray& target, qsizetype restFrom);

    QByteArray reached_; // empty for a relative path at its start
    QList<QByteArray> pending_;
    qsizetype next_ = 0;
    int links_ = 0;
    bool namesAFolder_ = false;
};
