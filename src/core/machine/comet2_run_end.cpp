// How a step run ends: by RET at depth 0, by EXIT, on an unregistered code
// and on a CALL that finds SP above the stack area.
#include "machine/comet2.h"

#include "foundation/time_vcl.h"
#include "machine/main_window_view.h"
#include "machine/word_text.h"
#include "platform/message_box.h"

using namespace Qt::StringLiterals;

// Builds the unregistered-code notice from the word at PR and from PR itself, in English or
// Japanese according to the machine's english flag; UnregisteredCode adds its own tag to the end
// before showing it.
QString comet2::UnregisteredCodeMsg() const
{
    // The offending word is shown as 16-bit hex, while PR appears as 4-digit hex and again in
    // decimal.
    const QString w = wordtext::hex16(word(PR));
    const QString p = wordtext::hex4(PR);
    if (english)
        return u"An unregistered machine code of\n#"_s + w +
               u"\nis going to be executed\nat PR(Program Register or Program Counter)\n"_s +
               u"=#"_s + p + u"=dec"_s + QString::number(PR) + u".\n\n"_s +
               u"The comet2 is goint to be out of control.\n"
               u"So the small OS has stopped it before it did any harm,\n"
               u"and its run has been ended safely.\n"_s +
               u"926BD12A <----------- AE7E1FC74575"_s;
    return u"登録されていない命令コード\n#"_s + w +
           u"\nを実行しようとしたので安全に実行を\n中止しました。\n\nProgram Register(PR)="_s +
           u"=#"_s + p + u"="_s + QString::number(PR) + u"(Dec)\n\n"_s +
           u"2322E620 <----------- B9895AC294CF"_s;
}

// Ends the run with a runtime error. It stops the timer, takes the run's end time for the title,
// shows SP in decimal in a warning box and returns Stopped, so the caller's loop goes no further.
StepOutcome comet2::CallStop()
{
    MainWindowView& form = currentView();
    form.DisableUTimer();
    // The time is taken before the box opens, and the title shows this value.
    const int ms = runEndMs();
    form.DspTitleComet2(english ? u"Runtime Error!  Termination of Comet2 "_s
                                : u"実行時エラー：実行途中中止 "_s,
                        form.RunTimeText(ms));
    const QString sp = QString::number(SP);
    if (english)
        MessageBoxW(u"Runtime Error!  #FFFF < SP\nStack Pointer(SP)="_s + sp +
                        u" (on execution of CALL instruction)\nThe SP stack pointer has exceeded "
                        u"beyond #FFFF=65535.\nReview your source code again.\nCALL  9D745CF"_s,
                    u"OS: COMET2 Runtime Error!"_s, MsgIcon::Warning);
    else
        MessageBoxW(u"実行時エラー： #FFFF < SP\nStack Pointer(SP)="_s + sp +
                        u"  （CALL 命令 実行時）\nスタックポインタが #FFFF=65535 を超えた状態で\n"
                        u"POP 命令を実行しようとしたので実行を途中中止しました。\n"
                        u"通常 PUSH と POP 命令の数は同じであるはずです。\n"
                        u"にもかかわらず、異なる可能性があります。\n"
                        u"ソースコードの点検が必要です。\nCALL  9D745CF"_s,
                    u"OS: COMET2 実行時エラー"_s, MsgIcon::Warning);
    return StepOutcome::Stopped;
}

// Handles RET at CALL depth 0, the normal end of a run. It measures with runTimeBookkeeping rather
// than runEndMs, titles the window, marks the ending as RET and shows a notice that closes by
// itself after 5000 ms.
StepOutcome comet2::EndOfProgram()
{
    MainWindowView& form = currentView();
    form.DisableUTimer();
    const int ms = runTimeBookkeeping();
    form.DspTitleComet2(english ? u"End of the programme."_s : u"実行 終了 "_s,
                        form.RunTimeText(ms));
    form.TurnNoRedAtRet(RunEnding::Ret, u"RET"_s);
    QString text;
    // The Japanese wording changes when the run state says the machine was stopped by an error;
    // the English wording does not.
    if (english)
        text = u"The program has come to an end\nin "_s;
    else
        text = currentRunState().machineRun() == MachineRun::StoppedByError
                   ? u"実行終了しました。\n"_s
                   : u"プログラムは終了しました。\n"_s;
    // The same measured time as the title.
    text += form.RunTimeText(ms) + u"."_s;
    const QString caption = english ? u"End of the program"_s : u"実行 終了"_s;
    form.HideTMCtrlBox();
    form.ShowAutoCloseMsg(text, caption, 5000);
    // The file is kept as recent and the commands are freed only after the notice is up. Returning
    // Ended rather than Stopped tells the caller that the program finished.
    form.KeepCurrentFileAsRecent();
    currentRunState().commandsFree();
    return StepOutcome::Ended;
}

// Handles EXIT. Like EndOfProgram it returns Ended, but its title is Japanese in either language
// and its box notes that EXIT is an older opcode.
StepOutcome comet2::ExitProgram()
{
    MainWindowView& form = currentView();
    form.DisableUTimer();
    const int ms = runEndMs();
    form.DspTitleComet2(u"EXIT による 実行終了 "_s, form.RunTimeText(ms));
    form.TurnNoRedAtRet(RunEnding::Exit, u"Exit, mRunTimer8"_s);
    form.HideTMCtrlBox();
    if (english)
        MessageBoxW(u"The end of the programme.\nEXIT is a depricated opcode of CASL.\nThe present "
                    u"CASL2 uses RET in place of EXIT.\nmT357788Z"_s,
                    u"The end of the programme"_s, MsgIcon::Information);
    else
        MessageBoxW(u"プログラムは終端に達しました。\nただし、EXIT は過去のCASLの命令です。\n"
                    u"現在のCASL2では、RET　命令を使います。\nmT357788Z"_s,
                    u"実行 終了"_s, MsgIcon::Information);
    return StepOutcome::Ended;
}

// Stops the run on a code no instruction has. The end time is taken before the timer is disabled.
// The run state is marked as stopped by error before the message, so a later read of that state
// sees it, as EndOfProgram's Japanese wording does.
StepOutcome comet2::UnregisteredCode()
{
    MainWindowView& form = currentView();
    const int ms = runEndMs();
    form.DisableUTimer();
    currentRunState().machineStoppedByError();
    ShowMessage(UnregisteredCodeMsg() + u"\nC4122C0B"_s);
    // The title is set after the message box closes, but it uses the time measured before the box
    // opened.
    form.DspTitleCasl2Comet2(english ? u"The comet2 is terminated."_s : u"演算実行 -->  中止"_s,
                             form.RunTimeText(ms));
    return StepOutcome::Stopped;
}
