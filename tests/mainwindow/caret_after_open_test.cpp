// Tests of where the caret stands after opening, reopening or making a new file.
#include "file_commands/recent_file_list.h"
#include "foundation/tool_vcl.h"
#include "platform_ui/panel_status_bar.h"
#include "platform_ui/tool_vcl_widgets.h"
#include "support/kept_tool_language.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every way of putting a new text into the editor shows it from its first column and puts
// the caret's real place into the status bar, not the place it had in the text before.
class CaretAfterOpen : public ::testing::Test, private KeptToolLanguage, protected QuietForm {
protected:
    void SetUp() override
    {
        pToolVcl->SetEnglish(1);
        form.SetLangFlag(1);
        form.resize(900, 700);
        form.show();
        path = writeFile(u"next.txt"_s, "NEXT\tSTART\n\tRET\n\tEND\n");
        // A long line, the caret far into it and the view scrolled sideways.
        form.Memo->setPlainText(u"\tLD\tGR1,A\n"_s + QString(400, u'X') + u"\n\tRET\n"_s);
        QTextCursor c(form.Memo->document()->findBlockByNumber(1));
        c.movePosition(QTextCursor::EndOfBlock);
        form.Memo->setTextCursor(c);
        form.Memo->horizontalScrollBar()->setValue(form.Memo->horizontalScrollBar()->maximum());
        ShowMemoCaretPos(*pToolVcl, form.Memo, form.StatusBar1);
        form.Memo->document()->setModified(false);
        ASSERT_EQ(form.StatusBar1->panelText(1), u"(line, col)=(2, 401)"_s);
        ASSERT_GT(form.Memo->horizontalScrollBar()->value(), 0);
    }
    QString writeFile(const QString& name, const char* text)
    {
        const QString file = dir.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        return file;
    }
    void expectFreshView()
    {
        EXPECT_EQ(form.StatusBar1->panelText(1), u"(line, col)=(1, 1)"_s);
        EXPECT_EQ(form.Memo->horizontalScrollBar()->value(), 0);
    }
    QString path;
};

TEST_F(CaretAfterOpen, FileOpenMenuItem)
{
    const QString chosen = path;
    form.files().chooseOpenFile() = [chosen](const FileDialogRequest&) { return chosen; };
    form.FileOpenMenuItem->trigger();
    ASSERT_TRUE(form.Memo->toPlainText().startsWith(u"NEXT"_s));
    expectFreshView();
}

TEST_F(CaretAfterOpen, RecentFileItem)
{
    ReadWriteRecentFileAtIniFile(form.recentMenu(), path, 9);
    form.dropDownMenuItem(0)->trigger();
    ASSERT_TRUE(form.Memo->toPlainText().startsWith(u"NEXT"_s));
    expectFreshView();
}

TEST_F(CaretAfterOpen, NewFile)
{
    form.FileNew1Action->trigger();
    ASSERT_TRUE(form.Memo->toPlainText().isEmpty());
    expectFreshView();
}

} // namespace
