// One access to the settings file: read whole, changed in memory, written back once.
#pragma once

#include "platform/mem_ini_file.h"
#include "settings/settings_keys.h"

#include <memory>
#include <optional>

namespace settings {

// One access to the settings file. Making it reads the whole file at
// programIniPath(); reads and writes work on that copy; finish() writes the
// file back when anything was written and the file does not hold it yet. Nothing
// stays open between accesses, so each access sees what the ones before it wrote.
// While a SettingsSession lives, the accesses share the copy it holds instead.
class SettingsAccess {
public:
    SettingsAccess();
    // Finishes when writes are still pending, so none is lost; a failure
    // there can only go to the log.
    ~SettingsAccess();
    SettingsAccess(const SettingsAccess&) = delete;
    SettingsAccess& operator=(const SettingsAccess&) = delete;

    int read(const IntKey& key) const { return readInt(*ini_, key); }
    bool read(const BoolKey& key) const { return readBool(*ini_, key); }
    QString read(const StringKey& key) const { return readString(*ini_, key); }

    void write(const IntKey& key, int value);
    void write(const BoolKey& key, bool value);
    void write(const StringKey& key, const QString& value);
    void write(const DateTimeKey& key, const QDateTime& value);

    // For the readers and writers that take the file itself.
    const MemIniFile& ini() const { return *ini_; }
    // Counts as a write, so finish() writes the file back.
    MemIniFile& iniForWriting();

    // Writes the file back when anything was written since the last finish.
    // False when that write failed, or was not made because the file would grow past what
    // a start reads: the file then stays as it was, and lastError() says why; while a
    // SettingsSession lives, the first such failure also tells the user why the settings
    // will not be kept.
    bool finish();
    QString lastError() const { return ini_->lastError(); }
    // Why the file there could not be read; empty when it was read or is missing.
    QString readError() const { return ini_->readError(); }

private:
    std::shared_ptr<MemIniFile> ini_;
    bool pending_ = false;
};

// The program's run, as far as the settings file goes. While one lives, every access to
// the settings file shares one copy of it in memory: the file is read at the first access
// only (and again only when programIniPath() names another file), and an access writes it
// back only when the copy changed. Nothing else may write the file meanwhile. The user is
// told once that the settings will not be kept, when the file cannot be read or written. The
// first access also removes the temporary files that a run killed while writing the file
// left beside it (removeLeftoverSavesOf()), and nothing else. The file is read and written
// with at most maxFileBytes bytes.
class SettingsSession {
public:
    explicit SettingsSession(qint64 maxFileBytes = kMaxSettingsFileBytes);
    ~SettingsSession();
    SettingsSession(const SettingsSession&) = delete;
    SettingsSession& operator=(const SettingsSession&) = delete;

private:
    friend class SettingsAccess;
    friend void tellSettingsNotKept(const QString& text);
    friend void setSettingsLanguage(int langFlag);

    SettingsSession* outer_ = nullptr;
    qint64 maxFileBytes_;
    std::shared_ptr<MemIniFile> file_;
    bool told_ = false;
    // The window's language once it is known: English when true.
    std::optional<bool> english_;
};

// Tells the run the window's language (0 Japanese, anything else English): the box of a
// write refused for its size speaks it from then on, and both languages before.
void setSettingsLanguage(int langFlag);

// Shows the box saying why the settings will not be kept. While a SettingsSession lives,
// only its first such box is shown.
void tellSettingsNotKept(const QString& text);

} // namespace settings
