// The start's sample source, found off the window thread.
#include "mainwindow/start_sample.h"

#include "settings/settings_keys.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>
#include <system_error>
#include <thread>
#include <utility>

// One language's look: its answer once it has one, and the receiver while the window waits for
// it (null once the window is gone). The thread hands its answer over only while it holds the
// lock, so the receiver cannot go meanwhile.
struct StartSample::Look {
    QMutex mutex;
    QWaitCondition done;
    bool answered = false;
    QString path;
    QObject* receiver = nullptr;
    std::function<void()> tell;

    void answer(const QString& found)
    {
        const QMutexLocker lock(&mutex);
        path = found;
        answered = true;
        done.wakeAll();
        if (receiver)
            QMetaObject::invokeMethod(receiver, tell, Qt::QueuedConnection);
    }
};

namespace {

QString lookedFor(const StartSample::Choose& choose)
{
    try {
        return choose();
    } catch (...) {
        // A look that failed finds nothing rather than keep the window waiting.
        return {};
    }
}

} // namespace

StartSample::StartSample(QString cwd, MakeChoice makeChoice)
    : cwd_(std::move(cwd)), makeChoice_(makeChoice ? std::move(makeChoice)
                                                   : MakeChoice(settings::userSampleSourceChoice)),
      deadline_(std::chrono::steady_clock::now() + kWait), receiver_(std::make_unique<QObject>())
{
}

StartSample::~StartSample()
{
    for (const std::shared_ptr<Look>& look : looks_) {
        if (!look)
            continue;
        const QMutexLocker lock(&look->mutex);
        look->receiver = nullptr;
    }
}

QString StartSample::pathFor(Role role, int langFlag)
{
    using Clock = std::chrono::steady_clock;
    std::shared_ptr<Look>& look = looks_[langFlag != 0 ? 1 : 0];
    if (!look) {
        look = std::make_shared<Look>();
        look->receiver = receiver_.get();
        look->tell = [this] { tellIfAllAnswered(); };
        const Choose choose = makeChoice_(cwd_, langFlag);
        try {
            std::thread([look, choose] { look->answer(lookedFor(choose)); }).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the sample is looked for here, and the window waits for it.
            look->answer(lookedFor(choose));
        }
    }
    {
        QMutexLocker lock(&look->mutex);
        while (!look->answered && Clock::now() < deadline_) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            look->done.wait(&look->mutex, QDeadlineTimer(std::max<qint64>(left.count(), 1)));
        }
        if (look->answered)
            return look->path;
    }
    standIns_[index(role)] = {settings::sampleInStartFolder(cwd_, langFlag), langFlag};
    return standIns_[index(role)].path;
}

QString StartSample::answer(Role role) const
{
    const StandIn& standIn = standIns_[index(role)];
    if (standIn.path.isEmpty())
        return {};
    Look& look = *looks_[standIn.langFlag != 0 ? 1 : 0];
    const QMutexLocker lock(&look.mutex);
    return look.answered ? look.path : QString();
}

void StartSample::tellIfAllAnswered()
{
    bool any = false;
    for (const StandIn& standIn : standIns_) {
        if (standIn.path.isEmpty())
            continue;
        any = true;
        Look& look = *looks_[standIn.langFlag != 0 ? 1 : 0];
        const QMutexLocker lock(&look.mutex);
        if (!look.answered)
            return;
    }
    if (any && answered)
        answered();
}
