// One access to the settings file: read whole, changed in memory, written back once.
#pragma once

#include "platform/mem_ini_file.h"
#include "settings/settings_keys.h"

namespace settings {

// One access to the settings file. Making it reads the whole file at
// programIniPath(); reads and writes work on that copy; finish() writes the
// file back when anything was written. Nothing stays open between accesses,
// so each access sees what the ones before it wrote.
class SettingsAccess {
public:
    SettingsAccess();
    // Finishes when writes are still pending, so none is lost; a failure
    // there can only go to the log.
    ~SettingsAccess();
    SettingsAccess(const SettingsAccess&) = delete;
    SettingsAccess& operator=(const SettingsAccess&) = delete;

    int read(const IntKey& key) const { return readInt(ini_, key); }
    bool read(const BoolKey& key) const { return readBool(ini_, key); }
    QString read(const StringKey& key) const { return readString(ini_, key); }

    void write(const IntKey& key, int value);
    void write(const BoolKey& key, bool value);
    void write(const StringKey& key, const QString& value);
    void write(const DateTimeKey& key, const QDateTime& value);

    // For the readers and writers that take the file itself.
    const MemIniFile& ini() const { return ini_; }
    // Counts as a write, so finish() writes the file back.
    MemIniFile& iniForWriting();

    // Writes the file back when anything was written since the last finish.
    // False when that write failed: the file then stays as it was, and
    // lastError() says why.
    bool finish();
    QString lastError() const { return ini_.lastError(); }

private:
    MemIniFile ini_;
    bool pending_ = false;
};

} // namespace settings
