// Winding the undoMachine back one recorded step at a time.
#include "timemachine/rb_undo.h"

#include "dialogs/in_form.h"
#include "dialogs/out_form.h"
#include "machine/comet2.h"
#include "machine/machine_grids.h"
#include "mainwindow/tmainform.h"
#include "mainwindow/tmform.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "machine/rb_recording.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Null while there is no MainForm; each GoBack function then returns 0 without changing anything.
comet2* undoMachine()
{
    return MainForm ? MainForm->mm : nullptr;
}

// Addresses from 0 to kMaxMemory, both included, are redrawn in the memory grid; any other address
// is ignored.
void showMemoryWord(comet2& m, int address)
{
    if (address < 0 || address > comet2::kMaxMemory)
        return;
    DspWordInGrid(&m, m.GetMry(static_cast<unsigned>(address)), address,
                  MainForm ? MainForm->MryStrGrid : nullptr);
}

// A regNr outside 0 to 7 leaves every register as it is.
void restoreRegister(comet2& m, const RbRecord& psd)
{
    if (psd.regNr >= 0 && psd.regNr <= 7)
        m.SetRegVal(psd.regNr, psd.oldRegVal);
}

void restoreFlags(comet2& m, const RbRecord& psd)
{
    m.SetFlags(psd.fr);
    m.SetOVFlag(psd.of);
    m.SetSFlag(psd.sf);
    m.SetZFlag(psd.zf);
}

void focusMainWindow()
{
    if (MForm)
        MForm->activateWindow();
}

} // namespace

// Each GoBack function sets PR to the record's pr and returns 0; OneStepBack does not use that
// result.
int GoBackPROnly(const RbRecord& psd)
{
    if (comet2* m = undoMachine())
        m->SetPR(psd.pr);
    return 0;
}

int GoBackRegOp(const RbRecord& psd)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    m->SetPR(psd.pr);
    restoreRegister(*m, psd);
    restoreFlags(*m, psd);
    return 0;
}

int GoBackCompare(const RbRecord& psd)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    m->SetPR(psd.pr);
    restoreFlags(*m, psd);
    return 0;
}

int GoBackLAD(const RbRecord& psd)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    m->SetPR(psd.pr);
    restoreRegister(*m, psd);
    return 0;
}

int GoBackST(const RbRecord& psd)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    m->SetPR(psd.pr);
    // The record keeps the true old word whenever the address lies in memory;
    // an address outside memory was never written, so only PR goes back.
    if (psd.adr >= 0 && psd.adr < comet2::kMaxMemory && psd.oldWordAtAdr != RbRecord::kUnset) {
        m->SetMry(psd.oldWordAtAdr, static_cast<unsigned>(psd.adr));
        showMemoryWord(*m, psd.adr);
    }
    return 0;
}

int GoBackPUSH(const RbRecord& psd)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    m->SetPR(psd.pr);
    m->SetSP(psd.sp);
    // The stack area is indexed from the top: an sp of 0xFFFF gives index 1. The grid row is sp
    // minus 0xFE0D, so an sp of 0xFE10 gives row 3; rows the grid lacks are not redrawn.
    m->SetStackAreaValAtAdrByForce(psd.oldStackWord, 0x10000 - psd.sp);
    m->DspSP(psd.sp);
    const int row = psd.sp - 0xFE0D;
    if (MainForm && MainForm->StackStrGrid && row >= 0 && row < MainForm->StackStrGrid->rowCount())
        DspWordInGrid(m, psd.oldStackWord, row, MainForm->StackStrGrid);
    return 0;
}

// OS goes back first, then GoBackPUSH restores SP and the stack word, so a call is undone as one
// push.
int GoBackCall(const RbRecord& psd)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    m->SetPR(psd.pr);
    m->SetOS(psd.os, u"GoBackCall(psd)"_s);
    return GoBackPUSH(psd);
}

// Only OS and SP go back: a RET's record holds no stack word to restore.
int GoBackRET(const RbRecord& psd)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    m->SetPR(psd.pr);
    m->SetOS(psd.os, u"GoBackRET(&psd)"_s);
    m->SetSP(psd.sp);
    m->DspSP(psd.sp);
    return 0;
}

int GoBackPOP(const RbRecord& psd)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    m->SetPR(psd.pr);
    m->SetSP(psd.sp);
    m->DspSP(psd.sp);
    restoreRegister(*m, psd);
    return 0;
}

