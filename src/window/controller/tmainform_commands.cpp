// The controller's run commands that assemble first: the automatic-step run
// and the two fast runs.
#include "controller/tmainform.h"

#include "assembler/pipeline/game.h"
#include "foundation/time_vcl.h"
#include "mainwindow/tmform.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// The end-of-program box of a fast run, with the run time the title and the clock label show.
void showFastRunEndBox(TMainForm& form, bool risky, bool english, const QString& time)
{
    QString text;
    QString caption;
    if (english) {
        text = (risky ? u"The program has safely come to an end\n"_s
                      : u"The program has come to an end\n"_s) +
               u"in "_s + time + u"."_s;
        caption = u"End of the program"_s;
    } else {
        text = (risky ? u"「リスク付き最速実行」 は 正常 に終了しました。\n"_s
                      : u"「高速実行」 は 終了しました。\n"_s) +
               time + u" *\n"_s + u"メモリとレジスタの内容を確認してください。"_s;
        caption = risky ? u"リスク付き最速実行　終了"_s : u"高速実行 終了"_s;
    }
    form.ShowAutoCloseMsg(text, caption, 5000);
}

} // namespace

void TMainForm::RunAutoStep(const PreparedSource& source)
{
    if (!currentRunState().beginAutoStepRun())
        return;
    ClearMemoSelection();
    if (Memo)
        Memo->setReadOnly(true);
    ParkGridSelection(MryStrGrid);
    ParkGridSelection(StackStrGrid);
    MenuButtonItemEnabler01(RunControls::AutoStep, u"RunAutoStep(), RunAutoMF"_s);
    if (Memo)
        Memo->setFocus();
    {
        Game game(source);
        game.FightAutoStep();
    }
    if (AsmErrorKazu != 0) {
        if (MForm)
            MForm->ShowEditorLayout(EditPanelWidth, MForm->controllerViewServices());
        SetMemoEditable(true);
        currentRunState().autoStepAssemblyFailed();
        if (MForm)
            MForm->JumpToFirstMsgLine(MsgErrorStrGrid);
        MenuButtonItemEnabler01(RunControls::Idle, u"RunAutoStep(), RunAutoMF"_s);
    } else if (MForm) {
        MForm->ShowAutoStepLayout(MForm->controllerViewServices());
    }
}

void TMainForm::RunAutoStepExe(const PreparedSource& source)
{
    if (FormMinimized())
        return;
    // The window's command saved the text when it assembled it; a second save
    // would show a failed save's box, or the Save As dialog, twice.
    RunAutoStep(source);
    ResetTMCtrlBoxSteps();
    EnableFormControls({"EffAdrCntToolButton"}, true);
}

void TMainForm::StartRunFast(const PreparedSource& source)
{
    if (FormMinimized())
        return;
    // Saved once already, by the assembly of the window's command.
    if (MForm)
        MForm->SetKeyPreview(true);
    SetGoingBackFlag(0);
    RunFast(source);
}

void TMainForm::RunFast(const PreparedSource& source)
{
    runFastCommand(false, source);
}

void TMainForm::RunFastWithRisk(const PreparedSource& source)
{
    runFastCommand(true, source);
}

void TMainForm::runFastCommand(bool risky, const PreparedSource& source)
{
    if (!currentRunState().mayBeginFastRun())
        return;
    const QString caller = risky ? u"RunFastWithRisk(), RunRiskyFastMF"_s : u"JikouFastExe"_s;
    currentRunState().beginFastRun();
    MenuButtonItemEnabler01(risky ? RunControls::RiskyRun : RunControls::FastRun, caller);
    ClearBreakPoint(BreakPointRow);
    ClearMemoSelection();
    if (Memo) {
        Memo->setReadOnly(true);
        if (!risky)
            Memo->setFocus();
    }
    ParkGridSelection(MryStrGrid);
    ParkGridSelection(StackStrGrid);
    // Both runs look at the window now and then: Esc from any control, or a close, stops
    // them; an Esc pressed before the run began (beginFastRun forgets it) does not.
    if (MForm)
        MForm->SetKeyPreview(true);
    QCoreApplication::processEvents();
    {
        Game game(source);
        if (risky)
            game.FightRiskyRun();
        else
            game.FightFast();
    }
    if (AsmErrorKazu != 0) {
        if (MForm) {
            MForm->ShowEditorLayout(EditPanelWidth, MForm->controllerViewServices());
            if (!risky)
                MForm->JumpToFirstMsgLine(MsgErrorStrGrid);
        }
    } else if (MForm) {
        MForm->ShowFastRunLayout(GetMinStackPointer(), MForm->controllerViewServices());
        if (!risky)
            MForm->RestoreSavedCaret();
    }
    MenuButtonItemEnabler01(RunControls::Idle, risky ? caller : u"RunFastMF"_s);
    if (AsmErrorKazu == 0) {
        if (MForm)
            MForm->StopStateLabel();
        showFastRunEndBox(*this, risky, getLanguage() == 1, RunTimeText(RunTime));
    }
    if (MForm)
        MForm->SetKeyPreview(false);
    KeepCurrentFileAsRecent();
    currentRunState().endFastRun();
    SetMemoEditable(true);
}
