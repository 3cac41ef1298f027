// The time machine through the shown main window, as a student drives it with the run keys,
// the Roll Back button and the box: a character of an IN taken back is moved again and the run
// goes on with the text typed; and over random programs, winding back and forwards again, or
// going on from the past, ends where a run that never went back ends; a run that reaches its
// end with the box open ends once, as it does without the box.
#include "controller/tmainform.h"
#include "dialogs/in_form.h"
#include "dialogs/msg_form.h"
#include "dialogs/out_form.h"
#include "foundation/run_state.h"
#include "machine/comet2.h"
#include "machine/instruction_table.h"
#include "support/fire_timer.h"
#include "support/run_end_states.h"
#include "support/start_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRetFirstWord = instr::firstWord(u"RET", instr::Form::NoOperand);
constexpr int kSvcFirstWord = instr::firstWord(u"SVC", instr::Form::Adr);

// The start windows in English, shown and active so that their keys answer. Every IN window
// is answered with the line for the calls in effect before it; the OUT windows' texts are kept.
// A window an IN or OUT call made is stamped with the clock count of its step, so that a call
// wound back (the clock count below its stamp) drops out of what the run has read and printed.
class StudentRun : public StartWindows {
public:
    StudentRun()
    {
        form.OnMenuItemENUClick();
        form.SetFilenameAtPresent(dir.filePath(u"run.txt"_s));
        form.resize(1280, 800);
        form.show();
        dialogs.answer = [this](QDialog& dialog) { answer(dialog); };
    }
    ~StudentRun()
    {
        if (MainForm && MainForm->mm)
            form.KExitActionExecute();
    }
    StudentRun(const StudentRun&) = delete;
    StudentRun& operator=(const StudentRun&) = delete;

    struct Stamped {
        int64_t clock;
        QString text;
    };

    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QApplication::setActiveWindow(&form);
        // Keys go to the window, not to the editor.
        form.MryStrGrid->setFocus();
        QTest::keyClick(&form, key, mods);
    }
    // One tick of the timer that moves the run: the IN timer while it moves a text.
    void tick()
    {
        if (form.uIN_Timer->isActive())
            fireTimeout(form.uIN_Timer);
        else
            form.uTimerTimer();
    }
    bool boxShown() const { return TMCtrlBoxForm && TMCtrlBoxForm->isVisible(); }
    void backwards()
    {
        goingBack = true;
        TMCtrlBoxForm->TimeGoesBackBitBtn->click();
        goingBack = false;
        // What a call wound back had read and printed is no longer the run's.
        const int64_t now = clock();
        std::erase_if(ins, [now](const Stamped& s) { return s.clock > now; });
        std::erase_if(outs, [now](const Stamped& s) { return s.clock > now; });
    }
    void forwards() { TMCtrlBoxForm->TimeGoesForwardBitBtn->click(); }
    void closeBox() { QTest::keyClick(TMCtrlBoxForm, Qt::Key_Escape); }

    static int64_t clock() { return MainForm->GetClockCount(); }
    static comet2* machine() { return MainForm->mm; }
    static bool inPending() { return currentRunState().RunKind() != StepKind::OneInstruction; }
    // The next step is the program's last: the RET at call depth 0, no IN text pending.
    static bool lastStepNext()
    {
        comet2* m = machine();
        return m && !inPending() && m->GetMryVal(m->GetPR()) == kRetFirstWord &&
               m->GetOS(QString()) == 0;
    }

    static QStringList texts(const std::vector<Stamped>& list)
    {
        QStringList out;
        for (const Stamped& s : list)
            out.append(s.text);
        return out;
    }
    // The boxes other than the one that says there is nothing more to wind back.
    QStringList otherBoxes() const
    {
        QStringList other;
        for (const QString& text : boxes.texts)
            if (!text.contains(u"5EA9EBF6838C"_s))
                other.append(text);
        return other;
    }

    // The line typed at the IN window of the n-th call in effect.
    std::function<QString(int)> lineFor = [](int) { return QString(); };
    std::vector<Stamped> ins, outs;
    // Every line typed, and the IN windows shown again read-only.
    QStringList typed;
    int inReplays = 0;

private:
    void answer(QDialog& dialog)
    {
        if (auto* in = qobject_cast<TInForm*>(&dialog)) {
            if (!in->OkButton->isEnabled()) {
                ++inReplays;
                return;
            }
            const QString line = lineFor(static_cast<int>(ins.size()));
            typed.append(line);
            ins.push_back({clock(), line});
            in->InEdit->setText(line);
            QTest::mouseClick(in->OkButton, Qt::LeftButton);
        }
        // An OUT window shown again while winding back prints nothing new.
        if (auto* out = qobject_cast<TOutForm1*>(&dialog); out && !goingBack)
            outs.push_back({clock(), out->MemoOut->toPlainText()});
    }
    bool goingBack = false;
};

// Reads a line and prints it back.
const QString kEchoInOutSource = u"INP\tSTART\n"
                                 u"\tIN\tBUF,LEN\n"
                                 u"\tOUT\tBUF,LEN\n"
                                 u"\tRET\n"
                                 u"BUF\tDS\t256\n"
                                 u"LEN\tDS\t1\n"
                                 u"\tEND\n"_s;

// A case of a table, known by its name in the tests' names and in failures.
struct NamedCase {
    const char* name;
    friend void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }
};

template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// How the run goes on after a character has been taken back and the box's work is done.
enum class GoOn { ResumeKey, StepKey, ForwardsButton };

