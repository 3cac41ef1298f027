// A text found on a thread of its own, which the window may wait for a moment and be told of.
#include "start/background_answer.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <system_error>
#include <thread>

namespace {

QString found(const BackgroundAnswer::Find& find)
{
    try {
        return find();
    } catch (...) {
        // A look that failed finds nothing rather than keep the window waiting.
        return {};
    }
}

} // namespace

std::shared_ptr<BackgroundAnswer> BackgroundAnswer::start(const Find& find, QObject* receiver,
                                                          std::function<void()> tell)
{
    std::shared_ptr<BackgroundAnswer> answer(new BackgroundAnswer);
    answer->receiver_ = receiver;
    answer->tell_ = std::move(tell);
    try {
        std::thread([answer, find] { answer->answer(found(find)); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the text is found here, and the window waits for it.
        answer->answer(found(find));
    }
    return answer;
}

void BackgroundAnswer::answer(const QString& text)
{
    const QMutexLocker lock(&mutex_);
    text_ = text;
    answered_ = true;
    done_.wakeAll();
    if (receiver_ && tell_)
        QMetaObject::invokeMethod(receiver_, tell_, Qt::QueuedConnection);
}

std::optional<QString> BackgroundAnswer::waitUntil(std::chrono::steady_clock::time_point deadline)
{
    using Clock = std::chrono::steady_clock;
    QMutexLocker lock(&mutex_);
    while (!answered_ && Clock::now() < deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        done_.wait(&mutex_, QDeadlineTimer(std::max<qint64>(left.count(), 1)));
    }
    if (!answered_)
        return std::nullopt;
    return text_;
}

void BackgroundAnswer::forgetReceiver()
{
    const QMutexLocker lock(&mutex_);
    receiver_ = nullptr;
}
