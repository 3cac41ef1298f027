// The stack area: 501 slots outside memory, slot k holding the word of the
// address #FFFF - k. PUSH and CALL lower SP and then fill the slot of the new
// SP; POP and RET read the slot of SP and then raise it.
#include "machine/comet2.h"

#include "machine/machine_grids.h"
#include "machine/main_window_view.h"
#include "machine/run_messages.h"
#include "machine/word_text.h"
#include "platform/message_box.h"

using namespace Qt::StringLiterals;

namespace {

StringGrid& stackGrid()
{
    return currentView().GetStackStrGrid();
}

} // namespace

bool comet2::lowerLowestSP(int sp)
{
    if (sp >= lowestSP)
        return false;
    lowestSP = sp;
    currentView().ShowMinStackPointer(sp);
    return true;
}

void comet2::stopAtStackOverflow(const QString& tag)
{
    MainWindowView& form = currentView();
    form.DisableUTimer();
    // The box speaks the interface's language, which may have turned since the machine was made.
    const bool inEnglish = form.getLanguage() == 1;
    MessageBoxW(runmsg::stackOverflowText(inEnglish, tag), runmsg::stackOverflowCaption(inEnglish),
                MsgIcon::Warning);
}

bool comet2::StackWatchStops(int sp, const QString& tag)
{
    lowerLowestSP(sp);
    // The kept lowest SP decides, so a machine deleted after an overflow says so once more.
    if (lowestSP > kOverflowSP)
        return false;
    stopAtStackOverflow(u"SetMinStackPointer(), GetSetMain,\n\n"_s + tag);
    return true;
}

bool comet2::StepStackWatchStops(int sp)
{
    if (lowerLowestSP(sp)) {
        StringGrid& grid = stackGrid();
        // The grid's tag marks that this machine has raised the panel.
        if (grid.tag() == 0) {
            grid.setTag(1);
            currentView().RaiseStackPanel();
        }
    }
    if (lowestSP > kOverflowSP)
        return false;
    stopAtStackOverflow(u"SetMinStackPointerAndPanel(), GetSetMain"_s);
    return true;
}

int comet2::SetStackArea()
{
    const int oldSP = SP;
    SP = oldSP - 1;
    // 64 bits: SP may have been set by hand to anything.
    const long long k = static_cast<long long>(kStackEnd) - oldSP;
    if (k >= kPushLimit + 1) {
        currentView().DisableUTimer();
        MessageBoxW(u"スタックエリア（このシミュレータでは "_s + u"450"_s +
                        u" 個）をこえてスタックしようとしたので\n実行を中止しました。"_s + u"#"_s +
                        wordtext::hex4(PR - 1) + u"=Dec"_s + QString::number(PR - 1) +
                        u"番地の実行で発生。"_s,
                    u"OS: COMET2 の実行時エラー"_s, MsgIcon::Error);
        return kStopCode;
    }
    if (oldSP > kStackEnd) {
        currentView().DisableUTimer();
        ShowMessage(u"実行時エラー!実行途中中止\n\nSetStackArea();\nStackArea"_s);
        return kStopCode;
    }
    stackArea[k] = adrEf & 0xFFFF;
    DspWordInGrid(this, stackArea[k], SP - kStackGridFirstAdr, stackGrid());
    return 0;
}

