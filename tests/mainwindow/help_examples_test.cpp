// Tests that every program example in the help pages assembles, and a mistake is caught.
#include "assemble_fixture.h"

#include "support/help_set.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <vector>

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
        const QRegularExpression quoted(english ? u"<code[^>]*>(Error: [^<]*)</code>"_s
                                                : u"<code[^>]*>(エラー： [^<]*)</code>"_s);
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
        const auto quoted = [&](const QString& mark) {
            const auto it = std::find_if(codes.begin(), codes.end(),
                                         [&](const QString& code) { return code.contains(mark); });
            return it == codes.end() ? QString() : *it;
        };
        const QString head = quoted(english ? u"Error: "_s : u"エラー： "_s);
        const QString summary = quoted(english ? u"errors are detected"_s : u"個の エラー"_s);
        ASSERT_FALSE(head.isEmpty() || summary.isEmpty()) << codes.join(u'|').toStdString();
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

namespace {

// The rows of the error list that are not blank.
QStringList shownRows(const QStringList& rows)
{
    QStringList shown;
    for (const QString& row : rows)
        if (!row.trimmed().isEmpty())
            shown << row.trimmed();
    return shown;
}

// Step 3 of the first lesson names how the error list of its mistake begins and what its
// last rows are, in both languages: the rows the assembler shows, in their order, with the
// tip that now and then comes last.
class FirstLessonList : public HelpExamples {
protected:
    FirstLessonList()
    {
        std::copy(std::begin(Game::TipCounter), std::end(Game::TipCounter), savedTips.begin());
    }
    ~FirstLessonList() override
    {
        std::copy(savedTips.begin(), savedTips.end(), std::begin(Game::TipCounter));
    }

    // The rows of the lesson's mistake, without the blank ones.
    QStringList rowsOfTheMistake(bool english)
    {
        QString source = helpset::caslExamples(helpset::readText(helpset::languageDir(english) +
                                                                 u"/first_lesson.html"_s))
                             .first();
        source.replace(u"ADDA    GR1,B "_s, u"ADDA    GR1,BB"_s);
        setLanguage(english);
        assemble(source.trimmed().split(u'\n'));
        return shownRows(errorRows());
    }

    std::array<int, Game::kTipRoutines> savedTips{};
};

TEST_F(FirstLessonList, TheFirstLessonNamesTheFirstAndLastRowsOfTheErrorList)
{
    QStringList pages[2];
    for (bool english : {true, false})
        pages[english] = helpset::codesWithId(
            helpset::readText(helpset::languageDir(english) + u"/first_lesson.html"_s), u"step3"_s);
    const auto quoteOf = [&](bool page, const std::function<bool(const QString&)>& quotes) {
        const QStringList& codes = pages[page];
        return qsizetype(std::find_if(codes.begin(), codes.end(), quotes) - codes.begin());
    };
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        // The next summary of each kind is its fourth: no tip is drawn then.
        std::fill(std::begin(Game::TipCounter), std::end(Game::TipCounter), 3);
        const QStringList rows = rowsOfTheMistake(english);
        ASSERT_GE(rows.size(), 4) << rows.join(u'\n').toStdString();
        // The first row and the three last ones, each quoted by both pages.
        const QString timing = rows.last();
        const int tail = int(timing.indexOf(u")="_s));
        ASSERT_GT(tail, 0) << timing.toStdString();
        const QStringList named{rows.first(), rows[rows.size() - 3], rows[rows.size() - 2]};

        // A tip comes when the count of summaries and a coin agree: counts that run on one
        // by one meet the coin's side.
        QString tip;
        const auto routine = english ? Game::TipDebugENU : Game::TipDebugJPN;
        for (int count = 0; count < 40 && tip.isEmpty(); ++count) {
            Game::TipCounter[routine] = count;
            const QStringList tipped = rowsOfTheMistake(english);
            ASSERT_TRUE(tipped.value(rows.size() - 1).endsWith(timing.mid(tail)))
                << tipped.join(u'\n').toStdString();
            if (tipped.size() > rows.size())
                tip = tipped[rows.size()];
        }
        ASSERT_FALSE(tip.isEmpty());

        for (bool page : {true, false}) {
            SCOPED_TRACE(page ? "English page" : "Japanese page");
            std::vector<qsizetype> at;
            for (const QString& row : named) {
                at.push_back(pages[page].indexOf(row));
                EXPECT_GE(at.back(), 0) << row.toStdString();
            }
            // The times of the reading and the assembly: the page's example has the row's form.
            at.push_back(quoteOf(page, [&](const QString& c) {
                return c.startsWith(u'(') && c.endsWith(timing.mid(tail));
            }));
            // The tip: the page quotes how it begins.
            at.push_back(
                quoteOf(page, [&](const QString& c) { return !c.isEmpty() && tip.startsWith(c); }));
            for (qsizetype i : at)
                EXPECT_LT(i, pages[page].size()) << pages[page].join(u'|').toStdString();
            // The page of the list's language names them in the list's order.
            if (page == english) {
                EXPECT_TRUE(std::is_sorted(at.begin(), at.end()))
                    << pages[page].join(u'|').toStdString();
            }
        }
    }
}

} // namespace
