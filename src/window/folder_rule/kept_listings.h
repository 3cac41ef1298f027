// The listings of dialogs that went while a folder had not answered: a file dialog's, and the
// one the print dialog's file field completes names from. A listing reads the folders it is
// asked on a thread of its own, and its model, destroyed, waits for that thread,
// which may be waiting on a share that does not answer; so the window thread destroys no such
// model while the folder has not answered, unless its thread has shown that it waits on
// nothing. Each kept listing stops watching its folders as it is kept, which lets go of its
// inotify instance at once. The first few are kept whole; every one past them goes as soon as
// its thread has answered all it was asked, where the Qt it runs with was read to tell that
// (listingsAnswerInTurn), else it is kept whole too; and all go as the program learns that the
// folder answered, with no dialog made.
#pragma once

#include <QtGlobal>

class QObject;
class QVersionNumber;
class UnansweredFolder;

// How many listings are kept whole at most, where listingsAnswerInTurn(). A listing past them
// costs its thread only while that thread has not answered what its dialog asked: until the
// share answers for a dialog the user took into a folder that lists the share, for a moment for
// any other.
inline constexpr qsizetype kKeptListingsBound = 4;

// Whether a listing past the bound may go once its thread has answered, with the Qt of version:
// only where that Qt's thread of a listing was read to take what it is asked in turn. With any
// other, every listing is kept whole until the folder answers, which never waits but is not
// bounded.
bool listingsAnswerInTurn(const QVersionNumber& version);

// Takes the listing holder holds (a file dialog, or the print dialog's file field) out of it,
// to be kept aside.
void keepListingOf(QObject& holder);
// Lets every kept listing go when the rule holds no folder.
void letKeptListingsGo(const UnansweredFolder& bound);
// The same, as the program learns that a folder of the rule has answered.
void letKeptListingsGoOnceAnswered();

// How many listings are kept now: whole, and past the bound, going once their thread answers.
struct KeptListingCount {
    qsizetype whole = 0;
    qsizetype going = 0;
};
KeptListingCount keptListingCount();