int comet2::PushReturnAdr()
{
    PR += 1;
    const int oldSP = SP;
    SP = oldSP - 1;
    if (oldSP <= kStackEnd) {
        const long long k = static_cast<long long>(kStackEnd) - oldSP;
        // An SP set by hand below the area has no slot; the minimum check that follows
        // every CALL stops such a run.
        if (k <= kMaxStackArea) {
            stackArea[k] = PR;
            DspWordInGrid(this, PR, SP - kStackGridFirstAdr, stackGrid());
        }
        return 0;
    }
    const int ms = runTimeBookkeeping();
    MainWindowView& view = currentView();
    view.DisableUTimer();
    view.DspTitleComet2(u"実行時エラー：実行途中中止 "_s, view.RunTimeText(ms));
    MessageBoxW(u"実行時エラー： "_s + u"#FFFF < SP\n\nStack Pointer(SP)="_s + QString::number(SP) +
                    u"\nスタックポインタが #FFFF=65535 を超えました。\n"
                    u"通常 PUSH と POP 命令の数は同じはずです。\n"
                    u"プログラムを点検してください。\n"
                    u"StackArea 2CF0088DBBB5"_s,
                u"OS: COMET2の実行時エラー"_s, MsgIcon::Error);
    return kStopCode;
}

void comet2::PopReturnAdr()
{
    const long long k = static_cast<long long>(kStackTopAdr) - SP;
    if (k < 0 || k > kMaxStackArea)
        return;
    PR = stackArea[k];
    SP += 1;
}

void comet2::StackRangeMsg()
{
    const QString sp = wordtext::hex16(SP);
    if (english)
        MessageBoxW(u"Stack Pointer SP = #"_s + sp +
                        u"\nThe comet2 is terminated. The range of the Stack Area is between #"_s +
                        u"FE0B"_s +
                        u" and #FFFF. Your program was going to access an address beyond the stack "
                        u"area in memory. The numbers of RPUSH and RPOP are usually the same in a "
                        u"program.  A difference between RPUSH and RPOP in number could cause this "
                        u"Runtime Error.\ncomet2::ret581();   E798967B"_s,
                    u"OS: comet2 Runtime Error"_s, MsgIcon::Error);
    else
        MessageBoxW(u"スタックポインター SP = ＃"_s + sp +
                        u"\n中止：このシュミレータで用意しているスタックエリアの範囲\n＃"_s +
                        u"FE0B"_s + u" から "_s + u"＃FFFF までの合計 "_s + u"500"_s +
                        u" 個を超えて\nアクセスしようとしたので COMET2 の実行を中止しました。"_s +
                        u"\n通常、一つのプログラムの中で PUSH と POP の数は同じです。"
                        u"\nRPUSH と RPOP の数も同じはずです。"
                        u"\n数が異なると、この実行時エラーが起こることがあります。"
                        u"\nプログラムを修正してください。\n"
                        u"comet2::ret581();   E798967A"_s,
                    u"OS: comet2 実行時エラー"_s, MsgIcon::Error);
}

int comet2::ret581()
{
    if (static_cast<unsigned>(SP - kStackBottomAdr) <= static_cast<unsigned>(kMaxStackArea)) {
        PopReturnAdr();
        return 0;
    }
    currentView().DisableUTimer();
    runEndMs();
    StackRangeMsg();
    return 99;
}

int comet2::GetStackAreaVal(int k)
{
    if (k < 0 || k > kMaxStackArea) {
        ShowMessage(
            u"Serious Error:\nMaxStackArea < index.\nGetStackAreaVal(index);\nStackArea."_s);
        return 0;
    }
    return stackArea[k];
}

int comet2::SetStackAreaValAtAdrByForce(int value, int k)
{
    if (k < 0) {
        ShowMessage(u"Error!\n\nk="_s + QString::number(k) +
                    u", k < 0.\n\nSetStackAreaValAtAdrByForce();\nStackArea"_s);
        return -11;
    }
    if (k > kMaxStackArea) {
        ShowMessage(u"Error!\n\nk="_s + QString::number(k) +
                    u",  MaxStackArea < k\n\nSetStackAreaAtAdrByForce();\nStackArea"_s);
        return -22;
    }
    stackArea[k] = value;
    return 0;
}

void comet2::DspStackArea()
{
    StringGrid& grid = stackGrid();
    for (int row = 0; row < kStackGridRows; ++row)
        DspWordInGrid(this, stackArea[kStackGridRows - 1 - row], row, grid);
}
