// The system version text and the processor architecture's name.
#include "foundation/sys_info.h"
#include "foundation/singleton.h"

#include "platform/system_facts.h"

#include <tuple>

using namespace Qt::StringLiterals;

// The first SysInfo built registers itself here; the file's own SysInf below does so at static
// initialization.
SysInfo* pSysInf = nullptr;

namespace {
SysInfo SysInf;
} // namespace

SysInfo::SysInfo()
{
    registerInstance(pSysInf, this);
}

QString SysInfo::WinVersionText()
{
    const std::optional<WindowsVersion> version = windowsVersion();
    // Empty text when windowsVersion() gives no value.
    return version ? WinVersionText(*version) : QString();
}

QString SysInfo::WinVersionText(const WindowsVersion& v)
{
    struct Test {
        int major;
        int minor;
        int servicePack;
        const char16_t* text;
    };
    // Newest first, so the first test passed names the highest version the system reaches: 6.1
    // with service pack 0 fails the tests for 10.0, 6.3, 6.2 and 6.1 SP1, then passes 6.1 SP0 and
    // gives "Windows7 or Greater". Each text ends in a newline.
    static const Test kTests[] = {
        {10, 0, 0, u"Windows10 or Greater\n"}, {6, 3, 0, u"Windows8.1 or Greater\n"},
        {6, 2, 0, u"Windows8 or Greater\n"},   {6, 1, 1, u"Windows7 SP1 or Greater\n"},
        {6, 1, 0, u"Windows7 or Greater\n"},   {6, 0, 2, u"Vista SP2 or Greater\n"},
        {6, 0, 1, u"Vista SP1 or Greater\n"},  {6, 0, 0, u"Vista or Greater\n"},
        {5, 1, 3, u"XP SP 3 or Greater\n"},    {5, 1, 2, u"XP SP2 or Greater\n"},
        {5, 1, 1, u"XP SP1 or Greater\n"},     {5, 1, 0, u"XP or Greater\n"},
    };
    // Major, minor and service pack compare in that order, as version numbers do.
    for (const Test& t : kTests)
        if (std::tie(v.major, v.minor, v.servicePack) >=
            std::tie(t.major, t.minor, t.servicePack))
            return QString::fromUtf16(t.text);
    // A system below 5.1, such as 5.0, passes no test.
    return QString();
}

QString SysInfo::CpuArchName(int code)
{
    // Any code other than the six listed gives an empty text.
    switch (code) {
    case 0:
        return u"CPU Intel x86"_s;
    case 5:
        return u"ARM"_s;
    case 6:
        return u"Intel IA64 Itanuum-based"_s;
    case 9:
        return u"x64 (AMD or Intel)"_s;
    case 12:
        return u"ARM64"_s;
    case 65535:
        return u"Unknown Architecture"_s;
    }
    return QString();
}
