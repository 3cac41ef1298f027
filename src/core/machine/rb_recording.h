// Taking the roll-back record of an instruction before it runs.
// The records are the core's own, on its queue within the view's bound (GetMaxRBKazu), so they
// are taken and wound back with no window at all; the view records nothing, and a new machine or
// a new controller finds the queue empty.
// What a record keeps follows from what the instruction table says the instruction writes, and
// the build stops when a row writes something no record keeps.
#pragma once

#include "machine/rb_record.h"

#include <QString>

class comet2;

// The kinds of roll-back records taken before an instruction.
enum RbKind {
    RbKindRegOp = 1,
    RbKindST = 2,
    RbKindLAD = 3,
    RbKindRET = 4,
    RbKindCompare = 5,
    RbKindPrOnly = 6,
    RbKindPush = 7,
    RbKindPOP = 8,
};

// The record an opcode byte takes before it runs, and the undo that puts it back, as the
// machine's instruction table says what the instruction writes (machine/instruction_table.h).
enum class RbShape { None, PrOnly, RegOp, Compare, LAD, ST, Push, Call, RET, POP, SVC };
RbShape RbShapeOf(int op);

// Records the instruction at pr onto the queue, then keeps the
// queue within its bound; -1 when no recorder knows the opcode (nothing kept).
int RbStep(comet2& machine, int pr);
// The records of an IN call (its length record, taken as the call is made, which stands for
// the whole call) and of each character its transfer moves, and the record of an OUT call's
// text; kept only while the time machine is powered.
int RbINMacro(comet2& machine);
int RbINState(comet2& machine);
void RbSVCOutText(comet2& machine, const QString& text);

// The record the step recorder makes of the instruction at pr; its kind stays
// unset when the opcode has none (an IN call records nothing here either).
RbRecord MakeRbRecord(comet2& machine, int pr, bool* recordable);

// The time machine's queue of records, owned by the core; newest at the back.
RbRecordDeque& CoreRbDeque();
// Empties the queue.
void ClearRbDeque();
// Whether winding back the newest record takes back a whole instruction: the record of a step,
// or the length record of an IN call, whose undo leaves the call still to be made; not the
// record of one character of an IN call nor the OUT window's text. False with no record.
bool NewestRbRecordUndoesInstruction();
