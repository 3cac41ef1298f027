// Tests of the memory size check: code, data and macro words against the two limits.
#include "line_fields_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// MemorySizeTest fills the cs() tables directly through setPrograms and the arrays, without
// reading any source.
class MemorySizeTest : public LineFieldsTest {
protected:
    // Program 0 on lines 0 to 9 with its def line at 8; every code line one word.
    void program()
    {
        setPrograms({{0, 9}});
        cs().DefLine[0] = 8;
        for (int i = 0; i < 8; ++i) {
            cs().Opcode[i] = u"LD"_s;
            cs().word_kazu[i] = 1;
        }
    }
};

TEST_F(MemorySizeTest, CodeWordsCountByOpcodeAndWordCount)
{
    program();
    // IN counts 12 words no matter what its own word count is, RPUSH 14 and RPOP 7, as the worked
    // sum below shows.
    cs().Opcode[1] = u"IN"_s;
    cs().word_kazu[1] = 99; // the expansion counts, not the line's own count
    cs().Opcode[2] = u"RPUSH"_s;
    cs().word_kazu[2] = 3;
    cs().Opcode[3] = u"RPOP"_s;
    cs().word_kazu[3] = 3;
    cs().word_kazu[4] = 2;
    cs().word_kazu[5] = 0;
    // 1 + 12 + 14 + 7 + 2 + 0 + 1 + 1 = 38 code words; the rest fills the memory exactly.
    cs().DcWordKazu = 6800 - 38 - 100;
    cs().LiteWordKazu = 100;
    EXPECT_EQ(cs().CkMaxMemory(0), 0);
    EXPECT_TRUE(takeMessages().isEmpty());

    // One more literal word makes 6801, which gives result 2 and one error.
    cs().LiteWordKazu = 101;
    EXPECT_EQ(cs().CkMaxMemory(0), 2);
    EXPECT_EQ(takeMessages().value(0),
              u"Error: line=9: Your reserved memory is 6801 words in size. "_s)
        << "the def line is named";
    EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));
}

TEST_F(MemorySizeTest, AnUnknownWordCountIsAnInternalErrorInEnglish)
{
    setEnglish(false);
    program();
    // An LD line with a word count of 3 is a count the check does not know: the result stays 0 but
    // one error is counted, and the text is English even though the language was set to Japanese.
    cs().word_kazu[6] = 3;
    EXPECT_EQ(cs().CkMaxMemory(0), 0);
    EXPECT_EQ(takeMessages(),
              (QStringList{u"Error: line=7"_s,
                           u"    Unknown error in CorrectScode::CkMaxMemory( );  "_s}));
    EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));
}

TEST_F(MemorySizeTest, DataAndMacrosThatFitAloneCanPassTheLimitTogether)
{
    setPrograms({{0, 202}});
    cs().DefLine[0] = 201;
    for (int i = 1; i <= 200; ++i)
        cs().Opcode[i] = u"OUT"_s;
    cs().DcWordKazu = 5000;
    // 200 OUT lines at 12 words each add 2400 words to 5000 data words, 7400 in all, even though
    // each part alone fits under 6800.
    EXPECT_EQ(cs().CkMaxMemory(0), 2);
    EXPECT_EQ(takeMessages().value(0),
              u"Error: line=202: Your reserved memory is 7400 words in size. "_s);
}

struct LimitCase {
    qint64 words;
    int result;
    QStringList english;
    QStringList japanese;
};

TEST_F(MemorySizeTest, TheTwoLimitsHaveTheirOwnMessages)
{
    const LimitCase cases[] = {
        {6800, 0, {}, {}},
        {6801,
         2,
         {u"Error: line=5: Your reserved memory is 6801 words in size. "_s,
          u"    This simulator provides you with only 6800 words in memory for the sake of simplicity."_s,
          u"    Decrease the size of your reserved memory in your programme."_s,
          u"    Example:   DATA DS 3900 --> DATA DS 500"_s,
          u"               LIME DC 3900 --> LIM DC 500"_s},
         {u"エラー： 5 行目： あなたのプログラムが必要とする"_s,
          u"    全メモリ数は 6801 個です。 "_s,
          u"    しかし、このシミレータで用意されている全メモリ数は 6800 個（パソコンのメモリの節約のため ）なので制限をこえています。"_s,
          u"プログラムで確保するメモリの数を削減してください。"_s,
          u"たとえば、 DATA DS 3900 を DATA DS 500 に、そして"_s,
          u"LIM DC 3900  を  LIM DC 500 に書き直す、などです。"_s}},
        {65536, 2, {}, {}},
        {65537,
         1,
         {u"Error: line=5"_s, u"    Your reserved memories are 65537 words."_s,
          u"    The comet2 cannot reserve more than 65536 words in memory area."_s,
          u"    Because the comet2 is a 16-bit machine."_s},
         {u"エラー： 5 行目： "_s, u"    必要な全メモリ数は 65537 個です。 "_s,
          u"    65536 個を超えるメモリ領域は確保できない。 "_s}},
        {qint64{1} << 40, 1, {}, {}},
    };
    for (const LimitCase& c : cases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(c.words);
            SCOPED_TRACE(english ? "English" : "Japanese");
            resetTables();
            setEnglish(english);
            EXPECT_EQ(cs().CkMaxMemoryMsg(c.words, 4), c.result);
            const QStringList m = takeMessages();
            // Cases with empty message lists check only the result and the counts.
            if (!c.english.isEmpty()) {
                EXPECT_EQ(m, english ? c.english : c.japanese);
            }
            EXPECT_EQ(counters(), (Counters{c.result > 0 ? 1 : 0, 0, 0, 0}));
        }
    }
}

} // namespace
