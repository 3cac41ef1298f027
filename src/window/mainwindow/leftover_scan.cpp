// The look for leftovers of cut-short saves on a thread of its own.
#include "mainwindow/leftover_scan.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <system_error>
#include <thread>
#include <utility>

// Between the window and a look's thread: the receiver while the window waits for the look,
// null once the look is forgotten. The thread hands its result over only while it holds the
// lock, so the receiver cannot go meanwhile.
struct LeftoverScan::Channel {
    QMutex mutex;
    QObject* receiver = nullptr;

    bool forgotten()
    {
        const QMutexLocker lock(&mutex);
        return !receiver;
    }
};

namespace {

// Each real folder once; a forgotten look reads no further folder.
QList<LeftoverSave> readFolders(const QStringList& folders, const LeftoverScan::ReadFolder& read,
                                LeftoverScan::Channel* channel)
{
    QStringList looked;
    QList<LeftoverSave> found;
    for (const QString& folder : folders) {
        if (channel && channel->forgotten())
            break;
        // Asked here too: finding the real folder reads the share as well.
        const QString real = QFileInfo(folder).canonicalFilePath();
        if (real.isEmpty() || looked.contains(real))
            continue;
        looked.append(real);
        found.append(read(real));
    }
    return found;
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
    running_ = false;
    // Kept until the lock is let go: the look's thread may have let go of the channel already.
    const std::shared_ptr<Channel> channel = std::exchange(channel_, nullptr);
    if (!channel)
        return;
    const QMutexLocker lock(&channel->mutex);
    channel->receiver = nullptr;
}

void LeftoverScan::start(const QStringList& folders, ReadFolder read, Found found)
{
    forget();
    running_ = true;
    auto tell = [this, found = std::move(found)](const QList<LeftoverSave>& leftovers) {
        running_ = false;
        found(leftovers);
    };
    auto channel = std::make_shared<Channel>();
    channel->receiver = receiver_.get();
    try {
        std::thread([channel, folders, read, tell] {
            QList<LeftoverSave> leftovers;
            try {
                leftovers = readFolders(folders, read, channel.get());
            } catch (...) {
                // A look that failed tells nothing rather than keep the window waiting.
                leftovers.clear();
            }
            const QMutexLocker lock(&channel->mutex);
            if (channel->receiver)
                QMetaObject::invokeMethod(
                    channel->receiver, [tell, leftovers] { tell(leftovers); },
                    Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the look runs here, and the window waits for it.
        tell(readFolders(folders, read, nullptr));
        return;
    }
    channel_ = std::move(channel);
}
