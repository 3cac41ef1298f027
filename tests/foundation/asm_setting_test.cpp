// Tests of the assembler settings record, the rule note once per assembly and the version text.
#include "foundation/asm_setting.h"
#include "foundation/tool_vcl.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fixture of the dialog tests relies on these start values as the recommended boxes.
TEST(AsmSetting, StartValues)
{
    AsmSetting fresh;
    EXPECT_EQ(fresh.IsEnglish(), 1);
    EXPECT_EQ(fresh.GetPrgKazu(), 0);
    EXPECT_EQ(fresh.GetMaxNoRefLabelWarnKazu(), 3);
    EXPECT_EQ(fresh.GetGR1SpaceCommaErrorFlag(), 0);
    EXPECT_EQ(fresh.GetNoFreeLineDCDS_Flag(), 1);
    EXPECT_EQ(fresh.GetCommentSemiColonFlag(), 1);
    EXPECT_EQ(fresh.GetCompactAssembleFlag(), 0);
    EXPECT_EQ(fresh.GetRetSemiColonErrorFlag(), 0);
}

// SetEnglish turns any nonzero value into 1. The flag setter keeps only the low byte, so 0x101
// reads back as 1.
TEST(AsmSetting, SettersNormaliseTheLanguageAndKeepTheLowByteOfFlags)
{
    AsmSetting s;
    s.SetEnglish(5);
    EXPECT_EQ(s.IsEnglish(), 1);
    s.SetEnglish(0);
    EXPECT_EQ(s.IsEnglish(), 0);
    s.SetRetSemiColonErrorFlag(0x101);
    EXPECT_EQ(s.GetRetSemiColonErrorFlag(), 1);
    s.SetCompactAssembleFlag(1);
    EXPECT_EQ(s.GetCompactAssembleFlag(), 1);
    s.SetMaxNoRefLabelWarnKazu(99);
    EXPECT_EQ(s.GetMaxNoRefLabelWarnKazu(), 99);
}

// With three programs the valid numbers are 0 to 2. -1, 3 and 7 all give 0, and so does the valid
// 0, so a result of 0 alone does not tell the two cases apart.
TEST(AsmSetting, CkPrgNrKeepsProgramNumbersInsideTheFile)
{
    AsmSetting s;
    s.SetPrgKazu(3);
    struct Case {
        int n;
        int expected;
    };
    for (const Case c : {Case{-1, 0}, Case{3, 0}, Case{7, 0}, Case{2, 2}, Case{0, 0}})
        EXPECT_EQ(s.CkPrgNr(c.n, u"here"_s), c.expected) << c.n;
}

// The note reads pToolVcl's language, which is saved here and put back afterwards. Reset clears
// the once-per-assembly mark so each test can add the note.
class Casl2RuleNote : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedLang_ = pToolVcl->IsEnglish();
        pVersionText->Reset();
    }
    void TearDown() override { pToolVcl->SetEnglish(savedLang_); }
    int savedLang_ = 0;
};

// The second call within one assembly adds nothing, leaving 9 lines. After Reset the next call
// appends another 9, making 18.
TEST_F(Casl2RuleNote, AppearsOncePerAssembly)
{
    pToolVcl->SetEnglish(1);
    QStringList list;
    pVersionText->AddMsg_SpecOfCASL2(list);
    pVersionText->AddMsg_SpecOfCASL2(list);
    ASSERT_EQ(list.size(), 9);
    EXPECT_EQ(list[0], u"--------------------------"_s);
    EXPECT_EQ(list[6], u"go to the menu bar and select \"Assembler\" → \"Assembler Settings\"."_s);
    EXPECT_EQ(list[8], u"This is one of the custom specifications for CASL2 tha are independently "
                       u"defined by CASL2 Vorkenta."_s);

    pVersionText->Reset();
    pVersionText->AddMsg_SpecOfCASL2(list);
    EXPECT_EQ(list.size(), 18);
}

// The assembler record says English while pToolVcl says Japanese, and the note comes out in
// Japanese with 7 lines, not English with 9.
TEST_F(Casl2RuleNote, FollowsTheUserInterfaceLanguageNotTheAssemblers)
{
    const int savedAsm = pAsmSetting->IsEnglish();
    pAsmSetting->SetEnglish(1);
    pToolVcl->SetEnglish(0);
    QStringList list;
    pVersionText->AddMsg_SpecOfCASL2(list);
    ASSERT_EQ(list.size(), 7);
    EXPECT_EQ(list[1], u"CASL2 の仕様：　(言語の仕様 ２．１の（４）) によると"_s);
    EXPECT_EQ(list[6], u"CASL2 の学習に支障はありません。"_s);
    pAsmSetting->SetEnglish(savedAsm);
}

TEST(VersionText, KeepsVersionAndNotice)
{
    VersionText v;
    EXPECT_TRUE(v.GetVersion().isEmpty());
    v.SetVersion(u"Ver 1"_s);
    v.SetCopyright(u"(c)"_s);
    EXPECT_EQ(v.GetVersion(), u"Ver 1"_s);
    EXPECT_EQ(v.GetCopyright(), u"(c)"_s);
}

} // namespace
