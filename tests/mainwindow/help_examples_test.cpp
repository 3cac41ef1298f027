#include "assemble_fixture.h"

#include "support/help_set.h"

using namespace Qt::StringLiterals;

namespace {

using HelpExamples = AssembleCommandTest;

// Every CASL II example of the help pages is a whole program that the assembler takes without
// an error, a warning, a note or a memo.
TEST_F(HelpExamples, EveryExampleOfThePagesAssemblesWithoutFindings)
{
    for (bool english : {true, false}) {
        int examples = 0;
        for (const QString& page : helpset::pages(english)) {
            const QString html = helpset::readText(helpset::languageDir(english) + u'/' + page);
            int n = 0;
            for (QString source : helpset::caslExamples(html)) {
                SCOPED_TRACE((page + u" example "_s + QString::number(++n)).toStdString());
                if (source.endsWith(u'\n'))
                    source.chop(1);
                assemble(source.split(u'\n'));
                EXPECT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
                EXPECT_EQ(MainForm->AsmWarningKazu, 0) << messageRows().join(u'\n').toStdString();
                EXPECT_EQ(MainForm->AsmNoteKazu, 0) << messageRows().join(u'\n').toStdString();
                EXPECT_EQ(MainForm->AsmMemoKazu, 0) << messageRows().join(u'\n').toStdString();
                ++examples;
            }
        }
        // The set teaches by example: finding none means the pages or their marks are lost.
        EXPECT_GE(examples, 8) << (english ? "en" : "ja");
    }
}

// The check above sees a finding: a mistake in an example would not pass unnoticed.
TEST_F(HelpExamples, AnExampleWithAMistakeIsCaught)
{
    const QStringList examples = helpset::caslExamples(
        u"<pre class=\"casl\">MAIN    START\n        LD      GR1,&lt;X\n        RET\n"
        u"        END\n</pre>"_s);
    ASSERT_EQ(examples.size(), 1);
    EXPECT_TRUE(examples.first().contains(u"GR1,<X"_s));
    assemble(examples.first().split(u'\n'));
    EXPECT_GT(form.iAsmErrorKazu, 0);
}

} // namespace
