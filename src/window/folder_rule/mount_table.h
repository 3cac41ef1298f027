// The system's table of mounts, which tells where each file system is mounted without asking
// any of them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <functional>

// One mount: the folder of a file system (root) shown at a place (mountPoint). Paths are the
// system's bytes, never decoded.
struct Mount {
    QByteArray device; // "major:minor": one file system, however often it is mounted
    QByteArray root;
    QByteArray mountPoint;
};

// The mounts of this process, as the kernel lists them (/proc/self/mountinfo): reading the
// table asks the kernel alone, never a mounted file system, so a share that does not answer
// cannot hold it. Paths given to it are absolute, with their links read.
class MountTable {
public:
    // No mount known: every path lies on the root file system.
    MountTable() = default;
    // The mounts a table in the kernel's text form lists; lines it cannot read are left out.
    static MountTable parse(const QByteArray& text);
    // The table of this process now, through the source setMountTableSource() gives.
    static MountTable current();

    const QList<Mount>& mounts() const { return mounts_; }
    // The mount path lies in: of those whose mount point holds it, the deepest, and of several
    // at one place the last mounted, which hides the others; none for an empty table.
    const Mount* mountOf(const QByteArray& path) const;
    // Whether a file system is mounted at path. A lookup of such a path enters the mounted
    // root, which asks that file system, and it is never a link.
    bool isMountPoint(const QByteArray& path) const;
    // Whether path lies on the file system mounted at "/"; true for an empty table.
    bool onRootFileSystem(const QByteArray& path) const;
    // Every place where the folder at path shows: the whole file system it lies on, at each of
    // its mounts, when that is not the root file system; on the root file system the folder
    // alone, at path and wherever a mount shows it or a folder of it. Path itself first.
    QList<QByteArray> placesOf(const QByteArray& path) const;

private:
    QList<Mount> mounts_;
    // Asked for every entry of a walk: a look-up, whatever the table's size.
    QSet<QByteArray> mountPoints_;
};

// Where current() takes the table's text from; the kernel's own table when empty. Returns the
// source before. Tests give a table as text, so that they need no real mount.
using MountTableSource = std::function<QByteArray()>;
MountTableSource setMountTableSource(MountTableSource source);

// Whether path is folder or lies below it, both absolute and clean.
bool pathWithin(const QByteArray& path, const QByteArray& folder);
