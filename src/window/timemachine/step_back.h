// The time-machine box's step back: the core winds the machine back, the box says why not.
#pragma once

class QObject;
class TTMCtrlBoxForm;

// Winds the current machine back by the newest record: the records left
// after it, 0 when there was nothing to undo (or no machine), -1 when the
// record has no undo (the box is closed) or the display after it failed.
int OneStepBack(TTMCtrlBoxForm* box, QObject* sender);