struct GoOnCase : NamedCase {
    GoOn how;
};

class CharacterTakenBack : public ::testing::TestWithParam<GoOnCase> {};

TEST_P(CharacterTakenBack, LeavesTheTransferPendingAndTheRunGoesOnWithTheInput)
{
    StudentRun run;
    run.lineFor = [](int n) { return n == 0 ? u"ABCDEFGHIJ"_s : u"XYZ"_s; };
    run.form.Memo->setPlainText(kEchoInOutSource);
    run.press(Qt::Key_F5);
    ASSERT_NE(run.machine(), nullptr) << run.boxes.texts.join(u'\n').toStdString();
    // PUSH, PUSH, LAD, LAD and the SVC, which asks and hands the text to the IN timer.
    for (int i = 0; i < 20 && !run.form.uIN_Timer->isActive(); ++i)
        run.form.uTimerTimer();
    ASSERT_TRUE(run.form.uIN_Timer->isActive());
    comet2& m = *run.machine();
    const int buf = m.GetINStartAdr();
    const int untouched = m.GetMryVal(buf + 5);
    // The length word and three characters on the IN timer, one more by F6 and two by opening
    // the box.
    for (int i = 0; i < 4; ++i)
        fireTimeout(run.form.uIN_Timer);
    run.press(Qt::Key_F6);
    run.form.RollBackToolButton->click();
    ASSERT_TRUE(run.boxShown());
    ASSERT_EQ(m.GetINMoved(), 6);
    const int prAfterSvc = m.GetPR();
    const int64_t clock = run.clock();

    run.backwards();
    EXPECT_EQ(m.GetPR(), prAfterSvc) << "PR stays after the SVC while its transfer is pending";
    EXPECT_EQ(m.GetINMoved(), 5);
    EXPECT_EQ(m.GetINNextAdr(), buf + 5);
    EXPECT_TRUE(m.GetINLengthWritten());
    EXPECT_EQ(m.GetMryVal(buf + 4), u'E');
    EXPECT_EQ(m.GetMryVal(buf + 5), untouched);
    EXPECT_TRUE(run.inPending());
    EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
    EXPECT_EQ(run.clock(), clock) << "no instruction was taken back";
    EXPECT_EQ(run.form.jKazuLabel->text(), u"5 "_s);

    switch (GetParam().how) {
    case GoOn::ResumeKey:
        run.closeBox();
        run.press(Qt::Key_F7);
        EXPECT_TRUE(run.form.uIN_Timer->isActive()) << "the resume hands the rest to the IN timer";
        for (int i = 0; i < 100 && run.machine(); ++i)
            run.tick();
        break;
    case GoOn::StepKey:
        run.closeBox();
        run.press(Qt::Key_F6);
        EXPECT_EQ(m.GetINMoved(), 6) << "the next step moves that character again";
        EXPECT_EQ(m.GetMryVal(buf + 5), u'F');
        for (int i = 0; i < 100 && run.machine(); ++i)
            run.press(Qt::Key_F6);
        break;
    case GoOn::ForwardsButton:
        run.forwards();
        EXPECT_EQ(m.GetINMoved(), 6) << "the next step moves that character again";
        for (int i = 0; i < 100 && run.machine(); ++i)
            run.forwards();
        break;
    }
    EXPECT_EQ(run.machine(), nullptr) << "the run has ended";
    EXPECT_EQ(run.typed, QStringList{u"ABCDEFGHIJ"_s}) << "no second IN window";
    EXPECT_EQ(run.dialogs.names.count(u"InForm"_s), 1);
    EXPECT_EQ(StudentRun::texts(run.outs), QStringList{u"ABCDEFGHIJ"_s});
    EXPECT_TRUE(run.boxes.texts.isEmpty()) << run.boxes.texts.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Continuations, CharacterTakenBack,
                         ::testing::Values(GoOnCase{{"ResumeKey"}, GoOn::ResumeKey},
                                           GoOnCase{{"StepKey"}, GoOn::StepKey},
                                           GoOnCase{{"ForwardsButton"}, GoOn::ForwardsButton}),
                         caseName<GoOnCase>);

// F7 reaches the resume while the box is open, so the run may be going on when Backwards is
// pressed: the press pauses it first, takes back one step, and F7 goes on from there.
struct RunningCase : NamedCase {
    // Whether the IN timer moves a text when Backwards is pressed, or the step timer runs.
    bool inTransfer;
};

class BackwardsWhileRunning : public ::testing::TestWithParam<RunningCase> {};

