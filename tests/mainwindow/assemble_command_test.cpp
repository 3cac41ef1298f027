// Tests of the Assemble command: loaded words, errors, warnings, line limits and the busy state.
#include "assemble_fixture.h"
#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/source_findings.h"
#include "foundation/limits.h"
#include "foundation/run_state.h"
#include "machine/assembly_listing.h"
#include "support/file_bytes.h"

#include <QLabel>
#include <QToolButton>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Tests that drive the Assemble command through the main form and the fixture's helpers, then read
// back what it left behind: the machine's memory through MainForm->mm, the error and message rows,
// the panel widths, the editor's selection and the shared run state. Most tests use assemble() or
// the form's actions. The line-limit and busy-state tests build a Game from prepared source and
// call Assemble or AssembleOnly directly. The run state is shared between tests, so a test that
// places a guard puts it back to 0 before it ends.
const QStringList kCleanSource = {
    u"MAIN    START"_s,
    u"        LD      GR1,DATA"_s,
    u"        LAD     GR2,2,GR1"_s,
    u"        ADDA    GR1,GR2"_s,
    u"        ST      GR1,RES"_s,
    u"LOOP    SUBA    GR2,=1"_s,
    u"        JNZ     LOOP"_s,
    u"        RET"_s,
    u"DATA    DC      5,#00FF,'AB'"_s,
    u"RES     DS      2"_s,
    u"        END"_s,
};

// The words of kCleanSource loaded at offset o, in address order from o.
std::vector<int> cleanWords(int o)
{
    // The offsets follow from the word sizes: START 1 word, LD, LAD and ST 2 each, ADDA 1, SUBA 2,
    // JNZ 2 and RET 1. That puts LOOP at o+8 and DATA at o+13. DATA's DC takes 4 words (5, #00FF,
    // 'A', 'B'), so RES is at o+17, and RES's 2 words put the literal =1 at o+19, for 20 words in
    // all.
    const int data = o + 13;
    const int res = o + 17;
    const int literal = o + 19;
    const int loop = o + 8;
    return {0x0000, 0x1010, data,   0x1221, 2,    0x2412, 0x1110, res, 0x2120, literal,
            0x6200, loop,   0x8100, 5,      0xFF, 0x41,   0x42,   0,   0,      1};
}

// Every address outside the loaded words must hold this value after SetMrySetRadioGroup(2).
constexpr int kFilledMemory = 0xBFFF;

} // namespace

TEST_F(AssembleCommandTest, CleanSourceLoadsWordExactAtEveryOffset)
{
    // Indexes 0, 1 and 2 stand for offsets 0, 5 and 10. The test assumes each index step moves the
    // load point by 5 words.
    for (int index : {0, 1, 2}) {
        const int offset = index * 5;
        SCOPED_TRACE(offset);
        MainForm->SetBinCodeOffsetIndex(index);
        // A fixed pattern outside the programs shows where they end.
        MainForm->SetMrySetRadioGroup(2);
        assemble(kCleanSource);
        ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
        ASSERT_NE(MainForm->mm, nullptr);
        const std::vector<int> words = cleanWords(offset);
        const int end = offset + static_cast<int>(words.size());
        // The scan covers the whole memory, so a word written before the offset or past the end
        // fails just as a wrong word does.
        for (int a = 0; a < comet2::kMaxMemory; ++a) {
            // For offset 5, end is 25: address 5 expects words[0], address 24 expects words[19]
            // (the literal 1), and address 25 expects the fill.
            const int expected = a >= offset && a < end ? words[a - offset] : kFilledMemory;
            // Only the low 16 bits are compared, so the result does not depend on how GetMryVal
            // widens the word.
            ASSERT_EQ(MainForm->mm->GetMryVal(a) & 0xFFFF, expected) << "address " << a;
        }
        // Both the machine's top address and the form's defined top must equal offset plus the 20
        // words.
        EXPECT_EQ(MainForm->mm->get_max_memory(), end);
        EXPECT_EQ(MainForm->GetMaxDefinedMemory(), end);
    }
}

