// The look at start for the texts that saves cut short left in the folders the program uses, on
// a thread of its own: a folder on a slow or dead share holds neither the window nor its close.
#pragma once

#include "platform/text_codec.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;

class LeftoverScan {
public:
    // The leftovers of one real folder that are worth naming; called off the window thread.
    using ReadFolder = std::function<QList<LeftoverSave>(const QString& folder)>;
    // Called on the thread that started the look, from its event loop, with what every folder
    // held.
    using Found = std::function<void(const QList<LeftoverSave>&)>;

    LeftoverScan();
    // A look under way is not waited for: its thread ends on its own, and what it finds goes
    // nowhere.
    ~LeftoverScan();
    LeftoverScan(const LeftoverScan&) = delete;
    LeftoverScan& operator=(const LeftoverScan&) = delete;

    // Reads each real folder once, in the order given, on a thread of its own; a look under
    // way is forgotten first.
    void start(const QStringList& folders, ReadFolder read, Found found);
    // A look was started and has not told what it found yet.
    bool running() const { return running_; }

    // Between the window and a look's thread.
    struct Channel;

private:
    void forget();

    std::shared_ptr<Channel> channel_;
    // Lives on the window thread; what a look finds is handed over through it.
    std::unique_ptr<QObject> receiver_;
    bool running_ = false;
};
