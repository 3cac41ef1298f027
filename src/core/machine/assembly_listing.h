// The listing of the last assembly: the source lines as the memory grid and the editor show
// them, and the maps between source lines and memory addresses.
#pragma once

#include "foundation/limits.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// What an assembly leaves for showing its program beside the source: the editor's lines it
// read; per editor line the assembler's edited row, the line it rebuilt, the display line and
// the stretch of the editor line that holds its code; per address the line of its word, and per
// line its first address and its words. The core builds and owns it and keeps it until the
// next assembly, a new machine or a new text in the editor; the window only reads it.
class AssemblyListing {
public:
    // Addresses with a line entry: the memory and the row below it.
    static constexpr int kMapAddresses = kMemoryWords + 1;
    // Source lines with an address entry.
    static constexpr int kLineSlots = kScannedLines;

    AssemblyListing();

    // --- the maps between memory addresses and source lines ---

    // The source line of the word at address, -1 for none; an address outside the map reads
    // the entry of address 0.
    int LineOfAdr(int address) const;
    // Every address's line, the row below memory last.
    const std::vector<int>& LineOfAdrTable() const { return lineOfAdr_; }
    // The address of a line's first word; the memory size for a line without one.
    int LineAdrOfLine(int line) const;
    // The memory rows a line's words take, 1 for a line without words.
    int WordKazuOfLine(int line) const;
    // Writes outside a table's bounds are dropped.
    void SetLineOfAdr(int address, int line);
    void SetLineAdrOfLine(int line, int address, int words);
    // Every map back to "no line, no address", as for a new machine; the row below memory
    // keeps its line.
    void ResetLineMaps();
    // The same with the row below memory: the editor holds a text the maps are not of.
    void ForgetLinesOfMemory();

    // --- the text ---

    // An assembly of these editor lines begins: the listing is of their text from now on, and
    // the spans of the last text go.
    void TakeEditorLines(QStringList editorLines);
    // Whether the listing is of a text: none before the first assembly and after a new text.
    bool HoldsText() const { return holdsText_; }
    // The editor's lines the last assembly read, the empty end left out as the assembly leaves
    // it.
    const QStringList& EditorLines() const { return editorLines_; }
    // A new text in the editor: the memory's words are no longer of its lines, and no stretch
    // of an earlier line is to be selected in it.
    void ForgetText();

    // --- the lines ---

    // One blank per editor line, for the lines the assembler rebuilds.
    void ResetLineTexts(int editorLines);
    // A rebuilt line; dropped past the editor.
    void SetLineText(int line, QStringView text);
    const QStringList& LineTexts() const { return lineTexts_; }
    // Per editor line the assembler's edited row.
    void SetBdLines(QStringList rows) { bdLines_ = std::move(rows); }
    const QStringList& BdLines() const { return bdLines_; }
    // The display lines the memory grid shows, and per editor line the stretch of its text
    // that a selection of the line covers.
    void SetSourceViews(QStringList dspLines, QStringList memoSpans);
    const QStringList& DspLines() const { return dspLines_; }
    const QStringList& MemoSpans() const { return memoSpans_; }

    bool operator==(const AssemblyListing&) const = default;

private:
    std::vector<int> lineOfAdr_;
    std::vector<int> lineAdrOfLine_;
    std::vector<int> wordKazuOfLine_;
    QStringList lineTexts_;
    QStringList bdLines_;
    QStringList dspLines_;
    QStringList memoSpans_;
    QStringList editorLines_;
    bool holdsText_ = false;
};

// The listing of the last assembly, as everyone reads it.
const AssemblyListing& assemblyListing();
// The same listing for the core that builds it (and a test that arranges one).
AssemblyListing& writableAssemblyListing();
// The editor took a new text: the memory's words are no longer of its lines, and the stretches
// of the last text's lines select nothing in it.
void forgetListedLines();
// Back to the listing of a core that has assembled nothing, as a new window starts.
void resetAssemblyListing();