// The shipped samples open at the first start: they assemble there without any finding.
TEST_F(AssembleCommandTest, ShippedSamplesAssembleWithoutFindingsAtTheFirstPaint)
{
    // Two samples in both languages make four runs. Each run must leave no error, warning, note or
    // memo.
    for (const char* name : {"CopyVorkentaENU.txt", "CopyVorkentaJPN.txt"}) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(name) + (english ? " English" : " Japanese"));
            setLanguage(english);
            const QString sample =
                QStringLiteral(VORKENTA_SOURCE_DIR "/SRC/") + QString::fromLatin1(name);
            form.SetFilenameAtPresent(sample);
            // firstPaintAgain replays the start-up path on the file set just above, so the editor
            // and the assembly come from that file.
            ASSERT_TRUE(firstPaintAgain());
            // Both sides are trimmed, so a trailing newline in the file or the editor does not
            // count as a difference.
            EXPECT_EQ(form.Memo->toPlainText().toUtf8().trimmed(), bytesOf(sample).trimmed());
            EXPECT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
            EXPECT_EQ(MainForm->AsmWarningKazu, 0) << messageRows().join(u'\n').toStdString();
            EXPECT_EQ(MainForm->AsmNoteKazu, 0) << messageRows().join(u'\n').toStdString();
            EXPECT_EQ(MainForm->AsmMemoKazu, 0) << messageRows().join(u'\n').toStdString();
            ASSERT_NE(MainForm->mm, nullptr);
            // The check needs only more than 40 words loaded, enough to show that the sample
            // really assembled.
            EXPECT_GT(MainForm->mm->get_max_memory(), 40);
        }
    }
}

// Blank and comment lines after the program do not count towards the line limit: the start
// assembles such a file as the Assemble command does, however many of them there are.
TEST_F(AssembleCommandTest, TrailingBlankAndCommentLinesBeyondTheLimitAssembleAtTheStartAsWithF4)
{
    struct Case {
        const char* name;
        QString tail;
    };
    const Case cases[] = {
        {"empty lines", QString()},
        {"lines of blanks", u"   \t "_s},
        {"comment lines", u"; a note"_s},
        {"indented comment lines", u"\t; a note"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // kMaxSourceLines + 10 tail lines push the text past the limit, which holds only if such
        // lines are not counted.
        QStringList lines = kCleanSource;
        for (int i = 0; i < kMaxSourceLines + 10; ++i)
            lines.append(c.tail);
        // The text overwrites the fixture's current file, which is the file firstPaintAgain reads
        // at the start.
        QFile file(form.GetFilenameAtPresent());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join(u'\n').toUtf8());
        file.close();

        ASSERT_TRUE(firstPaintAgain());
        EXPECT_EQ(form.Memo->toPlainText(), lines.join(u'\n'));
        EXPECT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
        ASSERT_NE(MainForm->mm, nullptr);
        // The offset is read from the form rather than taken as 0, so the check holds whatever
        // load point is set.
        const int offset = MainForm->GetBinCodeOffsetPoint();
        const std::vector<int> words = cleanWords(offset);
        std::vector<int> atStart;
        for (int a = 0; a < static_cast<int>(words.size()); ++a)
            atStart.push_back(MainForm->mm->GetMryVal(offset + a) & 0xFFFF);
        EXPECT_EQ(atStart, words);

        // A second assembly through the command must load the same words as the start did.
        form.AssembleActionExecute();
        EXPECT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
        std::vector<int> withF4;
        for (int a = 0; a < static_cast<int>(words.size()); ++a)
            withF4.push_back(MainForm->mm->GetMryVal(offset + a) & 0xFFFF);
        EXPECT_EQ(withF4, atStart);
    }
}

