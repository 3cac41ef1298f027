// Tests of reading the source lines: line and length limits, empty sources, rows and resets.
#include "assembler/intake/source_rows.h"
#include "intake_fixture.h"

using namespace Qt::StringLiterals;

namespace {

QStringList linesOf(int n, const QString& line)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines.append(line);
    return lines;
}

} // namespace

// IntakeLines adds nothing to IntakeTest and only groups the line-reading tests under their own
// name.
class IntakeLines : public IntakeTest {};

TEST_F(IntakeLines, ReadsUpTo330LinesAndRefusesTheNextWithANoticeAndOneError)
{
    // FileIn takes the editor's lines, a prepared list and a third, empty list, and returns 0 when
    // it reads them; 330 lines is the largest count accepted, and both counters then say 330.
    EXPECT_EQ(tpo().FileIn(&bd(), {linesOf(330, u"X"_s), linesOf(330, u"X"_s), {}}), 0);
    EXPECT_EQ(tpo().SrcLineKazu, 330);
    EXPECT_EQ(bd().SrcLineKazu, 330);
    EXPECT_EQ(tpo().GetSrcLine(330)[0], TakePrgOut::kEndMark);

    for (bool english : {true, false}) {
        setEnglish(english);
        // The notice names the editor's own line count, not that of the prepared list.
        EXPECT_EQ(tpo().FileIn(&bd(), {linesOf(331, u"X"_s), linesOf(335, u"X"_s), {}}), 1);
        // The two languages order the counts differently: the English text gives the found count
        // before the limit, the Japanese text the limit first.
        const QStringList expected =
            english
                ? QStringList{u"Note： Vorkenta has a limit on the maximum number of lines of source code."_s,
                              u"335 lines are detected in the text"_s,
                              u"It exceeds the maximum line of 330."_s,
                              u"You are expected to decrease the number of the lines in the text."_s}
                : QStringList{u"Note： ソースコードのおおよその制限（一つのファイルにつき） "_s,
                              u"330 行 を超えています。"_s, u"335 行ある。"_s,
                              u"行数を減らす工夫をしてご利用ください。 "_s};
        EXPECT_EQ(msg(), expected);
        // Nothing is assembled, so the refusal is an error, not a mere notice.
        EXPECT_EQ(tpo().ErrorKazu, 1);
        EXPECT_EQ(tpo().WarningKazu + tpo().NoteKazu + tpo().MemoKazu, 0);
        // A refused source leaves slot 0 at 0 rather than kEndMark, so a refusal cannot be
        // mistaken for an empty source that was read.
        EXPECT_EQ(tpo().GetSrcLine(0)[0], 0) << "nothing read";
    }
}

TEST_F(IntakeLines, CutsALongLineTo100CharactersWithOneNote)
{
    // The first line is exactly at the limit; the second is 101 characters long and starts with
    // 'B' so that the kept part can be told apart.
    const QString exact(100, u'A');
    const QString longer = u"B"_s + QString(100, u'C');
    ASSERT_EQ(tpo().FileIn(&bd(), {{exact, longer}, {exact, longer}, {}}), 0);
    EXPECT_EQ(QString::fromUtf16(tpo().GetSrcLine(0)), exact);
    // The cut keeps the first 100 characters, 'B' followed by 99 'C', and drops the rest.
    EXPECT_EQ(QString::fromUtf16(tpo().GetSrcLine(1)), longer.left(100));
    // Only one note is counted: the line of exactly 100 characters draws none.
    EXPECT_EQ(tpo().NoteKazu, 1);
    EXPECT_EQ(
        msg(),
        (QStringList{
            u"NOTE: line=2: "_s,
            u"    The assembler does not read more than 100 characters a line. "_s,
            u"    This limitation has been defined by the internal specification of \"CASL2 Vorkenta."_s,
            u"    The assembler detected a line with more than 100 characters. "_s,
            u"    It is Line 2. "_s, u"    Please shorten that line to meet the requirement. "_s}));

    // The same read in Japanese gives five message lines instead of six, and the second run is
    // still accepted with result 0.
    setEnglish(false);
    ASSERT_EQ(tpo().FileIn(&bd(), {{exact, longer}, {exact, longer}, {}}), 0);
    EXPECT_EQ(msg(), (QStringList{u"注意： 2 行目： ***ソースコード一行の制限文字数 "_s,
                                  u"    100 文字（独自仕様）を超えています。 "_s,
                                  u"    101 文字以上ある。"_s,
                                  u"    先頭文字から100 文字までを読み取りアセンブルする。"_s,
                                  u"    100 文字以降は読み取らない｡"_s}));
}

