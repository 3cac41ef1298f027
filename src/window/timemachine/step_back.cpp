// The time-machine box's step back, which the core's undo does and the box reports on.
#include "timemachine/step_back.h"

#include "machine/rb_recording.h"
#include "machine/rb_undo.h"
#include "platform/message_box.h"
#include "timemachine/time_machine_side.h"
#include "timemachine/tm_ctrl_box_form.h"

using namespace Qt::StringLiterals;

int OneStepBack(TTMCtrlBoxForm* box, QObject* sender)
{
    TimeMachineController* controller = timeMachineController();
    // Without a controller or a live machine nothing is undone and 0 is returned.
    if (!controller || !controller->CurrentMachine())
        return 0;
    switch (UndoNewestRecord(sender)) {
    case RbUndo::Undone:
        // After a successful undo, the result is how many records remain in the core's deque.
        return static_cast<int>(CoreRbDeque().size());
    case RbUndo::NothingToUndo: {
        // The box's language is preferred; without a box, the controller's language is used.
        const int lang = box ? box->GetLang() : controller->getLanguage();
        ShowMessage(lang == 1 ? u"You cannot go back to the past any more.\nBut you can make clock "
                                u"advance from the past\nto the present again.\n\n"
                                u"OneStepBackTMCtrlBox  5EA9EBF6838C"_s
                              : u"もうこれ以上時間を過去に戻すことはできません。\n"
                                u"過去から現在に向けて時間を進めることはできます。\n\n"
                                u"OneStepBackTMCtrlBox  B906FF8791D4"_s);
        return 0;
    }
    case RbUndo::NoUndo:
        // A record without an undo closes the box here, while a failed display leaves closing to
        // the caller.
        if (box)
            box->close();
        return -1;
    case RbUndo::Failed:
        return -1;
    }
    // This is reached only for a value outside the four listed cases.
    return -1;
}