TEST_P(BackwardsWhileRunning, PausesTheRunAndF7GoesOnFromTheStepTakenBack)
{
    const bool inTransfer = GetParam().inTransfer;
    StudentRun run;
    run.lineFor = [](int) { return u"ABCDEFGHIJ"_s; };
    run.form.Memo->setPlainText(kEchoInOutSource);
    run.press(Qt::Key_F5);
    ASSERT_NE(run.machine(), nullptr);
    if (inTransfer) {
        for (int i = 0; i < 20 && !run.form.uIN_Timer->isActive(); ++i)
            run.form.uTimerTimer();
        fireTimeout(run.form.uIN_Timer);
    }
    run.form.RollBackToolButton->click();
    ASSERT_TRUE(run.boxShown());
    run.press(Qt::Key_F7);
    QTimer* const timer = inTransfer ? run.form.uIN_Timer : run.form.uTimer;
    ASSERT_TRUE(timer->isActive());
    run.tick();
    comet2& m = *run.machine();
    const int pr = m.GetPR();
    const int moved = m.GetINMoved();
    const int64_t clock = run.clock();

    run.backwards();
    EXPECT_FALSE(run.form.uTimer->isActive());
    EXPECT_FALSE(run.form.uIN_Timer->isActive());
    EXPECT_TRUE(currentRunState().paused());
    if (inTransfer) {
        EXPECT_EQ(m.GetPR(), pr);
        EXPECT_EQ(m.GetINMoved(), moved - 1);
        EXPECT_EQ(run.clock(), clock);
    } else {
        EXPECT_NE(m.GetPR(), pr);
        EXPECT_EQ(run.clock(), clock - 1);
    }

    run.press(Qt::Key_F7);
    EXPECT_TRUE(timer->isActive()) << "F7 goes on";
    EXPECT_FALSE(currentRunState().paused());
    // Closed, the box pauses the run again; F7 goes on to the end.
    run.closeBox();
    run.press(Qt::Key_F7);
    for (int i = 0; i < 100 && run.machine(); ++i)
        run.tick();
    EXPECT_EQ(run.machine(), nullptr) << "the run has ended";
    EXPECT_EQ(run.typed, QStringList{u"ABCDEFGHIJ"_s});
    EXPECT_EQ(StudentRun::texts(run.outs), QStringList{u"ABCDEFGHIJ"_s});
    EXPECT_TRUE(run.boxes.texts.isEmpty()) << run.boxes.texts.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Timers, BackwardsWhileRunning,
                         ::testing::Values(RunningCase{{"InTimer"}, true},
                                           RunningCase{{"StepTimer"}, false}),
                         caseName<RunningCase>);

// Opened with the IN call next, the box's own step makes the call: the window asks, and the
// text waits to be moved. Backwards then takes back the whole call, though nothing of it is in
// memory yet: its window shows again and the call is still to be made; the next step asks
// again.
TEST(TimeMachineAtAnIn, BackwardsRightAfterTheWindowTakesBackTheWholeCall)
{
    StudentRun run;
    run.lineFor = [](int) { return u"HELLO"_s; };
    run.form.Memo->setPlainText(kEchoInOutSource);
    run.press(Qt::Key_F5);
    ASSERT_NE(run.machine(), nullptr);
    comet2& m = *run.machine();
    // PUSH, PUSH, LAD, LAD: the SVC is next.
    for (int i = 0; i < 10 && m.GetMryVal(m.GetPR()) != kSvcFirstWord; ++i)
        run.tick();
    const int svc = m.GetPR();
    ASSERT_EQ(m.GetMryVal(svc), kSvcFirstWord);
    run.form.RollBackToolButton->click();
    ASSERT_TRUE(run.boxShown());
    ASSERT_EQ(run.typed.size(), 1);
    ASSERT_TRUE(run.inPending());
    ASSERT_FALSE(m.GetINLengthWritten());
    const int64_t clock = run.clock();
    const int gr2 = m.GetRegVal(2);

    run.backwards();
    EXPECT_EQ(run.inReplays, 1) << "the IN window shows again";
    EXPECT_EQ(m.GetPR(), svc);
    EXPECT_EQ(m.GetRegVal(2), gr2) << "the LAD before the call stays done";
    EXPECT_FALSE(run.inPending());
    EXPECT_EQ(run.clock(), clock - 1);

    run.forwards();
    EXPECT_EQ(run.typed.size(), 2) << "the call asks again";
    run.closeBox();
    run.press(Qt::Key_F7);
    for (int i = 0; i < 100 && run.machine(); ++i)
        run.tick();
    EXPECT_EQ(run.machine(), nullptr) << "the run has ended";
    EXPECT_EQ(StudentRun::texts(run.outs), QStringList{u"HELLO"_s});
    EXPECT_TRUE(run.boxes.texts.isEmpty()) << run.boxes.texts.join(u'\n').toStdString();
}

// Reads two lines and prints both.
const QString kTwoInsSource = u"TWO\tSTART\n"
                              u"\tIN\tA,ALEN\n"
                              u"\tIN\tB,BLEN\n"
                              u"\tOUT\tA,ALEN\n"
                              u"\tOUT\tB,BLEN\n"
                              u"\tRET\n"
                              u"A\tDS\t10\n"
                              u"ALEN\tDS\t1\n"
                              u"B\tDS\t10\n"
                              u"BLEN\tDS\t1\n"
                              u"\tEND\n"_s;

