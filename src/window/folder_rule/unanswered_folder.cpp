// The folder rule: the places that have not answered, told by the mount table and by where
// paths lead, never by asking them.
#include "folder_rule/unanswered_folder.h"

#include "platform/link_walk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <dirent.h>
#include <type_traits>
#include <utility>

namespace {

UnansweredFolderTeller teller;

// The path with its ".." parts taken off by their names; empty when it holds one: by its
// name alone, such a path tells no place.
QByteArray withoutDots(const QByteArray& path)
{
    const QList<QByteArray> parts = partsOf(path);
    if (parts.contains(".."))
        return {};
    return parts.isEmpty() ? QByteArray("/") : '/' + parts.join('/');
}

// Where a link's target names, read from the folder that holds the link; the target's own
// ".." and links are left for the reading to follow, as the system follows them.
QByteArray targetFrom(const QByteArray& folder, const QByteArray& target)
{
    return target.startsWith('/') ? target : joinedPath(folder, target);
}

// The window's own reads tell nobody where they are.
struct TellNothing {
    void operator()(const QByteArray&) const {}
};

// Where path leads, its links read as the system reads them (link_walk.h), but never at or below
// one of stops, never at a mount point, and only in a folder mayRead lets be asked; the stop it
// reached or passed through, -1 for none. Before each read, before(at) is told the path as
// reached so far, the entry to be read and the rest by name. linksFollowed links were followed
// on the way to path.
template <typename MayRead, typename Before>
std::pair<QByteArray, qsizetype> reachPath(const QByteArray& path, const MountTable& table,
                                           const QList<QByteArray>& stops, MayRead mayRead,
                                           Before before, int linksFollowed = 0)
{
    const auto stopAt = [&stops](const QByteArray& at) -> qsizetype {
        for (qsizetype i = 0; i < stops.size(); ++i)
            if (pathWithin(at, stops.at(i)))
                return i;
        return -1;
    };
    LinkWalk walk(path, linksFollowed);
    while (!walk.atEnd()) {
        if (const qsizetype stop = stopAt(walk.reached()); stop >= 0) {
            // What lies past it is named, never asked: where it really leads is not known. The
            // first stop that holds the whole path names it, as the closest one.
            const QByteArray named = walk.withRest();
            const qsizetype closest = stopAt(named);
            return {named, closest >= 0 ? closest : stop};
        }
        const QByteArray entry = walk.toRead();
        const bool read = !entry.isEmpty() && stopAt(entry) < 0 && !table.isMountPoint(entry) &&
                          mayRead(folderOf(entry));
        if constexpr (!std::is_same_v<Before, TellNothing>)
            if (read)
                before(walk.withRest());
        const LinkWalk::Step step = walk.step(read);
        // The system refuses the path at the link past its limit, before it asks anything the
        // rest would lead to.
        if (step == LinkWalk::Step::Loop)
            return {walk.withRest(), -1};
        // What may not be read is named: a ".." then steps out of the name before it.
        if (step == LinkWalk::Step::Refused)
            walk.step(false);
    }
    const QByteArray reached = walk.reached();
    return {reached, stopAt(reached)};
}

std::pair<QByteArray, qsizetype> reachPath(const QByteArray& path, const MountTable& table,
                                           const QList<QByteArray>& stops, bool rootOnly,
                                           int linksFollowed = 0)
{
    return reachPath(
        path, table, stops,
        [&table, rootOnly](const QByteArray& folder) {
            return !rootOnly || table.onRootFileSystem(folder);
        },
        TellNothing(), linksFollowed);
}

} // namespace

UnansweredFolder::UnansweredFolder(const QStringList& folders)
    : UnansweredFolder(folders, folders.isEmpty() ? MountTable() : MountTable::current())
{
}

UnansweredFolder::UnansweredFolder(const QStringList& folders, const MountTable& table)
    : UnansweredFolder(
          [&folders] {
              QList<QByteArray> named;
              for (const QString& folder : folders)
                  if (!folder.isEmpty())
                      named.append(absolutePathOf(folder));
              return named;
          }(),
          table)
{
}

UnansweredFolder::UnansweredFolder(const QList<QByteArray>& folders, const MountTable& table)
    : table_(table)
{
    QList<QByteArray> named;
    for (const QByteArray& folder : folders)
        if (!folder.isEmpty()) {
            folders_.append(QFile::decodeName(folder));
            named.append(folder);
        }
    // The places of each folder's name first: reading the path of one stops at the others.
    QList<QList<QByteArray>> byName;
    for (const QByteArray& name : std::as_const(named)) {
        const QByteArray clean = withoutDots(name);
        byName.append(clean.isEmpty() ? QList<QByteArray>() : table_.placesOf(clean));
    }
    const auto add = [this](const QList<QByteArray>& places) {
        for (const QByteArray& place : places)
            if (!places_.contains(place))
                places_.append(place);
    };
    for (qsizetype i = 0; i < named.size(); ++i) {
        QList<QByteArray> others;
        for (qsizetype j = 0; j < named.size(); ++j)
            if (j != i)
                others += byName.at(j);
        add(byName.at(i));
        const auto [reached, stop] = reachPath(named.at(i), table_, others, true);
        // One that leads into another's place lies there, with all its places. One whose links
        // loop leads nowhere past its name.
        if (const QByteArray clean = withoutDots(reached); stop < 0 && !clean.isEmpty())
            add(table_.placesOf(clean));
    }
}

UnansweredFolder::Reached UnansweredFolder::reach(const QByteArray& path, int linksFollowed) const
{
    const auto [reached, place] = reachPath(path, table_, places_, false, linksFollowed);
    return {reached, place};
}

