// The boxes of the file commands, in both languages (langFlag 0: Japanese).
#pragma once

#include "platform/reason.h"
#include "platform/safe_write.h"
#include "platform/text_encoding.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// "Untitled.txt" (English) or "無題.txt" (Japanese, language flag 0).
QString untitledFileName(int langFlag);
// Shown after the name of a template New from template made; in English in either language.
QString templateNoteText();
// The question of New and New from template over an edited text.
QString saveBeforeNewText(int langFlag);
QString saveBeforeNewTitle(bool fromTemplate, int langFlag);

// How to reach a text that a cut-short save left in a file of its own: the end of the boxes that
// name such texts.
QString openLeftoverText(int langFlag);
// Told when a file is loaded whose save was cut short: the text being saved may exist nowhere
// else, so it is kept, and the user is told where.
QString leftoverSavesOfText(const QString& path, const QStringList& left, int langFlag);
// Told at start of the texts that cut-short saves left in the folders the program uses and that
// no load names: the file written for may be gone, or one the user never opens again. Ten are
// listed at most.
QString leftoverSavesInText(const QList<LeftoverSave>& left, int langFlag);

// The texts of the load failures.
QString fileNotFoundText(const QString& path);
QString fileOpenErrorText(const QString& path);
QString notTextFileText(const QString& path, int langFlag);
// Told of a file that is no text in UTF-8 or Shift_JIS, whose bytes may be UTF-16 without a
// byte-order mark though they do not show it; a file that holds a NUL byte, which no text in
// UTF-8 or Shift_JIS holds, is told so.
QString untoldUtf16FileText(const QString& path, bool holdsNul, int langFlag);
// The box of a file that is not opened as text, from its bytes (its first bytes, of a file too
// large): untoldUtf16FileText() where they may be UTF-16 without a mark
// (mayBeUnmarkedUtf16()), notTextFileText() otherwise.
QString notOpenedAsTextText(const QString& path, QByteArrayView bytes, int langFlag);
// Told of a path that holds a folder, a FIFO, a socket or a device: it is there, and is never
// read (a FIFO would wait for a writer).
QString notRegularFileText(const QString& path, int langFlag);
// The box of a file larger than any source (kMaxSourceFileBytes), refused unread; a size of
// -1 for one that tells a smaller size and whose read stopped past that bound.
QString tooLargeFileText(const QString& path, qint64 size, int langFlag);
// A load asked for while a program runs, by whatever command: the run steps over the text it
// was assembled from, so that text stays.
QString notLoadedDuringRunText(const QString& path, int langFlag);
// Open asked for while a run holds the editor; in English in either language.
QString openDuringRunText();
// The open dialog's title and file types, in Japanese in either language.
QString openDialogTitle();
QString openDialogFilter();
// The box of a command refused while the folder it asks for has not answered.
QString folderNotAnsweringText(const QString& folder, int langFlag);

// Said before a save of a file that came with the program asks for a name of the user's own.
QString shippedFileText(const QString& path, int langFlag);
// The question of a command that would replace an edited text: save it first?
QString saveModifiedQuestionText(int langFlag);
QString saveModifiedQuestionTitle(int langFlag);
// Asked before a save overwrites a file whose bytes are not those the editor last read or wrote.
QString changedOnDiskText(const QString& path, int langFlag);
QString changedOnDiskTitle(int langFlag);
// The save-as dialog's file types, in Japanese in either language.
QString saveAsDialogFilter();
// A save refused for a name that the saves' own temporary files take.
QString temporaryNameText(const QString& path, int langFlag);
// A save that failed, and why.
QString saveFailedText(const QString& path, const Reason& reason, int langFlag);
// The box after a save in UTF-8 of a text with characters that Shift_JIS lacks.
QString savedAsUtf8Text(const QString& path, int langFlag);
// The box after a save that wrote a file larger than the editor opens again.
QString savedTooLargeText(const QString& path, qint64 size, int langFlag);
// The box after a save in UTF-8 of a text that Shift_JIS would have let open as other characters.
QString savedAsUtf8NotMisreadText(const QString& path, int langFlag);
// The box after a save that put a byte-order mark of UTF-8 or UTF-16 (utf16) at the start of a
// file that had none, as its bytes without it would open as another encoding.
QString savedWithMarkText(const QString& path, bool utf16, int langFlag);
// The box after a save that wrote a file of mostly control codes, which is not opened as text.
QString savedNotTextText(const QString& path, int langFlag);

// The box of a loaded text's characters that a save would change (unkept_characters.h): why a
// character changes, one line of the list naming its place, and the box around the list.
// Why bytes stand as a replacement character, told only as it is, so a file whose bytes
// Shift_JIS reads is never said to be read by no encoding.
QString unreadBytesKindText(UnreadableKind kind, TextEncoding encoding, int langFlag);
QString loneCrKindText(int langFlag);
QString paragraphSeparatorKindText(int langFlag);
// A noncharacter the editor keeps for a mark of its own.
QString noncharacterKindText(char16_t unit, int langFlag);
QString unpairedSurrogateKindText(int langFlag);
QString unkeptPlaceText(int line, qsizetype column, const QString& kind, int langFlag);
// Which kinds of places the list names: bytes read as no character, which a save keeps where
// the edit leaves them, and characters that every save changes.
struct UnkeptKinds {
    bool unread = false;
    bool changed = false;
};
// The list of places, ten at most: more is how many more there are.
QString unkeptCharactersText(const QStringList& entries, int more, const QString& path,
                             UnkeptKinds kinds, int langFlag);