// Wound back from after the second of two INs, through the whole second call, which shows its
// window again, and into the characters of the first: the first call's own text is moved on,
// its transfer pending again, and the second call asks again.
TEST(TimeMachineAcrossTwoIns, WindingBackIntoTheFirstMovesTheRestOfItsOwnText)
{
    StudentRun run;
    run.lineFor = [](int n) { return n == 0 ? u"ABCDE"_s : u"XYZ"_s; };
    run.form.Memo->setPlainText(kTwoInsSource);
    run.press(Qt::Key_F5);
    ASSERT_NE(run.machine(), nullptr);
    // Both calls made and their texts moved, up to the first OUT's PUSH.
    for (int i = 0; i < 100 && run.typed.size() < 2; ++i)
        run.tick();
    for (int i = 0; i < 20 && run.inPending(); ++i)
        run.tick();
    ASSERT_EQ(run.typed.size(), 2);
    run.form.RollBackToolButton->click();
    ASSERT_TRUE(run.boxShown());
    for (int i = 0; i < 30 && run.inReplays == 0; ++i)
        run.backwards();
    ASSERT_EQ(run.inReplays, 1);
    // Back over the first call's POPs into its last character, and one more.
    for (int i = 0; i < 10 && !run.inPending(); ++i)
        run.backwards();
    ASSERT_TRUE(run.inPending());
    run.backwards();
    comet2& m = *run.machine();
    EXPECT_EQ(m.GetINMoved(), 3);
    EXPECT_EQ(m.GetINText(), u"ABCDE"_s);

    run.closeBox();
    run.press(Qt::Key_F7);
    for (int i = 0; i < 200 && run.machine(); ++i)
        run.tick();
    EXPECT_EQ(run.machine(), nullptr) << "the run has ended";
    EXPECT_EQ(run.typed, (QStringList{u"ABCDE"_s, u"XYZ"_s, u"XYZ"_s}));
    EXPECT_EQ(StudentRun::texts(run.outs), (QStringList{u"ABCDE"_s, u"XYZ"_s}));
    EXPECT_TRUE(run.boxes.texts.isEmpty()) << run.boxes.texts.join(u'\n').toStdString();
}

// ---- Winding back and forwards over random programs.

// A random small program: register and memory operations with their flags, forward jumps, IN
// and OUT, CALLs of subroutines, PUSH and POP at the top of the stack, and now and then a loop
// that pushes the stack nearly to its limit and pops it again. It always ends by its RET.
class RandomProgram {
public:
    explicit RandomProgram(uint32_t seed) : rng_(seed)
    {
        subs_ = pick(3);
        QStringList lines{u"PROP\tSTART"_s};
        appendBody(lines, mainBody());
        lines.append(u"\tRET"_s);
        for (int k = 1; k <= subs_; ++k) {
            std::vector<Line> body = subBody(k);
            body.front().label = u"SUB"_s + QString::number(k);
            appendBody(lines, body);
            lines.append(u"\tRET"_s);
        }
        lines.append(u"BUF\tDS\t10"_s);
        lines.append(u"LEN\tDS\t1"_s);
        const int data[kDataWords] = {72, 105, -1, 0x7FFF, -32768, 0, 33, 65};
        for (int i = 0; i < kDataWords; ++i)
            lines.append(u"D"_s + QString::number(i) + u"\tDC\t"_s + QString::number(data[i]));
        lines.append(u"DLEN\tDC\t4"_s);
        lines.append(u"ONE\tDC\t1"_s);
        lines.append(u"\tEND"_s);
        source = lines.join(u'\n') + u'\n';
    }

    QString source;
    // Whether the program pushes the stack nearly to its limit: many steps.
    bool deep = false;

private:
    static constexpr int kDataWords = 8;
    // A statement; a stack statement of the main body is never jumped over, so the depth the
    // body keeps count of is the depth at run time.
    struct Line {
        QString label;
        QString text;
        bool stack = false;
    };

    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    QString reg() { return u"GR"_s + QString::number(pick(8)); }
    // GR0 is no index register.
    QString indexReg() { return u"GR"_s + QString::number(1 + pick(7)); }
    QString word() { return u"D"_s + QString::number(pick(kDataWords)); }

    Line plain()
    {
        static const char16_t* const arith[] = {u"ADDA", u"SUBA", u"ADDL", u"SUBL",
                                                u"AND",  u"OR",   u"XOR"};
        static const char16_t* const shifts[] = {u"SLA", u"SRA", u"SLL", u"SRL"};
        static const char16_t* const compares[] = {u"CPA", u"CPL"};
        const QString r = reg();
        switch (pick(9)) {
        case 0:
            return {{}, u"\tLAD\t"_s + r + u","_s + QString::number(pick(70000) - 33000)};
        case 1:
            return {{}, u"\tLD\t"_s + r + u","_s + (pick(2) ? word() : reg())};
        case 2:
            return {{}, u"\tST\t"_s + r + u","_s + word()};
        case 3:
        case 4:
            return {{},
                    u"\t"_s + QString::fromUtf16(arith[pick(7)]) + u"\t"_s + r + u","_s +
                        (pick(2) ? word() : reg())};
        case 5:
            return {{},
                    u"\t"_s + QString::fromUtf16(compares[pick(2)]) + u"\t"_s + r + u","_s +
                        (pick(2) ? word() : reg())};
        case 6:
            return {{},
                    u"\t"_s + QString::fromUtf16(shifts[pick(4)]) + u"\t"_s + r + u","_s +
                        QString::number(pick(18))};
        case 7:
            return {{},
                    u"\tLAD\t"_s + r + u","_s + QString::number(pick(40)) + u","_s + indexReg()};
        default:
            return {{}, u"\tNOP"_s};
        }
    }
    Line inOrOut()
    {
        switch (pick(3)) {
        case 0:
            return {{}, u"\tIN\tBUF,LEN"_s};
        case 1:
            return {{}, u"\tOUT\tBUF,LEN"_s};
        default:
            return {{}, u"\tOUT\tD0,DLEN"_s};
        }
    }
    // A CALL of a subroutine numbered above `from`, or a plain statement when there is none.
    Line call(int from)
    {
        if (from >= subs_)
            return plain();
        return {{}, u"\tCALL\tSUB"_s + QString::number(from + 1 + pick(subs_ - from))};
    }

