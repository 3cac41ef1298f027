// The modal hook and the plain exec() it falls back to.
#include "platform_ui/modal_dialog.h"

#include "platform_ui/busy_pointer.h"

#include <QDialog>
#include <utility>

namespace {
ModalHook& currentHook()
{
    static ModalHook hook;
    return hook;
}
} // namespace

ModalHook setModalHook(ModalHook hook)
{
    return std::exchange(currentHook(), std::move(hook));
}

int execModal(QDialog& dialog)
{
    // The dialog waits for the user, not the user for the program.
    const BusyPointerLift lift;
    if (const ModalHook& hook = currentHook())
        return hook(dialog);
    return dialog.exec();
}
