// The look at start for the texts that saves cut short left in the folders the program uses,
// each folder on a thread of its own: a folder on a slow or dead share holds neither the window,
// nor its close, nor the other folders.
#pragma once

#include "platform/safe_write.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QObject;

class LeftoverScan {
public:
    // The folder to read; called off the window thread, since finding it may read folders.
    using FindFolder = std::function<QString()>;
    // The leftovers of one real folder that are worth naming; called off the window thread.
    using ReadFolder = std::function<QList<LeftoverSave>(const QString& folder)>;
    // Called on the thread that started the look, from its event loop, as each place answers:
    // its index, the real folder it read and what that held; no folder and nothing for a place
    // whose folder is not there or that another place of the look reads.
    using Answered = std::function<void(qsizetype index, const QString& folder,
                                        const QList<LeftoverSave>& found)>;

    LeftoverScan();
    // A look under way is not waited for: its threads end on their own, and what they find
    // goes nowhere.
    ~LeftoverScan();
    LeftoverScan(const LeftoverScan&) = delete;
    LeftoverScan& operator=(const LeftoverScan&) = delete;

    // Reads each real folder once; a look under way is forgotten first.
    void start(const QList<FindFolder>& folders, ReadFolder read, Answered answered);
    // A place more for the look under way, its index after the others'; its folder is read
    // unless another place of the look reads it. The index it answers with; nothing, and -1,
    // while no look was started.
    qsizetype add(const FindFolder& folder);
    // The folders of the look that have not answered yet.
    qsizetype unanswered() const { return unanswered_; }

    // Between the window and a look's threads.
    struct Channel;

private:
    void forget();

    std::shared_ptr<Channel> channel_;
    ReadFolder read_;
    // Hands a place's answer to the window thread.
    Answered hand_;
    qsizetype places_ = 0;
    // Lives on the window thread; what a look finds is handed over through it.
    std::unique_ptr<QObject> receiver_;
    qsizetype unanswered_ = 0;
    // Tells the answers of a forgotten look, still on their way, from those of the look now.
    quint64 look_ = 0;
};
