// Loading, showing and storing the assembler's options.
#include "dialogs/setting_assembler_dialog.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/help_pages.h"
#include "dialogs/main_window_side.h"
#include "foundation/asm_setting.h"
#include "platform_ui/hints.h"
#include "settings/settings_access.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Global handle to the dialog; it stays nullptr until something outside this file stores one, and
// the destructor puts it back to nullptr only while it still points at the object being destroyed.
TSettingAssemblerDialog20* SettingAssemblerDialog20 = nullptr;

namespace {

// Creates an unchecked box owned by the parent, so Qt deletes it with the dialog; the Latin-1 name
// becomes its object name, matching the member it is stored in.
QCheckBox* makeBox(QWidget* parent, const char* name)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TSettingAssemblerDialog20::TSettingAssemblerDialog20(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"SettingAssemblerDialog20"_s);
    setSizeGripEnabled(true);
    setFont(QFont(u"Tahoma"_s));
    resize(535, 487);

    MsgLabel = new QLabel(this);
    MsgLabel->setObjectName(u"MsgLabel"_s);
    CheckBoxGR1SpaceCommaError = makeBox(this, "CheckBoxGR1SpaceCommaError");
    CheckBoxNoFreeLineDCDS = makeBox(this, "CheckBoxNoFreeLineDCDS");
    CheckBoxCommentSemiColon = makeBox(this, "CheckBoxCommentSemiColon");
    CheckBoxMaxNoRefLabelWarnKazuAtDsp = makeBox(this, "CheckBoxMaxNoRefLabelWarnKazuAtDsp");
    CheckBoxCompactAssemble = makeBox(this, "CheckBoxCompactAssemble");
    CheckBoxRetSemiColError = makeBox(this, "CheckBoxRetSemiColError");
    DefaultBitBtn = makeDialogButton(this, "DefaultBitBtn", u"&Default"_s);
    OkBitBtn = makeDialogButton(this, "OkBitBtn", u"&OK"_s);
    CancelBitBtn = makeDialogButton(this, "CancelBitBtn", u"&Cancel"_s);
    HelpBitBtn = makeDialogButton(this, "HelpBitBtn", u"&Help"_s);
    StatusBar1 = makeDialogStatusBar(this);

    auto* column = new QVBoxLayout(this);
    column->addWidget(MsgLabel);
    // The boxes go into the column in the order 1 to 6 that their captions number them, below the
    // message label; the stretch keeps the footer at the bottom when the dialog is made taller.
    for (QCheckBox* box :
         {CheckBoxGR1SpaceCommaError, CheckBoxNoFreeLineDCDS, CheckBoxCommentSemiColon,
          CheckBoxMaxNoRefLabelWarnKazuAtDsp, CheckBoxCompactAssemble, CheckBoxRetSemiColError})
        column->addWidget(box);
    column->addStretch(1);
    // Default is handed over apart from the other three buttons, and the status bar goes in last,
    // under the buttons.
    addDialogFoot(column, DefaultBitBtn, {OkBitBtn, CancelBitBtn, HelpBitBtn}, StatusBar1);

    // Each button is wired to its own slot; OK and Cancel close the dialog only through the
    // accept() and reject() calls in those slots.
    connect(OkBitBtn, &QPushButton::clicked, this, &TSettingAssemblerDialog20::OkBitBtnClick);
    connect(DefaultBitBtn, &QPushButton::clicked, this,
            &TSettingAssemblerDialog20::DefaultBitBtnClick);
    connect(CancelBitBtn, &QPushButton::clicked, this,
            &TSettingAssemblerDialog20::CancelBitBtnClick);
    connect(HelpBitBtn, &QPushButton::clicked, this, &TSettingAssemblerDialog20::HelpBitBtnClick);
    // The status bar shows the long hint of the dialog's own controls.
    connect(&ApplicationHint::instance(), &ApplicationHint::changed, this,
            [this](const QString& text) {
                // Hints keep arriving while the dialog is hidden, since it lives for the whole
                // run; without this check a hidden dialog's status bar would be rewritten. Because
                // this is the context object, the lambda is disconnected when the dialog is
                // destroyed.
                if (isVisible())
                    StatusBar1->showMessage(text);
            });

    // Until the first showing, the captions are Japanese and no hints are set; FormShow replaces
    // both according to the window's language.
    setCaptions(false);
    // This first read pushes the saved options into pAsmSetting at construction, before the dialog
    // is ever shown.
    ReadIniFile();
}

TSettingAssemblerDialog20::~TSettingAssemblerDialog20()
{
    // The global may hold another dialog by now; it is cleared only when it is this one.
    if (SettingAssemblerDialog20 == this)
        SettingAssemblerDialog20 = nullptr;
}

