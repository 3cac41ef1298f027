// The records the time machine takes before each instruction of a step run
// and for each part of an IN or OUT call.
#include "machine/rb_recording.h"

#include "machine/comet2.h"
#include "machine/instruction_table.h"
#include "machine/main_window_view.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSvcOpcode = instr::firstWord(u"SVC", instr::Form::Adr);

void RbSetAdrEf(comet2& m, int pr, int w, RbRecord& r)
{
    r.adr = (m.GetMryVal(pr + 1) + m.indexValue(w & 0xF)) & 0xFFFF;
}

void RbSetOldMryVal(comet2& m, RbRecord& r)
{
    const int maxMemory = m.get_max_memory();
    r.oldMryWord = m.GetMry(static_cast<unsigned>(std::min(r.adr, maxMemory)));
    r.valid = r.adr <= maxMemory ? 1 : 0;
    // The word the ST overwrites, whenever it lies in memory, so that winding
    // back restores it even above the highest defined word.
    r.oldWordAtAdr =
        r.adr < comet2::kMaxMemory ? m.GetMry(static_cast<unsigned>(r.adr)) : RbRecord::kUnset;
}

void keepRegister(comet2& m, RbRecord& r)
{
    r.regNr = m.GetR1();
    r.oldRegVal = m.GetRegVal(r.regNr);
}

void keepFlags(comet2& m, RbRecord& r)
{
    r.fr = m.GetFlags();
    r.of = m.GetOVFlag();
    r.sf = m.GetSFlag();
    r.zf = m.GetZFlag();
}

void RbCkStackRange(comet2& m, RbRecord& r)
{
    const int sp = m.GetSP();
    r.sp = sp;
    // 64 bits: SP may have been set by hand to anything.
    const long long slot = static_cast<long long>(comet2::kStackEnd) - sp;
    if (slot >= 0 && slot <= comet2::kMaxStackArea) {
        r.valid = 1;
        r.oldStackWord = m.GetStackSlot(static_cast<int>(slot));
    } else {
        r.valid = 0;
        r.outOfRangeSP = sp;
        r.sp = comet2::kStackTopAdr;
        r.oldStackWord = m.GetStackSlot(1);
    }
}

void RbRegOp(comet2& m, RbRecord& r)
{
    r.kind = RbKindRegOp;
    keepRegister(m, r);
    keepFlags(m, r);
}

void RbST(comet2& m, int pr, int w, RbRecord& r)
{
    r.kind = RbKindST;
    RbSetAdrEf(m, pr, w, r);
    RbSetOldMryVal(m, r);
}

void RbLAD(comet2& m, RbRecord& r)
{
    r.kind = RbKindLAD;
    keepRegister(m, r);
}

void RbCompare(comet2& m, RbRecord& r)
{
    r.kind = RbKindCompare;
    keepFlags(m, r);
    r.valid = 1;
}

void RbPrOnly(RbRecord& r)
{
    r.kind = RbKindPrOnly;
}

void RbSVCOut(RbRecord& r)
{
    r.kind = RbKindPrOnly;
    r.word = kSvcOpcode;
    r.opcode = kSvcOpcode;
}

void RbPush(comet2& m, RbRecord& r)
{
    r.kind = RbKindPush;
    RbCkStackRange(m, r);
}

void RbCall(comet2& m, RbRecord& r)
{
    RbPush(m, r);
    r.os = m.GetOS(u"RbCall(int)"_s);
}

void RbRET(comet2& m, RbRecord& r)
{
    r.kind = RbKindRET;
    r.os = m.GetOS(u"RbRET(int)"_s);
    r.sp = m.GetSP();
}

void RbPOP(comet2& m, RbRecord& r)
{
    r.kind = RbKindPOP;
    keepRegister(m, r);
    r.sp = m.GetSP();
}

// The head every IN record shares.
RbRecord inRecord(comet2& m, int mark)
{
    RbRecord r;
    r.svcMark = mark;
    r.label = u"LEN"_s;
    r.word = kSvcOpcode;
    r.opcode = kSvcOpcode;
    r.word2 = instr::kSvcIn;
    r.pr = m.GetINPR();
    return r;
}

// What each record keeps, and so puts back, of what an instruction writes; PR is always kept.
constexpr unsigned keptBy(RbShape shape)
{
    switch (shape) {
    case RbShape::RegOp:
        return instr::kGR | instr::kFlags;
    case RbShape::LAD:
        return instr::kGR;
    case RbShape::ST:
        return instr::kMemory;
    case RbShape::Compare:
        return instr::kFlags;
    case RbShape::Push:
        return instr::kSP | instr::kStackWord;
    case RbShape::Call:
        return instr::kSP | instr::kStackWord | instr::kOS | instr::kJump;
    case RbShape::RET:
        return instr::kSP | instr::kOS | instr::kJump;
    case RbShape::POP:
        return instr::kGR | instr::kSP;
    case RbShape::SVC:
        return instr::kSvc;
    case RbShape::PrOnly:
    case RbShape::None:
        break;
    }
    return 0;
}

// The record of an instruction, by what the table says it writes. EXIT ends the run and
// has none, as a code no instruction has.
constexpr RbShape shapeOf(const instr::Instruction& ins)
{
    if (!ins.exists() || ins.form == instr::Form::Retired)
        return RbShape::None;
    const unsigned w = ins.writes;
    if (w & instr::kSvc)
        return RbShape::SVC;
    if (w & instr::kMemory)
        return RbShape::ST;
    if (w & instr::kStackWord)
        return w & instr::kOS ? RbShape::Call : RbShape::Push;
    if (w & instr::kOS)
        return RbShape::RET;
    if (w & instr::kGR)
        return w & instr::kSP ? RbShape::POP : w & instr::kFlags ? RbShape::RegOp : RbShape::LAD;
    if (w & instr::kFlags)
        return RbShape::Compare;
    return RbShape::PrOnly;
}

