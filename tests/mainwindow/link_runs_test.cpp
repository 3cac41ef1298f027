// The link step checks every program once per program of the file, each run adding
// its reference counts again and listing only findings not listed before; an assembly
// repeated leaves the same result.
#include "assemble_fixture.h"
#include "link_outcome.h"

#include <QDir>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class LinkRuns : public AssembleCommandTest {
protected:
    // The command prepares the editor's text for the assembler; the driver then
    // assembles that text again.
    Outcome run(const QStringList& lines)
    {
        assemble(lines);
        return assembleByDriver();
    }

    // Twice, in both languages and with the compact option off and on.
    void expectSame(const QStringList& lines, const QString& name)
    {
        for (int compact = 0; compact < 2; ++compact)
            for (bool english : {false, true}) {
                SCOPED_TRACE(name.toStdString() + (english ? " English" : " Japanese") +
                             (compact ? " compact" : ""));
                setLanguage(english);
                pAsmSetting->SetCompactAssembleFlag(compact);
                expectSameOutcome(run(lines), run(lines));
            }
    }
};

// Four programs that each hold a direct SVC: every link run meets the warnings again.
const QStringList kFourWarningPrograms = {
    u"MAIN    START"_s,      u"        CALL    P1"_s, u"        SVC     2"_s,
    u"        RET"_s,        u"        END"_s,        u"P1      START"_s,
    u"        CALL    P2"_s, u"        SVC     2"_s,  u"        RET"_s,
    u"        END"_s,        u"P2      START"_s,      u"        CALL    P3"_s,
    u"        SVC     2"_s,  u"        RET"_s,        u"        END"_s,
    u"P3      START"_s,      u"        SVC     2"_s,  u"        RET"_s,
    u"UNUSED  DC      1"_s,  u"        END"_s};

// A program named only by a later one: each link run reaches one program further back.
const QStringList kBackwardCalls = {
    u"MAIN    START"_s, u"        CALL    P3"_s,     u"        RET"_s,        u"        END"_s,
    u"P1      START"_s, u"        SVC     1"_s,      u"        RET"_s,        u"        END"_s,
    u"P2      START"_s, u"        CALL    P1"_s,     u"        RET"_s,        u"        END"_s,
    u"P3      START"_s, u"        LAD     GR1,P2"_s, u"        CALL    P2"_s, u"        RET"_s,
    u"        END"_s,   u"P4      START"_s,          u"        RET"_s,        u"        END"_s};

TEST_F(LinkRuns, EveryTestProgramAssemblesTheSameTwice)
{
    const QDir programs(QStringLiteral(VORKENTA_SOURCE_DIR "/tests/data/programs"));
    const QStringList names = programs.entryList({u"*.txt"_s}, QDir::Files);
    ASSERT_GE(names.size(), 20);
    for (const QString& name : names)
        expectSame(fileLines(programs.filePath(name)), name);
    const QDir samples(QStringLiteral(VORKENTA_SOURCE_DIR "/SRC"));
    for (const QString& name : {u"CopyVorkentaENU.txt"_s, u"CopyVorkentaJPN.txt"_s})
        expectSame(fileLines(samples.filePath(name)), name);
}

TEST_F(LinkRuns, RepeatedWarningsAndLateReferencesAssembleTheSameTwice)
{
    expectSame(kFourWarningPrograms, u"four warning programs"_s);
    expectSame(kBackwardCalls, u"backward calls"_s);
}

TEST_F(LinkRuns, RepeatedWarningsAreListedAndCountedOnce)
{
    setLanguage(true);
    const Outcome o = run(kFourWarningPrograms);
    ASSERT_EQ(o.result, Game::kAssembled);
    // The direct SVC of each of the four programs, met by the check pass and by four
    // link runs. The summary gathered the checkers' findings into the driver (the sixth
    // checker).
    constexpr int kDriverWarnings = 5 * 4 + 1;
    constexpr int kDriverMessages = 5 * 2;
    // One more for the label UNUSED that nothing names.
    EXPECT_EQ(o.numbers[kDriverWarnings], 4 + 1);
    EXPECT_EQ(
        o.lists[kDriverMessages].count(u"Warning: line=3: 特別な意図がある場合を除きソースコードに"
                                       u"直接 SVC 命令を記述しないでください。（推奨）"_s),
        1);
}

} // namespace
