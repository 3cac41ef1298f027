// A recorder that runs every modal dialog through a given answer and keeps their names.
#pragma once

#include "platform_ui/modal_dialog.h"

#include <QDialog>
#include <QStringList>
#include <functional>

// Runs every modal dialog while it lives: the dialog is shown, handed to the answer (which
// clicks what a user would) and closed; the names of the dialogs are kept in order. Without an
// answer every dialog is cancelled.
class ModalRecorder {
public:
    using Answer = std::function<void(QDialog& dialog)>;

    explicit ModalRecorder(Answer answer = {})
        : answer(std::move(answer)), previous_(setModalHook([this](QDialog& dialog) {
              names.append(dialog.objectName());
              dialog.show();
              if (this->answer)
                  this->answer(dialog);
              if (dialog.isVisible())
                  dialog.reject();
              return dialog.result();
          }))
    {
    }
    ~ModalRecorder() { setModalHook(previous_); }
    ModalRecorder(const ModalRecorder&) = delete;
    ModalRecorder& operator=(const ModalRecorder&) = delete;

    Answer answer;
    QStringList names;

private:
    ModalHook previous_;
};
