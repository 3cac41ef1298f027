// The start's sample source, found off the window thread.
#include "start/start_sample.h"

#include "settings/settings_keys.h"

#include <QObject>
#include <utility>

// The deadline is fixed here, at construction plus kWait (400 ms), so every later pathFor waits
// only until that one moment, never a fresh 400 ms per call.
StartSample::StartSample(QString cwd, MakeChoice makeChoice)
    : cwd_(std::move(cwd)), makeChoice_(makeChoice ? std::move(makeChoice)
                                                   : MakeChoice(settings::userSampleSourceChoice)),
      deadline_(std::chrono::steady_clock::now() + kWait), receiver_(std::make_unique<QObject>())
{
}

StartSample::~StartSample()
{
    // Only looks that were started are non-null; forgetting the receiver means an answer arriving
    // after destruction is not handed to this object.
    for (const std::shared_ptr<BackgroundAnswer>& look : looks_)
        if (look)
            look->forgetReceiver();
}

QString StartSample::pathFor(Role role, int langFlag)
{
    // Slot 0 serves langFlag 0 and slot 1 every nonzero flag, so both roles asking for the same
    // language share one look.
    std::shared_ptr<BackgroundAnswer>& look = looks_[langFlag != 0 ? 1 : 0];
    if (!look)
        look = BackgroundAnswer::start(makeChoice_(cwd_, langFlag), receiver_.get(),
                                       [this] { tellIfAllAnswered(); });
    if (const std::optional<QString> found = look->waitUntil(deadline_))
        return *found;
    standIns_[index(role)] = {settings::sampleInStartFolder(cwd_, langFlag), langFlag};
    return standIns_[index(role)].path;
}

QString StartSample::answer(Role role) const
{
    const StandIn& standIn = standIns_[index(role)];
    if (standIn.path.isEmpty())
        return {};
    return lookOf(standIn).waitUntil().value_or(QString());
}

void StartSample::tellIfAllAnswered()
{
    bool any = false;
    for (const StandIn& standIn : standIns_) {
        if (standIn.path.isEmpty())
            continue;
        any = true;
        // One unanswered look stops the check; the next look's callback runs it again.
        if (!lookOf(standIn).waitUntil())
            return;
    }
    if (!any)
        return;
    told_ = true;
    if (answered)
        answered();
}