    std::vector<Line> mainBody()
    {
        std::vector<Line> body;
        // Words pushed by the body itself; -1 after a POP of the word the stack starts with.
        int depth = 0;
        const int length = 12 + pick(20);
        const bool wantDeep = pick(6) == 0;
        for (int i = 0; i < length; ++i) {
            const int kind = pick(20);
            if (kind < 9) {
                body.push_back(plain());
            } else if (kind < 11 && depth < 6) {
                body.push_back({{},
                                pick(2) ? u"\tPUSH\t"_s + QString::number(pick(1000))
                                        : u"\tPUSH\t0,"_s + indexReg(),
                                true});
                ++depth;
            } else if (kind < 13 && depth >= 0) {
                body.push_back({{}, u"\tPOP\t"_s + reg(), true});
                --depth;
            } else if (kind < 16) {
                body.push_back(inOrOut());
            } else if (kind < 18) {
                body.push_back(call(0));
            } else if (wantDeep && !deep && depth >= 0) {
                deep = true;
                appendDeepRun(body, depth);
            } else {
                body.push_back(plain());
            }
        }
        addJumps(body);
        return body;
    }

    // Pushes down to a few words above the stack's limit, prints and calls there, pops again:
    // ten PUSHes or POPs a round, as the source has a bound on its lines; GR7 counts the rounds.
    void appendDeepRun(std::vector<Line>& body, int depth)
    {
        const QString rounds = QString::number((436 - depth) / 10);
        const QString down = u"P"_s + QString::number(labels_++);
        const QString up = u"P"_s + QString::number(labels_++);
        body.push_back({{}, u"\tLAD\tGR7,"_s + rounds, true});
        for (int i = 0; i < 10; ++i)
            body.push_back({i == 0 ? down : QString(), u"\tPUSH\t"_s + QString::number(i), true});
        body.push_back({{}, u"\tSUBA\tGR7,ONE"_s, true});
        body.push_back({{}, u"\tJNZ\t"_s + down, true});
        body.push_back({{}, u"\tOUT\tD0,DLEN"_s, true});
        body.push_back({{}, call(0).text, true});
        body.push_back({{}, u"\tLAD\tGR7,"_s + rounds, true});
        for (int i = 0; i < 10; ++i)
            body.push_back(
                {i == 0 ? up : QString(), u"\tPOP\tGR"_s + QString::number(pick(7)), true});
        body.push_back({{}, u"\tSUBA\tGR7,ONE"_s, true});
        body.push_back({{}, u"\tJNZ\t"_s + up, true});
    }

    // A subroutine's statements leave the stack as they found it.
    std::vector<Line> subBody(int k)
    {
        std::vector<Line> body;
        const int length = 2 + pick(5);
        for (int i = 0; i < length; ++i) {
            const int kind = pick(10);
            if (kind < 5) {
                body.push_back(plain());
            } else if (kind < 7) {
                body.push_back(inOrOut());
            } else if (kind < 8) {
                body.push_back(call(k));
            } else {
                body.push_back({{}, u"\tPUSH\t0,"_s + indexReg(), true});
                body.push_back(plain());
                body.push_back({{}, u"\tPOP\t"_s + reg(), true});
            }
        }
        addJumps(body);
        return body;
    }

    // Forward jumps, taken or not by the flags, over one to three statements that are no stack
    // statements.
    void addJumps(std::vector<Line>& body)
    {
        static const char16_t* const jumps[] = {u"JMI", u"JNZ", u"JZE", u"JPL", u"JOV", u"JUMP"};
        for (size_t i = 0; i + 1 < body.size(); ++i) {
            if (pick(5) != 0)
                continue;
            const size_t span = 1 + pick(3);
            if (i + span >= body.size())
                continue;
            bool clear = true;
            for (size_t j = i; j < i + span; ++j)
                clear = clear && !body[j].stack && body[j].label.isEmpty();
            if (!clear)
                continue;
            Line& target = body[i + span];
            if (target.label.isEmpty())
                target.label = u"J"_s + QString::number(labels_++);
            body.insert(
                body.begin() + static_cast<std::ptrdiff_t>(i),
                Line{{}, u"\t"_s + QString::fromUtf16(jumps[pick(6)]) + u"\t"_s + target.label});
            i += span + 1;
        }
    }

    static void appendBody(QStringList& lines, const std::vector<Line>& body)
    {
        for (const Line& line : body)
            lines.append(line.label + line.text);
    }

    std::mt19937 rng_;
    int subs_ = 0;
    int labels_ = 0;
};

// The line typed at the n-th IN call in effect of a seed's run: up to eight letters.
QString lineOf(uint32_t seed, int n)
{
    std::mt19937 rng(seed * 7919u + static_cast<uint32_t>(n));
    QString line;
    const int length = static_cast<int>(rng() % 9);
    for (int i = 0; i < length; ++i)
        line.append(QChar(u'A' + static_cast<char16_t>(rng() % 26)));
    return line;
}

// The state a run ends in: registers, flags, call depth, memory and stack, words as 16 bits.
struct EndState {
    std::vector<int> words;

    static EndState of(comet2& m)
    {
        EndState s;
        for (int n = 0; n < 8; ++n)
            s.words.push_back(m.GetRegVal(n) & 0xFFFF);
        for (int v : {m.GetFlags(), m.GetOVFlag(), m.GetSFlag(), m.GetZFlag(), m.GetSP(),
                      m.GetOS(QString())})
            s.words.push_back(v);
        for (int a = 0; a <= comet2::kMaxMemory; ++a)
            s.words.push_back(m.GetMryVal(a) & 0xFFFF);
        for (int k = 0; k <= comet2::kMaxStackArea; ++k)
            s.words.push_back(m.GetStackSlot(k) & 0xFFFF);
        return s;
    }
    bool operator==(const EndState&) const = default;

