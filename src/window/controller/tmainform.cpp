// Making the controller, binding it to the window's controls, and its state accessors.
#include "controller/tmainform.h"

#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "machine/rb_recording.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/panel_status_bar.h"
#include "platform_ui/string_grid_view.h"
#include "settings/settings_access.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSplitter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

// This pointer is null until the window creates its controller. Code that uses it checks for null
// first.
TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* form)
{
    // A new window starts with no records, as a new machine does, and no listing.
    ::ClearRbDeque();
    resetAssemblyListing();
    // Binding comes before the run state is reset. Any control the form lacks stays null, and
    // every user of that control must allow for this.
    BindFormControls(form);
    currentRunState().place(RunState::Values{});
}

// mm is set to null after the delete, so nothing reached during the rest of teardown sees a freed
// machine.
TMainForm::~TMainForm()
{
    // The controller owns the machine of the last command.
    delete mm;
    mm = nullptr;
    ::ClearRbDeque();
}

namespace {

template <class T> T* child(QWidget* form, const char* name)
{
    // findChild searches the whole tree of descendants by object name and type. A null form, or no
    // child with that name and type, gives null.
    return form ? form->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

void TMainForm::BindFormControls(QWidget* form)
{
    BoundForm = form;
// BIND looks up the member's own name as the object name, with the member's pointee type. A child
// with the right name but another type leaves the member null.
#define BIND(member) member = child<std::remove_pointer_t<decltype(member)>>(form, #member)
// BIND_GRID finds the StringGridView named after the member and takes the grid store from it. The
// grid stays null whenever its view is missing.
#define BIND_GRID(member)                                                                          \
    member##View = child<StringGridView>(form, #member);                                           \
    member = member##View ? member##View->grid() : nullptr
    BIND(Memo);
    BIND(uTimer);
    BIND(uIN_Timer);
    BIND(ApplicationEvents1);
    BIND(MemoMrySplitter);
    BIND(MryStackSplitter);
    BIND(MsgSplitter);
    BIND_GRID(RegStrGrid);
    BIND_GRID(MryStrGrid);
    BIND_GRID(StackStrGrid);
    BIND_GRID(MsgErrorStrGrid);
    BIND_GRID(MsgStrGrid);
    BIND_GRID(RegAStrGrid);
    BIND(SpeedTrackBar);
    BIND(RegCheckBox);
    BIND(MryCheckBox);
    BIND(StackCheckBox);
    BIND(ScodeCheckBox);
    BIND(DspEffAdrCntFormMenuItem);
    BIND(EditPanel);
    BIND(MsgErrorPanel);
    BIND(RegMryMainPanel);
    BIND(MsgWarnPanel);
    BIND(MryStackPanel);
    BIND(NonMsgWarnPanel);
    BIND(ActionList1);
    BIND(TraceGroupBox);
    BIND(StatusBar1);
    BIND(StatusBar2);
    BIND(FileNew1Action);
    BIND(FileSaveAction);
    BIND(RunAutoStepAction);
    BIND(RunAutoStepAgainAction);
    BIND(KExitAction);
    BIND(RunFastAction);
    BIND(AssembleAction);
    BIND(RunOneStepAction);
    BIND(GotoLineAction);
    BIND(MoveToMryAdrAction);
    BIND(MoveToMryValAction);
    BIND(ALineUpperCaseAction);
    BIND(AllLineUpperCaseAction);
    BIND(DspEffAdrCntAction);
    BIND(RunAutoStepMenuItem);
    BIND(RunOneStepMenuItem);
    BIND(RunAutoStepAgainMenuItem);
    BIND(RunFastMenuItem);
    BIND(KExitMenuItem);
    BIND(AssembleMainMenuItem);
    BIND(StyleMenuItem);
    BIND(RunRiskyFastMenuItem);
    BIND(ClockCtrlBoxMenuItem);
    BIND(ReWriteMryValMenuItem);
    BIND(AssembleMenuItem);
    BIND(RegMryIniSetMenuItem);
    BIND(BinaryCodeOffsetMenuItem);
    BIND(ReWriteRegValMenuItem);
    BIND(MenuItemENU);
    BIND(MenuItemJPN);
    BIND(UndoMenuItem);
    BIND(ReplaceMenuItem);
    BIND(MoveToMryAdrMenuItem);
    BIND(MoveToMryValMenuItem);
    BIND(jKazuLabel);
    BIND(PopupMenu2);
    BIND(RunFastToolButton);
    BIND(FileNewToolButton);
    BIND(FileSaveToolButton);
    BIND(AssembleToolButton);
    BIND(RunAutoStepToolButton);
    BIND(RunOneStepToolButton);
    BIND(RunAutoStepAgainToolButton);
    BIND(KExitToolButton);
    BIND(UndoToolButton);
    BIND(DeleteToolButton);
    BIND(FindToolButton);
    BIND(ReplaceToolButton);
    BIND(RollBackToolButton);
    BIND(EffAdrCntToolButton);
    BIND(HaultToolButton);
    BIND(MoveToMryAdrToolButton);
    BIND(MoveToMryValToolButton);
#undef BIND
#undef BIND_GRID
    // The vector is cleared first, so rebinding does not append. It always ends with 15 entries,
    // where entry i is DropDownMenuItemi, or null if that action is missing.
    DropDownMenuItems.clear();
    for (int i = 0; i < 15; ++i)
        DropDownMenuItems.push_back(form ? form->findChild<QAction*>(u"DropDownMenuItem%1"_s.arg(i))
                                         : nullptr);
}

// Both timers are stopped before the state is reset, so no tick can run against the fresh values.
// The numbers set here match the members' initializers.
void TMainForm::InitState()
{
    if (uTimer)
        uTimer->stop();
    if (uIN_Timer)
        uIN_Timer->stop();
    MinStackPointer = 65535;
    // The words as at start-up.
    currentRunState().place(RunState::Values{});
    EditPanelWidth = 440;
}

void TMainForm::SetMoziKazuOrientedFindFlag(int flag)
{
    // The flag and its Not stay complementary: 5 gives 1 and 0, while 0 gives 0 and 1.
    MoziKazuOrientedFindFlag = flag ? 1 : 0;
    MoziKazuOrientedFindFlagNot = MoziKazuOrientedFindFlag ? 0 : 1;
}

int TMainForm::GetRegSetRadioGroup()
{
    // A stored kind outside 0 to 4 is repaired to 0 and written back, so a stray 7 reads and
    // remains as 0.
    RegSetRadioGroup = validKind(RegSetRadioGroup);
    return RegSetRadioGroup;
}

int TMainForm::GetMrySetRadioGroup()
{
    MrySetRadioGroup = validKind(MrySetRadioGroup);
    return MrySetRadioGroup;
}

int TMainForm::GetDSmSetRadioGroup()
{
    DSmSetRadioGroup = validKind(DSmSetRadioGroup);
    return DSmSetRadioGroup;
}

void TMainForm::SetRunTime(int ms)
{
    // A negative time is reported and stored as 0, never kept.
    if (ms < 0) {
        ShowMessage(u"Prg Error: msec < 0\nTMainForm::SetRunTime(msec)"_s);
        RunTime = 0;
        return;
    }
    RunTime = ms;
}

void TMainForm::SetMryDspStyle(int style)
{
    // Any style other than 1 or 2 becomes 0. Column 5 is the bit column in all three grids: 155
    // wide for style 0 and 275 otherwise. Every call also saves the style to the settings.
    MryDspStyle = style == 1 || style == 2 ? style : 0;
    // The bit column needs room for sixteen circles or squares.
    const int width = MryDspStyle == 0 ? 155 : 275;
    for (StringGridView* view : {MryStrGridView, RegAStrGridView, StackStrGridView})
        if (view)
            view->setColWidth(5, width);
    settings::SettingsAccess access;
    access.write(settings::MryDspStyleRadioGroup::ItemIndex, MryDspStyle);
    access.finish();
}

void TMainForm::ClearGridCells(StringGrid& grid)
{
    grid.clearCells();
}

int TMainForm::GetMemoLineCount() const
{
    return Memo ? editorLineCount(Memo) : 0;
}

int TMainForm::getLanguage()
{
    // Values of 2 and above are reset to 0, Japanese, with a warning. Negative values pass through
    // unchanged.
    if (Language >= 2) {
        Language = 0;
        ShowMessage(u"Warning at getLanguage() in CaptionEng!\nLang = "_s +
                    QString::number(Language));
    }
    return Language;
}

void TMainForm::setLanguage(int lang)
{
    // Only 0 and 1 are accepted; any other argument stores 0 and shows a warning naming the
    // rejected value.
    if (lang == 0 || lang == 1) {
        Language = lang;
        return;
    }
    Language = 0;
    ShowMessage(u"Warnig at setLanguage(int) in "_s + u"Caption"_s + u"!\nArgument of lang = "_s +
                QString::number(lang) + u"\nThe argument was corrected to be zero as Japanese!"_s);
}

void TMainForm::MenuButtonItemEnabler01(RunControls controls, const QString& caller)
{
    // One row of the table: the states it serves and a value per control group, -1 leaves it
    // as it is.
    struct Row {
        RunControls states[2];
        int assemble, autoStep, oneStep, again, kexit, fast, risky, halt, effAdr, rewriteMry,
            rewriteReg, clockBox, rollBack;
    };
    using enum RunControls;
    // Each row serves up to two states. The values are 1 to enable, 0 to disable and -1 to leave a
    // group as it is. For example, Stepping enables one-step and again and leaves assemble
    // unchanged.
    static constexpr Row kRows[] = {
        {{Idle, Stopped}, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1},
        {{AutoStep, AutoStep}, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1},
        {{Stepping, Stepping}, -1, -1, 1, 1, -1, -1, -1, -1, 1, 1, 1, 1, 1},
        {{Resumed, Resumed}, -1, -1, -1, 0, -1, -1, -1, -1, 1, 0, 0, 1, 1},
        {{FastRun, RiskyRun}, 0, 0, 0, 0, 0, 0, 0, -1, 1, 0, 0, 0, 0},
    };
    // Unchanged returns before the table is searched, so it never reaches the error message.
    if (controls == Unchanged)
        return;
    const Row* row = nullptr;
    // The loop keeps the last matching row. Each state appears in only one row, so exactly one row
    // can match.
    for (const Row& r : kRows)
        if (r.states[0] == controls || r.states[1] == controls)
            row = &r;
    if (!row) {
        ShowMessage(u"Error of else!\n"_s + caller + u"  9E55D297\nMenuButtonItemEnabler01"_s);
        return;
    }
    // Each control may be a widget or an action. Unbound null entries fail both casts and are
    // skipped, as are negative values.
    auto set = [](int value, std::initializer_list<QObject*> controls) {
        if (value < 0)
            return;
        for (QObject* c : controls) {
            if (auto* w = qobject_cast<QWidget*>(c))
                w->setEnabled(value != 0);
            else if (auto* a = qobject_cast<QAction*>(c))
                a->setEnabled(value != 0);
        }
    };
    set(row->assemble, {AssembleToolButton, AssembleMenuItem});
    set(row->autoStep, {RunAutoStepToolButton, RunAutoStepMenuItem});
    set(row->oneStep, {RunOneStepToolButton, RunOneStepMenuItem});
    set(row->again, {RunAutoStepAgainToolButton, RunAutoStepAgainMenuItem});
    set(row->kexit, {KExitToolButton, KExitMenuItem});
    set(row->fast, {RunFastToolButton, RunFastMenuItem});
    set(row->risky, {RunRiskyFastMenuItem});
    set(row->halt, {HaultToolButton});
    set(row->effAdr, {EffAdrCntToolButton, DspEffAdrCntFormMenuItem});
    set(row->rewriteMry, {ReWriteMryValMenuItem});
    set(row->rewriteReg, {ReWriteRegValMenuItem});
    set(row->clockBox, {ClockCtrlBoxMenuItem});
    set(row->rollBack, {RollBackToolButton});
}

bool TMainForm::MayClickGrids(QObject*) const
{
    // A busy window refuses first. Otherwise one enabled run or assemble control among the listed
    // buttons and menu items is enough to allow a grid click.
    if (currentRunState().BusyState() == Busy::Working)
        return false;
    for (const QWidget* w :
         {static_cast<QWidget*>(AssembleToolButton), static_cast<QWidget*>(RunAutoStepToolButton),
          static_cast<QWidget*>(RunOneStepToolButton),
          static_cast<QWidget*>(RunAutoStepAgainToolButton),
          static_cast<QWidget*>(KExitToolButton)})
        if (w && w->isEnabled())
            return true;
    for (const QAction* a :
         {AssembleMenuItem, RunOneStepMenuItem, RunAutoStepAgainMenuItem, KExitMenuItem})
        if (a && a->isEnabled())
            return true;
    return false;
}

void TMainForm::EnableMoveToMryControls(bool enabled)
{
    // Tool buttons and menu items are switched together, and controls that were never bound are
    // skipped.
    for (QToolButton* b : {MoveToMryAdrToolButton, MoveToMryValToolButton})
        if (b)
            b->setEnabled(enabled);
    for (QAction* a : {MoveToMryAdrMenuItem, MoveToMryValMenuItem})
        if (a)
            a->setEnabled(enabled);
}