TEST_F(AssembleCommandTest, OneErrorShowsTheEditorWithTheErrorLineSelected)
{
    struct Case {
        bool english;
        QStringList errorRows;
    };
    const Case cases[] = {
        {true,
         {u"One program is found in the file."_s, QString(), u"Error: line=3: LDX"_s,
          u"    LDX does not match any machine code instruction such as LD, LAD, ADDA."_s,
          u"    LDX is not either assembler instruction or macro instruction such as RPUSH, IN."_s,
          u"    An exact description of op-code is required."_s, QString(),
          u"1 error is detected."_s, QString(), u"Correct the code and assemble again."_s}},
        {false,
         {u"1 個のプログラムがある。"_s, QString(),
          u"エラー： 3 行目： LDX は、機械語命令 ではない。 "_s,
          u"エラー： 3 行目： LDX は、アセンブラ命令でもマクロ命令でもない。"_s,
          u"     正しい 命令語 の記述が必要です。 "_s, QString(),
          u"* 1 個の エラー があるので修正が必要です。 "_s, QString(),
          u"修正の後再度アセンブルする。  "_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Japanese");
        setLanguage(c.english);
        assemble({u"MAIN    START"_s, u"        LD      GR1,DATA"_s, u"        LDX     GR2,DATA"_s,
                  u"        RET"_s, u"DATA    DC      5"_s, u"        END"_s});
        EXPECT_EQ(form.iAsmErrorKazu, 1);
        EXPECT_EQ(MainForm->AsmErrorKazu, 1);
        const QStringList rows = errorRows();
        // At least one row must follow the expected ones, since the next row carries the timing.
        ASSERT_GT(rows.size(), c.errorRows.size());
        EXPECT_EQ(rows.mid(0, c.errorRows.size()), c.errorRows);
        // The timing numbers change from run to run, so only the row's fixed ending is compared.
        EXPECT_TRUE(rows[c.errorRows.size()].endsWith(u")=(ReadFileTime, AssembleTime)"_s));
        // Nothing is loaded, the editor shows the first error's line.
        EXPECT_EQ(MainForm->mm->get_max_memory(), 0);
        EXPECT_GT(form.msgErrorPanelWidth(), 0);
        EXPECT_EQ(form.regMryMainPanelWidth(), 0);
        // Selected lines count from 0, so 2 is the third source line, the LDX line. The selected
        // text starts at the op-code, without the leading blanks.
        EXPECT_EQ(selectedLine(), 2);
        EXPECT_EQ(selectedText(), u"LDX     GR2,DATA"_s);
        EXPECT_TRUE(form.StateLabel->text().isEmpty());
        // After a failed assembly the state is Ready, in phase Assembled, not busy, with run code
        // 0.
        EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
        EXPECT_EQ(currentRunState().RunMode(), RunPhase::Assembled);
        EXPECT_EQ(currentRunState().BusyState(), Busy::Ready);
        EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    }
}

TEST_F(AssembleCommandTest, WarningsOnlyAssembleAndSelectTheFirstWarning)
{
    // The warning text is compared word for word, so only English is tested.
    setLanguage(true);
    assemble({u"MAIN    START"_s, u"        LD      GR1,DATA"_s, u"UNUSED  LD      GR2,DATA"_s,
              u"        RET"_s, u"DATA    DC      5"_s, u"        END"_s});
    EXPECT_EQ(form.iAsmErrorKazu, 0);
    EXPECT_EQ(MainForm->AsmWarningKazu, 1);
    const QStringList rows = messageRows();
    ASSERT_GE(rows.size(), 5);
    EXPECT_TRUE(rows[0].startsWith(u"Successfully Assembled!  ("_s)) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith(u")=(Read File,  Assemble,  Link and Display) Time,  "_s));
    EXPECT_EQ(rows.mid(1, 4),
              (QStringList{QString(),
                           u"Warning: line=3: UNUSED: Unreferenced Label    The label of UNUSED is "
                           u"not used anywhere.  The label UNUSED is not referenced anywhere."_s,
                           QString(), u"Warning(s): 1"_s}));
    // START 0, LD 1-2, LD 3-4, RET 5 and DATA 6 make 7 words: a warning does not stop the load.
    EXPECT_EQ(MainForm->mm->get_max_memory(), 7);
    EXPECT_EQ(form.msgErrorPanelWidth(), 0);
    EXPECT_GT(form.regMryMainPanelWidth(), 0);
    EXPECT_EQ(form.StateLabel->text(), u"  Assembled! "_s);
    // With no error, the first warning's line (index 2, the UNUSED line) is selected.
    EXPECT_EQ(selectedLine(), 2);
    EXPECT_EQ(selectedText(), u"UNUSED  LD      GR2,DATA"_s);
}

// A failed assembly after a clean one selects the error line as it stands: what the clean one
// knew of its own text's lines, a longer or a shorter one, has no say.
TEST_F(AssembleCommandTest, AFailedAssemblyAfterACleanOneSelectsTheErrorLineAsItStands)
{
    struct Case {
        const char* name;
        QString before; // the third line of the clean text
        QString after;  // the same line, now wrong
        QString selected;
    };
    const Case cases[] = {
        {"the line grew", u"        LD      GR2,DATA"_s, u"        LDX     GR2,DATA,GR3"_s,
         u"LDX     GR2,DATA,GR3"_s},
        {"the line shrank", u"        LD      GR2,DATA,GR1"_s, u"        LDX     GR2"_s,
         u"LDX     GR2"_s},
    };
    setLanguage(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the third line differs between the clean and the failing text. The error line index
        // is therefore 2 in both cases, while its length changes.
        const auto text = [](const QString& third) {
            return QStringList{u"MAIN    START"_s, u"        LD      GR1,DATA"_s, third,
                               u"        RET"_s,   u"DATA    DC      5"_s,        u"        END"_s};
        };
        assemble(text(c.before));
        ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
        assemble(text(c.after));
        // Any positive count is accepted, since the grown line may draw more than one error.
        ASSERT_GT(form.iAsmErrorKazu, 0);
        EXPECT_EQ(selectedLine(), 2);
        EXPECT_EQ(selectedText(), c.selected);
    }
}

// Two programs, each with its own OUT: CALL gets the second program's start, and each
// expansion names its own program's buffer and length.
TEST_F(AssembleCommandTest, TwoProgramsWithCallAndOutLoadTheirOwnWords)
{
    assemble({u"MAIN    START"_s, u"        CALL    SUB"_s, u"        OUT     BUF,LEN"_s,
              u"        RET"_s, u"BUF     DC      'HI'"_s, u"LEN     DC      2"_s, u"        END"_s,
              u"SUB     START"_s, u"        OUT     MSG,MLEN"_s, u"        RET"_s,
              u"MSG     DC      'OK'"_s, u"MLEN    DC      2"_s, u"        END"_s});
    ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
    // CALL's operand 19 is SUB's start: MAIN has 1 + 2 + 12 + 1 + 2 + 1 = 19 words. Each OUT
    // expansion takes 12 words. Its operands are its own program's buffer and length: 16 and 18 in
    // MAIN, 33 and 35 in SUB.
    const std::vector<int> expected = {// MAIN at 0: START, CALL SUB, OUT BUF,LEN, RET, 'HI', 2.
                                       0x0000, 0x8000, 19, 0x7001, 0, 0x7002, 0, 0x1210, 16, 0x1220,
                                       18, 0xF000, 2, 0x7120, 0x7110, 0x8100, 0x48, 0x49, 2,
                                       // SUB at 19: START, OUT MSG,MLEN, RET, 'OK', 2.
                                       0x0000, 0x7001, 0, 0x7002, 0, 0x1210, 33, 0x1220, 35, 0xF000,
                                       2, 0x7120, 0x7110, 0x8100, 0x4F, 0x4B, 2};
    const comet2& mm = *MainForm->mm;
    // 36 words in all: 19 for MAIN and 17 for SUB.
    ASSERT_EQ(mm.get_max_memory(), static_cast<int>(expected.size()));
    for (int a = 0; a < static_cast<int>(expected.size()); ++a)
        EXPECT_EQ(mm.GetMryVal(a) & 0xFFFF, expected[a]) << "address " << a;
    // Every word of an OUT line belongs to that line.
    EXPECT_EQ(assemblyListing().LineAdrOfLine(2), 3);
    EXPECT_EQ(assemblyListing().WordKazuOfLine(2), 12);
    for (int a = 3; a < 15; ++a)
        EXPECT_EQ(assemblyListing().LineOfAdr(a), 2) << a;
    // SUB's OUT line (index 8) starts at 20, one word after SUB's START at 19.
    EXPECT_EQ(assemblyListing().LineAdrOfLine(8), 20);
}

TEST_F(AssembleCommandTest, CompactOptionLeavesOutAProgramNobodyCalls)
{
    const QStringList source = {u"MAIN    START"_s, u"        CALL    SUB1"_s, u"        RET"_s,
                                u"        END"_s,   u"SUB2    START"_s,        u"        NOP"_s,
                                u"        RET"_s,   u"        END"_s,          u"SUB1    START"_s,
                                u"        RET"_s,   u"        END"_s};
    struct Case {
        int compact;
        int end;
        int sub1;
    };
    // Without the option SUB2 sits between MAIN (4 words) and SUB1.
    for (const Case& c : {Case{0, 4 + 3 + 2, 7}, Case{1, 4 + 2, 4}}) {
        SCOPED_TRACE(c.compact);
        pAsmSetting->SetCompactAssembleFlag(c.compact);
        assemble(source);
        ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
        EXPECT_EQ(MainForm->mm->get_max_memory(), c.end);
        // Address 2 is CALL's operand, which must point to SUB1's start in both cases.
        EXPECT_EQ(MainForm->mm->GetMryVal(2), c.sub1);
        // SUB1's RET sits one word after its START.
        EXPECT_EQ(MainForm->mm->GetMryVal(c.sub1 + 1), 0x8100);
    }
}

TEST_F(AssembleCommandTest, TooManyLinesEndsInTheSecondCallWithTheNotice)
{
    setLanguage(true);
    QStringList source = {u"MAIN    START"_s};
    // START, 328 NOPs, RET and END make 331 lines, one past the limit of 330 that the notice
    // names.
    source += QStringList(328, u"        NOP"_s);
    source += {u"        RET"_s, u"        END"_s};
    ASSERT_EQ(source.size(), 331);
    form.Memo->setPlainText(source.join(u'\n'));
    Game game(form.PrepareEditorSource());
    // The test clears FileInGuard on the shared intake before the first call.
    pTakePrgOut->FileInGuard = 0;
    // The driver needs two calls here: the first reports the error, and the second stops.
    EXPECT_EQ(game.Assemble(), Game::kErrorsFound);
    EXPECT_EQ(game.ErrorTotal(), 1);
    EXPECT_EQ(game.Assemble(), Game::kStopped);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    // Stopping over the limit leaves the phase at Loaded, not Assembled.
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::Loaded);
    EXPECT_EQ(errorRows().mid(0, 2),
              (QStringList{u"Note： Vorkenta has a limit on the maximum number of lines of source "
                           u"code."_s,
                           u"331 lines are detected in the text"_s}));
}

