// Tests of the main window controller: bound controls, enablers, accessors and the settings file.
#include "controller/tmainform.h"
#include "foundation/run_state.h"
#include "foundation/time_vcl.h"
#include "machine/assembly_listing.h"
#include "platform/mem_ini_file.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"
#include "support/message_recorder.h"
#include "support/temp_ini.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSlider>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The controls the controller binds, by name, without the whole window.
struct FakeForm {
    // Builds a bare QWidget whose children carry the object names the controller looks up; every
    // control is parented to form, so it is destroyed with the FakeForm. Names not created here,
    // such as StackStrGrid or StatusBar1, stay null in the controller, and the tests rely on that.
    FakeForm()
    {
        // Sets the object name and hands back the same pointer, so a call can be cast and
        // configured further, as the check boxes and the slider are.
        auto add = [this](QObject* o, const char* name) {
            o->setObjectName(QString::fromLatin1(name));
            return o;
        };
        for (const char* name :
             {"AssembleToolButton", "RunAutoStepToolButton", "RunOneStepToolButton",
              "RunAutoStepAgainToolButton", "KExitToolButton", "RunFastToolButton",
              "HaultToolButton", "EffAdrCntToolButton", "RollBackToolButton",
              "MoveToMryAdrToolButton", "MoveToMryValToolButton"})
            add(new QToolButton(&form), name);
        // Menu items are QActions, not widgets, so the enabler test switches and reads them
        // through their own setEnabled and isEnabled.
        for (const char* name :
             {"AssembleMenuItem", "RunAutoStepMenuItem", "RunOneStepMenuItem",
              "RunAutoStepAgainMenuItem", "KExitMenuItem", "RunFastMenuItem",
              "RunRiskyFastMenuItem", "DspEffAdrCntFormMenuItem", "ReWriteMryValMenuItem",
              "ReWriteRegValMenuItem", "ClockCtrlBoxMenuItem", "MoveToMryAdrMenuItem",
              "MoveToMryValMenuItem", "MenuItemJPN", "MenuItemENU"})
            add(new QAction(&form), name);
        // All four trace boxes start checked, so the settings test can tell the box the file turns
        // off (RegCheckBox=0) from those it leaves alone.
        for (const char* name : {"ScodeCheckBox", "MryCheckBox", "RegCheckBox", "StackCheckBox"})
            static_cast<QCheckBox*>(add(new QCheckBox(&form), name))->setChecked(true);
        // Range 0 to 10: the settings test stores Position=11, outside this range, and expects 4
        // rather than 10.
        auto* slider = new QSlider(&form);
        slider->setRange(0, 10);
        add(slider, "SpeedTrackBar");
        add(new QPlainTextEdit(&form), "Memo");
        // The grid model has 35 columns and 7000 rows; BindsControlsByName checks the bound grid's
        // 7000 rows, which shows the controller reached this model through the view's object name.
        add(new StringGridView(new StringGrid(35, 7000, &form), &form), "MryStrGrid");
    }
    // The owner of every fake control; it is never shown.
    QWidget form;
};

TEST(TMainForm, BindsControlsByName)
{
    FakeForm f;
    TMainForm c(&f.form);
    EXPECT_NE(c.AssembleToolButton, nullptr);
    EXPECT_NE(c.RunRiskyFastMenuItem, nullptr);
    ASSERT_NE(c.MryStrGrid, nullptr);
    EXPECT_EQ(c.MryStrGrid->rowCount(), 7000);
    EXPECT_EQ(c.StackStrGrid, nullptr); // absent controls stay unbound
    // A new controller starts with no listing: no line has an address.
    EXPECT_EQ(assemblyListing().LineOfAdrTable().size(), 6801u);
    EXPECT_EQ(assemblyListing().LineAdrOfLine(349), 6800);
    EXPECT_EQ(assemblyListing().WordKazuOfLine(0), 1);
}

// Expected states after a letter, in the order of the controls below; -1 unchanged.
struct EnablerCase {
    // Each letter is tried on its own; letters share a row when they must leave the same states.
    const char* letters;
    // 1 means enabled, 0 disabled, and -1 that the control keeps whatever state it had before the
    // call.
    int assemble, autoStep, oneStep, again, kexit, fast, risky, halt, effAdr, rewrite, clock,
        rollBack;
};

