// The main window's captions in both languages, menus and control panel, and their switch.
#include "mainwindow/tmform.h"

#include "controller/tmainform.h"
#include "foundation/asm_setting.h"
#include "foundation/lang_flag.h"
#include "foundation/time_vcl.h"
#include "foundation/tool_vcl.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One caption of the main window in both languages. A null text means the set of that
// language leaves the control as it is.
struct CaptionRow {
    QObject* control;
    QString japanese;
    QString english;
};

// Menus in menu order, then the control panel. Controls that neither set names keep their
// layout captions in both languages and are not listed. Where the English text has no
// Japanese twin of its own (the print-part item, the effective-address item, the speed box,
// the stack check box and the two big buttons), the Japanese text is the layout caption, so
// switching back never leaves English behind in a Japanese window.
std::vector<CaptionRow> captionRows(const TMForm& f)
{
    return {
        {f.FileMenuItem, u"ファイル (&F)"_s, u"File (&F)"_s},
        {f.FileNewMenuItem, u"新規作成 (&N)"_s, u"New File (&N)"_s},
        {f.FileOpenMenuItem, u"開く (&O)..."_s, u"Open (&O)..."_s},
        {f.FileSaveMenuItem, u"上書き保存 (&S)"_s, u"Save (&S)"_s},
        {f.FileSaveAsMenuItem, u"名前を付けて保存 (&A)..."_s, u"Save As (&A)..."_s},
        {f.ScodePrintMenuItem, u"ソースコードの印刷 (&Z)"_s, u"Print Source Code (&Z)"_s},
        {f.MryPrintMenuItem, u"メモリ領域全体の印刷 (&M)"_s, u"Print Memory Area (&M)"_s},
        {f.MrySelectPrintMEenuItem, u"メモリの指定領域の印刷"_s, u"Print Part of Memory Area"_s},
        {f.ImportTxtMenuItem, u"インポート機能... (&I)"_s, u"Import Source Code ... (&I)"_s},
        {f.FileExitMenuItem, u"すべて終了 (&X)"_s, u"Exit (&X)"_s},

        {f.EditMenuItem, u"編集 (&E)"_s, u"Edit (&E)"_s},
        {f.UndoMenuItem, u"元に戻す(&U)"_s, u"Undo(&U)"_s},
        {f.CutMenuItem, u"切り取り (&T)"_s, u"Cut (&T)"_s},
        {f.CopyMenuItem, u"コピー (&C)"_s, u"Copy (&C)"_s},
        {f.PasteMenuItem, u"貼り付け (&P)"_s, u"Paste (&P)"_s},
        {f.SelectAllMenuItem, u"すべて選択 (&A)"_s, u"Select All (&A)"_s},
        {f.ALineUpperCaseMenuItem, u"指定の一行を大文字に変換する (&L)"_s,
         u"Change a line to UPPERCASE (&L)"_s},
        {f.AllLinesUpperCaseMenuItem, u"全行を小文字から大文字に変換する (&O)"_s,
         u"Change all the text to UPPERCASE (&U)"_s},

        {f.FindMainMenuItem, u"検索 (&S)"_s, u"Search (&S)"_s},
        {f.FindMenuItem, u"検索 ...(&F)"_s, u"Find ...(&F)"_s},
        {f.ReplaceMenuItem, u"置換 ...(&R)"_s, u"Replace ...(&R)"_s},
        {f.FindAFileInFilesMenuItem, u"ファイルを探す (&S)"_s, u"Find a file in files ...(&S)"_s},
        {f.GoToLineMenuItem, u"指定行へ移動する ...(&L)"_s,
         u"Move to your specified line ...(&L)"_s},
        {f.MoveToMryAdrMenuItem, u"指定のアドレスへ移動する ...(&A)"_s,
         u"Move to your specified address in memory ...(&A)"_s},
        {f.MoveToMryValMenuItem, u"指定の値を持つメモリのアドレスに移動する...(&V)"_s,
         u"Search for a specified value in memory and Move there ...(&V)"_s},

        {f.ViewMenuItem, u"表示 (&V)"_s, u"View (&V)"_s},
        {f.FontMenuItem, u"エディタのフォントの選択 (&F)"_s, u"Font (&F)"_s},
        {f.StyleMenuItem, u"表示スタイルの選択 (&S)"_s, u"Display Style (&S)"_s},
        {f.MenuItemENU, u"英語　表示 (&E)"_s, u"English (&E)"_s},
        {f.MenuItemJPN, u"日本語表示 (&N)"_s, u"Japnanese (&J)"_s},

        {f.AssembleMainMenuItem, u"アセンブル (&A)"_s, u"Assemble (&A)"_s},
        {f.AssembleMenuItem, u"アセンブルする (&A)"_s, u"Assemble (&A)"_s},
        {f.RegMryIniSetMenuItem, u"レジスタとメモリの初期化の設定 (&I)"_s,
         u"Initial Settings of Memory and GRx (&I)"_s},
        {f.BinaryCodeOffsetMenuItem, u"オフセット配置（アセンブル時の機械語）の設定 (&O)"_s,
         u"Offset Settings in Memory (&O)"_s},
        {f.SettingsAssemblerMenuItem, u"アセンブラの設定(&S)"_s, u"Assembler &Settings"_s},

        {f.RunMainMenuItem, u"実行 (&R)"_s, u"Run (&R)"_s},
        {f.RunAutoStepMenuItem, u"実行 (&R)"_s, u"Run (&R)"_s},
        {f.RunOneStepMenuItem, u"一時停止兼連続実行 (&T)"_s, u"Pause and Run Step by Step (&T)"_s},
        {f.RunAutoStepAgainMenuItem, u"連続実行再開 (&G)"_s, u"Run again (&G)"_s},
        {f.KExitMenuItem, u"強制終了 COMET2 (&X)"_s, u"Termination of comet2 (&X)"_s},
        {f.RunFastMenuItem, u"高速実行 (&F)"_s, u"Run fast (&F)"_s},
        {f.RunRiskyFastMenuItem, u"最速実行 リスク付き (&R)"_s, u"Run the fastest at risk (&R)"_s},

        {f.ToolMenuItem, u"ツール (&T)"_s, u"Tool (&T)"_s},
        {f.ReWriteMryValMenuItem, u"メモリの書き換え(&M)"_s, u"Rewrite Memory Value (&M)"_s},
        {f.ReWriteRegValMenuItem, u"レジスタの書き換え(&R)"_s, u"Rewrite Register Value (&R)"_s},
        {f.DspEffAdrCntFormMenuItem, u"実効アドレスとその値表示"_s,
         u"Effective Address and the Value Box (&E)"_s},
        {f.ClockCtrlBoxMenuItem, u"ロールバック機能の起動(&T)"_s, u"Roll Back (&T)"_s},
        {f.ClockCtrlBoxSetteiMenuItem, u"ロールバック機能の設定(&S)"_s, u"R.B. Setting (&S)"_s},

        {f.HelpMenuItem, u"ヘルプ (&H)"_s, u"Help (&H)"_s},
        {f.MenuItemHelpJPN, u"日本語のヘルプ (&H)"_s, u"View Help JPN (&H)"_s},
        {f.MenuItemHelpENU, u"英語の CASL2 仕様書 (&E)"_s, u"CASL2 Spec. ENU (&S)"_s},
        {f.OnlineHelpMenuItem, u"オンラインサポート情報"_s, u"Online Support (&O)"_s},
        {f.HelpAboutMenuItem, u"バージョン情報 (&A)"_s, u"About Vorkenta (&A)"_s},

        {f.jKazuLabel, u"Clock and Time Counter\nClock Frequency"_s,
         u"Clock and Time Counter\nClock Frequency"_s},
        // The state label shows the machine's state once anything ran; putting a placeholder
        // back over that would lose it, so only the English set writes here.
        {f.StateLabel, QString(), u"State of comet2"_s},
        {f.SpeedTrackBarGroupBox, u"クロック周波数設定"_s, u"Clock Frequency:"_s},
        {f.TraceGroupBox, u"自動 スクロール"_s, u"Auto-Scrolling in Runtime"_s},
        {f.ScodeCheckBox, u"ソース"_s, u"Source"_s},
        {f.MryCheckBox, u"メモリ"_s, u"Memory"_s},
        {f.RegCheckBox, u"レジスタ"_s, u"Registers"_s},
        {f.StackCheckBox, u"スタック"_s, u"Stack Area"_s},
        {f.EffAdrCntBitBtn, u"実効アドレス表示を起動"_s,
         u"Effective Address\n\nand\n\nthe pointed Value"_s},
        {f.RollBackBitBtn, u"ロールバック機能を起動"_s, u"Roll Back in Time"_s},
    };
}