    // The first place they differ, for a failure message.
    std::string diff(const EndState& o) const
    {
        static const char* const head[] = {"GR0", "GR1", "GR2", "GR3", "GR4", "GR5", "GR6",
                                           "GR7", "FR",  "OF",  "SF",  "ZF",  "SP",  "OS"};
        const size_t memory = std::size(head);
        const size_t stack = memory + comet2::kMaxMemory + 1;
        for (size_t i = 0; i < words.size() && i < o.words.size(); ++i) {
            if (words[i] == o.words[i])
                continue;
            const std::string where = i < memory  ? head[i]
                                      : i < stack ? "memory " + std::to_string(i - memory)
                                                  : "slot " + std::to_string(i - stack);
            return where + ": " + std::to_string(words[i]) + " != " + std::to_string(o.words[i]);
        }
        return words.size() == o.words.size() ? std::string() : "sizes differ";
    }
};

// A visit to the past during the run: when it begins, how far back it goes and how it goes on.
struct Visit {
    // The clock count from which the run is paused and the box opened: at once, within an IN
    // text's transfer with `moved` characters moved, as an IN text's transfer has ended, or with
    // an IN call next, which the box's own step makes.
    int64_t clock = 0;
    enum class When { Clock, InTransfer, AfterIn, AtIn } when = When::Clock;
    int moved = 0;
    int back = 1;
    // 0: as many presses of Forwards as of Backwards, then on as before; 1: the box closed
    // and F7; 2: the box closed and F6 from there on.
    int goOn = 0;
};

// The property over one seed's program: run fast, it gives the end state, the clock count,
// the lines read and the texts printed; run by steps or automatically and paused, wound back
// and forwards again or gone on from the past, it ends in the same, the lines typed again
// exactly where an IN call was wound back whole.
void checkSeed(StudentRun& run, uint32_t seed)
{
    const RandomProgram program(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + program.source.toStdString());
    run.lineFor = [seed](int n) { return lineOf(seed, n); };
    run.form.Memo->setPlainText(program.source);
    run.boxes.texts.clear();

    run.ins.clear();
    run.outs.clear();
    run.press(Qt::Key_F5, Qt::ControlModifier);
    ASSERT_EQ(run.form.iAsmErrorKazu, 0) << "the program assembles";
    ASSERT_NE(run.machine(), nullptr) << run.boxes.texts.join(u'\n').toStdString();
    ASSERT_TRUE(run.boxes.texts.isEmpty()) << run.boxes.texts.join(u'\n').toStdString();
    const EndState fast = EndState::of(*run.machine());
    const int64_t fastClock = run.clock();
    const QStringList fastLines = StudentRun::texts(run.ins);
    const QStringList fastPrints = StudentRun::texts(run.outs);

    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    // The slow ones, which push deep, run automatically.
    bool stepping = !program.deep && pick(2) == 0;
    std::vector<Visit> visits;
    for (int n = 1 + pick(2); n > 0; --n) {
        Visit v;
        // Paused at least four instructions before the last, so that the box's own steps
        // never end the run.
        v.clock = pick(static_cast<int>(std::max<int64_t>(fastClock - 4, 1)));
        v.when = static_cast<Visit::When>(pick(4));
        v.moved = pick(3);
        v.back = 1 + pick(14);
        v.goOn = pick(3);
        visits.push_back(v);
    }
    std::sort(visits.begin(), visits.end(),
              [](const Visit& a, const Visit& b) { return a.clock < b.clock; });

    run.ins.clear();
    run.outs.clear();
    run.typed.clear();
    run.inReplays = 0;
    std::optional<EndState> last;
    // The state before every step forwards, as long as the next is the program's last.
    auto watch = [&] {
        if (StudentRun::lastStepNext())
            last = EndState::of(*run.machine());
    };
    run.press(Qt::Key_F5);
    ASSERT_NE(run.machine(), nullptr);
    ASSERT_EQ(currentRunState().AtWork(), Work::AutoStepRun);
    if (stepping)
        run.press(Qt::Key_F6);
    size_t next = 0;
    bool wasPending = false;
    for (int steps = 0; run.machine(); ++steps) {
        ASSERT_LT(steps, 20000) << "the run does not end";
        ASSERT_TRUE(run.otherBoxes().isEmpty()) << run.otherBoxes().join(u'\n').toStdString();
        const comet2& m = *run.machine();
        const bool pending = run.inPending();
        const bool justEnded = wasPending && !pending;
        wasPending = pending;
        bool due = next < visits.size() && run.clock() >= visits[next].clock;
        if (due && visits[next].when == Visit::When::InTransfer)
            due = pending && m.GetINLengthWritten() && m.GetINMoved() >= visits[next].moved;
        if (due && visits[next].when == Visit::When::AfterIn)
            due = justEnded;
        if (due && visits[next].when == Visit::When::AtIn)
            due = !pending && m.GetMryVal(m.GetPR()) == kSvcFirstWord &&
                  m.GetMryVal(m.GetPR() + 1) == instr::kSvcIn;
        // A visit waiting for an IN text that never comes is made at the run's last
        // instruction but four.
        const bool late = next < visits.size() && run.clock() >= fastClock - 4 && !run.inPending();
        if (due || late) {
            const Visit v = visits[next++];
            watch();
            run.form.RollBackToolButton->click();
            ASSERT_TRUE(run.boxShown()) << "clock " << run.clock();
            for (int i = 0; i < v.back; ++i)
                run.backwards();
            if (v.goOn == 0) {
                for (int i = 0; i < v.back && run.machine(); ++i) {
                    watch();
                    run.forwards();
                }
                if (!run.machine())
                    break;
                run.closeBox();
                if (!stepping)
                    run.press(Qt::Key_F7);
            } else {
                run.closeBox();
                stepping = v.goOn == 2;
                if (!stepping)
                    run.press(Qt::Key_F7);
            }
            continue;
        }
        watch();
        if (stepping)
            run.press(Qt::Key_F6);
        else
            run.tick();
    }
    ASSERT_TRUE(run.otherBoxes().isEmpty()) << run.otherBoxes().join(u'\n').toStdString();
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(*last == fast) << last->diff(fast);
    EXPECT_EQ(run.clock(), fastClock);
    EXPECT_EQ(StudentRun::texts(run.ins), fastLines);
    EXPECT_EQ(StudentRun::texts(run.outs), fastPrints);
    EXPECT_EQ(run.typed.size(), fastLines.size() + run.inReplays)
        << "a line is typed again only where an IN call was wound back whole";
}

