// Walking a path's links as the system walks them.
#include "platform/link_walk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Whether the system takes what path names for a folder by its form alone.
bool endsAsFolder(const QByteArray& path)
{
    const QByteArray last = lastNameOf(path);
    return !path.isEmpty() && (last.isEmpty() || last == "." || last == "..");
}

// The path without its last name, which is neither "/" nor "..": empty for a relative path that
// held that name alone, as the walk keeps the start of a relative path.
QByteArray withoutLastName(const QByteArray& path)
{
    return path.contains('/') ? folderOf(path) : QByteArray();
}

template <typename Path, typename Char>
Path folderPart(const Path& path, Char slash, const Path& root, const Path& alone)
{
    const qsizetype at = path.lastIndexOf(slash);
    return at < 0 ? alone : at == 0 ? root : path.first(at);
}

} // namespace

QList<QByteArray> partsOf(const QByteArray& path)
{
    QList<QByteArray> parts;
    for (const QByteArray& part : path.split('/'))
        if (!part.isEmpty() && part != ".")
            parts.append(part);
    return parts;
}

QByteArray folderOf(const QByteArray& path)
{
    return folderPart(path, '/', QByteArray("/"), QByteArray("."));
}

QString folderOf(const QString& path)
{
    return folderPart(path, u'/', u"/"_s, u"."_s);
}

QByteArray lastNameOf(const QByteArray& path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

QByteArray joinedPath(const QByteArray& folder, const QByteArray& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QByteArray absolutePathOf(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    return joinedPath(QFile::encodeName(QDir::currentPath()), path);
}

QByteArray absolutePathOf(const QString& path)
{
    return absolutePathOf(QFile::encodeName(path));
}

LinkRead readLink(const QByteArray& path, QByteArray* target)
{
    // Most targets fit the room tried first. One that fills it may go on past it, and is read
    // again with twice the room.
    char first[PATH_MAX];
    ssize_t size = ::readlink(path.constData(), first, sizeof first);
    QByteArray read;
    for (qsizetype room = qsizetype(sizeof first); size >= ssize_t(room);) {
        room *= 2;
        read.resize(room);
        size = ::readlink(path.constData(), read.data(), size_t(room));
    }
    if (size < 0)
        return errno == EINVAL || errno == ENOENT ? LinkRead::NotALink : LinkRead::Unreadable;
    if (size == 0) {
        errno = ENOENT;
        return LinkRead::Unreadable;
    }
    *target = read.isNull() ? QByteArray(first, size) : read.first(size);
    return LinkRead::Link;
}

LinkWalk::LinkWalk(const QByteArray& path, int linksFollowed)
    : reached_(path.startsWith('/') ? QByteArray("/") : QByteArray()), pending_(partsOf(path)),
      links_(linksFollowed), namesAFolder_(endsAsFolder(path))
{
}

QByteArray LinkWalk::reached() const
{
    return reached_.isEmpty() ? QByteArray(".") : reached_;
}

QByteArray LinkWalk::withRest() const
{
    QByteArray path = reached_;
    for (qsizetype i = next_; i < pending_.size(); ++i)
        path = joinedPath(path, pending_.at(i));
    return path.isEmpty() ? QByteArray(".") : path;
}

QByteArray LinkWalk::toRead() const
{
    if (atEnd())
        return {};
    if (!stepsOut())
        return joinedPath(reached_, pending_.at(next_));
    // The root's ".." is the root, and a relative path's leading ".." names no entry of it.
    if (reached_.isEmpty() || reached_ == "/" || lastNameOf(reached_) == "..")
        return {};
    return reached_;
}

LinkWalk::Step LinkWalk::step(bool read)
{
    const QByteArray entry = toRead();
    if (!stepsOut()) {
        if (read) {
            QByteArray target;
            switch (readLink(entry, &target)) {
            case LinkRead::Link:
                return follow(target, next_ + 1);
            case LinkRead::Unreadable:
                return Step::Refused;
            case LinkRead::NotALink:
                break;
            }
        }
        reached_ = entry;
        ++next_;
        return Step::Taken;
    }
    if (entry.isEmpty()) {
        if (reached_ != "/")
            reached_ = joinedPath(reached_, "..");
        ++next_;
        return Step::Taken;
    }
    if (read) {
        struct stat status {};
        if (::lstat(entry.constData(), &status) != 0)
            return Step::Refused;
        if (S_ISLNK(status.st_mode)) {
            QByteArray target;
            switch (readLink(entry, &target)) {
            case LinkRead::Link: {
                // The target is read from the folder that holds the link; the ".." stays next.
                reached_ = withoutLastName(reached_);
                return follow(target, next_);
            }
            case LinkRead::NotALink:
                // No longer a link: looked at again, as often as the links a path may pass.
                if (links_ >= kLinksOnAPath) {
                    errno = ELOOP;
                    return Step::Loop;
                }
                ++links_;
                return step(read);
            case LinkRead::Unreadable:
                return Step::Refused;
            }
        }
        if (!S_ISDIR(status.st_mode)) {
            errno = ENOTDIR;
            return Step::Refused;
        }
    }
    reached_ = withoutLastName(reached_);
    ++next_;
    return Step::Taken;
}

LinkWalk::Step LinkWalk::follow(const QByteArray& target, qsizetype restFrom)
{
    if (links_ >= kLinksOnAPath) {
        errno = ELOOP;
        return Step::Loop;
    }
    ++links_;
    if (restFrom == pending_.size())
        namesAFolder_ = namesAFolder_ || endsAsFolder(target);
    if (target.startsWith('/'))
        reached_ = "/";
    pending_ = partsOf(target) + pending_.mid(restFrom);
    next_ = 0;
    return Step::Followed;
}
