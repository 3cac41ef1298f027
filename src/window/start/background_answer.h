// A text found on a thread of its own, which the window may wait for a moment and be told of.
#pragma once

#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QObject;

// Finding the text may read a folder on a share that does not answer, so it is found off the
// window thread: the window waits for it until a deadline at most, and may be told through its
// event loop when it comes later.
class BackgroundAnswer {
public:
    using Find = std::function<QString()>;

    // Starts find on a thread of its own, or runs it here when no thread can be had; a find
    // that fails answers an empty text. With a receiver, tell is called through the receiver's
    // event loop once the answer is there, unless the receiver was forgotten by then.
    static std::shared_ptr<BackgroundAnswer> start(const Find& find, QObject* receiver = nullptr,
                                                   std::function<void()> tell = {});

    // The answer, waited for until deadline at most; none while there is none. A deadline
    // that has passed (a default one) asks without waiting.
    std::optional<QString> waitUntil(std::chrono::steady_clock::time_point deadline = {});
    // The receiver goes: nothing more is told. What the thread finds then goes nowhere.
    void forgetReceiver();

private:
    BackgroundAnswer() = default;
    void answer(const QString& found);

    QMutex mutex_;
    QWaitCondition done_;
    bool answered_ = false;
    QString text_;
    // The thread hands its answer over only while it holds the lock, so the receiver cannot
    // go meanwhile.
    QObject* receiver_ = nullptr;
    std::function<void()> tell_;
};
