// Tests of preparing the editor's lines for the assembler: trimming, comments, the lines kept.
#include "assembler/intake/prepared_source.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One table row: a label for SCOPED_TRACE, the lines as the editor holds them, and the lines
// PrepareSrcForAssemble must hand on to the assembler.
struct PrepCase {
    const char* name;
    QStringList editor;
    QStringList handedOn;
};

} // namespace

// The cases pin down the rules: 120 characters become 100, trailing blanks, TABs and U+0001 go,
// and U+3000 stays; ";c" and " ;c" are emptied while "  ;c" keeps its two blanks. Empty, comment
// and blank lines at the end are dropped, and an input that drops to nothing still hands on one
// empty line.
TEST(PreparedSource, TrimsCutsEmptiesCommentsAndDropsTheEmptyEnd)
{
    const PrepCase cases[] = {
        {"a long line is cut to 100", {QString(120, u'A')}, {QString(100, u'A')}},
        {"a line of 100 stays whole", {QString(100, u'B')}, {QString(100, u'B')}},
        {"trailing blanks and TABs go, a full-width blank stays",
         {u"LD GR1,A \t "_s, u"X\u3000"_s, u"Y\u0001"_s},
         {u"LD GR1,A"_s, u"X\u3000"_s, u"Y"_s}},
        {"comment-only lines are emptied, code keeps its comment",
         {u";c"_s, u" ;c"_s, u"  ;c"_s, u"\t\t;c"_s, u"LD ;c"_s},
         {QString(), QString(), u"  "_s, u"\t\t"_s, u"LD ;c"_s}},
        {"empty and comment lines at the end are dropped, inner ones kept",
         {u"A"_s, u";x"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, QString(), u";y"_s, u"   "_s},
         {u"A"_s, QString(), u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s}},
        {"only comments hand on one empty line", {u";a"_s, u" ;b"_s}, {QString()}},
        {"no lines hand on one empty line", {}, {QString()}},
    };
    for (const PrepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name is passed through unchanged, and editorLines keeps the input as it was
        // while lines holds the prepared text.
        const PreparedSource source = PrepareSrcForAssemble(c.editor, u"a.txt"_s);
        EXPECT_EQ(source.lines, c.handedOn);
        EXPECT_EQ(source.lines.size(), c.handedOn.size());
        // What the findings read of the editor stays as the editor holds it.
        EXPECT_EQ(source.editorLines, c.editor);
        EXPECT_EQ(source.editorLineCount(), c.editor.size());
        EXPECT_EQ(source.fileName, u"a.txt"_s);
    }
}

TEST(PreparedSource, ManyTrailingBlankOrCommentLinesReadAsEmptyWithoutBoxes)
{
    MessageRecorder boxes;
    QStringList editor(340, u" NOP"_s);
    editor += QStringList(30, u"; later"_s);
    editor += QStringList(30, u"   "_s);
    editor.insert(360, u"  ; indented"_s);
    const PreparedSource source = PrepareSrcForAssemble(editor, QString());
    EXPECT_EQ(source.lines.size(), 361);
    EXPECT_EQ(source.lines[350], QString());
    EXPECT_EQ(source.lines[360], u"  "_s);
    EXPECT_EQ(source.editorLineCount(), 401);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST(PreparedSource, AnUnchangedLineSharesTheEditorsText)
{
    // The preparation copies a line's text only where it changes it, so an assembly
    // costs no copy of the source it does not need.
    const QStringList editor = {u"        LD      GR1,A"_s, u"X ;c  "_s};
    const PreparedSource source = PrepareSrcForAssemble(editor, QString());
    EXPECT_EQ(source.lines[0].constData(), editor[0].constData());
    EXPECT_EQ(source.lines[1], u"X ;c"_s);
    EXPECT_EQ(source.editorLines[1].constData(), editor[1].constData());
}
