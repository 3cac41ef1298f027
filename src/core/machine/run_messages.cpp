// The boxes a run stops or pauses with, and the two guards of ST. Every box
// names the cause and the address; the numbers in the texts (6795, 6797,
// 6800, 6801, 6500) are the ones users have always been shown, not the
// machine's limits.
#include "machine/run_messages.h"

#include "foundation/run_state.h"
#include "foundation/time_vcl.h"
#include "machine/comet2.h"
#include "machine/main_window_view.h"
#include "machine/word_text.h"
#include "platform/message_box.h"

using namespace Qt::StringLiterals;

namespace {

// Plain base-ten text with no padding or grouping; every number the boxes show in decimal goes
// through here.
QString dec(int value)
{
    return QString::number(value);
}

// A memory word as the stop boxes show it: its 16 bits in hexadecimal, then the value held.
QString wordHexAndDec(int word)
{
    return u"=#"_s + wordtext::hex16(word) + u"="_s + dec(word);
}

// Stopping the view's timer is left to the view; callers do this before their box so that no timer
// tick runs while the box is open.
void disableTimer()
{
    currentView().DisableUTimer();
}

// The view decides how a run time in milliseconds is written; this only forwards the number.
QString runTimeText(int ms)
{
    return currentView().RunTimeText(ms);
}

// One of two title setters: this one goes to the view's comet2 title, the next one to its combined
// CASL2 and comet2 title. Callers pick one by the stop being reported.
void titleComet2(const QString& head, const QString& tail)
{
    currentView().DspTitleComet2(head, tail);
}

void titleCasl2Comet2(const QString& head, const QString& tail)
{
    currentView().DspTitleCasl2Comet2(head, tail);
}

// The title head of the memory, maximum-memory and register stops, Japanese in both languages.
QString stopTitleHead()
{
    // The same head serves three stops, so changing it changes all three titles at once.
    return u"演算実行 -> 中止  "_s;
}

} // namespace

namespace runmsg {

// The stack bounds and word count are fixed literals, not read from the machine's constants, so
// they don't follow a change to the stack area. The caller's tag always comes last, after a code
// line, so the box says where it was raised.
QString stackOverflowText(bool english, const QString& tag)
{
    if (english)
        return u"Termination of COMET2！ Out-of-memory in Stack Area.\n\n"
               u"The Stack Area is set between #FFFF=65535(dec) and #"_s +
               u"FE3D"_s + u"="_s + u"65085"_s + u".   "_s + u"It is "_s + u"450"_s +
               u" words in all.\n\nYour program was going to access a memory beyoud this stack "
               u"area.\nA small OS(Operating System) has terminated the machine.\nOtherwise, the "
               u"comet2 will go out of control.\nYou might reduce the number of PUSH, POP, or CALL "
               u"in your code.\n\n"_s +
               u"  0EA42040\n"_s + tag;
    return u"実行を途中中止！\n\nこのシュミレータで用意しているスタックエリアは\n"
           u"#FFFF=65535 番地 から #"_s +
           u"FE3D"_s + u"="_s + u"65085"_s + u" 番地 までの "_s + u"450"_s +
           u" 個です。\nこの範囲を超えてアクセスしようとしたので実行を中止しました。\n"
           u"PUSH 命令の数を減らすなどの工夫修正を加えると改善します。\n\n"_s +
           u"\n0EA4203F "_s + tag;
}

// The caption that goes with stackOverflowText; both take the same language flag, so a box never
// mixes languages between title and body.
QString stackOverflowCaption(bool english)
{
    return english ? u"OS: Error on COMET2 Execution."_s : u"OS: COMET2 実行時エラー"_s;
}

} // namespace runmsg

// With no timer object there is nothing to measure, so the run counts as 0 ms. RunEnd must come
// before GetTimeDiff, so that the "RunTime" difference ends at this stop.
int comet2::runEndMs()
{
    if (!pTimeVcl)
        return 0;
    pTimeVcl->RunEnd();
    return pTimeVcl->GetTimeDiff("RunTime");
}

// Ends the run clock and also hands the time to the view; PopOverMsg calls runEndMs directly, so
// its stop never reaches SetRunTime.
int comet2::runTimeBookkeeping()
{
    const int ms = runEndMs();
    currentView().SetRunTime(ms);
    return ms;
}

