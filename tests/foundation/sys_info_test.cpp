// Tests of the system version and processor texts and the character buffer tool.
#include "foundation/sys_info.h"
#include "platform/system_facts.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each case pairs a processor code with its expected name; codes 7 and -1 have no name and expect
// the empty text, while 65535 has a text of its own.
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
    // Each version is the lowest one that passes its test, listed from newest to oldest, so each
    // case checks that the first test passed picks the text; 5.0 SP4 passes none and gets the
    // empty text.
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

TEST(MoziTool, EmptyBuffersComeAndGoQuietly)
{
    // A new tool holds no multibyte buffer, and dropping it while it owns only a wide buffer must
    // end without a message.
    auto tool = std::make_unique<MoziTool>();
    EXPECT_FALSE(tool->MbCharH);
    tool->WCharH = std::make_unique<char16_t[]>(4);
    tool.reset();
}

} // namespace