// A source past the line limit is not assembled: the command reports a failure with the
// limit's notice, never success over an empty memory.
TEST_F(AssembleCommandTest, TooManyLinesIsReportedAsAFailedAssembly)
{
    QStringList source = {u"MAIN    START"_s};
    source += QStringList(328, u"        NOP"_s);
    source += {u"        RET"_s, u"        END"_s};
    struct Case {
        bool english;
        QStringList errorRows;
    };
    const Case cases[] = {
        {true,
         {u"Note： Vorkenta has a limit on the maximum number of lines of source code."_s,
          u"331 lines are detected in the text"_s, u"It exceeds the maximum line of 330."_s,
          u"You are expected to decrease the number of the lines in the text."_s, QString(),
          u"1 error is detected."_s, QString(), u"Correct the code and assemble again."_s}},
        {false,
         {u"Note： ソースコードのおおよその制限（一つのファイルにつき） "_s,
          u"330 行 を超えています。"_s, u"331 行ある。"_s,
          u"行数を減らす工夫をしてご利用ください。 "_s, QString(),
          u"* 1 個の エラー があるので修正が必要です。 "_s, QString(),
          u"修正の後再度アセンブルする。  "_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Japanese");
        setLanguage(c.english);
        form.Memo->setPlainText(source.join(u'\n'));
        // The action is triggered as the user would trigger it, so the window title and the state
        // label are checked as well.
        form.AssembleAction->trigger();
        EXPECT_EQ(form.iAsmErrorKazu, 1);
        EXPECT_EQ(MainForm->AsmErrorKazu, 1);
        EXPECT_EQ(errorRows().mid(0, c.errorRows.size()), c.errorRows)
            << errorRows().join(u'\n').toStdString();
        // Neither the messages nor the title may claim success in either language.
        EXPECT_FALSE(messageRows().join(u'\n').contains(u"Successfully Assembled!"_s));
        EXPECT_FALSE(form.windowTitle().contains(u"Successfully Assembled!"_s));
        EXPECT_FALSE(form.windowTitle().contains(u"アセンブル成功"_s));
        EXPECT_TRUE(form.StateLabel->text().isEmpty());
        EXPECT_GT(form.msgErrorPanelWidth(), 0);
        EXPECT_EQ(form.regMryMainPanelWidth(), 0);
        // Nothing is loaded: the machine's top address stays 0.
        EXPECT_EQ(MainForm->mm->get_max_memory(), 0);
    }
}

// A semicolon between the quotes of a literal is one of its characters; a comment
// starts only at a semicolon outside quotes.
TEST_F(AssembleCommandTest, SemicolonInsideALiteralIsACharacterNotAComment)
{
    struct Case {
        const char* name;
        QString line;
        std::vector<int> literal;
    };
    const Case cases[] = {
        {"a semicolon alone", u"        LD      GR1,=';'"_s, {0x003B}},
        {"a semicolon followed by a comment", u"        LD      GR1,=';'  ; load ';'"_s, {0x003B}},
        {"a semicolon inside a string", u"        LD      GR1,='A;B'"_s, {0x41, 0x3B, 0x42}},
        {"a doubled apostrophe before it", u"        LD      GR1,=''';'"_s, {0x27, 0x3B}},
    };
    for (const Case& c : cases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (english ? " English" : " Japanese"));
            setLanguage(english);
            form.Memo->setPlainText(
                QStringList{u"MAIN    START"_s, c.line, u"        RET"_s, u"        END"_s}.join(
                    u'\n'));
            form.AssembleAction->trigger();
            ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
            // START, LD GR1,adr, RET, then the literal pool.
            std::vector<int> expected = {0x0000, 0x1010, 4, 0x8100};
            expected.insert(expected.end(), c.literal.begin(), c.literal.end());
            const comet2& mm = *MainForm->mm;
            // The top address must equal 4 plus the literal's length, so a semicolon read as a
            // comment would show up as a shorter or missing pool.
            ASSERT_EQ(mm.get_max_memory(), static_cast<int>(expected.size()));
            for (int a = 0; a < static_cast<int>(expected.size()); ++a)
                EXPECT_EQ(mm.GetMryVal(a) & 0xFFFF, expected[a]) << "address " << a;
        }
    }
}

