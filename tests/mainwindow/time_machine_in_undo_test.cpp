// The time machine through the shown main window, as a student drives it with the run keys,
// the Roll Back button and the box: a character of an IN taken back is moved again and the run
// goes on with the text typed.
#include "controller/tmainform.h"
#include "dialogs/in_form.h"
#include "dialogs/out_form.h"
#include "foundation/run_state.h"
#include "machine/comet2.h"
#include "machine/instruction_table.h"
#include "support/fire_timer.h"
#include "support/start_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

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

} // namespace