void setCaption(QObject* control, const QString& text)
{
    if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(text);
    else if (auto* item = qobject_cast<QAction*>(control))
        item->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

// Every holder of a language copy, in the order the language switch writes them.
void pushLanguage(TMForm& form, int lang)
{
    form.SetLangFlag(lang);
    if (MainForm)
        MainForm->setLanguage(lang);
    pToolVcl->SetEnglish(lang);
    pTimeVcl->SetEnglish(lang);
    pUiLang->SetLang(lang);
    pAsmSetting->SetEnglish(lang);
    form.MenuItemJPN->setChecked(lang == 0);
    form.MenuItemENU->setChecked(lang == 1);
}

} // namespace

void TMForm::SetCaptionsENU()
{
    for (const CaptionRow& row : captionRows(*this))
        if (row.control && !row.english.isNull())
            setCaption(row.control, row.english);
}

void TMForm::SetCaptionsJPN()
{
    for (const CaptionRow& row : captionRows(*this))
        if (row.control && !row.japanese.isNull())
            setCaption(row.control, row.japanese);
    AllLinesUpperCaseMenuItem->setShortcut(QKeySequence(u"Ctrl+Shift+O"_s));
}

void TMForm::OnMenuItemENUClick()
{
    pushLanguage(*this, 1);
    SetCaptionsENU();
    SetHintsENU();
}

void TMForm::OnMenuItemJPNClick()
{
    pushLanguage(*this, 0);
    SetCaptionsJPN();
    SetHintsJPN();
}
