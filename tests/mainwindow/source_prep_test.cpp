// Tests of preparing the editor's lines for the assembler: trimming, comments and line counts.
#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/label_list.h"
#include "foundation/asm_setting.h"
#include "foundation/main_window_view.h"
#include "mainwindow/tmainform.h"
#include "platform/editor_text.h"
#include "support/quiet_form.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct PrepCase {
    const char* name;
    QStringList editor;
    QStringList handedOn;
};

QStringList repeated(int n, const QString& line)
{
    return QStringList(n, line);
}

} // namespace

class SourcePrep : public ::testing::Test, protected QuietForm {};

TEST_F(SourcePrep, TrimsCutsEmptiesCommentsAndDropsTheEmptyEnd)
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
        form.ClearSrcLists();
        form.mslSource = c.editor;
        EXPECT_EQ(form.PrepareSrcForAssemble(form.mslSource), 0);
        EXPECT_EQ(form.mslNtab, c.handedOn);
        EXPECT_EQ(form.iRealLineCount, c.handedOn.size());
    }
}

TEST_F(SourcePrep, ManyTrailingBlankOrCommentLinesReadAsEmptyWithoutBoxes)
{
    QStringList editor = repeated(340, u" NOP"_s);
    editor += repeated(30, u"; later"_s);
    editor += repeated(30, u"   "_s);
    editor.insert(360, u"  ; indented"_s);
    form.mslSource = editor;
    form.PrepareSrcForAssemble(form.mslSource);
    EXPECT_EQ(form.iRealLineCount, 361);
    EXPECT_EQ(form.mslNtab.size(), 361);
    EXPECT_EQ(form.mslNtab[350], QString());
    EXPECT_EQ(form.mslNtab[360], u"  "_s);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(SourcePrep, TheSourceReaderTakesThePreparedLines)
{
    form.mslSource = {u"P START"_s, u" RET"_s, u" END"_s, u";"_s};
    form.PrepareSrcForAssemble(form.mslSource);
    const PreparedSource source = form.PreparedSourceForAssembler();
    EXPECT_EQ(source.lines, (QStringList{u"P START"_s, u" RET"_s, u" END"_s}));
    EXPECT_EQ(source.editorLineCount, form.GetMemoLineCount());
}

TEST_F(SourcePrep, ClearingEmptiesBothLists)
{
    form.mslSource = {u"A"_s};
    form.mslNtab = {u"B"_s};
    EXPECT_EQ(form.ClearSrcLists(), 0);
    EXPECT_TRUE(form.mslSource.isEmpty());
    EXPECT_TRUE(form.mslNtab.isEmpty());
}

TEST_F(SourcePrep, EditorLinesAreCountedWithoutTheEmptyLineAfterTheLastBreak)
{
    struct CountCase {
        const char* name;
        QString text;
        int lines;
    };
    const CountCase cases[] = {
        {"an empty editor has no line", QString(), 0},
        {"a trailing break adds no line", u"A\nB\n"_s, 2},
        {"without a trailing break", u"A\nB"_s, 2},
        {"an empty line before the last break counts", u"A\n\n"_s, 2},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        form.Memo->setPlainText(c.text);
        EXPECT_EQ(form.GetMemoLineCount(), c.lines);
        EXPECT_EQ(form.PreparedSourceForAssembler().editorLineCount, c.lines);
        pLabelList->ResetLS();
        EXPECT_EQ(pLabelList->SrcLineKazu, c.lines);
        pCorrectScode->LoadMainFormSettings();
        EXPECT_EQ(pCorrectScode->SrcLineKazu, c.lines);
    }
    pLabelList->ResetLS();
}

TEST_F(SourcePrep, TheTooManyLinesNoticeCountsTheEditorsLines)
{
    const AsmSetting saved = *pAsmSetting;
    pAsmSetting->SetEnglish(1);
    form.Memo->setPlainText(QStringList(331, u" NOP"_s).join(u'\n') + u'\n');
    form.ClearSrcLists();
    form.mslSource = editorLines(form.Memo);
    form.PrepareSrcForAssemble(form.mslSource);
    TakePrgOut& tpo = *pTakePrgOut;
    tpo.ResetTPO();
    tpo.FileInGuard = 0;
    ASSERT_EQ(tpo.FileIn(nullptr, form.PreparedSourceForAssembler()), 1);
    EXPECT_EQ(tpo.mslMsg.value(1), u"331 lines are detected in the text"_s);
    *pAsmSetting = saved;
    tpo.ResetTPO();
}