int GoBackSVC(const RbRecord& psd)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    m->SetPR(psd.pr);
    if (psd.svcMark == RbRecord::kOutMark)
        ShowOutWindow(psd.outText, MForm);
    m->SetPR(psd.pr);
    return 0;
}

// The old next address is cast to unsigned and capped at kMaxMemory for display, so -1 becomes a
// large number and shows the word at kMaxMemory.
int GoBackINState(const RbRecord& psd)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    m->SetPR(psd.pr);
    m->SetINMoved(psd.oldInMoved);
    m->SetINNextAdr(psd.oldInNextAdr);
    m->SetMry(psd.oldMryWord, static_cast<unsigned>(psd.oldInNextAdr));
    showMemoryWord(*m, std::min(static_cast<unsigned>(psd.oldInNextAdr),
                                static_cast<unsigned>(comet2::kMaxMemory)));
    return 0;
}

// Puts back the length flag and the word at lenAdr, then shows the IN window again with the text
// that was typed, and pauses the run so it does not go on past the undone IN.
int GoBackINMacro(const RbRecord& psd)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    m->SetPR(psd.pr);
    m->SetINLengthWritten(psd.oldInLengthWritten != 0);
    m->SetMry(psd.oldMryWord, static_cast<unsigned>(psd.lenAdr));
    showMemoryWord(
        *m, std::min(static_cast<unsigned>(psd.lenAdr), static_cast<unsigned>(comet2::kMaxMemory)));
    ReplayInWindow(psd.inEditText);
    currentRunState().pauseAfterInUndo();
    return 0;
}

// Undoes the newest record at the back of RbDeque. It returns the number of records left, 0 when
// there is no machine or no record, and -1 when the record's shape is None or the step display
// fails.
int OneStepBack(TTMCtrlBoxForm* box, QObject* sender)
{
    comet2* m = undoMachine();
    if (!m)
        return 0;
    RbRecordDeque& queue = MainForm->RbDeque;
    if (queue.empty()) {
        // A language of 1 picks the English message, any other the Japanese one; the control box's
        // language comes before the main window's.
        const int lang = box ? box->GetLang() : MainForm->getLanguage();
        ShowMessage(lang == 1 ? u"You cannot go back to the past any more.\nBut you can make clock "
                                u"advance from the past\nto the present again.\n\n"
                                u"OneStepBackTMCtrlBox  5EA9EBF6838C"_s
                              : u"もうこれ以上時間を過去に戻すことはできません。\n"
                                u"過去から現在に向けて時間を進めることはできます。\n\n"
                                u"OneStepBackTMCtrlBox  B906FF8791D4"_s);
        return 0;
    }
    // Copied, since pop_back destroys the element that back() refers to.
    const RbRecord psd = queue.back();
    queue.pop_back();
    // The shape comes from the opcode's high byte: an opcode of 0x1234 gives 0x12.
    switch (RbShapeOf((psd.opcode >> 8) & 0xFF)) {
    case RbShape::SVC:
        // SVC records are told apart by svcMark: a character of IN, the length of IN, or any other
        // SVC, such as OUT, whose window is shown again.
        if (psd.svcMark == RbRecord::kInCharMark)
            GoBackINState(psd);
        else if (psd.svcMark == RbRecord::kInLengthMark)
            GoBackINMacro(psd);
        else
            GoBackSVC(psd);
        break;
    case RbShape::LAD:
        GoBackLAD(psd);
        break;
    case RbShape::ST:
        GoBackST(psd);
        break;
    case RbShape::PrOnly:
        GoBackPROnly(psd);
        break;
    case RbShape::RegOp:
        GoBackRegOp(psd);
        break;
    case RbShape::Compare:
        GoBackCompare(psd);
        break;
    case RbShape::Push:
        GoBackPUSH(psd);
        break;
    case RbShape::POP:
        GoBackPOP(psd);
        break;
    case RbShape::Call:
        GoBackCall(psd);
        break;
    case RbShape::RET:
        GoBackRET(psd);
        break;
    case RbShape::None:
        if (box)
            box->close();
        return -1;
    }
    focusMainWindow();
    // The window replayed by an IN or OUT undo may have ended the run.
    comet2* after = undoMachine();
    if (!after || after->DspAfterStep(sender, psd.pr) < 0)
        return -1;
    focusMainWindow();
    // MainForm is not null here, since after was found through it.
    return static_cast<int>(MainForm->RbDeque.size());
}