TEST(TMainForm, MenuButtonItemEnablerTable)
{
    // Row "n" expects -1 everywhere: with either starting state, every control reads back as it
    // was set. Row "FR" disables everything but HaultToolButton and the effective address
    // controls.
    const EnablerCase cases[] = {
        {"ix", 1, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1},
        {"j", 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 1},
        {"t", -1, -1, 1, 1, -1, -1, -1, -1, 1, 1, 1, 1},
        {"a", -1, -1, -1, 0, -1, -1, -1, -1, 1, 0, 1, 1},
        {"FR", 0, 0, 0, 0, 0, 0, 0, -1, 1, 0, 0, 0},
        {"n", -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    };
    for (const EnablerCase& c : cases) {
        for (const char* l = c.letters; *l; ++l) {
            // Each letter runs twice, once with every control disabled first and once with all
            // enabled, so a -1 entry is shown to leave the state alone rather than happening to
            // match one value.
            for (bool start : {false, true}) {
                FakeForm f;
                TMainForm m(&f.form);
                // findChildren returns the QActions as well as the widgets, since both are
                // children of form.
                for (QObject* o : f.form.findChildren<QObject*>()) {
                    if (auto* w = qobject_cast<QWidget*>(o))
                        w->setEnabled(start);
                    if (auto* a = qobject_cast<QAction*>(o))
                        a->setEnabled(start);
                }
                // The raw letter becomes the RunControls value, so the table drives the enabler
                // one letter at a time.
                m.MenuButtonItemEnabler01(RunControls{static_cast<char16_t>(*l)}, u"test"_s);
                // A control is read as a QWidget when that cast works and otherwise as a QAction;
                // an expected -1 is compared with the starting state.
                auto check = [&](int expected, QObject* control) {
                    const bool on = qobject_cast<QWidget*>(control)
                                        ? qobject_cast<QWidget*>(control)->isEnabled()
                                        : qobject_cast<QAction*>(control)->isEnabled();
                    EXPECT_EQ(on, expected < 0 ? start : expected == 1)
                        << *l << " " << control->objectName().toStdString();
                };
                check(c.assemble, m.AssembleToolButton);
                check(c.assemble, m.AssembleMenuItem);
                check(c.autoStep, m.RunAutoStepToolButton);
                check(c.autoStep, m.RunAutoStepMenuItem);
                check(c.oneStep, m.RunOneStepToolButton);
                check(c.oneStep, m.RunOneStepMenuItem);
                check(c.again, m.RunAutoStepAgainToolButton);
                check(c.again, m.RunAutoStepAgainMenuItem);
                check(c.kexit, m.KExitToolButton);
                check(c.kexit, m.KExitMenuItem);
                check(c.fast, m.RunFastToolButton);
                check(c.fast, m.RunFastMenuItem);
                check(c.risky, m.RunRiskyFastMenuItem);
                check(c.halt, m.HaultToolButton);
                check(c.effAdr, m.EffAdrCntToolButton);
                check(c.effAdr, m.DspEffAdrCntFormMenuItem);
                check(c.rewrite, m.ReWriteMryValMenuItem);
                check(c.rewrite, m.ReWriteRegValMenuItem);
                check(c.clock, m.ClockCtrlBoxMenuItem);
                check(c.rollBack, m.RollBackToolButton);
            }
        }
    }
}

TEST(TMainForm, UnknownEnablerLetterIsReportedAndChangesNothing)
{
    MessageRecorder boxes;
    FakeForm f;
    TMainForm m(&f.form);
    // 'q' is not a letter the enabler knows: one message box names the caller text given here and
    // the enabler, and RunOneStepToolButton keeps the enabled state Qt gives a new widget.
    m.MenuButtonItemEnabler01(RunControls{u'q'}, u"FormCreate();"_s);
    EXPECT_EQ(boxes.texts,
              QStringList{u"Error of else!\nFormCreate();  9E55D297\nMenuButtonItemEnabler01"_s});
    EXPECT_TRUE(m.RunOneStepToolButton->isEnabled());
}

TEST(TMainForm, GridClicksNeedAnIdleWindowAndAnEnabledCommand)
{
    FakeForm f;
    TMainForm m(&f.form);
    // Right after creation the shared run state is not yet Ready, so even the Idle letter does not
    // allow grid clicks.
    m.MenuButtonItemEnabler01(RunControls::Idle, QString());
    EXPECT_FALSE(m.MayClickGrids()); // busy until the creation ends
    // currentRunState() is shared state; from here on the answer depends only on the enabler
    // letter: FastRun forbids clicks, AutoStep allows them.
    currentRunState().place(Busy::Ready);
    EXPECT_TRUE(m.MayClickGrids());
    m.MenuButtonItemEnabler01(RunControls::FastRun, QString());
    EXPECT_FALSE(m.MayClickGrids());
    m.MenuButtonItemEnabler01(RunControls::AutoStep, QString());
    EXPECT_TRUE(m.MayClickGrids());
}

TEST(TMainForm, MoveToControlsFollowTheFlag)
{
    FakeForm f;
    TMainForm m(&f.form);
    m.EnableMoveToMryControls(false);
    EXPECT_FALSE(m.MoveToMryAdrToolButton->isEnabled());
    EXPECT_FALSE(m.MoveToMryValMenuItem->isEnabled());
    m.EnableMoveToMryControls(true);
    EXPECT_TRUE(m.MoveToMryValToolButton->isEnabled());
}

TEST(TMainForm, AccessorsKeepValuesUsable)
{
    MessageRecorder boxes;
    // With no parent widget nothing is bound, so only the accessors and their message boxes are
    // tested.
    TMainForm m(nullptr);
    // A value written straight into the field is checked by the getter, which also writes 0 back
    // into the field.
    m.MrySetRadioGroup = 9;
    EXPECT_EQ(m.GetMrySetRadioGroup(), 0);
    EXPECT_EQ(m.MrySetRadioGroup, 0);
    // The setters reject out-of-range values: DSm accepts 4 but neither 9 through the setter nor 5
    // written into the field.
    m.SetRegSetRadioGroup(5);
    EXPECT_EQ(m.RegSetRadioGroup, 0);
    m.SetDSmSetRadioGroup(9);
    EXPECT_EQ(m.GetDSmSetRadioGroup(), 0);
    m.DSmSetRadioGroup = 5;
    EXPECT_EQ(m.GetDSmSetRadioGroup(), 0);
    m.SetDSmSetRadioGroup(4);
    EXPECT_EQ(m.GetDSmSetRadioGroup(), 4);

    // A negative run time is stored as 0 and reported in the first of the three recorded boxes.
    m.SetRunTime(-5);
    EXPECT_EQ(m.RunTime, 0);
    // Any nonzero flag reads back as 1, and the ...Not field holds its opposite.
    m.SetMoziKazuOrientedFindFlag(5);
    EXPECT_EQ(m.GetMoziKazuOrientedFindFlag(), 1);
    EXPECT_EQ(m.MoziKazuOrientedFindFlagNot, 0);

    // Language 3 is corrected to 0 with a warning; 2 written straight into the field also reads as
    // 0, with a second warning from the getter.
    m.setLanguage(3);
    EXPECT_EQ(m.getLanguage(), 0);
    m.Language = 2;
    EXPECT_EQ(m.getLanguage(), 0);
    EXPECT_EQ(boxes.texts,
              (QStringList{u"Prg Error: msec < 0\nTMainForm::SetRunTime(msec)"_s,
                           u"Warnig at setLanguage(int) in Caption!\nArgument of lang = 3\n"
                           u"The argument was corrected to be zero as Japanese!"_s,
                           u"Warning at getLanguage() in CaptionEng!\nLang = 0"_s}));

    // The starting stack pointer for each offset index.
    const int initialSp[] = {65535, 65530, 65520};
    // Out-of-range indices fall back to index 0: index 2 gives a code offset of 10 and a stack
    // pointer of 65520, while 3 and -1 give 0 and 65535.
    for (int i : {-1, 0, 1, 2, 3}) {
        m.SetBinCodeOffsetIndex(i);
        m.SetStackAreaOffsetIndex(i);
        const int k = i >= 0 && i <= 2 ? i : 0;
        EXPECT_EQ(m.GetBinCodeOffsetPoint(), k * 5);
        EXPECT_EQ(m.GetStackAreaOffsetPoint(), initialSp[k]);
    }
}

TEST(TMainForm, SourceLineIsSelectedWithoutAStatusBar)
{
    FakeForm f;
    TMainForm m(&f.form);
    ASSERT_EQ(m.StatusBar1, nullptr);
    m.Memo->setPlainText(u"A\n  B\nC"_s);
    m.SelectSrcLine(1);
    EXPECT_EQ(m.Memo->textCursor().selectedText(), u"B"_s);
}

using TMainFormIni = TempIniTest;

// TempIniTest supplies the settings file at path(); SetMryDspStyle writes it at once, with no
// WriteIniFile call.
TEST_F(TMainFormIni, MryDspStyleSetsWidthsAndWritesAtOnce)
{
    FakeForm f;
    TMainForm m(&f.form);
    // 7 is out of range and becomes style 0, whose column 5 is 155 wide; style 2 makes it 275.
    m.SetMryDspStyle(7);
    EXPECT_EQ(m.GetMryDspStyle(), 0);
    EXPECT_EQ(m.MryStrGridView->colWidth(5), 155);
    EXPECT_EQ(MemIniFile(path()).ReadInteger(u"MryDspStyleRadioGroup"_s, u"ItemIndex"_s, -1), 0);
    m.SetMryDspStyle(2);
    EXPECT_EQ(m.MryStrGridView->colWidth(5), 275);
    EXPECT_EQ(MemIniFile(path()).ReadInteger(u"MryDspStyleRadioGroup"_s, u"ItemIndex"_s, -1), 2);
}

TEST_F(TMainFormIni, ReadIniFileTakesDefaultsAndClamps)
{
    // Stored values against results: Position 11 gives 4, Width 701 gives 700, MaxItemNr 12 gives
    // 9, ItemIndex 9 gives style 0, and offset index 2 gives 2 × 5 = 10. Keys absent from the file
    // take defaults.
    putFile("[SpeedTrackBar]\nPosition=11\n[MemoPanel]\nWidth=701\n[OpenMenu2]\nMaxItemNr=12\n"
            "[TraceGroupBox]\nRegCheckBox=0\n[MryDspStyleRadioGroup]\nItemIndex=9\n"
            "[RegMryIniSetForm]\nMrySetRadioGroup=9\n[OffsetPoint]"
            "\nBinCodeOffsetRadioGroupItemIndex=2\n");
    FakeForm f;
    TMainForm m(&f.form);
    m.ReadIniFile();
    EXPECT_EQ(m.SpeedTrackBar->value(), 4);
    EXPECT_EQ(m.EditPanelWidth, 700);
    EXPECT_EQ(m.MaxItemNr, 9);
    EXPECT_FALSE(m.RegCheckBox->isChecked());
    EXPECT_TRUE(m.MryCheckBox->isChecked());
    EXPECT_EQ(m.GetMryDspStyle(), 0);
    EXPECT_EQ(m.MrySetRadioGroup, 0); // a choice the dialog does not offer
    EXPECT_EQ(m.GetBinCodeOffsetPoint(), 10);
    EXPECT_EQ(m.IN_EditText, u"Vorkenta"_s);
    EXPECT_EQ(m.getLanguage(), 0); // Lang absent reads as "JPN"
    EXPECT_TRUE(m.LastFileName.endsWith(u"/SRC/CopyVorkentaJPN.txt"_s));
    // The style was written back at once.
    EXPECT_EQ(MemIniFile(path()).ReadInteger(u"MryDspStyleRadioGroup"_s, u"ItemIndex"_s, -1), 0);
}

TEST_F(TMainFormIni, WriteIniFileThenReadIniFileRoundTrips)
{
    {
        FakeForm f;
        TMainForm m(&f.form);
        m.SpeedTrackBar->setValue(8);
        m.StackCheckBox->setChecked(false);
        m.IN_EditText = u"入力"_s;
        m.SetMaxRBKazu(1000);
        m.SetRBonFlag(0);
        m.SetStackAreaOffsetIndex(1);
        m.LastFileName = u"/home/a/SRC/x.txt"_s;
        m.MenuItemJPN->setVisible(false); // as the window's creation leaves it
        m.WriteIniFile();
    }
    FakeForm f;
    TMainForm m(&f.form);
    m.ReadIniFile();
    EXPECT_EQ(m.SpeedTrackBar->value(), 8);
    EXPECT_FALSE(m.StackCheckBox->isChecked());
    EXPECT_EQ(m.IN_EditText, u"入力"_s);
    EXPECT_EQ(m.GetMaxRBKazu(), 1000);
    EXPECT_EQ(m.GetRBonFlag(), 0);
    EXPECT_EQ(m.GetStackAreaOffsetPoint(), 65530);
    // The raw keys are read back from the file itself, checking what WriteIniFile stores besides
    // the values ReadIniFile restores.
    const MemIniFile ini(path());
    EXPECT_EQ(ini.ReadString(u"File"_s, u"FileName"_s, {}), u"/home/a/SRC/x.txt"_s);
    EXPECT_EQ(ini.ReadString(u"MForm"_s, u"Note1:"_s, {}),
              u"Select 0:QueryPerformanceCounter, 1:std::chrono 2:std::clock"_s);
    EXPECT_EQ(ini.ReadString(u"System"_s, u"MenuItemLang->Visible"_s, {}), u"0xA8250"_s);
    EXPECT_EQ(ini.ReadInteger(u"OffsetPoint"_s, u"StackAreaOffsetPoint"_s, 0), 65530);
}

} // namespace