qsizetype UnansweredFolder::placeHolding(const QByteArray& path) const
{
    for (qsizetype i = 0; i < places_.size(); ++i)
        if (pathWithin(path, places_.at(i)))
            return i;
    return -1;
}

UnansweredFolder::Reached UnansweredFolder::reachEntry(const Reached& folder,
                                                       const QByteArray& name) const
{
    const QByteArray entry = joinedPath(folder.path, name);
    if (folder.place >= 0)
        return {entry, folder.place};
    if (const qsizetype place = placeHolding(entry); place >= 0)
        return {entry, place};
    QByteArray target;
    if (table_.isMountPoint(entry) || readLink(entry, &target) != LinkRead::Link)
        return {entry, -1};
    return reach(targetFrom(folder.path, target), 1);
}

UnansweredFolder::Reached UnansweredFolder::reachedFolder(const QByteArray& path) const
{
    if (const auto known = reachedFolders_.constFind(path); known != reachedFolders_.constEnd())
        return *known;
    // A walk asks for a folder after the one that holds it: only its own entry is read then.
    const QByteArray name = lastNameOf(path);
    const auto holder = path.lastIndexOf('/') > 0 ? reachedFolders_.constFind(folderOf(path))
                                                  : reachedFolders_.constEnd();
    const Reached found =
        holder != reachedFolders_.constEnd() && !name.isEmpty() && name != "." && name != ".."
            ? reachEntry(*holder, name)
            : reach(path);
    reachedFolders_.insert(path, found);
    return found;
}

QString UnansweredFolder::holderOf(const QString& path) const
{
    if (path.isEmpty() || places_.isEmpty())
        return {};
    const Reached reached = reach(absolutePathOf(path));
    return reached.place < 0 ? QString() : QFile::decodeName(places_.at(reached.place));
}

bool UnansweredFolder::listingAsks(const QString& path) const
{
    if (path.isEmpty() || places_.isEmpty())
        return false;
    const Reached reached = reach(absolutePathOf(path));
    if (reached.place >= 0)
        return true;
    const QByteArray& folder = reached.path;
    for (const QByteArray& place : std::as_const(places_))
        if (place != "/" && folderOf(place) == folder)
            return true;
    // The listing follows each link to what it leads to.
    DIR* listing = ::opendir(folder.constData());
    if (!listing)
        return false;
    bool asks = false;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        const QByteArray name(entry->d_name);
        if (name != "." && name != ".." && reachEntry({folder, -1}, name).place >= 0) {
            asks = true;
            break;
        }
    }
    ::closedir(listing);
    return asks;
}

bool UnansweredFolder::passesOver(const QByteArray& path) const
{
    if (path.isEmpty() || places_.isEmpty())
        return false;
    const QByteArray absolute = absolutePathOf(path);
    return reachEntry(reachedFolder(folderOf(absolute)), lastNameOf(absolute)).place >= 0;
}

QString UnansweredFolder::fallbackFolder() const
{
    QStringList places{QDir::cleanPath(QDir::homePath())};
    for (const QString& folder : folders_)
        places.append(QFileInfo(QFileInfo(QDir::cleanPath(folder)).path()).path());
    places.append(QDir::cleanPath(QDir::tempPath()));
    for (const QString& place : std::as_const(places))
        if (!listingAsks(place))
            return place;
    return QDir::tempPath();
}

QString UnansweredFolder::shownFolder(const QString& path) const
{
    return listingAsks(path) ? fallbackFolder() : path;
}

QString UnansweredFolder::shownFile(const QString& path) const
{
    if (!QFileInfo(path).isAbsolute() || !listingAsks(QFileInfo(path).path()))
        return path;
    return QDir(fallbackFolder()).filePath(QFileInfo(path).fileName());
}

QByteArray FolderReading::told() const
{
    const QMutexLocker lock(&mutex_);
    return told_;
}

void FolderReading::tell(const QByteArray& path)
{
    const QMutexLocker lock(&mutex_);
    told_ = path;
}

QByteArray FolderReading::readLinks(const QString& folder,
                                    const std::function<bool(const QByteArray&)>& mayRead)
{
    return readLinks(folder, MountTable::current(), mayRead);
}

QByteArray FolderReading::readLinks(const QString& folder, const MountTable& table,
                                    const std::function<bool(const QByteArray&)>& mayRead)
{
    const QByteArray reached =
        reachPath(
            absolutePathOf(folder), table, {},
            [&mayRead](const QByteArray& at) { return !mayRead || mayRead(at); },
            [this](const QByteArray& at) { tell(at); })
            .first;
    tell(reached);
    return reached;
}

QList<QByteArray> FolderReading::judged(const QString& name, const MountTable& table) const
{
    const QByteArray named = absolutePathOf(name);
    const QByteArray reached = told();
    if (reached.isEmpty() || reached == named)
        return {named};
    if (table.onRootFileSystem(named))
        return {named, reached};
    return {reached};
}

UnansweredFolderTeller setUnansweredFolderTeller(UnansweredFolderTeller next)
{
    return std::exchange(teller, std::move(next));
}

UnansweredFolder readFolderRule()
{
    return teller ? teller() : UnansweredFolder();
}

DataPlaces answeringDataPlaces(const UnansweredFolder& rule)
{
    DataPlaces places = dataPlaces();
    if (rule.isEmpty())
        return places;
    // Telling a shipped file means finding where each data folder really lies, which asks it:
    // one the rule holds (the user's data folder on a share that stops answering) is left out,
    // from both lists, so that none of the others is taken for it.
    const auto held = [&rule](const QString& folder) {
        return !folder.isEmpty() && rule.holds(QDir(folder).absolutePath());
    };
    places.folders.removeIf(held);
    places.own.removeIf(held);
    return places;
}