TEST_F(AssembleCommandTest, EditorLinesPastTheTablesReadAsEmptyWithoutBoxes)
{
    QStringList source = {u"MAIN    START"_s, u"        NOP"_s, u"        RET"_s, u"        END"_s};
    // 4 code lines and 360 comment lines make 364 lines. This is more than the line limit, yet
    // comment lines do not count towards it.
    for (int i = 0; i < 360; ++i)
        source << u"; note "_s + QString::number(i);
    assemble(source);
    EXPECT_EQ(form.iAsmErrorKazu, 0);
    // No message box may be raised for the lines past the tables.
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    const AssemblyListing& listing = assemblyListing();
    EXPECT_EQ(listing.BdLines().size(), 364);
    EXPECT_TRUE(listing.BdLines()[363].isEmpty());
    EXPECT_EQ(listing.MemoSpans().size(), 364);
}

// The address maps: a comment line inside the code has no words, a labelled DS 0 takes
// the address of the next data word, or none at the end of the last program.
TEST_F(AssembleCommandTest, AddressMapsOfLinesWithoutWords)
{
    assemble({u"MAIN    START"_s, u"        LD      GR1,A"_s, u"; a comment"_s,
              u"        LD      GR2,B"_s, u"        RET"_s, u"A       DS      0"_s,
              u"B       DC      7"_s, u"Z       DS      0"_s, u"        END"_s});
    ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
    const TMainForm& f = *MainForm;
    // The comment line (index 2) gets the value 6800 with a word count of 1. Z's DS 0 at the end
    // gets the same 6800.
    EXPECT_EQ(assemblyListing().LineAdrOfLine(2), 6800);
    EXPECT_EQ(assemblyListing().WordKazuOfLine(2), 1);
    // START 0, LD 1-2, LD 3-4, RET 5, B at 6.
    EXPECT_EQ(assemblyListing().LineAdrOfLine(6), 6);
    // A DS 0 (index 5) takes B's address 6, since no word lies between them.
    EXPECT_EQ(assemblyListing().LineAdrOfLine(5), 6);
    EXPECT_EQ(assemblyListing().WordKazuOfLine(5), 1);
    EXPECT_EQ(assemblyListing().LineAdrOfLine(7), 6800);
    EXPECT_EQ(assemblyListing().LineOfAdr(6), 6);
    // Address 7 is past the last word, so no line owns it.
    EXPECT_EQ(assemblyListing().LineOfAdr(7), -1);
    // Both LD operands resolve to 6, because A and B share the address.
    EXPECT_EQ(MainForm->mm->GetMryVal(2), 6);
    EXPECT_EQ(MainForm->mm->GetMryVal(4), 6);
    // The memory grid shows the source line and the label beside each word.
    EXPECT_EQ(f.MryStrGrid->cell(7, 3), u"  LD GR2,B"_s);
    // The grid cell for B's word carries the label B: beside its value.
    EXPECT_TRUE(f.MryStrGrid->cell(2, 6).contains(u"B:"_s))
        << f.MryStrGrid->cell(2, 6).toStdString();
}