// Every instruction's record keeps all it writes and no more, or the build stops here.
constexpr bool everyWriteIsKept()
{
    for (const instr::Instruction& ins : instr::kTable) {
        const RbShape shape = shapeOf(ins);
        const unsigned jump = instr::kJump;
        if (shape != RbShape::None && (keptBy(shape) | jump) != (ins.writes | jump))
            return false;
    }
    return true;
}
static_assert(everyWriteIsKept(), "an instruction writes what no roll-back record keeps");

// The record of each opcode byte, worked out once: recording and undo look it up per step.
constexpr std::array<RbShape, 256> kShapes = [] {
    std::array<RbShape, 256> shapes{};
    for (size_t op = 0; op < shapes.size(); ++op)
        shapes[op] = shapeOf(instr::kTable[op]);
    return shapes;
}();

bool powered()
{
    return currentView().GetRBonFlag() != 0;
}

} // namespace

RbShape RbShapeOf(int op)
{
    return kShapes[static_cast<uint8_t>(op)];
}

void ClearRbRecord(RbRecord& record)
{
    record = RbRecord();
}

RbRecord MakeRbRecord(comet2& m, int pr, bool* recordable)
{
    RbRecord r;
    const int w = m.GetMryVal(pr);
    const int op = (w >> 8) & 0xFF;
    r.word = w;
    r.opcode = w & 0xFF00;
    r.pr = pr;
    bool known = true;
    switch (RbShapeOf(op)) {
    case RbShape::ST:
        RbST(m, pr, w, r);
        break;
    case RbShape::LAD:
        RbLAD(m, r);
        break;
    case RbShape::SVC: {
        const int code = m.GetMryVal(pr + 1);
        if (code == instr::kSvcOut)
            RbSVCOut(r);
        else if (code == instr::kSvcIn)
            m.SetINPR(pr);
        else
            RbPrOnly(r);
        break;
    }
    case RbShape::PrOnly:
        RbPrOnly(r);
        break;
    case RbShape::RegOp:
        RbRegOp(m, r);
        break;
    case RbShape::Compare:
        RbCompare(m, r);
        break;
    case RbShape::Push:
        RbPush(m, r);
        break;
    case RbShape::POP:
        RbPOP(m, r);
        break;
    case RbShape::Call:
        RbCall(m, r);
        break;
    case RbShape::RET:
        RbRET(m, r);
        break;
    case RbShape::None:
        known = false;
        break;
    }
    if (recordable)
        *recordable = known;
    return r;
}

int RbStep(comet2& m, int pr)
{
    bool known = false;
    RbRecord r = MakeRbRecord(m, pr, &known);
    if (!known)
        return -1;
    // An IN call is recorded by its handler once the window has given its text.
    if (r.kind == RbRecord::kUnset)
        return 0;
    RbRecordDeque& queue = CoreRbDeque();
    queue.push_back(std::move(r));
    // A bound below 0 keeps nothing, as 0 does.
    const size_t bound = static_cast<size_t>(std::max(currentView().GetMaxRBKazu(), 0));
    if (queue.size() > bound)
        queue.pop_front();
    return 0;
}

int RbINMacro(comet2& m)
{
    if (!powered())
        return 0;
    RbRecord r = inRecord(m, RbRecord::kInLengthMark);
    r.oldInLengthWritten = 0;
    r.lenAdr = m.GetRegVal(2);
    r.oldMryWord = m.GetMry(static_cast<unsigned>(r.lenAdr));
    r.inEditText = currentView().GetIN_EditText();
    CoreRbDeque().push_back(std::move(r));
    return 0;
}

int RbINState(comet2& m)
{
    if (!powered())
        return 0;
    RbRecord r = inRecord(m, RbRecord::kInCharMark);
    r.oldInNextAdr = m.GetINNextAdr();
    // Through the clamp: a destination past memory reads the spare word, which
    // is also where the character will land.
    r.oldMryWord = m.GetMry(static_cast<unsigned>(r.oldInNextAdr));
    r.oldInMoved = m.GetINMoved();
    r.lenAdr = m.GetINLengthAdr();
    r.inText = m.GetINText();
    CoreRbDeque().push_back(std::move(r));
    return 0;
}

void RbSVCOutText(comet2& m, const QString& text)
{
    if (!powered())
        return;
    RbRecord r;
    r.svcMark = RbRecord::kOutMark;
    r.word = kSvcOpcode;
    r.opcode = kSvcOpcode;
    r.word2 = instr::kSvcOut;
    r.pr = m.GetPR();
    r.outText = text;
    CoreRbDeque().push_back(std::move(r));
}

RbRecordDeque& CoreRbDeque()
{
    static RbRecordDeque queue;
    return queue;
}

void ClearRbDeque()
{
    CoreRbDeque().clear();
}

bool NewestRbRecordUndoesInstruction()
{
    const RbRecordDeque& queue = CoreRbDeque();
    if (queue.empty())
        return false;
    const RbRecord& newest = queue.back();
    return newest.svcMark != RbRecord::kInCharMark && newest.svcMark != RbRecord::kOutMark &&
           RbShapeOf((newest.opcode >> 8) & 0xFF) != RbShape::None;
}
