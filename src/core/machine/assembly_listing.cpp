// The listing of the last assembly, which the core keeps.
#include "machine/assembly_listing.h"

#include <algorithm>
#include <utility>

// Keeps the tables and lists of the last assembly in one function-local static object that every
// accessor returns. Lookups outside the tables give defaults instead of failing: address 0's line,
// the memory size as an address, or one word. Setters drop writes outside the tables.
// ResetLineMaps refills the per-line tables and the memory part of the address table. ForgetText
// also clears the row below memory and the held text. resetAssemblyListing replaces the whole
// object with a default-built one.
AssemblyListing::AssemblyListing()
    : lineOfAdr_(kMapAddresses, -1), lineAdrOfLine_(kLineSlots, kMemoryWords),
      wordKazuOfLine_(kLineSlots, 1)
{
}

int AssemblyListing::LineOfAdr(int address) const
{
    // Both -5 and kMapAddresses read the line entry of address 0.
    if (address < 0 || address >= kMapAddresses)
        address = 0;
    return lineOfAdr_[static_cast<size_t>(address)];
}

int AssemblyListing::LineAdrOfLine(int line) const
{
    if (line < 0 || line >= kLineSlots)
        return kMemoryWords;
    return lineAdrOfLine_[static_cast<size_t>(line)];
}

int AssemblyListing::WordKazuOfLine(int line) const
{
    if (line < 0 || line >= kLineSlots)
        return 1;
    return wordKazuOfLine_[static_cast<size_t>(line)];
}

void AssemblyListing::SetLineOfAdr(int address, int line)
{
    if (address >= 0 && address < kMapAddresses)
        lineOfAdr_[static_cast<size_t>(address)] = line;
}

void AssemblyListing::SetLineAdrOfLine(int line, int address, int words)
{
    if (line < 0 || line >= kLineSlots)
        return;
    lineAdrOfLine_[static_cast<size_t>(line)] = address;
    wordKazuOfLine_[static_cast<size_t>(line)] = words;
}

void AssemblyListing::ResetLineMaps()
{
    std::fill(lineAdrOfLine_.begin(), lineAdrOfLine_.end(), kMemoryWords);
    std::fill(wordKazuOfLine_.begin(), wordKazuOfLine_.end(), 1);
    // Only the first kMemoryWords entries are refilled. The entry at kMemoryWords, the row below
    // memory, keeps its line until ForgetLinesOfMemory clears it.
    std::fill(lineOfAdr_.begin(), lineOfAdr_.begin() + kMemoryWords, -1);
}

void AssemblyListing::ForgetLinesOfMemory()
{
    ResetLineMaps();
    lineOfAdr_[kMemoryWords] = -1;
}

void AssemblyListing::TakeEditorLines(QStringList editorLines)
{
    editorLines_ = std::move(editorLines);
    holdsText_ = true;
    memoSpans_.clear();
}

void AssemblyListing::ForgetText()
{
    ForgetLinesOfMemory();
    memoSpans_.clear();
    editorLines_.clear();
    holdsText_ = false;
}

void AssemblyListing::ResetLineTexts(int editorLines)
{
    // A negative count gives an empty list.
    lineTexts_ = QStringList(std::max(editorLines, 0), QStringLiteral(" "));
}

void AssemblyListing::SetLineText(int line, QStringView text)
{
    // Compared first: the checks run again for each program at link time, when the line
    // holds this text already.
    if (line < 0 || line >= lineTexts_.size() || QStringView(lineTexts_.at(line)) == text)
        return;
    // The line index and a changed text have both been checked before this store.
    lineTexts_[line] = text.toString();
}

void AssemblyListing::SetSourceViews(QStringList dspLines, QStringList memoSpans)
{
    dspLines_ = std::move(dspLines);
    memoSpans_ = std::move(memoSpans);
}

namespace {

AssemblyListing& theListing()
{
    // It is built on first use and shared by the read, write, forget and reset functions.
    static AssemblyListing listing;
    return listing;
}

} // namespace

const AssemblyListing& assemblyListing()
{
    return theListing();
}

AssemblyListing& writableAssemblyListing()
{
    return theListing();
}

void forgetListedLines()
{
    theListing().ForgetText();
}

void resetAssemblyListing()
{
    // Assigning a fresh object restores the constructor fills (-1, the memory size and 1) and
    // empties every text list, including the held editor lines.
    theListing() = AssemblyListing();
}
