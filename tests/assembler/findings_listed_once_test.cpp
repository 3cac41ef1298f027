// The link step checks every program again once per program of the file; what those
// runs find again is neither listed nor counted again, in either language.
#include "assembler/pipeline/game.h"
#include "foundation/asm_setting.h"
#include "support/fake_main_window_view.h"
#include "support/message_recorder.h"
#include "support/source_lines.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Assembles whole sources in each language and checks the rows shown in the message grid against
// the counts the view received.
class FindingsListedOnce : public ::testing::Test {
protected:
    FindingsListedOnce() : savedSetting(*pAsmSetting)
    {
        // The tip counters and the settings are global; both are saved here and restored in the
        // destructor, so the next test sees them unchanged.
        std::copy(std::begin(Game::TipCounter), std::end(Game::TipCounter), savedTips.begin());
        // The next call of every summary routine is its fifth: no tip is drawn then.
        std::fill(std::begin(Game::TipCounter), std::end(Game::TipCounter), 3);
        pAsmSetting->SetCompactAssembleFlag(0);
        pAsmSetting->SetRetSemiColonErrorFlag(0);
    }
    ~FindingsListedOnce() override
    {
        *pAsmSetting = savedSetting;
        std::copy(savedTips.begin(), savedTips.end(), std::begin(Game::TipCounter));
    }

    // Assembles the source in one language; the message grid's rows, up to the last filled.
    QStringList assemble(const QStringList& source, bool english)
    {
        // The setting and the view both get the language, so messages and summary lines are
        // written in the same language.
        pAsmSetting->SetEnglish(english ? 1 : 0);
        view.setLanguage(english ? 1 : 0);
        view.setSource(source);
        Game game(view.source);
        result = game.AssembleOnly();
        QStringList rows;
        // Only column 1 of each row is read; trailing empty rows are trimmed so that the lists
        // compare exactly.
        for (int r = 0; r < view.msgGrid.rowCount(); ++r)
            rows << view.msgGrid.cell(1, r);
        while (!rows.isEmpty() && rows.last().isEmpty())
            rows.removeLast();
        return rows;
    }

    MessageRecorder boxes;
    AsmSetting savedSetting;
    // One saved counter for each of Game::kTipRoutines summary routines.
    std::array<int, Game::kTipRoutines> savedTips{};
    FakeMainWindowView view;
    // Stays at -1 until assemble runs; it then holds AssembleOnly's return value.
    int result = -1;
};

// The head row of a warning, a note or a memo, in either language.
bool isCountedHead(const QString& row)
{
    // Matches the head row of each counted kind in both languages; error heads are left out, since
    // every case here expects zero errors.
    static const QRegularExpression head(
        u"^(Warning: line=|NOTE: line=|警告： \\d|注意： \\d|Note： \\d)"_s);
    return head.match(row).hasMatch();
}

bool isCountLine(const QString& row)
{
    // Matches the summary count rows; the Japanese form must end with its trailing blank.
    static const QRegularExpression count(
        u"^(Warning\\(s\\): |Note\\(s\\): |Memo\\(s\\): |\\d+ 個の (警告|注意|メモ) がある。 $)"_s);
    return count.match(row).hasMatch();
}

// Builds the expected count rows in the order warnings, notes, memos, skipping any zero; for
// example, (english, 0, 1, 0) gives {"Note(s): 1"}, and in Japanese the same counts give {"1 個の 注意
// がある。 "}.
QStringList countLines(bool english, int warnings, int notes, int memos)
{
    QStringList lines;
    const std::array<std::pair<int, std::array<QString, 2>>, 3> kinds = {{
        {warnings, {u"Warning(s): "_s, u" 個の 警告 がある。 "_s}},
        {notes, {u"Note(s): "_s, u" 個の 注意 がある。 "_s}},
        {memos, {u"Memo(s): "_s, u" 個の メモ がある。 "_s}},
    }};
    for (const auto& [n, words] : kinds)
        if (n > 0)
            lines << (english ? words[0] + QString::number(n) : QString::number(n) + words[1]);
    return lines;
}

struct SourceCase {
    const char* name;
    QStringList source;
    int warnings;
    int notes;
    int memos;
};

