// Reading the computer's facts from the locale environment and the system.
#include "platform/system_facts.h"

#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

QString localeFromEnvironment(std::initializer_list<const char*> names)
{
    // The first variable that is set and non-empty wins, in the order given; if none is, the
    // result is an empty text.
    for (const char* name : names) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace

int langIDFromLocaleName(const QString& name)
{
    struct Entry {
        const char16_t* prefix;
        int id;
    };
    // Longer prefixes first, so a country picks its own identifier.
    static const Entry kTable[] = {
        {u"ja", 0x0411},    {u"en_GB", 0x0809}, {u"en", 0x0409},    {u"zh_TW", 0x0404},
        {u"zh_HK", 0x0C04}, {u"zh", 0x0804},    {u"ko", 0x0412},    {u"de", 0x0407},
        {u"fr", 0x040C},    {u"es", 0x0C0A},    {u"it", 0x0410},    {u"pt_BR", 0x0416},
        {u"pt", 0x0816},    {u"ru", 0x0419},    {u"nl", 0x0413},
    };
    // Prefixes are matched in table order against the start of the name, so "en_GB.UTF-8" hits
    // en_GB before en. An empty or unmatched name falls through to 0x0409.
    for (const Entry& e : kTable)
        if (name.startsWith(QString::fromUtf16(e.prefix)))
            return e.id;
    return 0x0409;
}

int systemDefaultLangID()
{
    return langIDFromLocaleName(localeFromEnvironment({"LANG"}));
}

int userDefaultLangID()
{
    // With LC_ALL=de_DE and LANG=ja_JP this gives 0x0407, while systemDefaultLangID(), which reads
    // only LANG, gives 0x0411.
    return langIDFromLocaleName(localeFromEnvironment({"LC_ALL", "LC_MESSAGES", "LANG"}));
}

bool isJapaneseLocale()
{
    return localeFromEnvironment({"LC_ALL", "LC_MESSAGES", "LANG"}).startsWith(u"ja");
}

QString computerName()
{
    char buffer[256] = {};
    // One byte is left out of the call, so the zeroed last byte still ends a name cut short. A
    // failure gives an empty text.
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    return QString::fromLocal8Bit(buffer);
}

QString userName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? size : 16384);
    passwd pw{};
    passwd* found = nullptr;
    // This looks up the effective user. An error or an unknown id falls back to the USER variable.
    if (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

int numberOfProcessors()
{
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    // An error or a zero count reads as 1.
    return n > 0 ? static_cast<int>(n) : 1;
}

int cpuArchitectureCode()
{
    const QString arch = QSysInfo::currentCpuArchitecture();
    if (arch == u"x86_64")
        return 9;
    if (arch == u"i386")
        return 0;
    // arm64 is tested before the "arm" prefix so that it gets 12, not 5. Anything unlisted gets
    // 65535.
    if (arch == u"arm64")
        return 12;
    if (arch.startsWith(u"arm"))
        return 5;
    if (arch == u"ia64")
        return 6;
    return 65535;
}

std::optional<WindowsVersion> windowsVersion()
{
    // No version is ever read here; callers always get nothing.
    return std::nullopt;
}
