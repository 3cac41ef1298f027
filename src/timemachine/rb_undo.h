// Winding the machine back by the newest roll-back record, one kind of record at a time.
#pragma once

#include "machine/rb_record.h"

class QObject;
class TTMCtrlBoxForm;

// Winds the current machine back by the newest record: the records left
// after it, 0 when there was nothing to undo (or no machine), -1 when the
// record has no undo (the box is closed) or the display after it failed.
int OneStepBack(TTMCtrlBoxForm* box, QObject* sender);

// What each kind of record puts back; each sets PR first and returns 0.
int GoBackPROnly(const RbRecord& psd);
int GoBackRegOp(const RbRecord& psd);
int GoBackCompare(const RbRecord& psd);
int GoBackLAD(const RbRecord& psd);
int GoBackST(const RbRecord& psd);
int GoBackPUSH(const RbRecord& psd);
int GoBackCall(const RbRecord& psd);
int GoBackRET(const RbRecord& psd);
int GoBackPOP(const RbRecord& psd);
int GoBackSVC(const RbRecord& psd);
int GoBackINMacro(const RbRecord& psd);
int GoBackINState(const RbRecord& psd);
