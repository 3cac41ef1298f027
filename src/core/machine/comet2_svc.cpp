// The supervisor calls IN and OUT, in the fast runs and in step runs, and the
// word-by-word transfer of an IN text that step runs show as it happens.
#include "machine/comet2.h"
#include "machine/instruction_table.h"

#include "foundation/run_state.h"
#include "machine/machine_grids.h"
#include "machine/main_window_view.h"
#include "machine/rb_recording.h"
#include "machine/undefined_svc_counts.h"
#include "machine/word_text.h"
#include "platform/message_box.h"

#include <QTimer>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Undefined codes met by each handler; a notice comes only the first two times
// in the life of the process.
UndefinedSvcCounts undefinedCounts;

} // namespace

UndefinedSvcCounts undefinedSvcCounts()
{
    return undefinedCounts;
}

void setUndefinedSvcCounts(UndefinedSvcCounts counts)
{
    undefinedCounts = counts;
}

void comet2::showOut(const QString& text)
{
    // A text that no window shows stays with the machine.
    if (!currentView().ShowOutWindow(text))
        outTexts.append(text);
}

QString comet2::GetINText() const
{
    return inText;
}

void comet2::ReopenINTransfer(const QString& text, int pr, int lengthAdr, int nextAdr, int moved)
{
    setInText(text);
    inPR = pr;
    inLengthAdr = lengthAdr;
    inStartAdr = nextAdr - moved;
    inNextAdr = nextAdr;
    inMoved = moved;
    inLengthWritten = true;
}

void comet2::setInText(const QString& text)
{
    inText = text.left(kMaxInChars);
    inLength = static_cast<int>(inText.size());
}

QString comet2::svcOutText() const
{
    const int n = std::min(GetMry(static_cast<unsigned>(GR[2])), kMaxOutChars);
    const int start = GR[1];
    QString text;
    for (int i = 0; i < n; ++i) {
        // A negative start, set by hand, reads the spare word like any address past memory.
        const unsigned address =
            start < 0 ? static_cast<unsigned>(kMaxMemory) : static_cast<unsigned>(start) + i;
        text.append(QChar(static_cast<char16_t>(GetMry(address) & 0xFFFF)));
    }
    return text;
}

void comet2::takeInText()
{
    MainWindowView& view = currentView();
    const QString asked = view.AskInText(view.GetIN_EditText());
    setInText(asked);
    view.SetIN_EditText(inText);
}

void comet2::storeShown(int value, unsigned address)
{
    SetMry(value, address);
    const int row = static_cast<int>(std::min(address, static_cast<unsigned>(kMaxMemory)));
    DspWordInGrid(this, GetMry(address), row, currentView().GetMryStrGrid());
}

void comet2::svc5f0(int code)
{
    if (code == instr::kSvcOut) {
        showOut(svcOutText());
        return;
    }
    if (code == instr::kSvcIn) {
        takeInText();
        storeShown(inLength, static_cast<unsigned>(GR[2]));
        const unsigned start = static_cast<unsigned>(GR[1]) & 0xFFFF;
        for (int i = 0; i < inLength; ++i)
            storeShown(inText[i].unicode(), start + i);
        return;
    }
    if (undefinedCounts.fast <= 1) {
        const QString count = QString::number(undefinedCounts.fast + 1);
        const QString text = english ? u"svc "_s + QString::number(code) +
                                           u" is not defined in instructions.\n"
                                           u"It works as NOP does.\n"_s +
                                           count + u" 456\nsvc5f0(); mSVC5f0  7E2052EE"_s
                                     : u"svc "_s + QString::number(code) +
                                           u" は仕様に記述がないので、\n"
                                           u"CASL2 Vorkenta では NOP 命令と同じ動作をします。\n"_s +
                                           count + u" 456\nsvc5f0(); mSVC5f0  7E205263"_s;
        MessageBoxW(text, u"注意！"_s, MsgIcon::Information);
    }
    ++undefinedCounts.fast;
}

int comet2::svc5f0Step(int code)
{
    MainWindowView& form = currentView();
    if (code == instr::kSvcOut) {
        const QString text = svcOutText();
        showOut(text);
        RbSVCOutText(*this, text);
        return 0;
    }
    if (code == instr::kSvcIn) {
        form.DisableUTimer();
        takeInText();
        inMoved = 0;
        inLengthWritten = false;
        inStartAdr = GR[1] & 0xFFFF;
        inNextAdr = inStartAdr;
        inLengthAdr = GR[2];
        inPR = PR;
        // The run state is the core's, so a run without a view hands the transfer on as well:
        // its runner moves the text where the window's IN timer would.
        const Work atWork = currentRunState().AtWork();
        // The call is recorded as soon as it is made, before its length word is written: winding
        // back from anywhere in its transfer, or from just after the window, reaches the record
        // that takes back the whole call.
        if (currentRunState().stepRunLive())
            RbINMacro(*this);
        if (atWork == Work::AutoStepRun || atWork == Work::AutoStepResumed) {
            currentRunState().beginInTransfer(true);
            form.DisableUTimer();
            form.StartIN_Timer();
        } else if (atWork == Work::Paused) {
            currentRunState().beginInTransfer(false);
            form.DisableUTimer();
            form.StopIN_Timer();
        } else {
            ShowMessage(u"Error of else!\nThe adrEf=#"_s + wordtext::hex4(code) + u"\nAtWork="_s +
                        QString::number(runCode(atWork)) + u"\n"_s +
                        u"The value of 'AtWork' is not suitable.\n\nmSVC5f0...   4BE3DDE91BEF"_s);
            return -1;
        }
        return 0;
    }
    if (undefinedCounts.step <= 1) {
        const QString count = QString::number(undefinedCounts.step + 1);
        const QString hex = wordtext::hex16(code);
        if (english)
            MessageBoxW(u"svc #"_s + hex +
                            u" is not defined by the CASL2 Specifications.\n"
                            u"So it does the same operation that NOP does on comet2.\n"_s +
                            count + u" 26C72EE9"_s,
                        u"Note!"_s, MsgIcon::Information);
        else
            MessageBoxW(u"svc #"_s + hex +
                            u" は仕様に記述がないので、\n"
                            u"CASL2 Vorkenta では NOP 命令と同じ動作をします。\n"_s +
                            count + u" 26C72ED9"_s,
                        u"注意！"_s, MsgIcon::Information);
    }
    ++undefinedCounts.step;
    return 0;
}

void comet2::svc5f0InTransfer()
{
    MainWindowView& form = currentView();
    currentRunState().inTransferStep();
    if (form.MryTraceOn())
        form.ScrollMryStrGrid(inNextAdr - 2);
    if (!inLengthWritten) {
        storeShown(inLength, static_cast<unsigned>(GR[2]));
        inLengthWritten = true;
        return;
    }
    if (inMoved < inLength) {
        RbINState(*this);
        storeShown(inText[std::clamp(inMoved, 0, inLength - 1)].unicode(),
                   static_cast<unsigned>(inNextAdr));
        inNextAdr += 1;
        inMoved += 1;
        form.DspINMoved(inMoved);
        return;
    }
    inLengthWritten = false;
    currentRunState().endInTransfer();
    form.StopIN_Timer();
    if (currentRunState().AtWork() != Work::Paused)
        form.EnableUTimer();
}
