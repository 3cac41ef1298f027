// Winding the current machine back one recorded step at a time.
#include "machine/rb_undo.h"

#include "foundation/run_state.h"
#include "machine/comet2.h"
#include "machine/instruction_table.h"
#include "machine/machine_grids.h"
#include "machine/main_window_view.h"
#include "machine/rb_recording.h"
#include "platform/string_grid.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

comet2* undoMachine()
{
    return currentView().CurrentMachine();
}

void showMemoryWord(comet2& m, int address)
{
    if (address < 0 || address > comet2::kMaxMemory)
        return;
    DspWordInGrid(&m, m.GetMry(static_cast<unsigned>(address)), address,
                  currentView().GetMryStrGrid());
}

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

// What each kind of record puts back; each sets PR first.
void GoBackPROnly(comet2& m, const RbRecord& psd)
{
    m.SetPR(psd.pr);
}

void GoBackRegOp(comet2& m, const RbRecord& psd)
{
    m.SetPR(psd.pr);
    restoreRegister(m, psd);
    restoreFlags(m, psd);
}

void GoBackCompare(comet2& m, const RbRecord& psd)
{
    m.SetPR(psd.pr);
    restoreFlags(m, psd);
}

void GoBackLAD(comet2& m, const RbRecord& psd)
{
    m.SetPR(psd.pr);
    restoreRegister(m, psd);
}

void GoBackST(comet2& m, const RbRecord& psd)
{
    m.SetPR(psd.pr);
    // The record keeps the true old word whenever the address lies in memory;
    // an address outside memory was never written, so only PR goes back.
    if (psd.adr >= 0 && psd.adr < comet2::kMaxMemory && psd.oldWordAtAdr != RbRecord::kUnset) {
        m.SetMry(psd.oldWordAtAdr, static_cast<unsigned>(psd.adr));
        showMemoryWord(m, psd.adr);
    }
}

void GoBackPUSH(comet2& m, const RbRecord& psd)
{
    m.SetPR(psd.pr);
    m.SetSP(psd.sp);
    // The push filled the slot of the address below the SP it started from.
    m.SetStackAreaValAtAdrByForce(psd.oldStackWord, comet2::kStackEnd - psd.sp);
    m.DspSP(psd.sp);
    const int row = psd.sp - 1 - comet2::kStackGridFirstAdr;
    StringGrid& stack = currentView().GetStackStrGrid();
    if (row >= 0 && row < stack.rowCount())
        DspWordInGrid(&m, psd.oldStackWord, row, stack);
}

void GoBackCall(comet2& m, const RbRecord& psd)
{
    m.SetPR(psd.pr);
    m.SetOS(psd.os, u"GoBackCall(psd)"_s);
    GoBackPUSH(m, psd);
}

void GoBackRET(comet2& m, const RbRecord& psd)
{
    m.SetPR(psd.pr);
    m.SetOS(psd.os, u"GoBackRET(&psd)"_s);
    m.SetSP(psd.sp);
    m.DspSP(psd.sp);
}

void GoBackPOP(comet2& m, const RbRecord& psd)
{
    m.SetPR(psd.pr);
    m.SetSP(psd.sp);
    m.DspSP(psd.sp);
    restoreRegister(m, psd);
}

// The address after an IN or OUT call's SVC, where PR stands once the call is made.
int afterSvc(const RbRecord& psd)
{
    return psd.pr + instr::of(instr::firstWord(u"SVC", instr::Form::Adr) >> 8).words;
}

void GoBackSVC(comet2& m, const RbRecord& psd)
{
    // The OUT window's text only shows again what the call printed: the call itself stays
    // made, PR after it, until the record of its step takes it back.
    if (psd.svcMark != RbRecord::kOutMark) {
        m.SetPR(psd.pr);
        return;
    }
    m.SetPR(afterSvc(psd));
    // Nothing of the machine is touched after the window: closing the program from it may
    // have taken the machine.
    currentView().ReplayOutWindow(psd.outText);
}

// One character of an IN call taken back: the call stays made and its transfer pending, one
// character less, so the next step or the IN timer moves that character again and the run goes
// on with the text typed; only the length record takes back the whole call.
void GoBackINState(comet2& m, const RbRecord& psd)
{
    m.SetPR(afterSvc(psd));
    m.ReopenINTransfer(psd.inText, psd.pr, psd.lenAdr, psd.oldInNextAdr, psd.oldInMoved);
    // A transfer that had ended is pending again, moved by the step presses of the paused run
    // or, after a resume, by the IN timer.
    if (currentRunState().RunKind() == StepKind::OneInstruction)
        currentRunState().beginInTransfer(false);
    m.SetMry(psd.oldMryWord, static_cast<unsigned>(psd.oldInNextAdr));
    showMemoryWord(m, std::min(static_cast<unsigned>(psd.oldInNextAdr),
                               static_cast<unsigned>(comet2::kMaxMemory)));
}

void GoBackINMacro(comet2& m, const RbRecord& psd)
{
    m.SetPR(psd.pr);
    m.SetINLengthWritten(psd.oldInLengthWritten != 0);
    m.SetMry(psd.oldMryWord, static_cast<unsigned>(psd.lenAdr));
    showMemoryWord(
        m, std::min(static_cast<unsigned>(psd.lenAdr), static_cast<unsigned>(comet2::kMaxMemory)));
    currentView().ReplayInWindow(psd.inEditText);
    currentRunState().pauseAfterInUndo();
}

void focusMainWindow()
{
    currentView().FocusMainWindow();
}

} // namespace

RbUndo UndoNewestRecord(QObject* sender)
{
    comet2* m = undoMachine();
    RbRecordDeque& queue = CoreRbDeque();
    if (!m || queue.empty())
        return RbUndo::NothingToUndo;
    const RbRecord psd = queue.back();
    queue.pop_back();
    switch (RbShapeOf((psd.opcode >> 8) & 0xFF)) {
    case RbShape::SVC:
        if (psd.svcMark == RbRecord::kInCharMark)
            GoBackINState(*m, psd);
        else if (psd.svcMark == RbRecord::kInLengthMark)
            GoBackINMacro(*m, psd);
        else
            GoBackSVC(*m, psd);
        break;
    case RbShape::LAD:
        GoBackLAD(*m, psd);
        break;
    case RbShape::ST:
        GoBackST(*m, psd);
        break;
    case RbShape::PrOnly:
        GoBackPROnly(*m, psd);
        break;
    case RbShape::RegOp:
        GoBackRegOp(*m, psd);
        break;
    case RbShape::Compare:
        GoBackCompare(*m, psd);
        break;
    case RbShape::Push:
        GoBackPUSH(*m, psd);
        break;
    case RbShape::POP:
        GoBackPOP(*m, psd);
        break;
    case RbShape::Call:
        GoBackCall(*m, psd);
        break;
    case RbShape::RET:
        GoBackRET(*m, psd);
        break;
    case RbShape::None:
        return RbUndo::NoUndo;
    }
    focusMainWindow();
    // The window replayed by an IN or OUT undo may have ended the run and taken the machine.
    comet2* after = undoMachine();
    if (!after || after->DspAfterStep(sender, after->GetPR()) < 0)
        return RbUndo::Failed;
    // Within a pending transfer the clock label counts the characters moved, as the transfer's
    // own steps show it.
    if (psd.svcMark == RbRecord::kInCharMark && after->GetINMoved() > 0)
        currentView().DspINMoved(after->GetINMoved());
    focusMainWindow();
    return RbUndo::Undone;
}