TEST(TimeMachineProperty, GoingBackAndForwardsAgainEndsWhereARunThatNeverWentBackEnds)
{
    StudentRun run;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        checkSeed(run, seed);
        // One seed's failures say enough.
        if (::testing::Test::HasFailure())
            return;
    }
}

// ---- A run that ends while the box is open.

// Counts the times the end box, one window shown again for every end, comes up.
class EndBoxShows : public QObject {
public:
    EndBoxShows() { qApp->installEventFilter(this); }
    ~EndBoxShows() override { qApp->removeEventFilter(this); }
    EndBoxShows(const EndBoxShows&) = delete;
    EndBoxShows& operator=(const EndBoxShows&) = delete;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object == MsgForm)
            ++count;
        return false;
    }
    int count = 0;
};

// What the window shows of a run's end.
struct RunEnd {
    RunState::Values state;
    bool machine;
    int endBoxes;
    QStringList boxes;
    QString title;
    QString stateLabel;
    bool blinking;
    bool stepTimer;
    bool inTimer;
    bool tmBox;
    bool stepCommand;
    bool resumeCommand;
    bool stopCommand;
    bool operator==(const RunEnd&) const = default;
};

void PrintTo(const RunEnd& e, std::ostream* os)
{
    ::PrintTo(e.state, os);
    *os << "; machine " << e.machine << ", end boxes " << e.endBoxes << ", boxes \""
        << e.boxes.join(u'|').toStdString() << "\", title \"" << e.title.toStdString()
        << "\", state label \"" << e.stateLabel.toStdString() << "\", blinking " << e.blinking
        << ", step timer " << e.stepTimer << ", IN timer " << e.inTimer << ", box " << e.tmBox
        << ", F6 " << e.stepCommand << ", F7 " << e.resumeCommand << ", F9 " << e.stopCommand;
}

RunEnd runEndOf(const StudentRun& run, const EndBoxShows& shows)
{
    static const QRegularExpression time(u"1 msec or less|\\d+ msec|[\\d.]+ seconds?"_s);
    const TMForm& f = run.form;
    return {currentRunState().values(),
            StudentRun::machine() != nullptr,
            shows.count,
            run.boxes.texts,
            QString(f.windowTitle()).replace(time, u"<time>"_s),
            f.StateLabel->text(),
            f.StateTimer->isActive(),
            f.uTimer->isActive(),
            f.uIN_Timer->isActive(),
            run.boxShown(),
            f.RunOneStepToolButton->isEnabled(),
            f.RunAutoStepAgainToolButton->isEnabled(),
            f.KExitToolButton->isEnabled()};
}

// How the run is taken to its end; with the box open it is opened by Roll Back first, or left
// open by an earlier run that a stop box ended.
enum class ToTheEnd { ResumeKey, StepKey, ForwardsButton, NewRun, FastRun };

struct RunEndCase : NamedCase {
    const QString* source;
    ToTheEnd how;
    const RunState::Values* ended;
    friend void PrintTo(const RunEndCase& c, std::ostream* os) { *os << c.name; }
};

