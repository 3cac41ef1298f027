// Running the program's modal dialogs through one hook that tests can replace.
#pragma once

#include <functional>

class QDialog;

// The program's modal dialogs run through one replaceable hook, so a test drives the dialog
// and gives its result without a nested event loop.
using ModalHook = std::function<int(QDialog& dialog)>;

// Replaces the hook and returns the one before; an empty hook restores exec().
ModalHook setModalHook(ModalHook hook);
// Runs the dialog modally, the busy pointer lifted meanwhile; the result is its
// QDialog::DialogCode or its done() value.
int execModal(QDialog& dialog);
