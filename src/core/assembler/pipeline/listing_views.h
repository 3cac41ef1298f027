// The listing's lines, built from what the passes left and the source they read.
#pragma once

#include <QStringList>

class AssemblyListing;
class TBasicData;

// Per editor line the assembler's edited row; rows past its table read as empty: such
// lines hold no code the assembler kept.
QStringList EditedRowsOfLines(TBasicData& bd, int editorLines);

// The display lines from the edited rows, with the lines the assembler rebuilt over them,
// and their spans in the editor's lines.
void BuildSourceViews(AssemblyListing& listing, const QStringList& editorLines);
