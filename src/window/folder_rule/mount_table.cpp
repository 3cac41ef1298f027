// The mount table, read from the kernel's text and asked by path.
#include "folder_rule/mount_table.h"

#include <QFile>
#include <utility>

namespace {

MountTableSource source;

// The table's paths write a blank, a tab, a line end and a backslash as three octal digits
// after a backslash; every other byte stands as it is.
QByteArray unescaped(const QByteArray& field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto octal = [&field](qsizetype at) {
            return at < field.size() && field.at(at) >= '0' && field.at(at) <= '7';
        };
        if (field.at(i) == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            bytes.append(char(((field.at(i + 1) - '0') << 6) | ((field.at(i + 2) - '0') << 3) |
                              (field.at(i + 3) - '0')));
            i += 3;
        } else {
            bytes.append(field.at(i));
        }
    }
    return bytes;
}

// The path at folder of the file system that a mount showing root at mountPoint holds there.
QByteArray shownAt(const Mount& mount, const QByteArray& folder)
{
    const QByteArray below = mount.root == "/" ? folder : folder.mid(mount.root.size());
    if (below.isEmpty() || below == "/")
        return mount.mountPoint;
    return mount.mountPoint == "/" ? below : mount.mountPoint + below;
}

} // namespace

bool pathWithin(const QByteArray& path, const QByteArray& folder)
{
    if (folder == "/")
        return path.startsWith('/');
    return path.startsWith(folder) &&
           (path.size() == folder.size() || path.at(folder.size()) == '/');
}

MountTableSource setMountTableSource(MountTableSource next)
{
    return std::exchange(source, std::move(next));
}

MountTable MountTable::parse(const QByteArray& text)
{
    MountTable table;
    for (const QByteArray& line : text.split('\n')) {
        // id, parent id, major:minor, root, mount point, options, ...
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5 || !fields.at(2).contains(':'))
            continue;
        Mount mount{fields.at(2), unescaped(fields.at(3)), unescaped(fields.at(4))};
        if (!mount.root.startsWith('/') || !mount.mountPoint.startsWith('/'))
            continue;
        table.mountPoints_.insert(mount.mountPoint);
        table.mounts_.append(std::move(mount));
    }
    return table;
}

MountTable MountTable::current()
{
    if (source)
        return parse(source());
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    return parse(table.readAll());
}

const Mount* MountTable::mountOf(const QByteArray& path) const
{
    const Mount* found = nullptr;
    for (const Mount& mount : mounts_)
        if (pathWithin(path, mount.mountPoint) &&
            (!found || mount.mountPoint.size() >= found->mountPoint.size()))
            found = &mount;
    return found;
}

bool MountTable::isMountPoint(const QByteArray& path) const
{
    return mountPoints_.contains(path);
}

bool MountTable::onRootFileSystem(const QByteArray& path) const
{
    const Mount* root = mountOf("/");
    const Mount* mount = mountOf(path);
    return !root || !mount || mount->device == root->device;
}

QList<QByteArray> MountTable::placesOf(const QByteArray& path) const
{
    QList<QByteArray> places{path};
    const Mount* mount = mountOf(path);
    if (!mount)
        return places;
    // The folder of the file system that path is; the whole file system off the root one.
    QByteArray folder = "/";
    if (onRootFileSystem(path)) {
        folder = mount->root;
        if (path != mount->mountPoint)
            folder = (folder == "/" ? QByteArray() : folder) +
                     path.mid(mount->mountPoint == "/" ? 0 : mount->mountPoint.size());
    }
    for (const Mount& other : mounts_) {
        if (other.device != mount->device)
            continue;
        QByteArray place;
        if (pathWithin(folder, other.root))
            place = shownAt(other, folder);
        else if (pathWithin(other.root, folder))
            place = other.mountPoint;
        if (!place.isEmpty() && !places.contains(place))
            places.append(place);
    }
    return places;
}
