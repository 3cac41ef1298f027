// The sample source a start opens when the settings name no file. It lives in the source
// folder, which may be on a share that does not answer, so it is found (and copied there) off
// the window thread: the start waits for it a moment only, and a sample that answers later is
// handed over through the event loop.
#pragma once

#include "start/background_answer.h"

#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <memory>

class QObject;

class StartSample {
public:
    // How long a start waits for what it looks for, counted from the window's making:
    // long enough for any folder that answers at all, short enough to keep the window's start
    // well within a second.
    static constexpr std::chrono::milliseconds kWait{400};

    // Who takes the sample: the window's current file or the controller's last file.
    enum class Role { Current, Last };

    // Finds the sample of a language for a program started in cwd; called off the window
    // thread. settings::userSampleSourceChoice by default.
    using Choose = std::function<QString()>;
    using MakeChoice = std::function<Choose(const QString& cwd, int langFlag)>;

    // The start's moment begins now.
    explicit StartSample(QString cwd, MakeChoice makeChoice = {});
    // A look under way is not waited for: what it finds goes nowhere.
    ~StartSample();
    StartSample(const StartSample&) = delete;
    StartSample& operator=(const StartSample&) = delete;

    // The sample of the language for the role, its look started unless one was: the sample's
    // path once the look has answered, waited for until the start's moment is over; else the
    // sample's name in the start folder's "SRC", which stands in for it until the look answers.
    QString pathFor(Role role, int langFlag);
    // The stand-in given out for the role; empty when none was or the role took its sample.
    QString standIn(Role role) const { return standIns_[index(role)].path; }
    // Whether path is the role's stand-in.
    bool standsIn(Role role, const QString& path) const
    {
        return !standIn(role).isEmpty() && path == standIn(role);
    }
    // The sample that answered for the role's stand-in; empty while its look has not answered.
    QString answer(Role role) const;
    // The role took its sample (or the user has gone on without it): its stand-in is no more.
    void settle(Role role) { standIns_[index(role)] = {}; }
    // When the start stops waiting for what it looks for.
    std::chrono::steady_clock::time_point deadline() const { return deadline_; }
    // Called on the window thread from the event loop once every stand-in given out has an
    // answer; not called when each answered in time.
    std::function<void()> answered;
    // Whether answered has been called.
    bool told() const { return told_; }

private:
    struct StandIn {
        QString path;
        int langFlag = -1;
    };
    static size_t index(Role role) { return role == Role::Current ? 0 : 1; }
    // The look of the stand-in's language.
    BackgroundAnswer& lookOf(const StandIn& standIn) const
    {
        return *looks_[standIn.langFlag != 0 ? 1 : 0];
    }
    void tellIfAllAnswered();

    QString cwd_;
    MakeChoice makeChoice_;
    // One look for each language, shared by the roles.
    std::array<std::shared_ptr<BackgroundAnswer>, 2> looks_;
    std::array<StandIn, 2> standIns_;
    std::chrono::steady_clock::time_point deadline_;
    // Lives on the window thread; late answers are handed over through it.
    std::unique_ptr<QObject> receiver_;
    bool told_ = false;
};
