// Tests of the language helper that writes into an editor: the new-file template.
#include "foundation/lang_flag.h"
#include "platform/editor_text.h"
#include "support/qt_print.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(LangFlag, NewTemplateTextAddsTheCommentBlockOnEveryThirdCall)
{
    LangFlag lang;
    // SetLang(1) gives the English comment block checked below.
    lang.SetLang(1);
    QPlainTextEdit editor;
    editor.setPlainText(u"old text"_s);
    for (int call = 0; call < 7; ++call) {
        EXPECT_EQ(lang.NewTemplateText(&editor, u"ignored"_s), call);
        const QStringList lines = editorLines(&editor);
        const bool withComments = call % 3 == 0;
        ASSERT_EQ(lines.size(), withComments ? 21 : 13) << call;
        EXPECT_EQ(lines[0], u"MAIN\tSTART"_s);
        EXPECT_EQ(lines[1], u"\tLAD GR1,0"_s);
        EXPECT_EQ(lines[12], u";--------------"_s);
        if (withComments) {
            EXPECT_EQ(lines[13], u"; Type your source code in lowercase. "_s);
            EXPECT_EQ(lines[20], u";-----------------------"_s);
        }
    }
    // A fresh LangFlag, with no SetLang and the second argument left out, writes the Japanese
    // block on its first call.
    LangFlag japanese;
    japanese.NewTemplateText(&editor);
    EXPECT_EQ(editorLines(&editor)[13], u"; 小文字でタイピングをする便利な方法があります。"_s);
}

} // namespace
