// Tests that every program example in the help pages assembles, and a mistake is caught.
#include "assemble_fixture.h"

#include "support/help_set.h"

#include <QRegularExpression>
#include <algorithm>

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

namespace {

// The first lesson quotes the finding its mistake brings: the quote is what the assembler says.
TEST_F(HelpExamples, TheFirstLessonQuotesTheFindingOfItsMistake)
{
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        const QString html =
            helpset::readText(helpset::languageDir(english) + u"/first_lesson.html"_s);
        const QStringList examples = helpset::caslExamples(html);
        ASSERT_FALSE(examples.isEmpty());
        QString source = examples.first();
        ASSERT_TRUE(source.contains(u"ADDA    GR1,B "_s));
        source.replace(u"ADDA    GR1,B "_s, u"ADDA    GR1,BB"_s);
        const QRegularExpression quoted(english ? u"<code>(Error: [^<]*)</code>"_s
                                                : u"<code>(エラー： [^<]*)</code>"_s);
        const QString finding = helpset::unescapeHtml(quoted.match(html).captured(1));
        ASSERT_FALSE(finding.isEmpty());
        setLanguage(english);
        assemble(source.trimmed().split(u'\n'));
        EXPECT_GT(form.iAsmErrorKazu, 0);
        const QStringList rows = errorRows();
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const QString& row) { return row.startsWith(finding); }))
            << finding.toStdString() << "\n"
            << rows.join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// Step 3 of the first lesson: the planted mistake gives its finding twice and the summary
// the page quotes, in each language.
TEST_F(HelpExamples, TheFirstLessonsMistakeGivesTwoFindingsAndTheQuotedSummary)
{
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        const QString html =
            helpset::readText(helpset::languageDir(english) + u"/first_lesson.html"_s);
        QString source = helpset::caslExamples(html).first();
        source.replace(u"ADDA    GR1,B "_s, u"ADDA    GR1,BB"_s);
        const QStringList codes = helpset::codesWithId(html, u"step3"_s);
        ASSERT_GE(codes.size(), 6) << codes.join(u'|').toStdString();
        // The row of the finding, then the summary, in the page's own language.
        const QString head = codes[2];
        const QString summary = codes[english ? 4 : 3];
        setLanguage(english);
        assemble(source.trimmed().split(u'\n'));
        EXPECT_EQ(form.iAsmErrorKazu, 2);
        const QStringList rows = errorRows();
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                [&](const QString& row) { return row.startsWith(head); }),
                  2)
            << head.toStdString() << "\n"
            << rows.join(u'\n').toStdString();
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const QString& row) { return row.trimmed() == summary; }))
            << summary.toStdString() << "\n"
            << rows.join(u'\n').toStdString();
    }
}

} // namespace
