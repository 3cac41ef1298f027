// A step that comes after the user's input already waiting for the window. What a thread hands
// over through the event loop is a posted event, and each pass of the loop sends its posted
// events before it takes in the input the window system holds: keys typed while the window was
// held would otherwise reach the window only after a step that asked whether anything was typed.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class AfterQueuedInput {
public:
    explicit AfterQueuedInput(std::function<void()> step);
    // A step asked for and not yet run never runs.
    ~AfterQueuedInput();
    AfterQueuedInput(const AfterQueuedInput&) = delete;
    AfterQueuedInput& operator=(const AfterQueuedInput&) = delete;

    // Runs the step on the window thread in a later round of the posted events than the one
    // under way, so after the pass under way has taken in the window system's input. Asked
    // again before it runs, it runs once.
    void request();
    // The step is asked for and has not run yet.
    bool pending() const { return pending_; }
    // The step asked for does not run.
    void cancel() { pending_ = false; }

private:
    void run();

    std::function<void()> step_;
    // Receives the posted call; a call still queued when it goes is dropped with it.
    std::unique_ptr<QObject> receiver_;
    bool pending_ = false;
};
