// Tests that the shipped sample sources pass the source checks without findings.
#include "intake_fixture.h"
#include "support/source_lines.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The lines of a sample source shipped in SRC/, as the editor holds them.
QStringList sampleLines(const QString& name)
{
    return fileLines(QStringLiteral(VORKENTA_SOURCE_DIR "/SRC/") + name);
}

class SampleSources : public IntakeTest {
protected:
    static void expectNoFindings(const Tool& tool, const char* name)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(tool.ErrorKazu, 0);
        EXPECT_EQ(tool.WarningKazu, 0);
        EXPECT_EQ(tool.NoteKazu, 0);
        EXPECT_EQ(tool.MemoKazu, 0);
        EXPECT_TRUE(tool.mslMsgLimited.isEmpty());
    }
};

// Both spellings of the Japanese sample's name reach the same file.
TEST_F(SampleSources, TheJapaneseSampleAnswersToBothSpellings)
{
    const QString dir = QStringLiteral(VORKENTA_SOURCE_DIR "/SRC/");
    const QFileInfo upper(dir + u"CopyVorkentaJPN.txt"_s);
    const QFileInfo lower(dir + u"copyVorkentaJPN.txt"_s);
    ASSERT_TRUE(upper.isFile());
    ASSERT_TRUE(lower.isFile());
    EXPECT_EQ(lower.canonicalFilePath(), upper.canonicalFilePath());
}

// The samples pass source intake, the program extraction and the RET and semicolon rules
// without a finding, with the blank-after-instruction option off and on.
TEST_F(SampleSources, PassTheSourceChecksWithoutFindings)
{
    struct Sample {
        QString file;
        bool english;
    };
    const Sample samples[] = {{u"CopyVorkentaENU.txt"_s, true}, {u"CopyVorkentaJPN.txt"_s, false}};
    for (const Sample& sample : samples)
        for (int option : {0, 1}) {
            SCOPED_TRACE(sample.file.toStdString() + " option " + std::to_string(option));
            const QStringList lines = sampleLines(sample.file);
            ASSERT_GT(lines.size(), 40);
            EXPECT_LE(lines.size(), 330);
            for (const QString& line : lines)
                EXPECT_LE(line.size(), 100) << line.toStdString();
            setEnglish(sample.english);
            pAsmSetting->SetRetSemiColonErrorFlag(option);
            ASSERT_EQ(extract(lines), 0) << msg().join(u'\n').toStdString();
            EXPECT_EQ(tpo().GetPrgKazu(), 2);
            EXPECT_EQ(tpo().CkNo_RET_AllPrg(), 0);
            EXPECT_EQ(tpo().CkStartEndSemiCol(&bd()), 0);
            EXPECT_EQ(cs().CkCodeBetweenPrgs(&bd()), 0);
            expectNoFindings(tpo(), "TakePrgOut");
            expectNoFindings(cs(), "CorrectScode");
            expectNoFindings(bd(), "TBasicData");
        }
}

} // namespace