void TSettingAssemblerDialog20::setCaptions(bool english)
{
    // English captions; the early return keeps the Japanese set below from overwriting them.
    if (english) {
        setWindowTitle(u"Assembler Settings"_s);
        CheckBoxGR1SpaceCommaError->setText(
            u"1.  LD GR1  , GR2  ; Error!  Do not allow spaces before a comma. \n     (Recommended: Uncheck the checkbox.)"_s);
        CheckBoxNoFreeLineDCDS->setText(
            u"2.  All data declarations such as DC and DS must be placed between\n     the last instruction and the END directive in a program. \n     (Recommended: Check the checkbox.)"_s);
        CheckBoxCommentSemiColon->setText(
            u"3.  A semicolon (;) is needed in front of any comment line. \n     (Recommended: Check the checkbox.)"_s);
        CheckBoxMaxNoRefLabelWarnKazuAtDsp->setText(
            u"4. \"Warining: Unreferenced label\"　This message is limited to three in display.\n         (Recommended: Check the checkbox.)"_s);
        CheckBoxCompactAssemble->setText(
            u"5.  Unlinked programs are not deployed as binary code. (A kind of optimization)\n    Because they are not executed even if they are expanded to the main memory. \n     (Deprecated for Novice.)  (Recommended: Uncheck the checkbox.)"_s);
        CheckBoxRetSemiColError->setText(
            u"6. An instruction code that does not take any operand must be just followed\n     by one or more spaces.\n     A group of op instructions with no operand: RET, NOP, RPUSH, RPOP, START\n     Error: RET;  RPOP;  NOP;     Good!: RET ;  RPOP ;  NOP  ;Comments  \n     (Spec. of CASL2: 2.1 (4))       (Recommended: Uncheck this check-box.)"_s);
        return;
    }
    // Japanese captions, used whenever english is false, which is also what the constructor asks
    // for.
    setWindowTitle(u"アセンブラの設定"_s);
    CheckBoxGR1SpaceCommaError->setText(
        u"1.  LD GR1  , GR2  ; をエラーとする。 　コンマの前の空白を認めない。（非推奨）　"_s);
    CheckBoxNoFreeLineDCDS->setText(
        u"2.  DC DSを END の前にまとめて記述する。 （推奨：チェックマークを付ける）\n     CASL2 の仕様ではDC DS は、START とEND の間のどこに書いてもよい。"_s);
    CheckBoxCommentSemiColon->setText(
        u"3.  コメントは、必ずセミコロン ; を前置して記述する。　（推奨：チェックマークを付ける）\n     CASL2の仕様： セミコロンなしにコメントを書ける場合がある。例： LD GR1,GR2"_s);
    CheckBoxMaxNoRefLabelWarnKazuAtDsp->setText(
        u"4. 「警告：参照されないラベル」　の表示を３個までに制限をする。\n       （推奨：チェックマークを付ける）"_s);
    CheckBoxCompactAssemble->setText(
        u"5.  呼び出し（リンク）のないプログラムはメインメモリに配置しない。 （中級者用）"_s);
    CheckBoxRetSemiColError->setText(
        u"6.  オペランドを取らない命令語の直後には必ず一個以上の空白を置く。\nオペランドを取らない命令語： RET, NOP, RPUSH, RPOP, START　例えば、\nRET; をエラーとする。    CASL2の仕様 ２　の　2.1　の　(4)  \n（推奨：チェックマークを付けず、エラーにしないを選択する）"_s);
}