// Always returns 99, whatever the tag. It only sets a title with an empty tail and shows a plain
// message; it doesn't touch the timer itself, even though the text says it was disabled.
int comet2::StopMsg(const QString& tag)
{
    titleComet2(u"Termination of comet2"_s, QString());
    ShowMessage(u"An Error has occurred.\n"_s + tag +
                u"\n\nIt got mTimer disabled.\nMsgComet21   EED12035"_s);
    return 99;
}

// Disables the timer before the time is booked and the box is shown. A time of 0 or less, which
// also covers the case with no timer, shows a fixed text in the combined title instead of a
// formatted time.
int comet2::MemoryAccessMsg()
{
    disableTimer();
    const int ms = runTimeBookkeeping();
    if (ms <= 0)
        titleCasl2Comet2(stopTitleHead(), u"１ミリ秒以下"_s);
    else
        titleComet2(u"中止 <- 演算実行  "_s, runTimeText(ms));

    // The box shows two neighbouring words, the one just before PR and the one at PR. Example:
    // with PR = 100 it lists memory[99] and memory[100], each with its hex and decimal form.
    const int before = PR - 1;
    QString text;
    if (english)
        text = u"OS: The comet2 has been terminated.\nThis is why the comet2 was going to access a "
               u"non-existing address of "_s +
               u"6800"_s + u" in memory.\nThis simulator of the comet2 has only "_s + u"6801"_s +
               u" words in memory.\nSo the comet2 cannot access any address beyond "_s + u"6800"_s +
               u".\nIt was occured when the comet2 was executing the following machine code:\n"_s +
               u"Address="_s + dec(before) + u"   "_s + u"memory["_s + dec(before) + u"]"_s +
               wordHexAndDec(word(before)) + u" (Decimal)\n"_s + u"Address="_s + dec(PR) +
               u"   memory["_s + dec(PR) + u"]"_s + wordHexAndDec(word(PR)) + u" (Decimal)\n\n"_s;
    else
        text = u"OS: 実行途中ですが comet2 を安全に終了させました。\n"_s + u"6797"_s +
               u" 番地を超えてアクセスしようとしたので実行を中止しました。 "
               u"ソースコードを見直してください。\n"_s +
               u"PR="_s + dec(before) + u" 番地の "_s + u"memory["_s + dec(before) + u"]"_s +
               wordHexAndDec(word(before)) + u"(十進数)\n"_s + u"PR="_s + dec(PR) +
               u" 番地の memory["_s + dec(PR) + u"]"_s + wordHexAndDec(word(PR)) +
               u"(十進数) \n"_s + u"を実行した時に発生。 この付近を調べてください｡\n"_s;

    // The address field may name a word outside memory when an index brought adrEf back
    // below the guard; such a word is not read, and the line is left out.
    const int field = word(PR) & 0xFFFF;
    // This reference line is added in both language branches. It reads the addressed word only
    // when both the effective address and the address field stay within their limits.
    if (adrEf <= kReadLimit && field < kMaxMemory)
        text += u"参考："_s + u"memory["_s + dec(field) + u"]"_s + wordHexAndDec(word(field)) +
                u"(十進数)\n"_s;

    QString caption;
    if (english) {
        text += u"特別の場合を除き、次のようにプログラムを作ることを推奨します。\n"
                u"1. Your reserved memory should be limited to "_s +
                u"6797"_s +
                u" words.\n2. The comet2 should read and write a memory value in your reserved "
                u"memory area.\n3. You should specify an address constant with a label, not with "
                u"an absolute value.  The calculation of an absolute address should be left to an "
                u"assembler of the casl2 Vorkenta.\nMsgComet21  04A9EFB1"_s;
        caption = u"OS: Termination of the comet2."_s;
    } else {
        text += u"本来の COMET2 では #0000 から #FFFF まで 65536個 のメインメモリがあります｡ "
                u"したがって､ PR = 65535 番地までアクセス可能です。 しかし、この COMET2 "
                u"シュミレータ では、パソコンのメモリの節約のため、メインメモリとして "_s +
                u"6797"_s +
                u" 個 のメモリを用意しているだけです。 したがって、アクセスできるのは最大 "_s +
                u"6797"_s +
                u" 番地までです。\n特別の場合を除き、次のようにプログラムを作ることを推奨します。\n"
                u"１．使用するメモリを最大 "_s +
                u"6797"_s + u" 番地までに限定する。 さらに、"_s +
                u"確保したメモリ領域の中だけで読み書きする。\n"
                u"２．確保したメモリ領域の中ですべての実行が完結するようにする。\n"
                u"３．アドレス定数は絶対番地ではなくラベルで指定し、"
                u"絶対番地の計算はアセンブラにまかせる。\n"
                u"MsgComet21  07AA19B1"_s;
        caption = u"OS: COMET2の実行中止"_s;
    }
    // Only after the box is closed does the caller get kStopCode.
    MessageBoxW(text, caption, MsgIcon::Warning);
    return kStopCode;
}

