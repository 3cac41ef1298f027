// Tests of the message tools: error line pieces, quoting and the message list in its grid.
#include "foundation/asm_setting.h"
#include "foundation/tool.h"
#include "platform/string_grid.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Tool, HeadPiecesBuildBothWordingsOfAnErrorLine)
{
    Tool t;
    // n is zero-based and shown plus one; the English wording puts the number after the line word,
    // the Japanese one before it.
    const int n = 2; // the third source line
    EXPECT_EQ(t.ErrorHeadE + t.LineWordE + QString::number(n + 1) + t.ColonBlank + u"S"_s,
              u"Error: line=3: S"_s);
    EXPECT_EQ(t.ErrorHeadJ + QString::number(n + 1) + t.LineWordJ + u"S"_s,
              u"エラー： 3 行目： S"_s);
    // The Japanese pieces use the full-width colon followed by an ASCII blank.
    for (const QString& piece : {t.ErrorHeadJ, t.WarningHeadJ, t.NoteHeadJ, t.MemoHeadJ})
        EXPECT_TRUE(piece.endsWith(u"： "_s)) << piece.toStdString();
    // The memo and note heads share one English wording.
    EXPECT_EQ(t.MemoHeadE, t.NoteHeadE);
    EXPECT_EQ(t.Indent, u"    "_s);
}

TEST(Tool, QuoteTextAndSpecRef)
{
    Tool t;
    EXPECT_EQ(t.QuoteText(u"GR1"_s), u" 'GR1' "_s);
    EXPECT_EQ(t.SpecRef(u"2.1 (4) Label"_s), u"(Spec. of CASL2: 2.1 (4) Label)"_s);
}

TEST(Tool, ZenKakuCharMsgOrdinals)
{
    struct Case {
        int n;
        const char16_t* expected;
    };
    // Only 1, 2 and 3 take st, nd and rd; 11, 12, 21 and 23 all take th. The name is quoted with
    // QuoteText, hence the blanks around 'GR1'.
    const Case cases[] = {
        {1, u"It is the 1st character in  'GR1' ."},
        {2, u"It is the 2nd character in  'GR1' ."},
        {3, u"It is the 3rd character in  'GR1' ."},
        {4, u"It is the 4th character in  'GR1' ."},
        {11, u"It is the 11th character in  'GR1' ."},
        {12, u"It is the 12th character in  'GR1' ."},
        {21, u"It is the 21th character in  'GR1' ."},
        {23, u"It is the 23th character in  'GR1' ."},
    };
    Tool t;
    t.EnglishFlag = 1;
    for (const Case& c : cases)
        EXPECT_EQ(t.ZenKakuCharMsg(c.n, u"GR1"_s), QString::fromUtf16(c.expected)) << c.n;
    t.EnglishFlag = 0;
    // EnglishFlag 0 chooses the Japanese wording with the same quoted name.
    EXPECT_EQ(t.ZenKakuCharMsg(2, u"GR1"_s), u" 'GR1'  の中の 2 番目の文字は ２バイトの全角である。"_s);
}

TEST(Tool, IsTabOrBlankLeavesOutTheFullWidthBlank)
{
    // Only tab and the ASCII blank count; the full-width blank U+3000 and NUL do not.
    EXPECT_TRUE(Tool::IsTabOrBlank(u'\t'));
    EXPECT_TRUE(Tool::IsTabOrBlank(u' '));
    EXPECT_FALSE(Tool::IsTabOrBlank(QChar(0x3000)));
    EXPECT_FALSE(Tool::IsTabOrBlank(QChar(0)));
    EXPECT_TRUE(Tool::IsTabOrBlank2(u'\t'));
}

TEST(Tool, AddFirstLinesOfTakesAtMostTheListsLines)
{
    Tool t;
    // Each call appends at most the given count of lines from the front: 3 on two lines takes
    // both, 1 takes c, and 0 or a negative count takes none.
    t.AddFirstLinesOf({u"a"_s, u"b"_s}, 3);
    EXPECT_EQ(t.mslMsg, (QStringList{u"a"_s, u"b"_s}));
    t.AddFirstLinesOf({u"c"_s, u"d"_s}, 1);
    t.AddFirstLinesOf({u"e"_s}, 0);
    t.AddFirstLinesOf({u"f"_s}, -4);
    EXPECT_EQ(t.mslMsg, (QStringList{u"a"_s, u"b"_s, u"c"_s}));

    // A limit larger than the list takes all 70 lines, and AddAllLinesOf appends without a limit,
    // giving 71.
    QStringList seventy;
    for (int i = 0; i < 70; ++i)
        seventy.append(QString::number(i));
    Tool all;
    all.AddFirstLinesOf(seventy, 99);
    all.AddAllLinesOf({u"x"_s});
    EXPECT_EQ(all.mslMsg.size(), 71);
    EXPECT_EQ(all.mslMsg.last(), u"x"_s);
}

