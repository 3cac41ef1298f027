// The file search's parts: walking a folder tree and keeping the files by name or by text.
#pragma once

#include "platform/text_pieces.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The text search's look into one file: false with a reason when the file cannot be read;
// otherwise *line is the 0-based index of the first line holding text, -1 when none does.
// firstLineInFile by default.
using FindFileReader =
    std::function<bool(const QString& path, const QString& text, int* line, QString* error)>;
FindFileReader defaultFindFileReader();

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

    int count() const { return int(paths.size()); }
    // Keeps the files for which keep(index, &firstLine) is true, in their order; firstLines
    // becomes the lines the kept calls gave (-1 where a call gave none).
    void keepIf(const std::function<bool(int index, int* firstLine)>& keep);
};

// The order of names and paths: case ignored, ties by case, the same on every file system.
bool findOrderLess(const QString& a, const QString& b);

// The files below folder (which must exist), with their names.
FoundFiles walkFolderTree(const QString& folder);

// Keeps the files whose name holds text (case counts; an empty text is in every name).
void keepNamesContaining(FoundFiles& found, const QString& text);

// Whether the file name ends in one of the source extensions (.txt .asl .asm .cas .casl),
// case ignored.
bool hasSourceExtension(const QString& name);

// Index of the first line of text that holds needle, -1 when none does. Lines end at LF or
// CR LF; a text without any character has no line.
int firstLineContaining(const QString& text, const QString& needle);

// The first line of the file at path that holds needle, as firstLineContaining() finds it in
// the whole decoded file (decodeText()), but read in pieces of pieceBytes, so the memory it
// needs stays flat whatever the file's size. False, with a reason in *error when given, when
// the file cannot be read.
bool firstLineInFile(const QString& path, const QString& needle, int* line, QString* error,
                     qsizetype pieceBytes = kTextPieceBytes);

// Keeps the source files with a line holding text and notes that line; a file that cannot be
// read is left out and named in unreadable.
void keepFilesHoldingText(FoundFiles& found, const QString& text, const FindFileReader& read);
