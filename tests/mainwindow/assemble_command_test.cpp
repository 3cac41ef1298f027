#include "assemble_fixture.h"

#include <QLabel>
#include <QToolButton>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QStringList kCleanSource = {
    u"MAIN    START"_s,
    u"        LD      GR1,DATA"_s,
    u"        LAD     GR2,2,GR1"_s,
    u"        ADDA    GR1,GR2"_s,
    u"        ST      GR1,RES"_s,
    u"LOOP    SUBA    GR2,=1"_s,
    u"        JNZ     LOOP"_s,
    u"        RET"_s,
    u"DATA    DC      5,#00FF,'AB'"_s,
    u"RES     DS      2"_s,
    u"        END"_s,
};

// The words of kCleanSource loaded at offset o, in address order from o.
std::vector<int> cleanWords(int o)
{
    const int data = o + 13;
    const int res = o + 17;
    const int literal = o + 19;
    const int loop = o + 8;
    return {0x0000, 0x1010, data,   0x1221, 2,    0x2412, 0x1110, res, 0x2120, literal,
            0x6200, loop,   0x8100, 5,      0xFF, 0x41,   0x42,   0,   0,      1};
}

constexpr int kMemoryPattern = 0xBFFF;

} // namespace

TEST_F(AssembleCommandTest, CleanSourceLoadsWordExactAtEveryOffset)
{
    for (int index : {0, 1, 2}) {
        const int offset = index * 5;
        SCOPED_TRACE(offset);
        MainForm->SetBinCodeOffsetIndex(index);
        // A fixed pattern outside the programs shows where they end.
        MainForm->SetMrySetRadioGroup(2);
        assemble(kCleanSource);
        ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
        ASSERT_NE(MainForm->mm, nullptr);
        const std::vector<int> words = cleanWords(offset);
        const int end = offset + static_cast<int>(words.size());
        for (int a = 0; a < comet2::kMaxMemory; ++a) {
            const int expected = a >= offset && a < end ? words[a - offset] : kMemoryPattern;
            ASSERT_EQ(MainForm->mm->GetMryVal(a) & 0xFFFF, expected) << "address " << a;
        }
        EXPECT_EQ(MainForm->mm->get_max_memory(), end);
        EXPECT_EQ(MainForm->GetMaxDefinedMemory(), end);
    }
}

// The shipped samples open at the first start: they assemble there without any finding.
TEST_F(AssembleCommandTest, ShippedSamplesAssembleWithoutFindingsAtTheFirstPaint)
{
    for (const char* name : {"CopyVorkentaENU.txt", "CopyVorkentaJPN.txt"}) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(name) + (english ? " English" : " Japanese"));
            setLanguage(english);
            form.SetFilenameAtPresent(QStringLiteral(VORKENTA_SOURCE_DIR "/SRC/") +
                                      QString::fromLatin1(name));
            TMForm::firstPaintCount = 0;
            form.OnFormPaint();
            EXPECT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
            EXPECT_EQ(MainForm->AsmWarningKazu, 0) << messageRows().join(u'\n').toStdString();
            EXPECT_EQ(MainForm->AsmNoteKazu, 0) << messageRows().join(u'\n').toStdString();
            EXPECT_EQ(MainForm->AsmMemoKazu, 0) << messageRows().join(u'\n').toStdString();
            ASSERT_NE(MainForm->mm, nullptr);
            EXPECT_GT(MainForm->mm->get_max_memory(), 40);
        }
    }
}