// The run time is booked in both styles. A fast run shows it in the comet2 title and leaves the
// timer as it is. Any other style clears the title tail and disables the timer, because the timer
// is what drives that style of run.
void comet2::DealMaxMemoryMsg(RunStyle style, const QString& tag)
{
    const int ms = runTimeBookkeeping();
    if (style == RunStyle::FastRun) {
        titleComet2(stopTitleHead(), runTimeText(ms));
    } else {
        titleCasl2Comet2(stopTitleHead(), QString());
        disableTimer();
    }
    if (english)
        MessageBoxW(
            u"OS: The comet2 has been terminated.\n\nBecause the OS detected the comet2 was "
            u"trying\nto access a non-existing address in memory.\nThis simulator of comet2 "
            u"has only "_s +
                u"6795"_s + u" words \nin memory for the sake of simplicity.\n\nAddress: #"_s +
                wordtext::hex16(PR) + u" = "_s + dec(PR) + u" (Decimal Nr)\n\n"_s +
                u"0F2ADCBA224C  "_s + tag,
            u"Runtime Error"_s, MsgIcon::Error);
    else
        MessageBoxW(u"中止しました。\n\n本来の COMET2 では PR = 65535 番地までアクセス可能です。\n"
                    u"しかし、この COMET2 シュミレータ では、パソコンのメモリの節約のため"
                    u"アクセスできるのは最大 "_s +
                        u"6500"_s + u" 番地までです。\n"_s +
                        u"\nこの制限を越えて COMET2 がアクセスしようとしたので実行を中止しました。 "
                        u"確保したメモリ領域の中ですべての実行が完結するようにプログラムを修正して"
                        u"ご利用ください。\n "_s +
                        u"\nアクセスしようとしたのは、  #"_s + wordtext::hex16(PR) + u" = "_s +
                        dec(PR) + u"（十進数）番地　です。　この番地は存在しないからです。\n\n"_s +
                        u"DealMaxMemoryMsg(), "_s + tag,
                    u"実行時エラー"_s, MsgIcon::Error);
}

// Ends the clock without storing the time in the view. It doesn't disable the timer or change the
// run state either, so all of that is left to the caller. It always returns 0.
int comet2::PopOverMsg(const QString& tag)
{
    const int ms = runEndMs();
    titleComet2(english ? u"Runtime Error: The comet2 has stopped."_s
                        : u"実行時エラー：実行途中中止 "_s,
                runTimeText(ms));
    if (english)
        MessageBoxW(
            u"OS: The comet2 was terminated.\nWhy has the comet2 stopped?  Because an "
            u"abnormal value of the stack pointer SP (#FFFF < SP) has been detected.\nStack "
            u"Pointer(SP)="_s +
                dec(SP) +
                u" (on execution of POP instruction)\nSo the small OS has made the comet2 "
                u"stop running.\nThe number of PUSH and the number of POP are usually the "
                u"same.  But the number of POP might be larger than that of PUSH in your "
                u"CASL2 code.\nIt would be better for you to review your source code "
                u"again.\nPOP,  B3F694DB  "_s +
                tag,
            u"OS: COMET2 Runtime Error"_s, MsgIcon::Warning);
    else
        MessageBoxW(u"OS: 実行時エラー： COMET2 を強制的に終了させました。\n"
                    u"なぜ止めたか？： #FFFF < SP となったからです。\nStack Pointer(SP)="_s +
                        dec(SP) + u"  （POP 命令 実行時）\n"_s +
                        u"スタックポインタが #FFFF=65535 を超えた状態で POP 命令を実行しようと"
                        u"しました。\n通常 PUSH と POP 命令の数は同じです。\n"
                        u"PUSH より POP の数が多い可能性があります。"
                        u"ソースコードを見直してください。\n"
                        u"POP  642741AF  "_s +
                        tag,
                    u"OS: COMET2 実行時エラー"_s, MsgIcon::Warning);
    return 0;
}