class RunEndWithTheBoxOpen : public ::testing::TestWithParam<RunEndCase> {
protected:
    // The run taken to its end with the box open or without it, what its end shows, and what
    // it shows after F6, F7 and F6 again and a tick of any timer still going.
    void endTheRun(bool withTheBox, RunEnd& ended, RunEnd& after)
    {
        const RunEndCase& c = GetParam();
        StudentRun run;
        const bool leftOpen = c.how == ToTheEnd::NewRun || c.how == ToTheEnd::FastRun;
        if (withTheBox && leftOpen) {
            run.form.Memo->setPlainText(runends::kStopsAtTheReadGuard);
            run.press(Qt::Key_F5);
            run.form.RollBackToolButton->click();
            run.press(Qt::Key_F7);
            for (int i = 0; i < 20 && run.machine(); ++i)
                run.tick();
            ASSERT_EQ(run.machine(), nullptr);
            ASSERT_EQ(run.boxes.texts.size(), 1) << "the read guard's box";
            ASSERT_TRUE(run.boxShown()) << "a stop leaves the box open";
            run.boxes.texts.clear();
        }
        const EndBoxShows shows;
        run.form.Memo->setPlainText(*c.source);
        if (c.how == ToTheEnd::FastRun) {
            run.press(Qt::Key_F5, Qt::ControlModifier);
            // The student closes the box the run has left open.
            if (run.boxShown())
                run.closeBox();
        } else {
            run.press(Qt::Key_F5);
            ASSERT_NE(run.machine(), nullptr);
            if (withTheBox && !leftOpen) {
                run.form.RollBackToolButton->click();
                ASSERT_TRUE(run.boxShown());
            }
            ASSERT_EQ(run.boxShown(), withTheBox);
            const bool stepping = c.how == ToTheEnd::StepKey || c.how == ToTheEnd::ForwardsButton;
            if (c.how == ToTheEnd::ResumeKey && !withTheBox)
                run.press(Qt::Key_F6);
            if (c.how == ToTheEnd::ResumeKey)
                run.press(Qt::Key_F7);
            for (int i = 0; i < 20 && run.machine(); ++i) {
                if (stepping && withTheBox && c.how == ToTheEnd::ForwardsButton)
                    run.forwards();
                else if (stepping)
                    run.press(Qt::Key_F6);
                else if (run.form.uTimer->isActive() || run.form.uIN_Timer->isActive())
                    run.tick();
                else
                    break;
            }
        }
        ended = runEndOf(run, shows);
        // An end box shown again would be seen.
        if (MsgForm)
            MsgForm->hide();
        for (const Qt::Key key : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F6}) {
            run.press(key);
            if (run.form.uTimer->isActive() || run.form.uIN_Timer->isActive())
                run.tick();
        }
        after = runEndOf(run, shows);
    }
};

// The box open or not, the run ends once and the same way: the same end box once, the state of
// the table, no pause left behind, no timer going and no command that would go on; F6 and F7
// afterwards hold nothing. The box is gone with the run.
TEST_P(RunEndWithTheBoxOpen, EndsOnceAsWithoutTheBox)
{
    RunEnd plain;
    RunEnd plainAfter;
    endTheRun(false, plain, plainAfter);
    ASSERT_FALSE(HasFatalFailure());
    RunEnd boxed;
    RunEnd boxedAfter;
    endTheRun(true, boxed, boxedAfter);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(plain.state, *GetParam().ended) << "the run without the box";
    // EXIT's end is a box of its own, after the recorder's box that it has no record for EXIT.
    EXPECT_EQ(plain.endBoxes + plain.boxes.filter(u"mT357788Z"_s).size(), 1)
        << ::testing::PrintToString(plain);
    EXPECT_EQ(plainAfter, plain);
    EXPECT_EQ(boxed, plain);
    EXPECT_EQ(boxedAfter, plain);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunEndWithTheBoxOpen,
    ::testing::Values(
        RunEndCase{{"ResumeKeyToRet"}, &runends::kEndsAtRet, ToTheEnd::ResumeKey,
                   &runends::kResumedRunEnded},
        RunEndCase{{"ResumeKeyToExit"}, &runends::kEndsAtExit, ToTheEnd::ResumeKey,
                   &runends::kResumedRunEnded},
        RunEndCase{{"StepKeyToRet"}, &runends::kEndsAtRet, ToTheEnd::StepKey,
                   &runends::kStepRunEnded},
        RunEndCase{{"StepKeyToExit"}, &runends::kEndsAtExit, ToTheEnd::StepKey,
                   &runends::kStepRunEnded},
        RunEndCase{{"ForwardsButtonToRet"}, &runends::kEndsAtRet, ToTheEnd::ForwardsButton,
                   &runends::kStepRunEnded},
        RunEndCase{{"NewRunToRet"}, &runends::kEndsAtRet, ToTheEnd::NewRun,
                   &runends::kAutoStepRunEnded},
        RunEndCase{{"FastRunToRet"}, &runends::kEndsAtRet, ToTheEnd::FastRun,
                   &runends::kFastRunEnded}),
    caseName<RunEndCase>);

// Closed by the student while the run goes on, the box still pauses it: the machine stays, F6
// steps it and F7 goes on, and the run then ends once.
TEST(TimeMachineBoxClosed, DuringTheRunItPausesTheRun)
{
    StudentRun run;
    const EndBoxShows shows;
    run.form.Memo->setPlainText(runends::kEndsAtRet);
    run.press(Qt::Key_F5);
    run.form.RollBackToolButton->click();
    run.press(Qt::Key_F7);
    ASSERT_TRUE(run.form.uTimer->isActive());
    run.closeBox();
    EXPECT_NE(run.machine(), nullptr);
    EXPECT_TRUE(currentRunState().paused());
    EXPECT_EQ(currentRunState().iRunState(), CommandGuard::StepMode);
    EXPECT_FALSE(run.form.uTimer->isActive());
    EXPECT_EQ(run.form.StateLabel->text(), u"     実行中"_s);
    EXPECT_TRUE(run.form.RunOneStepToolButton->isEnabled());
    EXPECT_FALSE(run.form.RunAutoStepAgainToolButton->isEnabled());

    run.press(Qt::Key_F7);
    for (int i = 0; i < 20 && run.machine() && run.form.uTimer->isActive(); ++i)
        run.tick();
    EXPECT_EQ(run.machine(), nullptr);
    EXPECT_EQ(currentRunState().values(), runends::kResumedRunEnded);
    EXPECT_EQ(shows.count, 1);
}

} // namespace
