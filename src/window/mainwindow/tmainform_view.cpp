// The controller's side of the core's view of the window: what the assembler
// reads from and writes to the window, reached through MainWindowView.
#include "machine/comet2.h"
#include "mainwindow/tmainform.h"
#include "mainwindow/tmform.h"
#include "settings/initial_values.h"

#include <algorithm>

namespace {

// The window the controller serves, when it is the main window.
TMForm* boundWindow(QWidget* form)
{
    return qobject_cast<TMForm*>(form);
}

} // namespace

int TMainForm::GetLangFlag()
{
    if (const TMForm* window = boundWindow(BoundForm))
        return window->GetLangFlag();
    return getLanguage();
}

void TMainForm::SetRegShokika(comet2* machine)
{
    ::SetRegShokika(machine, GetRegSetRadioGroup());
}

void TMainForm::SetMryShokika(comet2* machine)
{
    ::SetMryShokika(machine, GetMrySetRadioGroup());
}

int TMainForm::SetDS_Shokika(int* buffer, int bufferSize, int& writeIndex, int count)
{
    return ::SetDS_Shokika(buffer, bufferSize, writeIndex, count, GetDSmSetRadioGroup());
}

void TMainForm::RenewMachine()
{
    delete mm;
    mm = nullptr;
    mm = new comet2();
}

void TMainForm::SetAsmFindingKazu(int errors, int warnings, int notes, int memos)
{
    AsmErrorKazu = errors;
    AsmWarningKazu = warnings;
    AsmNoteKazu = notes;
    AsmMemoKazu = memos;
}

void TMainForm::SetLineOfAdr(int address, int line)
{
    if (address >= 0 && address < static_cast<int>(LineOfAdr.size()))
        LineOfAdr[address] = line;
}

void TMainForm::SetLineAdrOfLine(int line, int address, int words)
{
    if (line < 0)
        return;
    if (line < static_cast<int>(LineAdrOfLine.size()))
        LineAdrOfLine[line] = address;
    if (line < static_cast<int>(WordKazuOfLine.size()))
        WordKazuOfLine[line] = words;
}

int TMainForm::GetLineAdrOfLine(int line) const
{
    if (line < 0 || line >= static_cast<int>(LineAdrOfLine.size()))
        return kMemoryWords;
    return LineAdrOfLine[line];
}

void TMainForm::ResetLineMaps()
{
    std::fill(LineAdrOfLine.begin(), LineAdrOfLine.end(), comet2::kMaxMemory);
    std::fill(WordKazuOfLine.begin(), WordKazuOfLine.end(), 1);
    const size_t mapped = std::min(LineOfAdr.size(), static_cast<size_t>(comet2::kMaxMemory));
    std::fill(LineOfAdr.begin(), LineOfAdr.begin() + mapped, -1);
}

void TMainForm::SetLineText(int line, QStringView text)
{
    // Compared first: the checks run again for each program at link time,
    // when the line holds this text already.
    if (line < 0 || line >= mslLineText.size() || QStringView(mslLineText.at(line)) == text)
        return;
    mslLineText[line] = text.toString();
}

bool TMainForm::OpenFastRunHint(int mode)
{
    fastRunHint_ = CreateFastRunHintWindow();
    DspFastRunHint(mode, fastRunHint_);
    return fastRunHint_ != nullptr;
}

void TMainForm::CloseFastRunHint()
{
    ReleaseFastRunHintWindow(fastRunHint_);
    fastRunHint_ = nullptr;
}
