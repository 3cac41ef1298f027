// The file a start loads, read off the window thread. The settings name it, and it may lie in
// the source folder or on any share that does not answer, so the window waits for it a moment
// only and is told through its event loop when it comes later.
#pragma once

#include "file_commands/source_file_read.h"
#include "start/background_answer.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QObject;

class StartFileRead {
public:
    using Read = std::function<SourceFileRead()>;

    // Starts read on a thread of its own for the file at path; tell is called through the
    // receiver's event loop once it has read, unless this read was dropped by then.
    StartFileRead(QString path, Read read, QObject* receiver, std::function<void()> tell);
    // Dropped: what the thread reads then goes nowhere, and nobody waits for it.
    ~StartFileRead();
    StartFileRead(const StartFileRead&) = delete;
    StartFileRead& operator=(const StartFileRead&) = delete;

    // The path the start asked for.
    const QString& path() const { return path_; }
    // What the read found, waited for until deadline at most; none while it reads.
    std::optional<SourceFileRead> waitUntil(std::chrono::steady_clock::time_point deadline = {});

private:
    QString path_;
    // Written by the thread before it answers, read here only after the answer.
    std::shared_ptr<SourceFileRead> found_;
    std::shared_ptr<BackgroundAnswer> answer_;
};
