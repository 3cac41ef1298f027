// Winding the machine back by the time machine's newest record, one kind of record at a time.
#pragma once

class QObject;

// What winding back the newest record did.
enum class RbUndo {
    Undone,        // the record was put back and the step it returns to shown
    NothingToUndo, // no machine, or no record left
    NoUndo,        // the record has no undo; it is dropped and nothing changes
    Failed,        // put back, but the machine is gone or its display after the step failed
};

// Winds the current machine (the registered view's) back by the newest record of the core's
// queue and shows the step it returns to. The windows an IN or OUT record replays, the memory
// and stack words put back and the focus all go through the view; with no window they are
// nothing, and the machine is wound back all the same.
RbUndo UndoNewestRecord(QObject* sender);
