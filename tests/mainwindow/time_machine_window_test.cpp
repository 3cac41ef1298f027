// The time machine in the windows the program makes: the number of records kept follows the
// settings file as written, and winding back lowers the clock count only by the instructions
// it takes back, never below zero.
#include "controller/tmainform.h"
#include "dialogs/in_form.h"
#include "foundation/run_state.h"
#include "machine/comet2.h"
#include "machine/rb_recording.h"
#include "support/start_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Counts up in GR1 for a while, then returns.
const QString kLoopSource = u"LOOP\tSTART\n"
                            u"\tLAD\tGR1,0\n"
                            u"AGAIN\tLAD\tGR1,1,GR1\n"
                            u"\tCPA\tGR1,=20\n"
                            u"\tJMI\tAGAIN\n"
                            u"\tRET\n"
                            u"\tEND\n"_s;

// Shows a text, reads three characters, counts to 3, returns.
const QString kTimeMachineInOut = u"INOUT\tSTART\n"
                             u"\tOUT\tMSG,LEN\n"
                             u"\tIN\tBUF,BLEN\n"
                             u"\tLAD\tGR1,0\n"
                             u"AGAIN\tLAD\tGR1,1,GR1\n"
                             u"\tCPA\tGR1,=3\n"
                             u"\tJMI\tAGAIN\n"
                             u"\tRET\n"
                             u"MSG\tDC\t'HI'\n"
                             u"LEN\tDC\t2\n"
                             u"BUF\tDS\t10\n"
                             u"BLEN\tDS\t1\n"
                             u"\tEND\n"_s;

constexpr int kRetWord = 0x8100;

// The start windows in English with a program, run in steps by the time machine's box; every
// IN window gets "ABC".
class TimeMachineWindow : public StartWindows {
public:
    explicit TimeMachineWindow(const QByteArray& settings = {}) : StartWindows(settings)
    {
        dialogs.answer = [](QDialog& dialog) {
            if (auto* in = qobject_cast<TInForm*>(&dialog); in && in->OkButton->isEnabled()) {
                in->InEdit->setText(u"ABC"_s);
                in->OkButtonClick();
            }
        };
        form.OnMenuItemENUClick();
        form.SetFilenameAtPresent(dir.filePath(u"run.txt"_s));
    }
    ~TimeMachineWindow()
    {
        if (MainForm && MainForm->mm)
            form.KExitActionExecute();
    }
    TimeMachineWindow(const TimeMachineWindow&) = delete;
    TimeMachineWindow& operator=(const TimeMachineWindow&) = delete;

    // Starts the program and opens the box, which takes the first step; then steps forwards
    // with the box until the RET is next or the presses are used up.
    void runWithTheBox(const QString& source, int presses)
    {
        form.Memo->setPlainText(source);
        form.RunAutoStepActionExecute();
        ASSERT_NE(MainForm->mm, nullptr) << boxes.texts.join(u'\n').toStdString();
        form.OnRollBackToolButtonClick();
        ASSERT_NE(TMCtrlBoxForm, nullptr);
        ASSERT_TRUE(TMCtrlBoxForm->isVisible());
        checkpoints = {{0, 0}, {CoreRbDeque().size(), clocks()}};
        for (int i = 0; i < presses && !retIsNext(); ++i) {
            TMCtrlBoxForm->TimeGoesForwardBitBtn->click();
            // The press of an IN call records nothing: the records stand for the state before it.
            checkpoints.emplace(CoreRbDeque().size(), clocks());
        }
        ASSERT_NE(MainForm->mm, nullptr);
    }

    bool retIsNext() const
    {
        return MainForm->mm && MainForm->mm->GetMryVal(MainForm->mm->GetPR()) == kRetWord;
    }

    // One press of Backwards: whether it said that nothing is left to undo.
    bool back()
    {
        const qsizetype said = boxes.texts.size();
        TMCtrlBoxForm->TimeGoesBackBitBtn->click();
        return boxes.texts.size() > said;
    }

    int64_t clocks() const { return MainForm->GetClockCount(); }

    // The clock count after each press forwards, by the number of records it left.
    std::map<size_t, int64_t> checkpoints;
};

TEST(TimeMachineInTheWindow, TheBoundOfRecordsIsTheSettingsFilesNumber)
{
    struct Case {
        const char* stored;
        int kept;
    };
    for (const Case& c : {Case{"3", 3}, Case{"0", 0}, Case{"12", 12}, Case{"-4", 0}}) {
        SCOPED_TRACE(c.stored);
        TimeMachineWindow w(QByteArray("[TimeGoesBack]\nMaxRBKazu=") + c.stored + "\n");
        EXPECT_EQ(MainForm->GetMaxRBKazu(), c.kept);
        w.runWithTheBox(kLoopSource, 20);
        ASSERT_FALSE(w.retIsNext()) << "the program must outlast the presses";
        int undone = 0;
        while (undone <= 30 && !w.back())
            ++undone;
        EXPECT_EQ(undone, c.kept);
        EXPECT_EQ(w.boxes.texts.size(), 1) << w.boxes.texts.join(u'\n').toStdString();
    }
}

// The clock count after every press of Backwards over a run with an OUT and an IN call: it
// falls by one for each instruction taken back, stays for a press that takes back a character
// of the IN call, the OUT window's text or nothing, is at every point what it was when the run
// went forwards through it, and ends at zero.
TEST(TimeMachineInTheWindow, WindingBackLowersTheClockCountByTheInstructionsTakenBack)
{
    TimeMachineWindow w;
    w.runWithTheBox(kTimeMachineInOut, 100);
    ASSERT_TRUE(w.retIsNext());
    const int64_t run = w.clocks();
    ASSERT_GT(run, 20);
    ASSERT_EQ(static_cast<int64_t>(CoreRbDeque().size()), run + 3 + 1)
        << "a record for each instruction, each character of the IN call and the OUT text";

    int unchanged = 0;
    int nothingLeft = 0;
    for (int press = 0; nothingLeft < 3; ++press) {
        ASSERT_LT(press, 100);
        const int64_t before = w.clocks();
        if (w.back())
            ++nothingLeft;
        const int64_t after = w.clocks();
        EXPECT_GE(after, 0) << "press " << press;
        EXPECT_TRUE(after == before || after == before - 1) << "press " << press;
        if (after == before)
            ++unchanged;
        // Back where a press forwards had left it, the count is what it was then.
        if (const auto at = w.checkpoints.find(CoreRbDeque().size()); at != w.checkpoints.end()) {
            EXPECT_EQ(after, at->second) << "press " << press << ", records " << at->first;
        }
        EXPECT_FALSE(MainForm->jKazuLabel->text().startsWith(u'-'))
            << MainForm->jKazuLabel->text().toStdString();
    }
    EXPECT_EQ(w.clocks(), 0);
    EXPECT_EQ(unchanged, 3 + 1 + 3)
        << "three characters, the OUT text, three presses past the start";
    EXPECT_EQ(MainForm->mm->GetPR(), MainForm->GetBinCodeOffsetPoint());

    // Forwards again counts from there.
    TMCtrlBoxForm->TimeGoesForwardBitBtn->click();
    EXPECT_EQ(w.clocks(), 1);
}

} // namespace
