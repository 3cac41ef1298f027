// Tests of the source the window hands the assembler: its editor's lines prepared, their
// count, the file, and no copy kept in the window.
#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/game.h"
#include "assembler/pipeline/label_list.h"
#include "controller/tmainform.h"
#include "foundation/asm_setting.h"
#include "machine/main_window_view.h"
#include "support/quiet_form.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The window keeps no source between commands: neither the lists nor the count it once
// filled for the run commands to fetch, nor a way to fetch them.
template <class Form>
concept KeepsASource = requires(Form& f)
{
    f.mslSource;
}
|| requires(Form& f)
{
    f.mslNtab;
}
|| requires(Form& f)
{
    f.iRealLineCount;
}
|| requires(Form& f)
{
    f.PreparedSourceForAssembler();
}
|| requires(Form& f)
{
    f.ClearSrcLists();
};
static_assert(!KeepsASource<TMForm>);

} // namespace

class SourcePrep : public ::testing::Test, protected QuietForm {};

TEST_F(SourcePrep, TheSourceReaderTakesThePreparedLines)
{
    form.Memo->setPlainText(u"P START\n RET\n END\n;"_s);
    const PreparedSource source = form.PrepareEditorSource();
    EXPECT_EQ(source.lines, (QStringList{u"P START"_s, u" RET"_s, u" END"_s}));
    EXPECT_EQ(source.editorLineCount(), form.GetMemoLineCount());
    EXPECT_EQ(source.editorLines.value(3), u";"_s);
}

TEST_F(SourcePrep, TheSourceNamesTheEditorsFileWithoutItsFolder)
{
    form.SetFilenameAtPresent(dir.filePath(u"prog.cas"_s));
    EXPECT_EQ(form.PrepareEditorSource().fileName, u"prog.cas"_s);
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
        const PreparedSource source = form.PrepareEditorSource();
        EXPECT_EQ(source.editorLineCount(), c.lines);
        // The checkers take the count from the source the driver hands them.
        Game game(source);
        game.AssembleOnly();
        EXPECT_EQ(pLabelList->SrcLineKazu, c.lines);
        EXPECT_EQ(pCorrectScode->SrcLineKazu, c.lines);
    }
}

TEST_F(SourcePrep, TheTooManyLinesNoticeCountsTheEditorsLines)
{
    const AsmSetting saved = *pAsmSetting;
    pAsmSetting->SetEnglish(1);
    form.Memo->setPlainText(QStringList(331, u" NOP"_s).join(u'\n') + u'\n');
    TakePrgOut& tpo = *pTakePrgOut;
    tpo.ResetTPO();
    tpo.FileInGuard = 0;
    ASSERT_EQ(tpo.FileIn(nullptr, form.PrepareEditorSource()), 1);
    EXPECT_EQ(tpo.mslMsg.value(1), u"331 lines are detected in the text"_s);
    *pAsmSetting = saved;
    tpo.ResetTPO();
}
