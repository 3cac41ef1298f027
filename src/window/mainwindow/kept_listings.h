// The listings of file dialogs that went while a folder had not answered. A dialog reads the
// folder it shows on a thread of its own, and its model, destroyed, waits for that thread,
// which may be waiting on a share that does not answer: such a model is taken out of its
// dialog and kept here instead, with the icons it asks in the dialog's stead.
#pragma once

class QFileDialog;
class UnansweredFolder;

// Takes the dialog's listing out of it, to be kept aside.
void keepListingOf(QFileDialog& dialog);
// Once no folder waits, no kept thread does either: the kept listings go.
void letKeptListingsGo(const UnansweredFolder& bound);