namespace {

// The hints both languages share.
void setCommonHints(TSettingAssemblerDialog20& d)
{
    // Box 1, Default and Help get the same Japanese hint in both languages; each text starts with
    // the bar that every hint in this file carries.
    setHint(
        d.CheckBoxGR1SpaceCommaError,
        u"|LD GR1  , GR2  ; をエラーとする。 　コンマの前の空白を認めない。（非推奨）　チェックをつけると LD GR1, GR2 と記述しないとエラーとなる。"_s);
    setHint(
        d.DefaultBitBtn,
        u"|学習の初心者はこのデフォルトのボタンを押してデフォルトでの設定で学習をおすすめします。"_s);
    setHint(d.HelpBitBtn, u"|このダイアログの詳しい内容を読むことができます。"_s);
}

// Box 3's Japanese hint; the English set has one blank less before the example.
QString commentHint()
{
    // SetHintsENU edits this text with a replace, so the two blanks before the example must stay
    // exactly as they are, or the replace finds nothing and the English set keeps the two blanks.
    return u"|コメントの文字列の直前にはコメント記号であるセミコロン(;)を必ず記述する。  LD GR1,GR2 ;  コメント文字列　の GR2 の後にはコードがないことは明らかです。セミコロンがなくてもコメントであるとわかる。その場合でも必ずセミコロンを記述する。そうしなければエラーとする設定です。（推奨）初心者用にチェックマークを付ける。"_s;
}

// Box 6's and box 5's Japanese hints; the English set puts a tooltip before each.
QString retHint()
{
    // SetHintsENU puts its own text in front of this string as it stands, so the string must keep
    // starting with the bar.
    return u"|オペランドを取らない命令語の直後には必ず一個以上の空白を置く。\nオペランドを取らない命令語： RET, NOP, RPUSH, RPOP, START　例えば、\nRET; をエラーとする。   （推奨：チェックマークを付けず、エラーにしないを選択する）\nCASL2の仕様 ２　の　2.1　の　(4)  "_s;
}

QString compactHint()
{
    return u"|ひとつのソースコードファイルに３個のプログラム　A、B、C　があるとする。　実行が A->C->A と遷移するのみで B の呼び出しがなくB が一度も実行されない場合、プログラム B をアセンブル時にメインメモリに配置しない設定である。（中級者用）"_s;
}

} // namespace

void TSettingAssemblerDialog20::SetHintsJPN()
{
    // The shared hints come first and four box-specific hints follow; box 4, OK and Cancel get no
    // hint in either language.
    setCommonHints(*this);
    setHint(
        CheckBoxNoFreeLineDCDS,
        u"|DC DSを END の前にまとめることを強制する。 （推奨：チェックマークを付ける） チェックをつけなければDC や DS を START と END 行の間の自由な行に記述できる。一方、ソースコードの読みやすさ（可読性）は低下する。"_s);
    setHint(CheckBoxCommentSemiColon, commentHint());
    setHint(CheckBoxRetSemiColError, retHint());
    setHint(CheckBoxCompactAssemble, compactHint());
}

void TSettingAssemblerDialog20::SetHintsENU()
{
    setCommonHints(*this);
    // In the English set, box 2 gets only the first sentence of the Japanese hint, and boxes 6 and
    // 5 get an English prefix before their Japanese text.
    setHint(CheckBoxNoFreeLineDCDS,
            u"|DC DSを END の前にまとめることを強制する。 （推奨：チェックマークを付ける）"_s);
    setHint(CheckBoxCommentSemiColon,
            commentHint().replace(u"。  LD GR1,GR2 ;"_s, u"。 LD GR1,GR2 ;"_s));
    setHint(CheckBoxRetSemiColError, u"Error: RET;  Good!: RET ;"_s + retHint());
    setHint(CheckBoxCompactAssemble, u"No Link, No Bin Code"_s + compactHint());
}

void TSettingAssemblerDialog20::ReadIniFile()
{
    namespace A = settings::Assembler;
    // All six flags are read first; then each box and its pAsmSetting flag get the same value pair
    // by pair, so both agree after the call, except for the label-warning limit.
    const settings::SettingsAccess ini;
    const bool gr1 = ini.read(A::bGR1SpaceCommaErrorFlag);
    const bool dcds = ini.read(A::bNoFreeLineDCDS_Flag);
    const bool comment = ini.read(A::bCommentSemiColonNeededFlag);
    const bool limit = ini.read(A::CheckBoxMaxNoRefLabelWarnKazuAtDspChecked);
    const bool compact = ini.read(A::bCompactAssembleFlag);
    const bool ret = ini.read(A::bRetSemiColonErrorFlag);
    CheckBoxGR1SpaceCommaError->setChecked(gr1);
    pAsmSetting->SetGR1SpaceCommaErrorFlag(gr1);
    CheckBoxNoFreeLineDCDS->setChecked(dcds);
    pAsmSetting->SetNoFreeLineDCDS_Flag(dcds);
    CheckBoxCommentSemiColon->setChecked(comment);
    pAsmSetting->SetCommentSemiColonFlag(comment);
    // The limit starts at 3 whatever the box was saved as; only OK with the box off lifts it.
    CheckBoxMaxNoRefLabelWarnKazuAtDsp->setChecked(limit);
    pAsmSetting->SetMaxNoRefLabelWarnKazu(3);
    CheckBoxCompactAssemble->setChecked(compact);
    pAsmSetting->SetCompactAssembleFlag(compact);
    CheckBoxRetSemiColError->setChecked(ret);
    pAsmSetting->SetRetSemiColonErrorFlag(ret);
}