const SourceCase kCases[] = {
    {"a literal out of range in one program",
     {u"MAIN    START"_s, u"        LD      GR1,=40000"_s, u"        RET"_s, u"        END"_s},
     0,
     1,
     0},
    {"a literal out of range in the first of two programs",
     {u"MAIN    START"_s, u"        LD      GR1,=40000"_s, u"        CALL    SUB"_s,
      u"        RET"_s, u"        END"_s, u"SUB     START"_s, u"        RET"_s, u"        END"_s},
     0,
     1,
     0},
    {"a comma after the register of POP in one program",
     {u"MAIN    START"_s, u"        POP     GR1,"_s, u"        RET"_s, u"        END"_s},
     1,
     0,
     0},
    {"a comma after the register of POP in the second of two programs",
     {u"MAIN    START"_s, u"        CALL    SUB"_s, u"        RET"_s, u"        END"_s,
      u"SUB     START"_s, u"        POP     GR1,"_s, u"        RET"_s, u"        END"_s},
     1,
     0,
     0},
    {"a direct SVC in each of two programs",
     {u"MAIN    START"_s, u"        SVC     2"_s, u"        CALL    SUB"_s, u"        RET"_s,
      u"        END"_s, u"SUB     START"_s, u"        SVC     2"_s, u"        RET"_s,
      u"        END"_s},
     2,
     0,
     0},
    {"a comment after the operand of DS in the second of two programs",
     {u"MAIN    START"_s, u"        CALL    SUB"_s, u"        RET"_s, u"        END"_s,
      u"SUB     START"_s, u"        LD      GR1,BUF"_s, u"        RET"_s, u"BUF     DS      1 X"_s,
      u"        END"_s},
     0,
     0,
     1},
    {"two notes on one line and the same note on another line",
     {u"MAIN    START"_s, u"        LD      GR1,=40000,GR2,"_s, u"        LD      GR1,=40000"_s,
      u"        LD      GR2,A"_s, u"        RET"_s, u"A       DC      70000,70000"_s,
      u"        END"_s},
     0,
     5,
     0},
};

TEST_F(FindingsListedOnce, EveryFindingIsListedOnceAndTheSummaryCountsWhatIsListed)
{
    for (const SourceCase& c : kCases)
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (english ? ", English" : ", Japanese"));
            const QStringList rows = assemble(c.source, english);
            ASSERT_EQ(result, Game::kAssembled) << qPrintable(rows.join(u'\n'));
            // The view's four counts put errors first; every case here must assemble with none.
            EXPECT_EQ(view.findings, (std::vector<int>{0, c.warnings, c.notes, c.memos}));

            QStringList heads;
            std::copy_if(rows.begin(), rows.end(), std::back_inserter(heads), isCountedHead);
            // One head row for each counted finding.
            EXPECT_EQ(heads.size(), c.warnings + c.notes + c.memos) << qPrintable(rows.join(u'\n'));
            // No head row appears twice; a finding listed again by a later per-program check would
            // show up here as a duplicate.
            EXPECT_EQ(QSet<QString>(heads.begin(), heads.end()).size(), heads.size())
                << qPrintable(rows.join(u'\n'));

            QStringList counts;
            std::copy_if(rows.begin(), rows.end(), std::back_inserter(counts), isCountLine);
            // The summary rows must match the counts exactly, so a finding that was counted but
            // not listed also fails.
            EXPECT_EQ(counts, countLines(english, c.warnings, c.notes, c.memos));
        }
}

TEST_F(FindingsListedOnce, TheFirstSummaryShowsTheOneNoteWithItsWholeSummary)
{
    // kCases[1] is the literal out of range in the first of two programs, which that program's
    // later recheck would find again.
    const QStringList source = kCases[1].source;
    const QStringList english = assemble(source, true);
    ASSERT_GE(english.size(), 1);
    EXPECT_TRUE(english[0].startsWith(u"Successfully Assembled!  ("_s));
    // After the success row come a blank row, the note's three rows, a blank row and a single
    // count row.
    EXPECT_EQ(english.mid(1),
              (QStringList{
                  QString(), u"NOTE: line=2: 40000 : The literal constant is out of range."_s,
                  u"    It should be between -32768 and 32767."_s,
                  u"    So the lower 16 bits are loaded in memory.  (CASL2 Spec:  2.3 Table (4))"_s,
                  QString(), u"Note(s): 1"_s}));
    const QStringList japanese = assemble(source, false);
    EXPECT_EQ(
        japanese.mid(1),
        (QStringList{QString(), u"注意： 2 行目：  40000 : リテラル定数が範囲外"_s,
                     u"    リテラル 十進定数 40000 が -32768 から 32767 までの範囲にないので、"_s,
                     u"    その下位１６ビットを格納する。 (CASL2 の仕様  表 2.3 (4)) "_s, QString(),
                     u"1 個の 注意 がある。 "_s}));
}

// An undefined address constant is two findings of the address checks: both stay.
TEST_F(FindingsListedOnce, AnUndefinedLabelStaysTwoErrors)
{
    const QStringList source =
        fileLines(QStringLiteral(VORKENTA_TEST_DATA_DIR "/programs/mistake_undefined_label.txt"));
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        const QStringList rows = assemble(source, english);
        // This source stops the assembly, with two errors and nothing else counted.
        EXPECT_EQ(result, Game::kStopped);
        EXPECT_EQ(view.findings, (std::vector<int>{2, 0, 0, 0}));
        const QString head = english ? u"Error: line=3: RESULT"_s : u"エラー： 3 行目： RESULT"_s;
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                [&head](const QString& row) { return row.startsWith(head); }),
                  2)
            << qPrintable(rows.join(u'\n'));
    }
}

} // namespace
