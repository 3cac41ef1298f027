// The English and Japanese hint sets of the main window's controls, and the hint display.
#include "mainwindow/tmform.h"

#include "platform_ui/dock_splitter.h"
#include "platform_ui/hints.h"
#include "platform_ui/panel_status_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Takes QObject on both sides so a QToolButton can share the text of a QAction or a menu item. The
// source must already hold its text for this set, because the copy reads whatever hint the source
// has at the call.
void copyHint(QObject* target, const QObject* source)
{
    setHint(target, hintOf(source));
}

} // namespace

// Each set assigns in a fixed order; a later assignment to the same control replaces the
// earlier one, and a copy takes the source's hint as it stands at that moment.
void TMForm::SetHintsENU()
{
    // Each text has a part before the bar and a part after it. A text that starts with the bar, as
    // here and for the menu items, splitters and grids below, has an empty first part.
    setHint(CtrlPanel,
            u"|Control panel: clock frequency, auto-scrolling and the tools of a run."_s);
    setHint(SpeedTrackBar, u"Clock frequency|Sets the clock frequency of the automatic run."_s);
    // The edit commands are set in pairs, an action and its tool button with the same literal, and
    // no copy links them. Changing one text means changing its twin as well.
    setHint(FileNew1Action, u"New|Makes a new, empty source file."_s);
    setHint(FileNewTemplateToolButton,
            u"New program|Makes \"NewProgram.txt\" holding the frame of a new program."_s);
    setHint(FileOpenToolButton, u"Open|Opens a source file; the arrow lists the recent files."_s);
    setHint(FileSaveToolButton, u"Save|Saves the source code."_s);
    setHint(EditDelete1, u"Delete|Deletes the selected text."_s);
    setHint(DeleteToolButton, u"Delete|Deletes the selected text."_s);
    setHint(EditUndo1, u"Undo|Takes the last edit back."_s);
    setHint(UndoToolButton, u"Undo|Takes the last edit back."_s);
    setHint(EditCut1, u"Cut|Cuts the selected text to the clipboard."_s);
    setHint(CutToolButton, u"Cut|Cuts the selected text to the clipboard."_s);
    setHint(EditCopy1, u"Copy|Copies the selected text to the clipboard."_s);
    setHint(CopyToolButton, u"Copy|Copies the selected text to the clipboard."_s);
    setHint(EditPaste1, u"Paste|Pastes the text of the clipboard."_s);
    setHint(PasteToolButton, u"Paste|Pastes the text of the clipboard."_s);
    // The keys in the title are only text. Nothing in this file binds them, so a changed shortcut
    // needs its title changed here by hand.
    setHint(AllLineUpperCaseAction,
            u"All lines to UPPERCASE (Ctrl+Shift+O)|Changes every line to upper case; "
            u"quoted constants and comments stay as they are."_s);
    setHint(ALineUpperCaseAction,
            u"A line to UPPERCASE (Ctrl+Shift+L)|Changes the caret's line to upper case; "
            u"quoted constants and comments stay as they are."_s);
    // The menu-item forms of the two upper-case commands repeat the actions' sentences with no
    // title part.
    setHint(
        AllLinesUpperCaseMenuItem,
        u"|Changes every line to upper case; quoted constants and comments stay as they are."_s);
    setHint(ALineUpperCaseMenuItem,
            u"|Changes the caret's line to upper case; quoted constants and comments stay as "
            u"they are."_s);
    setHint(SearchFind1, u"Find|Finds a text in the source code."_s);
    setHint(FindToolButton, u"Find|Finds a text in the source code."_s);
    setHint(SearchReplace1, u"Replace|Replaces a text in the source code."_s);
    setHint(ReplaceToolButton, u"Replace|Replaces a text in the source code."_s);
    setHint(FileOpen1, u"Open|Opens a source file."_s);
    setHint(FileSaveAction, u"Save|Saves the source code."_s);
    setHint(FileSaveAs1, u"Save As|Saves the source code under a new name."_s);
    setHint(FindAFileInFilesMenuItem,
            u"Find a file in files|Finds a source file by its name or by a text in it."_s);
    // Both lines give the tool button and the action the menu item's text, one through copyHint
    // and one through hintOf directly. The menu item must be set first, one line above.
    copyHint(FileInFilesToolButton, FindAFileInFilesMenuItem);
    setHint(SearchFindAFileInFilesAction, hintOf(FindAFileInFilesMenuItem));
    setHint(GotoLineAction, u"Go to line|Moves the caret to the line you give."_s);
    setHint(MoveToMryAdrAction, u"Move to address|Shows the memory row of the address you give."_s);
    setHint(MoveToMryValAction,
            u"Find a value|Shows the memory rows that hold the value you give."_s);
    // These buttons are copied again below from the menu items. The texts match, so the final text
    // only changes if one of the two literals is edited.
    copyHint(GoToLineToolButton, GotoLineAction);
    copyHint(MoveToMryAdrToolButton, MoveToMryAdrAction);
    copyHint(MoveToMryValToolButton, MoveToMryValAction);
    setHint(GoToLineMenuItem, u"Go to line|Moves the caret to the line you give."_s);
    setHint(MoveToMryAdrMenuItem,
            u"Move to address|Shows the memory row of the address you give."_s);
    setHint(MoveToMryValMenuItem,
            u"Find a value|Shows the memory rows that hold the value you give."_s);
    copyHint(GoToLineToolButton, GoToLineMenuItem);
    copyHint(MoveToMryAdrToolButton, MoveToMryAdrMenuItem);
    copyHint(MoveToMryValToolButton, MoveToMryValMenuItem);
    setHint(DspEffAdrCntAction,
            u"Effective address|Shows the effective address of the instruction and the "
            u"value there."_s);
    // Builds a chain from the action to the bit button and then, on the later copy, to the tool
    // button. The three lines must keep this order for the tool button to end with the action's
    // text.
    copyHint(EffAdrCntBitBtn, DspEffAdrCntAction);
    // The roll-back bit button carries the text itself, and the tool button copies it further
    // down.
    setHint(RollBackBitBtn,
            u"Roll back|Winds the run back instruction by instruction (time machine)."_s);
    copyHint(EffAdrCntToolButton, EffAdrCntBitBtn);
    copyHint(RollBackToolButton, RollBackBitBtn);
    setHint(HelpToolButton, u"Help|Opens the help."_s);
    // Only a bar, so both parts of this control's text are empty. jKazuLabel gets the same here,
    // though the Japanese set gives it a full text.
    setHint(RichEdit1, u"|"_s);
    setHint(StyleMenuItem,
            u"|Chooses how the bits of a word are drawn: digits, circles or squares."_s);
    setHint(BinaryCodeOffsetMenuItem,
            u"|Sets where the programs are placed in memory and the initial SP."_s);
    setHint(ReWriteMryValMenuItem, u"|Rewrites the value of a memory word."_s);
    setHint(ClockCtrlBoxMenuItem, u"|Winds the run back instruction by instruction."_s);
    setHint(MemoMrySplitter, u"|Drag to change the width of the editor."_s);
    setHint(MryStackSplitter, u"|Drag to change the height of the stack area."_s);
    setHint(MsgSplitter, u"|Drag to change the height of the messages."_s);
    setHint(Memo, u"|Source code editor: the run starts at the first program (Vorkenta's own "
                  u"rule)."_s);
    setHint(StackStrGrid, u"|Stack area: the row of SP is highlighted."_s);
    setHint(TraceGroupBox, u"|The displays that follow the run."_s);
    setHint(ScodeCheckBox, u"|The source code follows the run."_s);
    setHint(MryCheckBox, u"|The memory follows the run."_s);
    setHint(RegCheckBox, u"|The registers follow the run."_s);
    setHint(StackCheckBox, u"|The stack area follows the run."_s);
    setHint(MryPrintDlg1, u"Print|Prints the memory with the registers and the stack area."_s);
    // These three items are the clocks that TimeAnalysisActionExecute tells apart by sender and
    // checks.
    setHint(StdClockMenuItem, u"|std::clock(); by the C library: the processor time."_s);
    setHint(StdChronoMenuItem, u"|std::chrono by the C++ library: the system clock."_s);
    // The two literals are joined with +, so the control receives one QString.
    setHint(QueryPerformanceCountMenuItem,
            u"|(Recommended) QPC Query Performance Counter "_s + u"by MS Windows SDK "_s);
    setHint(ZenToHanSpaceAction,
            u"Full-width blanks|Changes the full-width blanks outside constants to ASCII "
            u"blanks."_s);
    setHint(jKazuLabel, u"|"_s);
    setHint(
        MsgErrorStrGrid,
        u"|If an error message, such as \"Error: line=18:\", appears, click on the line, and the indicated line will be highlighted."_s);
    setHint(
        MsgStrGrid,
        u"|Click on the message colomn, such as \"Warning: line=25: \", the inidcated code will be highlighted."_s);
    // The run tool buttons get short texts here. The matching actions further down get longer
    // ones, and nothing copies between them, so a button and its action may read differently.
    setHint(AssembleToolButton, u"Assemble|Saves and assembles the source code."_s);
    setHint(RunAutoStepToolButton, u"Run|Runs the program one instruction after another."_s);
    setHint(RunOneStepToolButton, u"Pause and step|Runs one instruction at each click."_s);
    setHint(RunAutoStepAgainToolButton, u"Run again|Returns to the automatic run."_s);
    setHint(KExitToolButton, u"Stop comet2|Stops the running comet2."_s);
    setHint(RunFastToolButton, u"Run fast|Runs the program at full speed."_s);
    // From here on, the run actions, the halt button and the risky fast run carry the long
    // explanatory texts of this set.
    setHint(
        AssembleAction,
        u"Assemble|Assemble Button: The assembler saves the source code and then assemble them.It converts the source code into executable machine codes."_s);
    setHint(
        AssembleMenuItem,
        u"|Press F4 key to assemble. 右隣の「実行」の場合も内部で必ず「アセンブル」の後「実行」に移ります。"_s);
    setHint(
        RunAutoStepAction,
        u"Run|Automatic Execution(Run) Button: The comet2 executes machine code one by one from the top address of the programme. 先頭番地はメニュバー「設定」-->「バイナリコード配置のオフセットの設定」から設定できます。"_s);
    setHint(
        RunOneStepAction,
        u"Pause, and then Run Step by Step|The comet2 executes one machine code everyime you click on this button. "_s);
    setHint(
        RunAutoStepAgainAction,
        u"Return to the step-by-step running again|This is not Restart Button. This makes the comet2 return to the automatic step-by-step run again."_s);
    setHint(
        KExitAction,
        u"Stop comet2|Stop running the comet2 or break all the comet2 to get out of an infinite loop.  It works well in \"Run\" mode."_s);
    setHint(
        RunFastAction,
        u"Run fast|Run fast. Press Esc Key softly when the comet2 is out of control, and the comet2 will be safely closed.途中終了させたとしても実行終了時のメモリとレジスタの内容は有効です。 実行途中過程の内容は表示しません。"_s);
    setHint(
        HaultToolButton,
        u"Forced Termination of COMET2 in Running Fast|Click on this button when the comet2 is out of control, and the comet2 will be safely closed.  This is effective only when \"Run Fast\" ie being executed. Pressing Esc-key is another way to terminate the COMET2."_s);
    setHint(
        RunRiskyFastMenuItem,
        u"|In the case your Vorkenta stops responding, call Task Manager with Ctrl+Shift+Esc or Ctrl+Alt+Delete keys on, end the Vorkenta itself."_s);
}

