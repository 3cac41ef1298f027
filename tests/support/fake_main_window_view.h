// A recording stand-in for the main window, so core tests run with no window at all.
#pragma once

#include "assembler/intake/prepared_source.h"
#include "foundation/limits.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "machine/main_window_view.h"
#include "platform/string_grid.h"
#include "support/run_call_hooks.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// Registers a view for the life of the object and puts the earlier one back.
class ScopedMainWindowView {
public:
    explicit ScopedMainWindowView(MainWindowView* view) : previous_(mainWindowView())
    {
        setMainWindowView(view);
    }
    ~ScopedMainWindowView() { setMainWindowView(previous_); }
    ScopedMainWindowView(const ScopedMainWindowView&) = delete;
    ScopedMainWindowView& operator=(const ScopedMainWindowView&) = delete;

private:
    MainWindowView* previous_;
};

// A window-less stand-in for the main window: it hands the core a source and
// the user's choices, and keeps what the core shows and writes, so a test of
// the core needs no widget; the listing an assembly builds is the core's own
// (assemblyListing()). It registers itself while it lives.
class FakeMainWindowView : public NoWindowView, public RunCallHooks {
public:
    FakeMainWindowView() : registration_(this) {}

    // The editor's lines, handed on as prepared.
    void setSource(const QStringList& lines) { source = {lines, lines, {}}; }

    int GetLangFlag() override { return lang; }
    int getLanguage() override { return lang; }
    void setLanguage(int l) override { lang = l; }

    int GetBinCodeOffsetPoint() const override { return binCodeOffset; }
    int GetStackAreaOffsetPoint() const override { return stackAreaOffset; }
    // Memory around the programs is left as the fresh machine has it.
    void SetMryShokika(comet2*) override { ++mryFills; }
    int SetDS_Shokika(int* buffer, int bufferSize, int& writeIndex, int count) override
    {
        const int start = std::clamp(writeIndex, 0, std::max(bufferSize, 0));
        const int n = std::clamp(count, 0, std::max(bufferSize, 0) - start);
        std::fill_n(buffer + start, n, dsFill);
        writeIndex = start + n;
        return n;
    }

    comet2* CurrentMachine() override { return machine.get(); }
    void RenewMachine() override { machine = std::make_unique<comet2>(); }
    void SetAsmFindingKazu(int errors, int warnings, int notes, int memos) override
    {
        findings = {errors, warnings, notes, memos};
    }
    void StartIN_Timer() override { inTimerOn = true; }
    void StopIN_Timer() override { inTimerOn = false; }

    void DspTitleCasl2(const QString& head, const QString& tail) override
    {
        titles.append(head + u'|' + tail);
    }
    void DspTitleComet2(const QString& head, const QString& tail) override
    {
        titles.append(head + u'|' + tail);
    }
    void DspTitleCasl2Comet2(const QString& head, const QString& tail) override
    {
        titles.append(head + u'|' + tail);
    }
    // The fake's title names no file.
    void DspRunTitle(const QString& head) override { titles.append(head + u'|'); }
    QString RunTimeText(int ms) override { return QString::number(ms) + QStringLiteral(" ms"); }
    void SetMsgWarnPanelRows(int rows) override { msgWarnPanelRows = rows; }
    void SetMaxDefinedMemory(int n) override { maxDefinedMemory = n; }
    StringGrid& GetMsgStrGrid() override { return msgGrid; }
    StringGrid& GetMsgErrorStrGrid() override { return msgErrorGrid; }
    void ScrollMryStrGrid(int row) override { scrolledTo = row; }
    void IncClockCount() override { ++clockCount; }
    int DspClockCount(int) override { return 0; }
    QString WordToBinText(int value) override
    {
        return QString::number(value & 0xFFFF, 2).rightJustified(16, u'0');
    }
    QString GetIN_EditText() const override { return inEditText; }
    void SetIN_EditText(const QString& text) override { inEditText = text; }

    void EnableUTimer() override { timerOn = true; }
    void DisableUTimer() override { timerOn = false; }
    void EnableHaultToolButton(bool enabled) override { haultEnabled = enabled; }
    void PollEscKey() override {}

    int lang = 1;
    // The editor the fake shows, which a test hands to the driver as its source.
    PreparedSource source;
    int binCodeOffset = 0;
    int stackAreaOffset = 65535;
    int dsFill = 0;
    int mryFills = 0;
    std::unique_ptr<comet2> machine;
    std::vector<int> findings = {0, 0, 0, 0};
    bool inTimerOn = false;
    int64_t clockCount = 0;
    bool timerOn = false;
    QString inEditText;
    bool haultEnabled = false;
    QStringList titles;
    int msgWarnPanelRows = 0;
    int maxDefinedMemory = 0;
    int scrolledTo = -1;
    StringGrid msgGrid{2, 40};
    StringGrid msgErrorGrid{2, 40};

    // --- the machine's grids and the windows of a run ---

    int GetBinDspStyle() override { return binDspStyle; }
    // Each call of a run's windows and services goes to its function when a test set
    // one, and does nothing (answers 0 or an empty text) otherwise.
    void HideTMCtrlBox() override { call(onHideTMCtrlBox); }
    void DspEffAdr(int address) override { call(onDspEffAdr, address); }
    void DspEffAdrCnt(int word) override { call(onDspEffAdrCnt, word); }
    void ClearEffAdrDsp() override { call(onClearEffAdrDsp); }
    void ShowAutoCloseMsg(const QString& text, const QString& caption, int ms) override
    {
        call(onShowAutoCloseMsg, text, caption, ms);
    }
    void KeepCurrentFileAsRecent() override { call(onKeepCurrentFileAsRecent); }
    void RunOneStepExe(QObject* sender) override { call(onRunOneStepExe, sender); }
    bool ShowOutWindow(const QString& text) override
    {
        call(onShowOutWindow, text);
        return true;
    }
    QString AskInText(const QString& defaultText) override
    {
        return onAskInText ? onAskInText(defaultText) : QString();
    }
    void DspINMoved(int moved) override { call(onDspINMoved, moved); }
    std::vector<MemoryGridLabel> MemoryGridLabels() override { return memoryGridLabels; }

    int binDspStyle = 0;

private:
    template <class F, class... Args> static void call(const F& f, Args&&... args)
    {
        if (f)
            f(std::forward<Args>(args)...);
    }

    ScopedMainWindowView registration_;
};
