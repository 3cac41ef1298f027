// Through the Assemble command: a source of two programs whose link step checks
// each program again shows each of its findings once, and counts what it shows.
#include "assemble_fixture.h"

#include <algorithm>
#include <array>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

class FindingsListedOnceInTheWindow : public AssembleCommandTest {
protected:
    FindingsListedOnceInTheWindow()
    {
        std::copy(std::begin(Game::TipCounter), std::end(Game::TipCounter), savedTips.begin());
        // The next call of every summary routine is its fifth: no tip is drawn then.
        std::fill(std::begin(Game::TipCounter), std::end(Game::TipCounter), 3);
    }
    ~FindingsListedOnceInTheWindow() override
    {
        std::copy(savedTips.begin(), savedTips.end(), std::begin(Game::TipCounter));
    }

    std::array<int, Game::kTipRoutines> savedTips{};
};

struct ShownFindings {
    bool english;
    QStringList heads;
    QStringList counts;
};

TEST_F(FindingsListedOnceInTheWindow, ANoteAWarningAndAMemoOfTwoProgramsAreListedAndCountedOnce)
{
    const ShownFindings languages[] = {
        {true,
         {u"NOTE: line=3: 40000 : The literal constant is out of range."_s,
          u"Warning: line=8: A comma is of no use at the right side of GR1."_s, u"NOTE: line=11"_s},
         {u"Warning(s): 1"_s, u"Note(s): 1"_s, u"Memo(s): 1"_s}},
        {false,
         {u"注意： 3 行目：  40000 : リテラル定数が範囲外"_s,
          u"警告： 8 行目： GR1 の右にコンマは不要！"_s, u"Note： 11 行目： "_s},
         {u"1 個の 警告 がある。 "_s, u"1 個の 注意 がある。 "_s, u"1 個の メモ がある。 "_s}},
    };
    const QStringList source =
        fileLines(QStringLiteral(VORKENTA_TEST_DATA_DIR "/programs/findings_in_two_programs.txt"));
    ASSERT_FALSE(source.isEmpty());
    for (const ShownFindings& shown : languages) {
        SCOPED_TRACE(shown.english ? "English" : "Japanese");
        setLanguage(shown.english);
        assemble(source);
        ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
        const QStringList rows = messageRows();
        for (const QString& head : shown.heads)
            EXPECT_EQ(rows.count(head), 1) << head.toStdString() << "\n"
                                           << rows.join(u'\n').toStdString();
        // The summary closes the list: an empty row, then one count line per kind.
        ASSERT_GE(rows.size(), 4);
        EXPECT_EQ(rows.mid(rows.size() - 4), QStringList{QString()} + shown.counts);
        EXPECT_EQ(MainForm->AsmWarningKazu, 1);
        EXPECT_EQ(MainForm->AsmNoteKazu, 1);
        EXPECT_EQ(MainForm->AsmMemoKazu, 1);
    }
}

} // namespace
