// Writing the computer's description to the settings file.
#include "settings/system_ini.h"

#include "foundation/sys_info.h"
#include "platform/system_facts.h"
#include "settings/settings_access.h"

#include <clocale>

namespace settings {

namespace {
// Passing "" sets the category from the environment and returns its name, which also changes the
// program's locale for that category. A null result is written as an empty value.
QString localeName(int category)
{
    const char* name = std::setlocale(category, "");
    return name ? QString::fromLocal8Bit(name) : QString();
}
} // namespace

// All keys go through one SettingsAccess, and the result is whatever finish() reports.
// ComputerName is the only key skipped when its value is empty.
bool WriteSystemIni()
{
    SettingsAccess access;
    access.write(System::SystemDefaultLangID, systemDefaultLangID());
    access.write(System::UserDefaultLangID, userDefaultLangID());
    access.write(System::LcCtype, localeName(LC_CTYPE));
    access.write(System::LcCollate, localeName(LC_COLLATE));
    // An empty name leaves an earlier value in place.
    const QString computer = computerName();
    if (!computer.isEmpty())
        access.write(System::ComputerName, computer);
    access.write(System::UserName, userName());
    access.write(System::OS_Version, SysInfo::WinVersionText());
    access.write(System::NumberOfProcessors, numberOfProcessors());
    access.write(System::CPU_Architecture, SysInfo::CpuArchName(cpuArchitectureCode()));
    return access.finish();
}

} // namespace settings
