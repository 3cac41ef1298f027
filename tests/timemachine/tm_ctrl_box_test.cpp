// Tests of the time machine control box and the winding-back settings dialog.
#include "dialogs/eff_adr_cnt_form.h"
#include "foundation/run_state.h"
#include "support/quiet_form.h"
#include "timemachine/rollback_settei_form.h"
#include "timemachine/time_machine_fixture.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Parents the control box to the fixture's form.
class CtrlBoxTest : public TimeMachineFixture {
protected:
    CtrlBoxTest() : box(&form) {}

    // Order: forward count, backward count, total.
    QStringList counts() const
    {
        return {box.ForwardStepLabel->text(), box.BackwardStepLabel->text(),
                box.AllStepKazuLabel->text()};
    }

    TTMCtrlBoxForm box;
};

// Three steps over NOPs leave PR at 3. Three Backwards presses take PR to 0 and read -3, with a
// total of -3. One Forwards press takes PR to 1 and reads +1, with a total of +1 - 3 = -2. The
// state checked at the end stays Paused, in PausedStep.
TEST_F(CtrlBoxTest, BackwardsThreeTimesAndForwardsOnceCountEveryPress)
{
    comet2& m = freshMachine();
    for (int a = 0; a < 8; ++a)
        load(a, {0x0000});
    currentRunState().place(Work::Paused);
    currentRunState().placeStepPresses(1);
    startAt(0);
    for (int i = 0; i < 3; ++i)
        step();
    box.show();
    EXPECT_EQ(counts(), (QStringList{u"+0"_s, u"0"_s, u"0"_s}));
    // Without the main window's stop button the box offers no Backwards button.
    EXPECT_FALSE(box.TimeGoesBackBitBtn->isEnabled());
    for (int i = 0; i < 3; ++i)
        box.TimeGoesBackBitBtnClick();
    EXPECT_EQ(m.GetPR(), 0);
    EXPECT_EQ(counts(), (QStringList{u"+0"_s, u"-3"_s, u"-3"_s}));
    box.TimeGoesForwardBitBtnClick();
    EXPECT_EQ(m.GetPR(), 1);
    EXPECT_EQ(counts(), (QStringList{u"+1"_s, u"-3"_s, u"-2"_s}));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    // Past the oldest record the press still counts, after the message.
    queue().clear();
    box.TimeGoesBackBitBtnClick();
    EXPECT_EQ(counts(), (QStringList{u"+1"_s, u"-4"_s, u"-3"_s}));
    EXPECT_EQ(boxes.texts.size(), 1);
    box.hide();
    // Hiding the box resets all three counts.
    EXPECT_EQ(counts(), (QStringList{u"+0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::PausedStep);
}

// No machine is made here. A Backwards press still counts -1, while a Forwards press leaves +0, so
// the total is -1, and no box appears.
TEST_F(CtrlBoxTest, WithoutAMachineThePressesOnlyCount)
{
    box.show();
    box.TimeGoesBackBitBtnClick();
    box.TimeGoesForwardBitBtnClick();
    EXPECT_EQ(counts(), (QStringList{u"+0"_s, u"-1"_s, u"-1"_s}));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// Captions are read from the controller's language at each show, so the hide and show between
// settings is what makes the second set of expectations hold.
TEST_F(CtrlBoxTest, CaptionsFollowTheControllerLanguageAtEveryShow)
{
    controller->setLanguage(1);
    box.show();
    EXPECT_EQ(box.GetLang(), 1);
    EXPECT_EQ(box.windowTitle(), u"Time Machine Control Box"_s);
    EXPECT_EQ(box.MsgLabel->text(), u"Time Differeces"_s);
    EXPECT_EQ(box.TimeGoesBackBitBtn->text(), u"&Backwards"_s);
    EXPECT_EQ(box.OneClockLabel->text(), u"by one clock."_s);
    box.hide();
    controller->setLanguage(0);
    box.show();
    EXPECT_EQ(box.windowTitle(), u"タイムマシン コントローラー"_s);
    EXPECT_EQ(box.TimeGoesForwardBitBtn->text(), u"進める"_s);
    EXPECT_EQ(box.TimeGoesLabel->text(), u"クロック（時間）を"_s);
}

// The two global form pointers are swapped for local forms and put back at the end. ShowTMCtrlBox
// places the box at 15% of the width and 85% of the height of the other window's frame. A frame at
// (100, 200), 400 by 300, puts the box at (160, 455).
TEST_F(CtrlBoxTest, TheBoxSitsOnTheEffectiveAddressWindowWhenThatIsShown)
{
    TEffAdrCntForm eff(&form);
    TEffAdrCntForm* savedEff = EffAdrCntForm;
    TTMCtrlBoxForm* savedBox = TMCtrlBoxForm;
    EffAdrCntForm = &eff;
    TMCtrlBoxForm = &box;
    eff.show();
    controller->ShowTMCtrlBox(nullptr);
    const QRect outer = eff.frameGeometry();
    EXPECT_EQ(box.pos(), QPoint(outer.left() + outer.width() * 15 / 100,
                                outer.top() + outer.height() * 85 / 100));
    EXPECT_TRUE(box.isVisible());
    box.hide();
    EffAdrCntForm = savedEff;
    TMCtrlBoxForm = savedBox;
}

// Settings go to an isolated ini file. iniText gives an empty string when that file cannot be
// opened, so "nothing written" and "no file" read the same.
class SetteiTest : public TimeMachineFixture {
protected:
    QString iniText() const
    {
        QFile file(settingsFile.iniPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    IsolatedSettings settingsFile;
};

// A bound of 500 is not one of the radio choices, so the dialog checks Rb1, and OK writes 100 to
// the controller and to the [TimeGoesBack] section, with the power flag at 1.
TEST_F(SetteiTest, AnUnofferedBoundChecksTheRecommendedOneAndOkWritesIt)
{
    controller->SetMaxRBKazu(500);
    TRollBackSetteiForm dialog;
    dialog.show();
    EXPECT_TRUE(dialog.Rb1RadioButton->isChecked());
    EXPECT_TRUE(dialog.OnRadioButton->isChecked());
    EXPECT_TRUE(dialog.OnRadioButton->font().bold());
    QTest::mouseClick(dialog.OkBitBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(controller->GetMaxRBKazu(), 100);
    EXPECT_TRUE(iniText().contains(u"[TimeGoesBack]"_s));
    EXPECT_TRUE(iniText().contains(u"MaxRBKazu=100"_s)) << iniText().toStdString();
    EXPECT_TRUE(iniText().contains(u"bRBonFlag=1"_s));
}

// Rb3 is checked, then power off is clicked at a point inside the radio button. The step group
// hides and the On label loses its bold. OK then writes flag 0 and a bound of 10000.
TEST_F(SetteiTest, PowerOffIsWrittenAndHidesTheStepGroup)
{
    TRollBackSetteiForm dialog;
    dialog.show();
    dialog.Rb3RadioButton->setChecked(true);
    QTest::mouseClick(dialog.OffRadioButton, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_FALSE(dialog.RbKazuSetGroupBox->isVisible());
    EXPECT_FALSE(dialog.OnRadioButton->font().bold());
    dialog.OkBitBtnClick();
    EXPECT_EQ(controller->GetRBonFlag(), 0);
    EXPECT_EQ(controller->GetMaxRBKazu(), 10000);
    EXPECT_TRUE(iniText().contains(u"bRBonFlag=0"_s)) << iniText().toStdString();
    EXPECT_TRUE(iniText().contains(u"MaxRBKazu=10000"_s));
}

// Rb0 is checked, but Cancel rejects the dialog: the bound stays 100 and iniText is empty.
TEST_F(SetteiTest, CancelWritesNothing)
{
    TRollBackSetteiForm dialog;
    dialog.show();
    dialog.Rb0RadioButton->setChecked(true);
    QTest::mouseClick(dialog.CancelBitBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(controller->GetMaxRBKazu(), 100);
    EXPECT_EQ(iniText(), QString());
}

// The window title follows the dialog's own language, while the step group's title is the same
// English text either way.
TEST_F(SetteiTest, CaptionsOfTheLanguage)
{
    TRollBackSetteiForm dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), dialog.GetLang() == 1 ? u"Rollback Function Settings"_s
                                                          : u"ロールバック機能の設定"_s);
    EXPECT_EQ(dialog.RbKazuSetGroupBox->title(), u"The maximum step number to go back in time."_s);
}

} // namespace
