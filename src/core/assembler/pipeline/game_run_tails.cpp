// Starting the automatic-step run, or running the whole program fast, after an assembly.
#include "assembler/pipeline/game_run_tails.h"

#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/label_list.h"
#include "foundation/time_vcl.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "machine/main_window_view.h"
#include "platform/message_box.h"

using namespace Qt::StringLiterals;

namespace {

void resetCheckers()
{
    if (pLabelList)
        pLabelList->ClearLS2();
    if (pCorrectScode)
        pCorrectScode->ResetCS();
}

} // namespace

int AutoStepRunTail(bool english)
{
    MainWindowView& form = currentView();
    if (!form.CurrentMachine())
        return -1;
    comet2& m = *form.CurrentMachine();
    form.DspRunTitle(english ? u"The comet2 is running. "_s : u"演算実行中 "_s);
    form.SetAutoStepInterval();
    if (pTimeVcl)
        pTimeVcl->Start();
    // The effective address of the first instruction is taken before PR goes back to it.
    m.FetchAdrEf(0);
    m.SetPR(form.GetBinCodeOffsetPoint());
    form.SetClockCount(0);
    form.EnableUTimer();

    const int pr = m.GetPR();
    m.DspPR(pr);
    m.SelectInstructionRows(pr);
    form.SelectStackRow(m.GetSP());
    if (form.MryTraceOn())
        form.ScrollMryStrGrid(pr);
    form.SelectSrcLine(assemblyListing().LineOfAdr(pr));
    m.Decode(pr);
    resetCheckers();
    return 0;
}

int FastRunTail(int mode)
{
    MainWindowView& form = currentView();
    if (!form.CurrentMachine())
        return -1;
    comet2& m = *form.CurrentMachine();
    const bool hint = form.OpenFastRunHint(mode == 1 ? 1 : 2);
    if (mode == 1)
        m.RunJf();
    else
        m.RunRiskyFast();
    if (hint)
        form.CloseFastRunHint();
    else
        ShowMessage(mode == 1
                        ? u"The mHintWind should be non NULL!\nmFight7Jf"_s
                        : u"The mHintWind should be non NULL!\nmFightRiskyRun13GM  F0E98125"_s);
    // The loops show nothing on the way, so every grid shows the end state once here.
    m.DspMryStrGrid();
    m.DspRegsAndStack();
    // The loop has measured the run once; the title, the clock label and the end box show that.
    if (pTimeVcl)
        pTimeVcl->RunEndOnce();
    const int ms = pTimeVcl ? pTimeVcl->GetTimeDiff("RunTime") : 0;
    form.SetRunTime(ms);
    form.DspEndOfRunTitle(ms);
    form.SetClockCount(m.GetClockCount());
    form.DspClockFrequency();
    resetCheckers();
    return 0;
}