void TSettingAssemblerDialog20::WriteIniFile()
{
    namespace A = settings::Assembler;
    // All six boxes are written, including box 4, which is saved only as a checked state.
    settings::SettingsAccess ini;
    ini.write(A::bGR1SpaceCommaErrorFlag, CheckBoxGR1SpaceCommaError->isChecked());
    ini.write(A::bNoFreeLineDCDS_Flag, CheckBoxNoFreeLineDCDS->isChecked());
    ini.write(A::bCommentSemiColonNeededFlag, CheckBoxCommentSemiColon->isChecked());
    ini.write(A::CheckBoxMaxNoRefLabelWarnKazuAtDspChecked,
              CheckBoxMaxNoRefLabelWarnKazuAtDsp->isChecked());
    ini.write(A::bCompactAssembleFlag, CheckBoxCompactAssemble->isChecked());
    ini.write(A::bRetSemiColonErrorFlag, CheckBoxRetSemiColError->isChecked());
    // Only five options go into pAsmSetting here; the label-warning limit is left to OkBitBtnClick
    // and DefaultBitBtnClick, which set 3 or 99 themselves.
    pAsmSetting->SetGR1SpaceCommaErrorFlag(CheckBoxGR1SpaceCommaError->isChecked());
    pAsmSetting->SetNoFreeLineDCDS_Flag(CheckBoxNoFreeLineDCDS->isChecked());
    pAsmSetting->SetCommentSemiColonFlag(CheckBoxCommentSemiColon->isChecked());
    pAsmSetting->SetCompactAssembleFlag(CheckBoxCompactAssemble->isChecked());
    pAsmSetting->SetRetSemiColonErrorFlag(CheckBoxRetSemiColError->isChecked());
    // finish() is called once, after all six writes.
    ini.finish();
}

void TSettingAssemblerDialog20::showEvent(QShowEvent* event)
{
    // The base handler runs first, then FormShow refreshes the contents at every showing, not only
    // the first.
    QDialog::showEvent(event);
    FormShow();
}

void TSettingAssemblerDialog20::FormShow()
{
    // Reading the file first makes boxes 4 to 6 show their saved values; boxes 1 to 3 are
    // overwritten below.
    ReadIniFile();
    const DialogWindow* window = dialogWindow();
    // A missing window gives Japanese, and any nonzero language flag gives English; english_ is
    // kept for the Help button.
    english_ = window && window->GetLangFlag() != 0;
    setCaptions(english_);
    if (english_)
        SetHintsENU();
    else
        SetHintsJPN();
    MsgLabel->clear();
    // Boxes 1 to 3 and their flags become off, on, on while the file still holds the saved values;
    // only WriteIniFile, through OK or Default, stores them, and Cancel leaves these values in
    // pAsmSetting.
    CheckBoxGR1SpaceCommaError->setChecked(false);
    pAsmSetting->SetGR1SpaceCommaErrorFlag(0);
    CheckBoxNoFreeLineDCDS->setChecked(true);
    pAsmSetting->SetNoFreeLineDCDS_Flag(1);
    CheckBoxCommentSemiColon->setChecked(true);
    pAsmSetting->SetCommentSemiColonFlag(1);
    // The captions may have changed their heights; the boxes take them before the first paint.
    layout()->activate();
}

void TSettingAssemblerDialog20::OkBitBtnClick()
{
    // WriteIniFile stores all six boxes and five flags first; then the limit follows box 4:
    // checked keeps 3 warnings shown, unchecked allows 99.
    WriteIniFile();
    pAsmSetting->SetMaxNoRefLabelWarnKazu(CheckBoxMaxNoRefLabelWarnKazuAtDsp->isChecked() ? 3 : 99);
    accept();
}

void TSettingAssemblerDialog20::DefaultBitBtnClick()
{
    // Restores all six boxes to their recommended values and saves them at once; the dialog stays
    // open, so a later OK saves the same values again and takes the limit from box 4, which is now
    // checked.
    CheckBoxMaxNoRefLabelWarnKazuAtDsp->setChecked(true);
    pAsmSetting->SetMaxNoRefLabelWarnKazu(3);
    CheckBoxGR1SpaceCommaError->setChecked(false);
    CheckBoxNoFreeLineDCDS->setChecked(true);
    CheckBoxCommentSemiColon->setChecked(true);
    CheckBoxCompactAssemble->setChecked(false);
    CheckBoxRetSemiColError->setChecked(false);
    WriteIniFile();
}

void TSettingAssemblerDialog20::CancelBitBtnClick()
{
    // Closes without writing; the file keeps its values and pAsmSetting keeps what FormShow set.
    reject();
}

void TSettingAssemblerDialog20::HelpBitBtnClick()
{
    // The help page is found by the same Japanese keyword in both languages; english_ from the
    // last showing picks the page's language.
    help::showKeyword(u"アセンブラの設定"_s, english_);
}
