// The start's read of its file, off the window thread.
#include "start/start_file_read.h"

#include <QObject>
#include <utility>

StartFileRead::StartFileRead(QString path, Read read, QObject* receiver, std::function<void()> tell)
    : path_(std::move(path)), found_(std::make_shared<SourceFileRead>())
{
    answer_ = BackgroundAnswer::start(
        [found = found_, read = std::move(read)] {
            *found = read();
            return found->path;
        },
        receiver, std::move(tell));
}

StartFileRead::~StartFileRead()
{
    answer_->forgetReceiver();
}

std::optional<SourceFileRead>
StartFileRead::waitUntil(std::chrono::steady_clock::time_point deadline)
{
    if (!answer_->waitUntil(deadline))
        return std::nullopt;
    // A read that failed on its way (no memory left) found nothing it could tell.
    if (found_->path.isEmpty())
        return SourceFileRead{path_, SourceFileRead::Found::Unreadable, 0, {}};
    return *found_;
}
