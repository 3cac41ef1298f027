#pragma once

#include <functional>

class QDialog;

// Every modal window of a run (the IN and OUT windows) is shown through one
// replaceable hook, so tests fill in and answer the window without a nested
// event loop. The answer is the dialog's result code.
using ModalHook = std::function<int(QDialog& dialog)>;

// Replaces the hook and returns the one before; an empty hook runs exec().
ModalHook setModalHook(ModalHook hook);
int execModal(QDialog& dialog);
