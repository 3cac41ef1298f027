// The folders that have not answered, told by what paths lead to, never by asking them.
#include "mainwindow/unanswered_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <dirent.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// As many links as the system follows on one path before it calls it a loop.
constexpr int kLinksOnAPath = 40;

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(path));
}

bool within(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

QString joined(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return folder;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString parentOf(const QString& path)
{
    return QFileInfo(path).path();
}

// Where a link's target names, read from the folder that holds the link; the target's own ".."
// and links are left for the reading to follow, as the system follows them.
QString targetFrom(const QString& folder, const QString& target)
{
    return target.startsWith(u'/') ? target : joined(folder, target);
}

// The target of the link at path, as written in it; false when path is no link. Only the entry
// itself is read, never what it leads to.
bool readLink(const QString& path, QString* target)
{
    const QByteArray name = QFile::encodeName(path);
    QByteArray written(PATH_MAX, Qt::Uninitialized);
    const ssize_t size = ::readlink(name.constData(), written.data(), size_t(written.size()));
    if (size <= 0 || size >= written.size())
        return false;
    *target = QFile::decodeName(written.left(size));
    return true;
}

} // namespace

UnansweredFolder::UnansweredFolder(QStringList folders)
{
    for (const QString& folder : std::as_const(folders))
        if (!folder.isEmpty())
            folders_.append(cleanAbsolute(folder));
    // The names first: reading the links above one folder stops at the others.
    for (const QString& folder : std::as_const(folders_))
        forms_.append({folder, folder});
    for (const QString& folder : std::as_const(folders_)) {
        const QString form = joined(located(parentOf(folder)), QFileInfo(folder).fileName());
        if (form != folder)
            forms_.append({folder, form});
    }
}

QString UnansweredFolder::located(const QString& path) const
{
    return locatedAbsolute(cleanAbsolute(path));
}

QString UnansweredFolder::locatedAbsolute(const QString& path) const
{
    QStringList pending = path.split(u'/', Qt::SkipEmptyParts);
    QString done = u"/"_s;
    qsizetype next = 0;
    int links = 0;
    while (next < pending.size() && holderOfLocated(done).isEmpty()) {
        const QString part = pending.at(next++);
        if (part == u"."_s)
            continue;
        if (part == u".."_s) {
            done = parentOf(done);
            continue;
        }
        const QString entry = joined(done, part);
        QString target;
        // One of the folders is never read, not even as a link: its name is all there is.
        if (links < kLinksOnAPath && holderOfLocated(entry).isEmpty() && readLink(entry, &target)) {
            ++links;
            pending = target.split(u'/', Qt::SkipEmptyParts) + pending.mid(next);
            next = 0;
            if (target.startsWith(u'/'))
                done = u"/"_s;
            continue;
        }
        done = entry;
    }
    // What lies in one of the folders is named, never asked.
    return QDir::cleanPath(joined(done, pending.mid(next).join(u'/')));
}

QString UnansweredFolder::holderOfLocated(const QString& located) const
{
    for (const auto& [named, form] : forms_)
        if (within(located, form))
            return named;
    return {};
}

QString UnansweredFolder::holderOf(const QString& path) const
{
    if (path.isEmpty() || forms_.isEmpty())
        return {};
    return holderOfLocated(located(path));
}

bool UnansweredFolder::isOne(const QString& path) const
{
    if (path.isEmpty() || forms_.isEmpty())
        return false;
    const QString place = located(path);
    return std::ranges::any_of(forms_, [&place](const auto& form) { return form.second == place; });
}

bool UnansweredFolder::listingAsks(const QString& path) const
{
    if (path.isEmpty() || forms_.isEmpty())
        return false;
    const QString place = located(path);
    if (!holderOfLocated(place).isEmpty())
        return true;
    if (std::ranges::any_of(forms_,
                            [&place](const auto& form) { return parentOf(form.second) == place; }))
        return true;
    // The listing follows each link to what it leads to.
    DIR* listing = ::opendir(QFile::encodeName(place).constData());
    if (!listing)
        return false;
    bool asks = false;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        QString target;
        if (name != u"."_s && name != u".."_s && readLink(joined(place, name), &target) &&
            !holderOfLocated(locatedAbsolute(targetFrom(place, target))).isEmpty()) {
            asks = true;
            break;
        }
    }
    ::closedir(listing);
    return asks;
}

bool UnansweredFolder::passesOver(const QString& path) const
{
    if (path.isEmpty() || forms_.isEmpty())
        return false;
    const QString clean = cleanAbsolute(path);
    const QString folder = parentOf(clean);
    auto known = locatedFolders_.constFind(folder);
    if (known == locatedFolders_.constEnd())
        known = locatedFolders_.insert(folder, located(folder));
    const QString entry = joined(*known, QFileInfo(clean).fileName());
    if (!holderOfLocated(entry).isEmpty())
        return true;
    QString target;
    return readLink(entry, &target) &&
           !holderOfLocated(locatedAbsolute(targetFrom(*known, target))).isEmpty();
}

QString UnansweredFolder::instead() const
{
    QStringList places{QDir::cleanPath(QDir::homePath())};
    for (const QString& folder : folders_)
        places.append(parentOf(parentOf(folder)));
    places.append(QDir::cleanPath(QDir::tempPath()));
    for (const QString& place : std::as_const(places))
        if (!listingAsks(place))
            return place;
    return QDir::tempPath();
}

QString UnansweredFolder::placeFolder(const QString& path) const
{
    return listingAsks(path) ? instead() : path;
}

QString UnansweredFolder::placeFile(const QString& path) const
{
    // A name alone is taken in the folder the dialog shows.
    if (!QFileInfo(path).isAbsolute() || !listingAsks(parentOf(path)))
        return path;
    return QDir(instead()).filePath(QFileInfo(path).fileName());
}
