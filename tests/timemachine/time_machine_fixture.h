// A machine fixture with the time machine recorders plugged in and a snapshot of the machine.
#pragma once

#include "dialogs/in_form.h"
#include "dialogs/out_form.h"
#include "platform_ui/modal_dialog.h"
#include "support/machine_snapshot.h"
#include "support/window_machine_fixture.h"
#include "machine/rb_recording.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

// A machine fixture with the time machine's recorders plugged in, the
// machine known to the controller, and every IN or OUT window answered at
// once: OUT windows are noted, IN windows get the text given.
class TimeMachineFixture : public WindowMachineFixture {
protected:
    TimeMachineFixture()
    {
        // The recorders and the IN and OUT windows are the controller's own.
        controller->runWindows = true;
        previousModal = setModalHook([this](QDialog& dialog) {
            if (auto* out = qobject_cast<TOutForm1*>(&dialog))
                outTexts.append(out->MemoOut->toPlainText());
            if (auto* in = qobject_cast<TInForm*>(&dialog)) {
                inDefaults.append(in->InEdit->text());
                inOkEnabled.push_back(in->OkButton->isEnabled());
                if (in->OkButton->isEnabled()) {
                    in->InEdit->setText(typed);
                    in->OkButtonClick();
                }
            }
            return int(QDialog::Accepted);
        });
    }
    ~TimeMachineFixture() override
    {
        controller->mm = nullptr;
        setModalHook(previousModal);
    }

    comet2& freshMachine()
    {
        comet2& m = newMachine();
        controller->mm = &m;
        return m;
    }

    RbRecordDeque& queue() { return CoreRbDeque(); }

    // A fresh machine paused at an OUT call of "OK" at address 0; the word after it is
    // given.
    comet2& pausedAtAnOutCall(int next)
    {
        comet2& m = freshMachine();
        load(0, {0xF000, 2, next});
        load(100, {'O', 'K'});
        load(200, {2});
        m.SetRegWord(1, 100);
        m.SetRegWord(2, 200);
        currentRunState().place(Work::Paused);
        startAt(0);
        return m;
    }

    QString typed;
    QStringList outTexts;
    QStringList inDefaults;
    std::vector<bool> inOkEnabled;

private:
    ModalHook previousModal;
};
