// Opening, reading, writing and finishing one access to the settings file.
#include "settings/settings_access.h"

#include "platform/app_paths.h"

#include <QDebug>

namespace settings {

SettingsAccess::SettingsAccess() : ini_(programIniPath())
{
}

SettingsAccess::~SettingsAccess()
{
    // finish() clears pending_ before it writes, so a failed write is logged here once and not
    // tried again.
    if (pending_ && !finish())
        qWarning().noquote() << "The settings could not be written to" << ini_.FileName() << ":"
                             << ini_.lastError();
}

void SettingsAccess::write(const IntKey& key, int value)
{
    writeInt(iniForWriting(), key, value);
}

void SettingsAccess::write(const BoolKey& key, bool value)
{
    writeBool(iniForWriting(), key, value);
}

void SettingsAccess::write(const StringKey& key, const QString& value)
{
    writeString(iniForWriting(), key, value);
}

void SettingsAccess::write(const DateTimeKey& key, const QDateTime& value)
{
    writeDateTime(iniForWriting(), key, value);
}

// Marks the access as changed even when the caller then changes nothing, so finish() writes the
// file back in any case.
MemIniFile& SettingsAccess::iniForWriting()
{
    pending_ = true;
    return ini_;
}

bool SettingsAccess::finish()
{
    if (!pending_)
        return true;
    // pending_ is cleared first: after a failed UpdateFile the changes stay only in memory, and
    // only a later write marks them pending again.
    pending_ = false;
    return ini_.UpdateFile();
}

} // namespace settings