// Sets fewer controls than the English set, for example neither EditCut1 nor the run tool buttons.
// Any control it leaves out keeps the text it last had, which after SetHintsENU is the English
// one.
void TMForm::SetHintsJPN()
{
    setHint(CtrlPanel, u"|コントロールパネル：クロック周波数、自動スクロールと実行中のツール。"_s);
    setHint(SpeedTrackBar, u"クロック周波数|連続実行のクロック周波数を設定する。"_s);
    setHint(FileNew1Action, u"新規作成|新しい空のソースファイルを作る。"_s);
    setHint(EditUndo1, u"元に戻す|直前の編集を取り消す。"_s);
    // EditDelete1 is never set in this set, so DeleteToolButton takes whatever text EditDelete1
    // held before this call.
    copyHint(UndoToolButton, EditUndo1);
    copyHint(DeleteToolButton, EditDelete1);
    // Here the find and replace texts go to FindMenuItem and ReplaceMenuItem, where the English
    // set uses SearchFind1 and SearchReplace1.
    setHint(FindMenuItem, u"検索|ソースコードの中の文字列を探す。"_s);
    setHint(FindToolButton, u"検索|ソースコードの中の文字列を探す。"_s);
    setHint(ReplaceMenuItem, u"置換|ソースコードの中の文字列を置き換える。"_s);
    setHint(ReplaceToolButton, u"置換|ソースコードの中の文字列を置き換える。"_s);
    setHint(FileOpen1, u"開く|ソースファイルを開く。"_s);
    setHint(FileSaveAction, u"上書き保存|ソースコードを保存する。"_s);
    setHint(FileSaveAs1, u"名前を付けて保存|ソースコードを新しい名前で保存する。"_s);
    setHint(ALineUpperCaseMenuItem,
            u"|カーソルのある行を大文字に変換する。文字定数とコメントはそのまま。"_s);
    setHint(FindAFileInFilesMenuItem,
            u"ファイルを探す|ファイル名またはファイルの中の文字列でソースファイルを探す。"_s);
    copyHint(FileInFilesToolButton, FindAFileInFilesMenuItem);
    setHint(SearchFindAFileInFilesAction, hintOf(FindAFileInFilesMenuItem));
    // The menu items are set first and the three tool buttons then copy from them, so the buttons
    // follow the menu items.
    setHint(GoToLineMenuItem, u"指定行へ移動|指定の行へカーソルを移動する。"_s);
    setHint(MoveToMryAdrMenuItem, u"指定のアドレスへ移動|指定のアドレスのメモリを表示する。"_s);
    setHint(MoveToMryValMenuItem, u"指定の値を探す|指定の値を持つメモリのアドレスを表示する。"_s);
    copyHint(GoToLineToolButton, GoToLineMenuItem);
    copyHint(MoveToMryAdrToolButton, MoveToMryAdrMenuItem);
    copyHint(MoveToMryValToolButton, MoveToMryValMenuItem);
    setHint(DspEffAdrCntAction, u"実効アドレス|実行する命令の実効アドレスとその値を表示する。"_s);
    // The copy runs the opposite way from the English set: the tool buttons hold the literals, and
    // the bit buttons take their text from them. The copies must therefore come after these two
    // lines.
    setHint(EffAdrCntToolButton, u"実効アドレス|実行する命令の実効アドレスとその値を表示する。"_s);
    setHint(RollBackToolButton, u"ロールバック|実行を一命令ずつ巻き戻す（タイムマシン）。"_s);
    copyHint(RollBackBitBtn, RollBackToolButton);
    copyHint(EffAdrCntBitBtn, EffAdrCntToolButton);
    setHint(HelpToolButton, u"ヘルプ|ヘルプを開く。"_s);
    setHint(RichEdit1, u"|"_s);
    setHint(StyleMenuItem, u"|ワードのビットの表示を数字、丸または四角から選ぶ。"_s);
    setHint(MemoMrySplitter, u"|ドラッグしてエディタの幅を変える。"_s);
    setHint(MryStackSplitter, u"|ドラッグしてスタック領域の高さを変える。"_s);
    setHint(MsgSplitter, u"|ドラッグしてメッセージの高さを変える。"_s);
    setHint(
        Memo,
        u"|ソースコードを記述するエディタ：　最上段のプログラムから実行を開始する（Vorkentaの独自仕様）。 ソースコード行をクリックすると対応するメモリの機械語コードがハイライト表示されます。 逆も同様です。 "_s);
    setHint(StackStrGrid, u"|スタック領域：SP の行が強調表示される。"_s);
    setHint(TraceGroupBox, u"|実行に合わせて表示をスクロールする。"_s);
    setHint(ScodeCheckBox, u"|ソースコードが実行に追従する。"_s);
    setHint(MryCheckBox, u"|メモリが実行に追従する。"_s);
    setHint(RegCheckBox, u"|レジスタが実行に追従する。"_s);
    setHint(StackCheckBox, u"|スタック領域が実行に追従する。"_s);
    setHint(MryPrintDlg1, u"印刷|メモリをレジスタとスタック領域とともに印刷する。"_s);
    setHint(StdClockMenuItem, u"|std::clock(); C ライブラリの関数：プロセッサ時間。"_s);
    setHint(StdChronoMenuItem, u"|std::chrono C++ ライブラリ：システムクロック。"_s);
    setHint(QueryPerformanceCountMenuItem,
            u"|推奨：QPC Query Performance Counter "_s + u"MS Windows SDK の関数です。"_s);
    setHint(ZenToHanSpaceAction, u"全角の空白|定数の外の全角の空白を半角の空白に置換する。"_s);
    // Unlike in the English set, jKazuLabel gets a full text here rather than an empty one.
    setHint(
        jKazuLabel,
        u"|仮想マシン COMET2は、１クロックごとに機械語命令を実行する。CPU のクロックの一秒間当たりの数つまりCPUクロック周波数の表示：実行開始からのクロックの総数割る経過時間である。　直近１０秒間の値ではない。"_s);
    setHint(
        MsgErrorStrGrid,
        u"|「エラー： 75 行目：・・・」などの表示がある場合、その行をクリックするとソースコードの該当行が表示される｡"_s);
    setHint(
        MsgStrGrid,
        u"|「注意： 78 行目：・・・」と表示された場合、その行をクリックするとソースコードの該当行と該当メモリが表示される｡"_s);
    // AssembleMenuItem gets a title part here, while the English set leaves it empty.
    setHint(
        AssembleAction,
        u"アセンブル|アセンブルボタン： 表示中のプログラム（ソースコード）を機械語（バイナリコード）に変換します｡  ソースコードを自動保存した後アセンブルを行います。"_s);
    setHint(
        AssembleMenuItem,
        u"アセンブル|アセンブルには F4 キイを押すと便利です。 右隣の「実行」の場合も内部で必ず「アセンブル」の後「実行」に移ります。"_s);
    setHint(
        RunAutoStepAction,
        u"実行|実行ボタン： 機械語命令をプログラムの先頭番地から一つずつ順番に連続実行します｡  先頭番地はメニュバー「設定」-->「バイナリコード配置のオフセットの設定」から設定できます。"_s);
    setHint(
        RunOneStepAction,
        u"一時停止兼ステップ実行|クリックするごとに一つの機械語命令を実行します。  エディタを一度クリックしてフォーカスを当てた後　「Ｆ６］キイを押すとワンステップ実行が進みます。"_s);
    setHint(RunAutoStepAgainAction, u"連続実行再開|連続実行再開ボタン： 連続実行を再開します。"_s);
    setHint(
        KExitAction,
        u"COMET2 の強制終了|強制終了ボタン： COMET2を強制終了する｡ 暴走状態や無限ループから脱出する。　 しかし、「高速実行」と「最速実行リスク付き」では機能しない。"_s);
    setHint(
        RunFastAction,
        u"高速実行|高速かつ安全に実行します。　固まった時に「Esc」キイ を軽く押すと仮想のOSがCOMET2を強制的に安全に終了させます。　途中終了させたとしても実行終了時のメモリとレジスタの内容は有効です。 実行途中過程の内容は表示しません。"_s);
    setHint(
        HaultToolButton,
        u"COMET2 の強制終了ボタン（「高速実行」中のみ有効）|「高速実行」中のCOMET2が固まった時にこのボタンを押すと仮想のOS がCOMET2 を強制的にかつ安全に終了させます。ただし、「高速実行リスク付き」の場合には機能しません。COMET2 を途中終了させたとしても実行終了時のメモリとレジスタの内容は有効です。 ただし、COMET2 の実行途中の内容は表示しません。"_s);
    setHint(
        RunRiskyFastMenuItem,
        u"最速実行だがリスクがある。 注意：暴走や無限ループから抜け出すことはできない。「Esc」キイは機能しない。 固まった場合は「タスクバー」にある「タスクマネージャ」から「タスクの終了」を選択する。"_s);
}

// Each call adds another connection, because connect is not called with Qt::UniqueConnection.
// Calling it twice would make every change update the status bar twice.
void TMForm::bindHintDisplay()
{
    connect(&ApplicationHint::instance(), &ApplicationHint::changed, this,
            &TMForm::ApplicationEvents1Hint);
}

void TMForm::ApplicationEvents1Hint()
{
    // Each change of the application hint rewrites panel 0 of StatusBar2 with the current text, so
    // the panel always shows the latest hint.
    StatusBar2->setPanelText(0, ApplicationHint::instance().current());
}