TEST(Tool, MsgListToGridBlanksTwentyFiveRowsAfterTheList)
{
    // Column 1 of all 40 rows starts as old, so the rows left untouched by MsgListToGrid can be
    // told apart from the blanked ones.
    StringGrid grid(2, 40);
    for (int r = 0; r < 40; ++r)
        grid.setCell(1, r, u"old"_s);
    Tool t;
    for (int i = 0; i < 5; ++i)
        t.mslMsg.append(u"m%1"_s.arg(i));
    // Five messages fill rows 0 to 4, rows 5 to 29 are blanked, 25 rows, and rows 30 to 39 keep
    // old.
    t.MsgListToGrid(grid, 1, 0);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(grid.cell(1, r), u"m%1"_s.arg(r));
    for (int r = 5; r < 30; ++r)
        EXPECT_TRUE(grid.cell(1, r).isEmpty()) << r;
    for (int r = 30; r < 40; ++r)
        EXPECT_EQ(grid.cell(1, r), u"old"_s) << r;
}

TEST(Tool, MsgListToGridStopsAtTheGridsEnd)
{
    // Rows past the grid are never written, however long the list.
    StringGrid grid(1, 3);
    Tool t;
    for (int i = 0; i < 10; ++i)
        t.mslMsg.append(QString::number(i));
    // Starting at row 1 of a 3-row grid only messages 0 and 1 fit; MsgListToGridAll from row 0
    // then writes 0, 1 and 2.
    t.MsgListToGrid(grid, 0, 1);
    EXPECT_EQ(grid.cell(0, 1), u"0"_s);
    EXPECT_EQ(grid.cell(0, 2), u"1"_s);
    t.MsgListToGridAll(grid, 0, 0);
    EXPECT_EQ(grid.cell(0, 2), u"2"_s);
}

TEST(Tool, ClearMsgTakesTheLanguageAndKeepsTheLineCount)
{
    // The language setting is global, so the test saves it and restores it at the end.
    const int saved = pAsmSetting->IsEnglish();
    Tool t;
    t.mslMsg.append(u"a"_s);
    t.mslMsgLimited.append(u"b"_s);
    t.ErrorKazu = t.WarningKazu = t.NoteKazu = t.MemoKazu = 4;
    t.NewCount = 2;
    t.SrcLineKazu = 17;
    pAsmSetting->SetEnglish(1);
    // ClearMsg empties both lists and zeroes every count but SrcLineKazu, then copies the language
    // from the global setting.
    t.ClearMsg();
    EXPECT_EQ(t.EnglishFlag, 1);
    EXPECT_TRUE(t.mslMsg.isEmpty());
    EXPECT_TRUE(t.mslMsgLimited.isEmpty());
    EXPECT_EQ(t.ErrorKazu + t.WarningKazu + t.NoteKazu + t.MemoKazu + t.NewCount, 0);
    EXPECT_EQ(t.SrcLineKazu, 17);
    pAsmSetting->SetEnglish(0);
    t.ClearMsg();
    EXPECT_EQ(t.EnglishFlag, 0);
    pAsmSetting->SetEnglish(saved);
}

TEST(Tool, DestructorReportsBuffersStillOwned)
{
    MessageRecorder boxes;
    {
        Tool clean;
        clean.OwnedBuf = std::make_unique<char16_t[]>(8);
        // Freeing the owned buffer lowers NewCount from 1 to 0, so the destructor stays silent;
        // with 2 and no buffer it reports the count left.
        clean.NewCount = 1; // the buffer's own count: freeing it brings the count to 0
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
    {
        Tool leaky;
        leaky.NewCount = 2;
    }
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0],
              u"Error! NewCount=2\nThe NewCount shold have been zero in ~Tool()."_s);
}

} // namespace