TEST_F(AssembleCommandTest, NothingHappensWhileARunIsActive)
{
    assemble(kCleanSource);
    const comet2* machine = MainForm->mm;
    // With a guard of 2 or 3 in place, the command must neither replace the machine nor change the
    // run code.
    for (int state : {2, 3}) {
        currentRunState().place(CommandGuard{state});
        form.Memo->setPlainText(u"X START"_s);
        form.AssembleActionExecute();
        EXPECT_EQ(MainForm->mm, machine);
        EXPECT_EQ(runCode(currentRunState().iRunState()), state);
    }
    // The guard is reset so the following tests start from a free state.
    currentRunState().place(CommandGuard{0});
}

TEST_F(AssembleCommandTest, TheDriverAssemblesTheLinesItIsHandedAndNoOthers)
{
    // The window's editor holds lines with an error, which the driver never reads.
    form.Memo->setPlainText(u"MAIN    START\n        LDX     GR1,A\n        END"_s);
    currentRunState().place(Busy::Working);
    {
        // The Game gets kCleanSource directly, so the editor's failing text is never read. That
        // text has an error, so a clean result shows that the editor was not used.
        Game game(PreparedSource{kCleanSource, kCleanSource, {}});
        EXPECT_EQ(game.AssembleOnly(), Game::kAssembled);
    }
    EXPECT_EQ(MainForm->AsmErrorKazu, 0);
    // The words land at offset 0, as cleanWords(0) lays them out.
    const std::vector<int> words = cleanWords(0);
    for (int a = 0; a < static_cast<int>(words.size()); ++a)
        EXPECT_EQ(MainForm->mm->GetMryVal(a) & 0xFFFF, words[a]) << "address " << a;
}