// Order: book the time, set the title, stop the timer, then mark the run as stopped by an error.
// Only after all that does the box show the instruction word at PR, so the box opens with the run
// already stopped.
void comet2::InvalidRegMsg(const QString& tag)
{
    const int ms = runTimeBookkeeping();
    titleCasl2Comet2(stopTitleHead(), runTimeText(ms));
    disableTimer();
    currentRunState().machineStoppedByError();
    // The offending instruction word, read once and used by both language texts.
    const QString code = wordtext::hex16(word(PR));
    if (english)
        MessageBoxW(u"Runtime Error: The comet2 has been terminated.\nAn invalid machine code is "
                    u"executed \nwith GR8-GR9, which are non-existing general register.\nOr, The "
                    u"machine code might be rewritten during the execution. Machine Code:\n#"_s +
                        code +
                        u"\nHow to find the cause of this problem?\n1. To review your source "
                        u"code.\n2. To look up all the machine code in memory.\n3. To detect a "
                        u"change of the memory value  while step-by-step execution.\n4. To know "
                        u"when and where the change happens.\nProgram Register(PR)=#"_s +
                        wordtext::hex16(PR) + u"= "_s + dec(PR) +
                        u" (Decimal Nr.) Address Nr.\n"_s + tag + u", comet2::Run();  84BB6D4D"_s,
                    u"Runtime Error!"_s, MsgIcon::Error);
    else
        MessageBoxW(
            u"OS： 実行時エラー による実行中止\nGR0-GR7 以外のレジスターを指定した機械語命令"
            u"がありました。 あるいは、実行中に機械語命令がそのように変更されてしまった。 "
            u"実行しようとした命令コード：\n#"_s +
                code +
                u"\n原因を知るためには、1. ソースコードを調べる。\n2. アセンブル直後の"
                u"メモリの内容を調べる。\n3. ステップ実行でメモリの内容の変化を調べる。\n"
                u"Program Register(PR)=#"_s +
                wordtext::hex16(PR) + u"= "_s + dec(PR) + u" （十進数）番地\n"_s + tag +
                u", comet2::Run(), Run."_s,
            u"実行時エラー"_s, MsgIcon::Error);
}

// Only the box: the title, the timer and the run state are handled by st511 and st511Jf before
// they call this. The address reported is adrEf, the member, not an argument, so it must be set
// before the call.
void comet2::STBeyondMemoryMsg(const QString& tag)
{
    if (english)
        MessageBoxW(
            u"OS: The comet2 is terminated!\nThe comet2 was trying to save a datum at "
            u"non-existing address. So the OS has made comet2 terminated to avoid running "
            u"out of control. A come2 should have 65536 words in memory. But this simulator "
            u"has only "_s +
                u"6795"_s +
                u" words for the sake of simplicity.\nIt has occured when the comet2 was "
                u"executing a machine code at an address of #"_s +
                wordtext::hex4(PR) + u" = "_s + dec(PR) +
                u" (Dec),\nThe comet2 was going to save a datum at an address of "_s + dec(adrEf) +
                u" in decimal.  This is non-existing address of this simulator.\nPlease "
                u"review your source code.\nMsgST511  EFC74CE8, "_s +
                tag,
            u"Runtime Error"_s, MsgIcon::Error);
    else
        MessageBoxW(u"OS: 実行 中止 \n本来 comet2 は 0 番地 から 65535 番地 までメモリがあります。 "
                    u"しかし､ このシミュレイタで用意しているメモリは "_s +
                        u"6795"_s + u" 番地まです。 \n#"_s + wordtext::hex4(PR) + u" = "_s +
                        dec(PR) + u" （10進数）番地の命令の実行時に"_s + u"6795"_s +
                        u" 番地 を超えて、存在しない "_s + dec(adrEf) +
                        u"  （10進数）番地にデータを格納（ＳＴ）しようとしたので comet2 が暴走を"
                        u"しないように実行を中止しました。"_s +
                        u"\nこのまま続けるとシミュレータ Vorkenta 自体が止まるおそれがあります。"
                        u" ソースコードを修正してください。\n"
                        u"MsgST511, EFC74CE7, "_s +
                        tag,
                    u"実行時 エラー"_s, MsgIcon::Error);
}

