// Tests of writing the computer's description to the settings file.
#include "settings/system_ini.h"

#include "foundation/sys_info.h"
#include "platform/mem_ini_file.h"
#include "platform/system_facts.h"
#include "support/qt_print.h"
#include "support/temp_ini.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using SysInfoIni = TempIniTest;

TEST_F(SysInfoIni, WriteSystemIniRewritesOnlyItsKeys)
{
    // The file starts with a key of another section, a System key the write does not own, and a
    // stale ComputerName that the write must replace rather than add beside.
    putFile("[MForm]\nLang=JPN\n[System]\nLang(Console)=JPN(Console)\nComputerName=old\n");
    ASSERT_TRUE(settings::WriteSystemIni());
    // A second write over the first must replace its keys, not append them again; the counts below
    // would catch a duplicate.
    ASSERT_TRUE(settings::WriteSystemIni());

    MemIniFile ini(path());
    EXPECT_EQ(ini.ReadString(u"MForm"_s, u"Lang"_s, QString()), u"JPN"_s);
    EXPECT_EQ(ini.ReadString(u"System"_s, u"Lang(Console)"_s, QString()), u"JPN(Console)"_s);
    EXPECT_EQ(ini.ReadInteger(u"System"_s, u"NumberOfProcessors"_s, 0), numberOfProcessors());
    EXPECT_EQ(ini.ReadString(u"System"_s, u"CPU_Architecture"_s, u"?"_s),
              SysInfo::CpuArchName(cpuArchitectureCode()));
    // The "?" default would show if the key were missing, so this checks that OS_Version is
    // written, and written empty.
    EXPECT_EQ(ini.ReadString(u"System"_s, u"OS_Version"_s, u"?"_s), QString());
    EXPECT_EQ(ini.ReadString(u"System"_s, u"UserName"_s, u"?"_s), userName());
    EXPECT_TRUE(ini.ValueExists(u"System"_s, u"LC_CTYPE"_s));
    EXPECT_TRUE(ini.ValueExists(u"System"_s, u"UserDefaultLangID"_s));
    const QStringList keys = ini.ReadSection(u"System"_s);
    EXPECT_EQ(keys.count(u"ComputerName"_s), 1);
    // The kept Lang(Console) plus the write's own keys, each once.
    EXPECT_EQ(keys.size(), 10);
}

} // namespace
