// Tests of the system facts, their settings file keys and the character buffer tool.
#include "foundation/sys_info.h"
#include "platform/mem_ini_file.h"
#include "platform/system_facts.h"
#include "support/qt_print.h"
#include "support/temp_ini.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(SysInfo, CpuArchNames)
{
    struct Case {
        int code;
        const char16_t* name;
    };
    const Case cases[] = {
        {0, u"CPU Intel x86"}, {5, u"ARM"},   {6, u"Intel IA64 Itanuum-based"},
        {9, u"x64 (AMD or Intel)"}, {12, u"ARM64"}, {65535, u"Unknown Architecture"},
        {7, u""}, {-1, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SysInfo::CpuArchName(c.code), QString::fromUtf16(c.name)) << c.code;
}

TEST(SysInfo, WinVersionTextTakesTheFirstTestPassed)
{
    struct Case {
        WindowsVersion v;
        const char16_t* text;
    };
    const Case cases[] = {
        {{10, 0, 0}, u"Windows10 or Greater\n"},
        {{6, 3, 0}, u"Windows8.1 or Greater\n"},
        {{6, 1, 1}, u"Windows7 SP1 or Greater\n"},
        {{6, 1, 0}, u"Windows7 or Greater\n"},
        {{6, 0, 3}, u"Vista SP2 or Greater\n"},
        {{5, 2, 0}, u"XP SP 3 or Greater\n"},
        {{5, 1, 0}, u"XP or Greater\n"},
        {{5, 0, 4}, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SysInfo::WinVersionText(c.v), QString::fromUtf16(c.text));
    // No Windows version test can pass on this platform.
    EXPECT_TRUE(SysInfo::WinVersionText().isEmpty());
}

using SysInfoIni = TempIniTest;

TEST_F(SysInfoIni, WriteSystemIniRewritesOnlyItsKeys)
{
    putFile("[MForm]\nLang=JPN\n[System]\nLang(Console)=JPN(Console)\nComputerName=old\n");
    ASSERT_TRUE(pSysInf->WriteSystemIni());
    ASSERT_TRUE(pSysInf->WriteSystemIni());

    MemIniFile ini(path());
    EXPECT_EQ(ini.ReadString(u"MForm"_s, u"Lang"_s, QString()), u"JPN"_s);
    EXPECT_EQ(ini.ReadString(u"System"_s, u"Lang(Console)"_s, QString()), u"JPN(Console)"_s);
    EXPECT_EQ(ini.ReadInteger(u"System"_s, u"NumberOfProcessors"_s, 0), numberOfProcessors());
    EXPECT_EQ(ini.ReadString(u"System"_s, u"CPU_Architecture"_s, u"?"_s),
              SysInfo::CpuArchName(cpuArchitectureCode()));
    EXPECT_EQ(ini.ReadString(u"System"_s, u"OS_Version"_s, u"?"_s), QString());
    EXPECT_EQ(ini.ReadString(u"System"_s, u"UserName"_s, u"?"_s), userName());
    EXPECT_TRUE(ini.ValueExists(u"System"_s, u"LC_CTYPE"_s));
    EXPECT_TRUE(ini.ValueExists(u"System"_s, u"UserDefaultLangID"_s));
    const QStringList keys = ini.ReadSection(u"System"_s);
    EXPECT_EQ(keys.count(u"ComputerName"_s), 1);
    EXPECT_EQ(keys.size(), 10);
}

TEST(MoziTool, EmptyBuffersComeAndGoQuietly)
{
    auto tool = std::make_unique<MoziTool>();
    EXPECT_FALSE(tool->MbCharH);
    tool->WCharH = std::make_unique<char16_t[]>(4);
    tool.reset();
}

} // namespace