TEST_F(IntakeLines, AnEmptySourceIsReadAndThenReportedAsAnEmptyEditor)
{
    // Three empty lists are read without complaint; the emptiness is found only later, by
    // EditSrcLines.
    ASSERT_EQ(tpo().FileIn(&bd(), {{}, {}, {}}), 0);
    EXPECT_EQ(tpo().GetSrcLine(0)[0], TakePrgOut::kEndMark);
    EXPECT_EQ(tpo().SrcLineKazu, 0);
    // EditSrcLines returns 1 and counts one error; in English the ready line is followed by an
    // empty line before the error.
    EXPECT_EQ(tpo().EditSrcLines(&bd()), 1);
    EXPECT_EQ(tpo().ErrorKazu, 1);
    EXPECT_EQ(msg(), (QStringList{u"The assembler is ready to go! "_s, QString(),
                                  u"Error: The editor is empty. "_s}));
    EXPECT_TRUE(intake::IsEndMark(bd().SrcRow[0]));

    setEnglish(false);
    // A comment-only line, a line of blanks and TAB, and an empty string together still make an
    // empty source, so intake returns 1 with the same error.
    EXPECT_EQ(intake({u" ;only a comment"_s, u"\t  "_s, QString()}), 1);
    EXPECT_EQ(msg(), (QStringList{u"アセンブラは準備完了!"_s,
                                  u"エラー：  ソースコードの記述がない。 "_s}));
}

TEST_F(IntakeLines, TheSecondReadOfOneCommandIsRefusedAndLeavesTheSlots)
{
    ASSERT_EQ(tpo().FileIn(&bd(), {{u"FIRST"_s}, {u"FIRST"_s}, {}}), 0);
    // A successful read leaves FileInGuard at 99, and any later FileIn on the same object returns
    // that value without reading.
    EXPECT_EQ(tpo().FileInGuard, 99);
    EXPECT_EQ(tpo().FileIn(&bd(), {{u"SECOND"_s}, {u"SECOND"_s}, {}}), 99);
    // Slot 0 still holds FIRST, which shows that the refused read wrote nothing.
    EXPECT_EQ(QString::fromUtf16(tpo().GetSrcLine(0)), u"FIRST"_s);
}

TEST_F(IntakeLines, KeepsTheFirst88CharactersOfTheFileName)
{
    ASSERT_EQ(intake({u"X"_s}, QString(95, u'n')), 0);
    // A 95-character name is kept only up to its first 88 characters.
    EXPECT_EQ(bd().FileName, QString(88, u'n'));
    EXPECT_EQ(bd().GetFileInCount(), 2);
}

// One case pairs a source line with the row it must become; name labels the case in a failing
// expectation.
struct RowCase {
    const char* name;
    QString line;
    QString row;
};

TEST_F(IntakeLines, NormalisesTheFirstTwoBlankRunsAndEmptiesCommentRows)
{
    // The first two runs of blanks or TABs each shrink to one blank and the third is kept; rows
    // holding only a comment become empty; U+3000 is not treated as a blank.
    const RowCase cases[] = {
        {"third run stays", u"LBL\tLD   GR1,A  ;c"_s, u"LBL LD GR1,A  ;c"_s},
        {"leading TABs become one blank", u"\t\tRET"_s, u" RET"_s},
        {"blank line becomes one blank", u"   "_s, u" "_s},
        {"empty line stays empty", QString(), QString()},
        {"comment-only row is emptied", u"  \t; note"_s, QString()},
        {"comment at the start is emptied", u";note"_s, QString()},
        {"code before a comment stays", u"LBL ;c"_s, u"LBL ;c"_s},
        {"full-width blank is no blank", u"A\u3000 B"_s, u"A\u3000 B"_s},
    };
    QStringList lines;
    for (const RowCase& c : cases)
        lines.append(c.line);
    lines.append(u"P START"_s); // keeps the source from being empty
    ASSERT_EQ(intake(lines), 0);
    // Row k matches case k, since every line, even an empty one, keeps its own row.
    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k)
        EXPECT_EQ(bd().SrcRow[k], cases[k].row) << cases[k].name;
    // Eight cases plus the START line fill rows 0 to 8, so the end mark has to sit at index 9.
    EXPECT_TRUE(intake::IsEndMark(bd().SrcRow[std::size(cases) + 1]));
}