TEST_F(AssembleCommandTest, AssembleOnlyLeavesTheBusyStateByItsResult)
{
    form.Memo->setPlainText(kCleanSource.join(u'\n'));
    // Busy::Working is placed first, so the result decides the busy state. Success sets it to
    // Ready.
    currentRunState().place(Busy::Working);
    {
        Game game(form.PrepareEditorSource());
        EXPECT_EQ(game.AssembleOnly(), Game::kAssembled);
    }
    EXPECT_EQ(currentRunState().BusyState(), Busy::Ready);
    form.Memo->setPlainText(u"MAIN    START\n        LDX     GR1,A\n        END"_s);
    currentRunState().place(Busy::Working);
    {
        Game game(form.PrepareEditorSource());
        // When assembly fails and stops, Busy::Working stays, the work state is Ready and the
        // phase falls back to Loaded.
        EXPECT_EQ(game.AssembleOnly(), Game::kStopped);
    }
    EXPECT_EQ(currentRunState().BusyState(), Busy::Working);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::Loaded);
}

TEST_F(AssembleCommandTest, TheCommandsFindingsReadTheEditorsLinesAndFileAsTheCoresDo)
{
    // The same sources and findings as the core's with no view (assemble_without_window_test).
    form.SetFilenameAtPresent(dir.filePath(source_findings::kFileName));
    QFile file(form.GetFilenameAtPresent());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The period finding is checked in Japanese, and the literal's address mapping in English.
    setLanguage(false);
    assemble(source_findings::kPeriodSource);
    EXPECT_TRUE(errorRows().contains(source_findings::kPeriodColumn))
        << errorRows().join(u'\n').toStdString();

    setLanguage(true);
    assemble(source_findings::kLiteralSource);
    ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
    EXPECT_EQ(assemblyListing().LineOfAdr(source_findings::kLiteralAddress),
              source_findings::kLiteralLine);
    // The basic data records the same file name as the core does.
    EXPECT_EQ(pBasicData->FileName, source_findings::kFileName);
}
