// The file search's parts: walking a folder tree and keeping the files by name or by text.
#pragma once

#include "platform/reason.h"
#include "platform/text_pieces.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// How far a search has come: files gone through of total (total -1 while the walk still
// lists them), and how many of them matched.
struct FindProgress {
    int done = 0;
    int total = -1;
    int found = 0;
};

// Asked again and again during a search, between the files and folders and while a file is
// read: false ends the search, which keeps what it found so far. Once false it stays false.
using FindGoOn = std::function<bool(const FindProgress&)>;

// The text search's look into one file: false with a reason when the file cannot be read;
// otherwise *line is the 0-based index of the first line holding text, -1 when none does.
// It asks goOn between the pieces it reads and may stop early when goOn says no; the search
// then drops the file. firstLineInFile, in pieces of kFindPieceBytes, by default.
using FindFileReader = std::function<bool(const QString& path, const QString& text, int* line,
                                          Reason* error, const std::function<bool()>& goOn)>;
FindFileReader defaultFindFileReader();

// The piece size of the text search's reads: small, so the window answers within a file.
inline constexpr qsizetype kFindPieceBytes = qsizetype(64) << 10;

// The files of a folder tree, as the find dialog lists them: the searched folder first, then
// its sub-folders in the sorted order of their full paths, the files of each folder sorted by
// name. Hidden sub-folders ("." names) are left out with all they hold; hidden files are
// taken. Links to folders are not followed, so a link back up the tree cannot loop; links to
// files count as files. Only regular files are taken: reading a pipe would never end.
struct FoundFiles {
    QStringList paths; // full paths
    QStringList names; // the part of each path after its last "/"
    // The text search: per file the 0-based index of the first line holding the text.
    std::vector<int> firstLines;
    // Files and folders that could not be read, left out of the search.
    QStringList unreadable;
    // Entries the walk passed over unasked (FindPassOver) as places that have not answered
    // yet, by the path it reached them: never read, so never among the unreadable. Sorted.
    QStringList notAnswering;
    // Source files larger than the editor opens (kMaxSourceFileBytes), which the text search
    // passes over unread.
    int passedOver = 0;
    // The search was ended early; what it lists is what it had found so far.
    bool stopped = false;

    int count() const { return int(paths.size()); }
    // Keeps the files for which keep(index, &firstLine) is true, in their order; firstLines
    // becomes the lines the kept calls gave (-1 where a call gave none).
    void keepIf(const std::function<bool(int index, int* firstLine)>& keep);
};

// The order of names and paths: case ignored, ties by case, the same on every file system.
bool findOrderLess(const QString& a, const QString& b);

// Whether an entry below the searched folder is passed over: neither entered nor asked
// anything, as one that may not answer must not be. It is named in notAnswering. The path is
// the system's bytes, as the walk read them: a name that is not UTF-8 stays as it is.
using FindPassOver = std::function<bool(const QByteArray& path)>;

// The files below folder (which must exist), with their names. A stop asked through goOn
// keeps the files listed so far.
FoundFiles walkFolderTree(const QString& folder, const FindGoOn& goOn = {},
                          const FindPassOver& passOver = {});

// Keeps the files whose name holds text (case counts; an empty text is in every name).
void keepNamesContaining(FoundFiles& found, const QString& text);

// Whether the file name ends in one of the source extensions (.txt .asl .asm .cas .casl),
// case ignored.
bool hasSourceExtension(const QString& name);

// Index of the first line of text that holds needle, -1 when none does. Lines end as the
// editor ends them, at LF, CR LF, a lone CR, U+2029, U+FDD0 and U+FDD1; a text without any
// character has no line.
int firstLineContaining(const QString& text, const QString& needle);

// The first line of the file at path that holds needle, as firstLineContaining() finds it in
// the whole decoded file (decodeText()), but read in pieces of pieceBytes, so the memory it
// needs stays flat whatever the file's size. False, with a reason in *error when given, when
// the file cannot be read or holds more than kMaxSourceFileBytes bytes, whatever size it tells
// (Reason::tooLarge). goOn is asked before each piece is looked into; once it says no,
// nothing more is looked into.
bool firstLineInFile(const QString& path, const QString& needle, int* line, Reason* error,
                     qsizetype pieceBytes = kTextPieceBytes,
                     const std::function<bool()>& goOn = {});

// Keeps the source files with a line holding text and notes that line; a file that cannot be
// read is left out and named in unreadable, one larger than the editor opens is left out
// unread (or read up to that size, when it tells a smaller one) and counted in passedOver. A
// stop asked through goOn keeps the files that matched before it; after a walk that was
// stopped no file is read.
void keepFilesHoldingText(FoundFiles& found, const QString& text, const FindFileReader& read,
                          const FindGoOn& goOn = {});