// Only the Japanese text also shows max_memory and the word before PR; the English text names just
// adrEf. Its Warning icon matches the callers going on with the run afterwards.
void comet2::STOutsideAreaMsg(const QString& tag)
{
    if (english)
        MessageBoxW(u"OS: Temporary Stop of comet2\n\nYour program is going to save a datum\nat "
                    u"an address of "_s +
                        dec(adrEf) + u" (dec) beyond your\n"_s +
                        u"reserved area in memory.\nIs this your intention?\nMsgST511   "_s + tag,
                    u"Runtime Warnig!"_s, MsgIcon::Warning);
    else
        MessageBoxW(u"OS: COMET2の一時停止\nあなたが作成したプログラムが確保したメモリ領域は "_s +
                        dec(max_memory) +
                        u"（10進数）番地までです。  確保したメモリ領域の外側の "_s + dec(adrEf) +
                        u"（10進数）番地にデータを格納（ST）しようとしています。 "
                        u"これはあなたが意図したものですか。\n#"_s +
                        wordtext::hex4(PR) + u" = "_s + dec(PR) +
                        u"（10進数）番地の機械語命令 #"_s + wordtext::hex16(word(PR - 1)) +
                        u" の実行時に発生しました。"_s +
                        u"\n確保したメモリ領域の中ですべての処理が完結するように"
                        u"プログラムを作ることを推奨します。\n"
                        u"「OK」 ボタンを押すととりあえず実行を再開します。\n"_s +
                        u"MsgST511  "_s + tag,
                    u"実行時 警告"_s, MsgIcon::Warning);
}

// Guard for stores in a step run. stGuardCount goes up on every call, whatever the outcome. Above
// kStepStoreGuard the run stops. Otherwise the store is allowed when an earlier call was counted
// or when the address is below max_memory. So the warning can appear only on the first counted
// call. Example: if the first store goes to address 10 inside the area, a later store just past
// max_memory passes with no box.
comet2::StoreGuard comet2::st511(int address)
{
    const int before = stGuardCount++;
    if (address > kStepStoreGuard) {
        disableTimer();
        currentRunState().machineStoppedByError();
        titleCasl2Comet2(u"中止"_s, QString());
        STBeyondMemoryMsg(u"st511(), mST512"_s);
        // storeGuardStop comes after the box, so the run state learns of the stop only once the
        // user has read it.
        currentRunState().storeGuardStop();
        return StoreGuard::Stopped;
    }
    if (before > 0 || address < max_memory)
        return StoreGuard::Allowed;
    disableTimer();
    currentRunState().machineStoppedByError();
    titleCasl2Comet2(u"一時停止"_s, QString());
    STOutsideAreaMsg(u"st511(), mST512"_s);
    // The timer is turned back on after the box is closed, so the step run goes on past the warned
    // store, and the title then shows it running again.
    currentView().EnableUTimer();
    titleCasl2Comet2(u"再開実行"_s, QString());
    return StoreGuard::WarnedStepRun;
}

// Guard for stores in a fast run. Its hard limit is kMaxMemory, not kStepStoreGuard, and it never
// touches the timer or calls storeGuardStop. The title text follows the language flag, unlike
// st511.
comet2::StoreGuard comet2::st511Jf(int address)
{
    const int before = stGuardCount++;
    if (address >= kMaxMemory) {
        titleCasl2Comet2(english ? u"Warning and Stop"_s : u"警告と中止"_s, QString());
        currentRunState().machineStoppedByError();
        STBeyondMemoryMsg(u"st511Jf(), mST512JF"_s);
        return StoreGuard::Stopped;
    }
    if (address < max_memory)
        return StoreGuard::Allowed;
    // Every store between max_memory and kMaxMemory marks the run as stopped by an error. This
    // happens before the before > 0 check, so even a silently allowed later store calls
    // machineStoppedByError.
    currentRunState().machineStoppedByError();
    if (before > 0)
        return StoreGuard::Allowed;
    titleCasl2Comet2(english ? u"Warning and Temporary Stop"_s : u"警告と一時停止"_s, QString());
    STOutsideAreaMsg(u"st511Jf(), mST512JF"_s);
    titleCasl2Comet2(english ? u"Run"_s : u"実行再開"_s, QString());
    // WarnedFastRun tells the caller the warning was shown and the fast run should go on.
    return StoreGuard::WarnedFastRun;
}
