// The look for leftovers of cut-short saves, a thread for each folder.
#include "start/leftover_scan.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <system_error>
#include <thread>
#include <utility>

// Between the window and a look's threads: the receiver while the window waits for the look,
// null once the look is forgotten, and the real folders taken to be read. A thread hands its
// answer over only while it holds the lock, so the receiver cannot go meanwhile.
struct LeftoverScan::Channel {
    QMutex mutex;
    QObject* receiver = nullptr;
    QSet<QString> taken;

    bool forgotten()
    {
        const QMutexLocker lock(&mutex);
        return !receiver;
    }

    // Whether this thread reads the real folder: no other has taken it, and the look is not
    // forgotten.
    bool take(const QString& real)
    {
        const QMutexLocker lock(&mutex);
        if (!receiver || taken.contains(real))
            return false;
        taken.insert(real);
        return true;
    }
};

namespace {

// What one place of the look read: its real folder and what that held.
struct FolderLook {
    QString folder;
    QList<LeftoverSave> found;
};

// One place of the list: found, then read once if no other place names the same real folder.
FolderLook lookInto(const LeftoverScan::FindFolder& find, const LeftoverScan::ReadFolder& read,
                    LeftoverScan::Channel& channel)
{
    if (channel.forgotten())
        return {};
    // Asked here too: finding the real folder reads the share as well.
    const QString real = QFileInfo(find()).canonicalFilePath();
    if (real.isEmpty() || !channel.take(real))
        return {};
    return {real, read(real)};
}

} // namespace

LeftoverScan::LeftoverScan() : receiver_(std::make_unique<QObject>())
{
}

LeftoverScan::~LeftoverScan()
{
    forget();
}

void LeftoverScan::forget()
{
    unanswered_ = 0;
    places_ = 0;
    ++look_;
    // Kept until the lock is let go: the look's threads may have let go of the channel already.
    const std::shared_ptr<Channel> channel = std::exchange(channel_, nullptr);
    if (!channel)
        return;
    const QMutexLocker lock(&channel->mutex);
    channel->receiver = nullptr;
}

void LeftoverScan::start(const QList<FindFolder>& folders, ReadFolder read, Answered answered)
{
    forget();
    auto tell = [this, look = look_, answered = std::move(answered)](
                    qsizetype index, const QString& folder, const QList<LeftoverSave>& found) {
        if (look != look_)
            return;
        --unanswered_;
        answered(index, folder, found);
    };
    auto channel = std::make_shared<Channel>();
    channel->receiver = receiver_.get();
    channel_ = channel;
    read_ = std::move(read);
    hand_ = [channel, tell](qsizetype index, const QString& folder,
                            const QList<LeftoverSave>& found) {
        const QMutexLocker lock(&channel->mutex);
        if (channel->receiver)
            QMetaObject::invokeMethod(
                channel->receiver, [tell, index, folder, found] { tell(index, folder, found); },
                Qt::QueuedConnection);
    };
    for (const FindFolder& find : folders)
        add(find);
}

qsizetype LeftoverScan::add(const FindFolder& find)
{
    if (!channel_)
        return -1;
    const qsizetype index = places_++;
    ++unanswered_;
    try {
        std::thread([channel = channel_, find, read = read_, hand = hand_, index] {
            FolderLook look;
            try {
                look = lookInto(find, read, *channel);
            } catch (...) {
                // A folder whose look failed tells nothing rather than keep the window waiting.
                look = {};
            }
            hand(index, look.folder, look.found);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: this folder is read here, and the window waits for it.
        const FolderLook look = lookInto(find, read_, *channel_);
        hand_(index, look.folder, look.found);
    }
    return index;
}