TEST_F(IntakeLines, EndMarkAndNulCharactersInASourceAreReplacedAndNoLineIsLost)
{
    const QChar endMark(TakePrgOut::kEndMark);
    const QChar nul(0);
    const QChar replacement(0xFFFD);
    // Both the end mark and NUL are replaced by U+FFFD, so neither one can end a row or the source
    // early.
    const RowCase cases[] = {
        {"an end mark alone", QString(endMark), QString(replacement)},
        {"an end mark after an operand", u" LD GR1,A"_s + endMark, u" LD GR1,A"_s + replacement},
        {"a NUL inside an operand", u" LD GR1,"_s + nul + u"B"_s,
         u" LD GR1,"_s + replacement + u"B"_s},
        {"a NUL alone", QString(nul), QString(replacement)},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from reset state, because otherwise a second read would be refused by
        // the guard that the earlier test shows.
        resetAll();
        const QStringList lines{u"P START"_s, c.line, u" RET"_s, u" END"_s};
        ASSERT_EQ(extract(lines), 0) << msg().join(u'\n').toStdString();
        EXPECT_EQ(QString::fromUtf16(tpo().GetSrcLine(1)), c.row);
        EXPECT_EQ(bd().SrcRow[1], c.row);
        // Four lines go in and four rows come out, so the replaced character did not shorten the
        // source.
        EXPECT_EQ(intake::Rows(&bd()).size(), lines.size());
        EXPECT_EQ(tpo().ErrorKazu, 0);
        EXPECT_EQ(tpo().GetPrgKazu(), 1);
        // GetLastEndLine counts from 0: " END" is element 3 of the four lines.
        EXPECT_EQ(tpo().GetLastEndLine(), 3);
    }
}

TEST_F(IntakeLines, GivesSlotsOnlyUpTo350)
{
    // There are slots 0 to 350 even though reading stops at 330 lines; an index outside that
    // range, negative ones included, gives nullptr.
    EXPECT_NE(tpo().GetSrcLine(350), nullptr);
    EXPECT_EQ(tpo().GetSrcLine(351), nullptr);
    EXPECT_EQ(tpo().GetSrcLine(-1), nullptr);
}

TEST_F(IntakeLines, ResetClearsCountsAndFollowsTheOptionsLanguage)
{
    ASSERT_EQ(extract({u"P START"_s, u" RET"_s, u" END"_s}), 0);
    ASSERT_EQ(tpo().GetPrgKazu(), 1);
    // Language 0 is set before ResetTPO, so the reset takes its language flag from the options.
    pAsmSetting->SetEnglish(0);
    tpo().ResetTPO();
    EXPECT_EQ(tpo().GetPrgKazu(), 0);
    EXPECT_EQ(tpo().GetFirstStartLine(), 0);
    EXPECT_EQ(tpo().GetLastEndLine(), 0);
    EXPECT_TRUE(msg().isEmpty());
    EXPECT_EQ(tpo().GetEnglishFlag(), 0);
    pAsmSetting->SetEnglish(1);
    // ResetLangAndMsg picks up the language that was changed afterwards.
    tpo().ResetLangAndMsg();
    EXPECT_EQ(tpo().GetEnglishFlag(), 1);
}

TEST_F(IntakeLines, HandsTheProgramsToEveryTable)
{
    // The empty line separates two programs: A covers indices 0 to 2 and B covers 4 to 6.
    ASSERT_EQ(extract({u"A START"_s, u" RET"_s, u" END"_s, QString(), u"B START"_s, u" RET"_s,
                       u" END"_s}),
              0);
    EXPECT_EQ(pAsmSetting->GetPrgKazu(), 2);
    EXPECT_EQ(pPrgTable->GetPrgKazuInFile(), 2);
    EXPECT_EQ(cs().GetPrgKazuInFile(), 2);
    EXPECT_EQ(bd().GetPrgKazuInFile(), 2);
    // Program 1 is B: cs and the program table both give it START at 4 and END at 6, and program 0
    // ends at 2.
    EXPECT_EQ(cs().GetStartLine(1), 4);
    EXPECT_EQ(cs().GetEndLine(1), 6);
    EXPECT_EQ(pPrgTable->Record(1).Line, 4);
    EXPECT_EQ(pPrgTable->Record(1).EndLine, 6);
    EXPECT_EQ(pPrgTable->Record(0).EndLine, 2);
}
