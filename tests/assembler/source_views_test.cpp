// Tests of the source views: blanks before commas and spans of the editor's own text.
#include "assembler/intake/source_views.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The rows are cleaned together in one call. Output starts with a stale row to show that it is
// replaced and sized to the input, not appended to.
TEST(SourceViews, ABlankBeforeACommaGoesOutsideConstants)
{
    struct Case {
        const char* name;
        QString row;
        QString display;
    };
    // Only the one blank right before a comma goes, so "GR1  ,A" keeps one blank. Inside a quoted
    // constant nothing goes, and a doubled quote does not end the constant. An unclosed quote
    // protects the rest of the row.
    const Case cases[] = {
        {"one blank before the comma goes", u"LD GR1 ,A"_s, u"LD GR1,A"_s},
        {"only the blank right before it", u"LD GR1  ,A"_s, u"LD GR1 ,A"_s},
        {"a constant keeps its blanks", u"DC 'a ,b' ,3"_s, u"DC 'a ,b',3"_s},
        {"a doubled quote does not close", u"DC 'it'' ,s' ,1"_s, u"DC 'it'' ,s',1"_s},
        {"an open constant runs to the end", u"DC 'ab ,c"_s, u"DC 'ab ,c"_s},
        {"trailing blanks and controls go", u"RET \t\u0001"_s, u"RET"_s},
        {"an empty row stays empty", QString(), QString()},
    };
    QStringList input;
    for (const Case& c : cases)
        input << c.row;
    QStringList output = {u"stale"_s};
    EXPECT_EQ(RemoveSpaceBeforeComma(input, output), 0);
    ASSERT_EQ(output.size(), input.size());
    for (qsizetype i = 0; i < input.size(); ++i)
        EXPECT_EQ(output[i], cases[i].display) << cases[i].name;
}

// A span is the editor's own text of a line up to its last code character. The comment and
// trailing blanks are cut, and the display line fixes how much is code.
TEST(SourceViews, SpansKeepTheEditorsOwnTextUpToTheEndOfTheCode)
{
    struct Case {
        const char* name;
        QString editor;
        QString display;
        QString span;
    };
    // In the first case the editor's extra blanks stay in the span, while the display shows them
    // shortened and the comment is dropped. In the last case the editor line is shorter than its
    // display line, so it is taken whole, but the span ends before its full-width blank.
    const Case cases[] = {
        {"two blanks, a blank before the comma and a comment", u"LOOP  LD   GR1 ,A   ; count"_s,
         u"LOOP LD GR1,A"_s, u"LOOP  LD   GR1 ,A"_s},
        {"TABs between the fields become blanks of the same length", u"\tLD\tGR1,A ;x"_s,
         u" LD GR1,A"_s, u" LD GR1,A"_s},
        {"a comment-only line has no span", u"; only a comment"_s, QString(), QString()},
        {"an editor line shorter than the display is taken whole", u"LD GR1\u3000"_s, u"LD GR1,A"_s,
         u"LD GR1"_s},
    };
    QStringList editor;
    QStringList display;
    for (const Case& c : cases) {
        editor << c.editor;
        display << c.display;
    }
    // More editor lines than display lines: the spans follow the shorter list.
    editor << u"; trailing"_s;
    QStringList spans = {u"stale"_s};
    EXPECT_EQ(MergeMemoAndDspLines(editor, display, spans), 0);
    ASSERT_EQ(spans.size(), display.size());
    for (qsizetype i = 0; i < display.size(); ++i)
        EXPECT_EQ(spans[i], cases[i].span) << cases[i].name;
}
