// Showing, checking and storing the initial-value choices and their typed value.
#include "dialogs/initial_values_dialog.h"

#include "dialogs/main_window_side.h"
#include "platform/message_box.h"
#include "platform/text_trim.h"
#include "platform_ui/plain_text_edit.h"
#include "platform_ui/tool_vcl_widgets.h"
#include "settings/settings_access.h"

#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextCursor>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Starts null and is passed to showModalOnce by ShowRegMryIniSetForm.
TRegMryIniSetForm* RegMryIniSetForm = nullptr;

namespace {

namespace initialKeys = settings::RegMryIniSetForm;

// Five choices in a fixed order. Index 2 carries the area's own pattern, and index 3, "*", is
// kTypedChoice, the one that uses the edit's value.
QStringList japaneseItems(const QString& pattern)
{
    return {u"ゼロで初期化する　（推奨）"_s, u"乱数値を配置する"_s,
            pattern + u" で初期化する （次に推奨）"_s, u"*"_s, u"初期化しない（不定値）"_s};
}

// The same order as the Japanese list, so item indexes, stored choices and hints keep their
// meaning when OnFormActivate swaps the lists.
QStringList englishItems(const QString& pattern)
{
    return {u"Zero (Recommended)"_s, u"Random Values"_s, pattern, u"*"_s, u"Non-Initialization"_s};
}

// Indexed by Area: Memory uses #BFFF, DSArea #ABCD and Registers #AFFF, matching the hints of
// choice 2.
const QString kPatterns[3] = {u"#BFFF"_s, u"#ABCD"_s, u"#AFFF"_s};

} // namespace

// Without a controller the records stay default-constructed. The edits first show the records: the
// memory edit's text is rebuilt from value and kind, and the other two show their stored text.
// OnFormActivate later overwrites all three from the settings file.
TRegMryIniSetForm::TRegMryIniSetForm(QWidget* parent) : HintDialog(parent)
{
    setObjectName(u"RegMryIniSetForm"_s);
    buildControls();
    langFlag_ = mainWindowLangFlag();
    editNumbers_ = {0, 0, 0};
    if (const DialogController* controller = dialogController())
        records_ = controller->TypedInitialValues();
    MryValEdit->setText(records_[Memory].Format(records_[Memory].value, records_[Memory].kind));
    DSmValEdit->setText(records_[DSArea].text);
    RegValEdit->setText(records_[Registers].text);
}

void TRegMryIniSetForm::buildControls()
{
    setWindowTitle(u"メモリとレジスタの初期化"_s);
    setFixedSize(628, 329);
    MsgMemo = new PlainTextEdit(this);
    MsgMemo->setObjectName(u"MsgMemo"_s);
    MsgMemo->setReadOnly(true);
    MsgMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MsgMemo->setGeometry(6, 8, 614, 65);
    // The area picks both the pattern shown in choice 2 and, through kPatterns, the Japanese
    // wording. English wording is swapped in only when the dialog is shown.
    auto makeGroup = [this](const char* name, const QString& title, int area, int x, int w) {
        auto* g = new RadioGroup(title, japaneseItems(kPatterns[area]), 1, this);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(x, 96, w, 155);
        // The groups keep their designed widths, so their choices take a smaller font.
        QFont small = g->font();
        // For example, a 10-point font becomes 8 points.
        small.setPointSizeF(small.pointSizeF() * 0.8);
        g->setFont(small);
        g->layout()->setContentsMargins(4, 2, 2, 2);
        // Any click in any group recolours all three edits.
        connect(g, &RadioGroup::clicked, this, &TRegMryIniSetForm::GroupClick);
        return g;
    };
    MrySetRadioGroup = makeGroup("MrySetRadioGroup", u"Memory Area"_s, Memory, 6, 198);
    DSmSetRadioGroup = makeGroup("DSmSetRadioGroup", u"DS"_s, DSArea, 213, 201);
    RegSetRadioGroup = makeGroup("RegSetRadioGroup", u"General Registers"_s, Registers, 423, 199);
    auto makeEdit = [this](const char* name, int x) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, 193, 121, 22);
        limitTypedInput(e, 20);
        return e;
    };
    MryValEdit = makeEdit("MryValEdit", 53);
    DSmValEdit = makeEdit("DSmValEdit", 261);
    RegValEdit = makeEdit("RegValEdit", 473);
    auto makeButton = [this](const char* name, const QString& text, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 272, 75, 25);
        return b;
    };
    HelpBitBtn = makeButton("HelpBitBtn", u"&Help"_s, 17);
    ApplyBitBtn = makeButton("ApplyBitBtn", u"適用 (&A)"_s, 288);
    OkBitBtn = makeButton("OkBitBtn", u"O&K"_s, 410);
    OkBitBtn->setDefault(true);
    CancelBitBtn = makeButton("CancelBitBtn", u"&Cancel"_s, 505);
    // The status bar is not created in this method, so it must already exist when this runs. It
    // sits on the bottom 19 pixels: 329 - 19 = 310.
    StatusBar1->setGeometry(0, 329 - 19, 628, 19);
    connect(HelpBitBtn, &QPushButton::clicked, this, &TRegMryIniSetForm::HelpBitBtnClick);
    connect(ApplyBitBtn, &QPushButton::clicked, this, &TRegMryIniSetForm::ApplyBitBtnClick);
    connect(OkBitBtn, &QPushButton::clicked, this, &TRegMryIniSetForm::OkBitBtnClick);
    connect(CancelBitBtn, &QPushButton::clicked, this, &TRegMryIniSetForm::CancelBitBtnClick);
}

// Any area other than Memory or DSArea, including one out of range, gives the register group.
RadioGroup* TRegMryIniSetForm::group(int area) const
{
    return area == Memory ? MrySetRadioGroup : area == DSArea ? DSmSetRadioGroup : RegSetRadioGroup;
}

// Mapped the same way as group(): anything else gives the register edit.
QLineEdit* TRegMryIniSetForm::edit(int area) const
{
    return area == Memory ? MryValEdit : area == DSArea ? DSmValEdit : RegValEdit;
}

void TRegMryIniSetForm::showEvent(QShowEvent* event)
{
    HintDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring after minimising. Only
    // the program's own show reloads texts and settings, so un-minimising keeps unsaved edits.
    if (!event->spontaneous())
        OnFormActivate();
}

void TRegMryIniSetForm::OnFormActivate()
{
    // langFlag_ is read once in the constructor, so the language is fixed for the life of this
    // dialog object.
    const bool english = langFlag_ != 0;
    // One hint per control and per choice: Japanese first, then English.
    struct Hint {
        QWidget* widget;
        const char16_t* jpn;
        const char16_t* enu;
    };
    if (english) {
        setWindowTitle(u"Initialization of the contents of the Memories and General Registers"_s);
        OkBitBtn->setText(u"O&K"_s);
        CancelBitBtn->setText(u"&Cancel"_s);
        ApplyBitBtn->setText(u"&Apply"_s);
        HelpBitBtn->setText(u"&Help"_s);
        // Only the English branch replaces the choices; the Japanese branch relies on the Japanese
        // lists from buildControls.
        for (int area = 0; area < 3; ++area)
            group(area)->SetItems(englishItems(kPatterns[area]));
    } else {
        setWindowTitle(u"メモリとレジスタの初期化"_s);
    }
    RadioGroup* m = MrySetRadioGroup;
    RadioGroup* d = DSmSetRadioGroup;
    RadioGroup* r = RegSetRadioGroup;
    // Each entry pairs a control, or a single choice through item(n), with its Japanese and
    // English hint.
    const Hint hints[] = {
        {OkBitBtn, u"|設定します。", u"| 設定します。"},
        {CancelBitBtn, u"|設定を行わずに閉じます。", u"| 設定を行わずに閉じます。"},
        {ApplyBitBtn,
         u"| 各TEditに入力した値をチェックします。#FFFF "
         u"よりも大きい値は下１６ビットを取り出します。例えば、 65539　の場合は、 65539 = 65536 + "
         u"3 で３に修正入力します。",
         u"| 各TEditに入力した値をチェックします。#FFFF "
         u"よりも大きい値は下１６ビットを取り出します。例えば、 65539　の場合は、 65539 = 65536 + "
         u"3 で３に修正入力します。"},
        {m,
         u"|CASL2 "
         u"のプログラムにより確保されたメモリ領域以外のメモリ領域とスタック領域をアセンブル時に初期"
         u"化します。",
         u"| To set how to initialize the memory area and the stack area during assebling."},
        {d, u"|アセンブラ命令 DS により確保されたメモリ領域をアセンブル時に初期化します。",
         u"| To set how to initialize the memory area reserved by DS assembler instruction during "
         u"assembling."},
        {r, u"|GR0 から GR7 までの８個のレジスタをアセンブル時に初期化します。",
         u"| To set how to initialize the eight general registers (GR0 - GR7) during assembling."},
        {MryValEdit,
         u"|CASL2 の１６進数の書式で入力できます。  例： #78AF  "
         u"　その他、全部で３通りの書式で入力できます。  半角数字で入力します。",
         u"| CASL2 の１６進数の書式で入力できます。  例： #78AF  "
         u"　その他、全部で３通りの書式で入力できます。  半角数字で入力します。"},
        {DSmValEdit,
         u"|C/C++ 言語の１６進数の書式でも入力できます。 例： 0x78AF   "
         u"つまり、ゼロ、エックス、78AF です。",
         u"| C/C++ 言語の１６進数の書式でも入力できます。 例： 0x78AF   "
         u"つまり、ゼロ、エックス、78AF です。"},
        {RegValEdit,
         u"|１０進数でも入力できます。 例： 5875   １６進数の最大値 65535 (#FFFF) "
         u"を超えた場合は下位１６ビットを設定します。",
         u"| １０進数でも入力できます。 例： 5875    If the input value is outside of the range of "
         u"-32,758 to 32,767,only the lower 16 bits are set. "},
        {m->item(0),
         u"|メモリをゼロで初期化します。学習のはじめの段階はこの設定を推奨します。メモリの中を読み"
         u"やすい。",
         u"| Initialize all memory with the value #0000. This is recommended for the initial "
         u"stages of learning. メモリの中を読みやすい。"},
        {m->item(1), u"|乱数表により乱数を生成して不定値としてメモリに格納します。　",
         u"| 乱数表により乱数を生成して不定値としてメモリに格納します。　"},
        {m->item(2), u"|すべてのメモリに ＃BFFF の値を格納して初期化します。",
         u"| Initialize all memory with the value #BFFF."},
        {m->item(3),
         u"|メモリの初期化の値として任意の値を設定することができます。　半角数字で入力します。",
         u"| メモリの初期化の値として任意の値を設定することができます。　半角数字で入力します。"},
        {m->item(4),
         u"|CASL2 Vorkenta "
         u"は何もしません。　　コンパイラやユーザのパソコンの状態に任せて自然に不定値がメモリに入り"
         u"ます。",
         u"| CASL2 Vorkenta "
         u"は何もしません。　　コンパイラやユーザのパソコンの状態に任せて自然に不定値がメモリに入り"
         u"ます。"},
        {d->item(0),
         u"|DS "
         u"アセンブラ命令で確保したメモリ領域をすべてゼロで初期化します。　学習のはじめの段階はこの"
         u"設定を推奨します。メモリの中を読みやすい。",
         u"| Initialize all the memory area reserved by DS assembler instructions with zero "
         u"(#0000). 学習のはじめの段階はこの設定を推奨します。メモリの中を読みやすい。"},
        {d->item(1),
         u"|乱数表により乱数を生成して不定値として DS "
         u"アセンブラ命令で確保したメモリ領域に格納します。",
         u"| 乱数表により乱数を生成して不定値として DS "
         u"アセンブラ命令で確保したメモリ領域に格納します。"},
        {d->item(2), u"|DS アセンブラ命令で確保したメモリ領域をすべて ＃ABCD で初期化します。",
         u"| Initialize all the memory area reserved by DS assembler instructions with a value of "
         u"#ABCD. "},
        {d->item(3),
         u"|DS "
         u"アセンブラ命令で確保したメモリ領域に初期化の値として任意の値を設定することができます。　"
         u"半角数字で入力します。",
         u"| DS "
         u"アセンブラ命令で確保したメモリ領域に初期化の値として任意の値を設定することができます。　"
         u"半角数字で入力します。"},
        {d->item(4), u"|CASL2 Vorkenta は何もしません。　不定値が格納されます。",
         u"| The assembler does nothing. 　不定値が格納されます。"},
        {r->item(0), u"|アセンブル直後のレジスタ(GR0 - GR7)をすべてゼロで初期化します。",
         u"| Initialize all general registers (GR0-GR7) with the value #0000 just after a "
         u"successful assembling."},
        {r->item(1),
         u"|アセンブル直後のレジスタ(GR0 - GR7)に生成させた乱数値を不定値として格納します。",
         u"|アセンブル直後のレジスタ(GR0 to GR7)に生成させた乱数値を不定値として格納します。"},
        {r->item(2), u"|アセンブル直後のレジスタ(GR0 - GR7)をすべて ＃AFFF で初期化します。",
         u"| Initialize all general registers (GR0 to GR7) with the value #AFFF just after a "
         u"successful assembling."},
        {r->item(3),
         u"|アセンブル直後のレジスタ(GR0 - "
         u"GR7)"
         u"に初期化の値として任意の値を設定できます。　ただし、各レジスタに異なる値を設定することは"
         u"できません。",
         u"| Initialize all general registers (GR0 to GR7) with your arbitrary value just after "
         u"assembling."},
        {r->item(4), u"|CASL2 Vorkenta は何もしません。　不定値が格納されます。",
         u"| The assembler in Vorkenta does nothing. In other words, this means that the assembelr "
         u"leaves the initialization values up to the condition of your PC or Windows OS or C/C++ "
         u"compiler."},
    };
    for (const Hint& h : hints)
        setHint(h.widget, QString::fromUtf16(english ? h.enu : h.jpn));

    // Cleared first, so showing the dialog again does not add the lines twice.
    MsgMemo->clear();
    const QStringList lines =
        english
            ? QStringList{u"1. The primary aim of this form is for CASL2 learners to set how to initialize the memory area and General Registers."_s,
                          u"3. PR, Flags(OVF, SF, ZF), SP : These are excluded from initialization."_s,
                          u"9. This configuration window is designed to help our CASL2 learners understand the importance of initialization.  If the assembler is always set to initialize memory and registers to zero values, learners might accidentally obtain a correct result even if they forget to initialize them manually. This prevents them from experiencing errors casused by missing initialization and encourages them to recognize its significance. "_s}
            : QStringList{
                  u"１、CASL2の仕様に定めがないので COMET2 のアセンブル直後のメモリとレジスタの値は不定です。 "_s,
                  u"２．こちらから、アセンブル直後のメモリとレジスタの値を不定にすることも特定の値で初期化することもできます。 ただし、"_s,
                  u"    PR, Flags(OVF, SF, ZF), SP は除きます。"_s,
                  u"３．1番目のゼロで初期化するまたは３番目の #BFFF, #ABCD, #AFFF で初期化するを推奨します。"_s,
                  u"//------------------------------------------------------------------>"_s,
                  u"４．２番目の「乱数値を配置する」は、「初期化しない」と同じです。乱数表により乱数値を格納します。"_s,
                  u"５．５番目の「初期化しない（不定値）」は、アセンブラは何もせずに、 C/C++ コンパイラとユーザ使用のパソコンの状態（つまり、Windows OS の現在のメモリの使用状態）にまかせるの意味です。 これが、C/C++ 言語では「メモリに不定値が入る」ことの元々の意味です。"_s,
                  u"//----------------------------------------------"_s,
                  u"６．Java や C# では変数はゼロやNULLに自動的にコンパイル時に初期化します。　一方、 C/C++ では変数の初期化はコンパイラは行いません。　プログラマが初期化が必要か、必要でないかを判断して、必要ならばソースコードを記述して初期化します。"_s,
                  u"//------------------------------------------------"_s,
                  u"７．CASL2 Vorkenta では　このウインドウから、初期化をする場合も初期化をしない場合もどちらでも選択できます。"_s,
                  u"//----------------------------------------------"_s,
                  u"８．変数の初期化はそろばんで言えば「ご破算に願いましては」とそろばんの上下の玉をゼロに払うことに類似しています。　しかし、プログラミングでは、初期化の値は必ずしもゼロとは限りません。 プログラムの内容に応じて適切な値を記述します。"_s,
                  u"//------------------------------------------------"_s,
                  u"９．この設定ウインドウの目的は、CASL2の学習者が初期化の重要性を学ぶためにあります。アセンブラが常にメモリやレジスタをゼロに初期化するように設定してあると、学習者が初期化を忘れたにもかかわらず偶然に正しい結果得られる場合があり得ます。　これを防ぎ、学習者に初期化の重要性を認識できるようにします。"_s,
                  u"//----EOF-------------------------------------------"_s};
    for (const QString& line : lines)
        MsgMemo->appendPlainText(line);

    // Runs after the texts are set, so the stored choices and edit texts replace those the
    // constructor put in.
    LoadIniSettings();
    // Appending leaves the view at the end. Moving the cursor back shows the first line.
    MsgMemo->moveCursor(QTextCursor::Start);
    MsgMemo->setFocus();
}

// For each area in turn it reads the choice within DialogChoiceRange, the edit's text and the
// edit's number. It passes the three choices to the controller, so the next assembly uses the
// stored ones even if the dialog is cancelled. It then recolours the edits.
void TRegMryIniSetForm::LoadIniSettings()
{
    settings::SettingsAccess access;
    const MemIniFile& ini = access.ini();
    const int mry = settings::readInt(ini, initialKeys::MrySetRadioGroup, initialKeys::DialogChoiceRange);
    MrySetRadioGroup->SetItemIndex(mry);
    MryValEdit->setText(access.read(initialKeys::MryValEditText));
    editNumbers_[Memory] = access.read(initialKeys::iVal_MryValEdit);
    const int dsm = settings::readInt(ini, initialKeys::DSmSetRadioGroup, initialKeys::DialogChoiceRange);
    DSmSetRadioGroup->SetItemIndex(dsm);
    DSmValEdit->setText(access.read(initialKeys::DSmValEditText));
    editNumbers_[DSArea] = access.read(initialKeys::iVal_DSmValEdit);
    const int reg = settings::readInt(ini, initialKeys::RegSetRadioGroup, initialKeys::DialogChoiceRange);
    RegSetRadioGroup->SetItemIndex(reg);
    RegValEdit->setText(access.read(initialKeys::RegValEditText));
    editNumbers_[Registers] = access.read(initialKeys::iVal_RegValEdit);
    if (DialogController* controller = dialogController()) {
        controller->SetMrySetRadioGroup(mry);
        controller->SetDSmSetRadioGroup(dsm);
        controller->SetRegSetRadioGroup(reg);
    }
    for (int area = 0; area < 3; ++area)
        colourEdit(area);
}

// Writes the three choices, texts and numbers in the same key set LoadIniSettings reads. The
// numbers are whatever ApplyBitBtnClick last computed, not values taken from the edits here.
// finish() comes after all nine writes.
void TRegMryIniSetForm::SaveIniSettings()
{
    settings::SettingsAccess access;
    access.write(initialKeys::MrySetRadioGroup, MrySetRadioGroup->ItemIndex());
    access.write(initialKeys::MryValEditText, MryValEdit->text());
    access.write(initialKeys::iVal_MryValEdit, editNumbers_[Memory]);
    access.write(initialKeys::DSmSetRadioGroup, DSmSetRadioGroup->ItemIndex());
    access.write(initialKeys::DSmValEditText, DSmValEdit->text());
    access.write(initialKeys::iVal_DSmValEdit, editNumbers_[DSArea]);
    access.write(initialKeys::RegSetRadioGroup, RegSetRadioGroup->ItemIndex());
    access.write(initialKeys::RegValEditText, RegValEdit->text());
    access.write(initialKeys::iVal_RegValEdit, editNumbers_[Registers]);
    access.finish();
}

void TRegMryIniSetForm::colourEdit(int area)
{
    QLineEdit* e = edit(area);
    QPalette palette = e->palette();
    // Green marks an edit whose group is on "*", the only choice that uses the edit's value.
    palette.setColor(QPalette::Text, group(area)->ItemIndex() == kTypedChoice ? QColor(0, 128, 0)
                                                                              : QColor(Qt::black));
    e->setPalette(palette);
}

void TRegMryIniSetForm::GroupClick()
{
    for (int area = 0; area < 3; ++area)
        colourEdit(area);
}

// The message comes first. The area's record then becomes value 0, text "#0000", hex kind. The
// edit itself keeps the text ReEditValStr already wrote into it.
void TRegMryIniSetForm::storeZero(QLineEdit* e, const QString& message)
{
    ShowMessage(message);
    normalValue_ = 0;
    normalText_ = u"#0000"_s;
    normalKind_ = NumText::kHexHash;
    SetEditData(e);
}

// The edit shows the trimmed, then cleaned, text. Empty input or input with no digits is stored as
// zero, and the method returns false. An unreadable number shows a message and leaves the record
// as it was. Otherwise a "#" hex text is stored in "0x" form, so "#78AF" is recorded as "0x78AF"
// while the edit still shows "#78AF". The result is true only when cleaning corrected nothing.
bool TRegMryIniSetForm::ReEditValStr(QLineEdit* e)
{
    beforeText_ = trimBlanks(e->text());
    e->setText(beforeText_);
    if (beforeText_.isEmpty()) {
        storeZero(
            e,
            u"入力がありません。 空白です。\nとりあえず、ゼロで初期化して続行します。\nReEditValStr(), GetSetRMS!"_s);
        return false;
    }
    const CleanedNumber cleaned = cleanTypedNumber(beforeText_);
    e->setText(cleaned.text);
    if (cleaned.text.isEmpty()) {
        storeZero(
            e,
            u"数値の入力がないので空白と同じです。\nとりあえず、ゼロで初期化して続行します。\nReEditValStr(), GetSetRMS!"_s);
        return false;
    }
    int value = 0;
    if (!readCleanedNumber(cleaned.text, value)) {
        // Nothing is stored for this edit; its record keeps what it held.
        ShowMessage(notANumberText(cleaned.text, langFlag_ != 0));
        return false;
    }
    normalText_ = cleaned.kind == NumText::kHexHash ? u"0x"_s + cleaned.text.mid(1) : cleaned.text;
    normalValue_ = value;
    normalKind_ = cleaned.kind;
    SetEditData(e);
    return !cleaned.corrected;
}

int TRegMryIniSetForm::SetEditData(QLineEdit* e)
{
    // The area is found by which edit pointer was passed; the normal fields must have been set
    // just before the call.
    const int area = e == MryValEdit   ? Memory
                     : e == DSmValEdit ? DSArea
                     : e == RegValEdit ? Registers
                                       : -1;
    // An edit that is none of the three changes no record.
    if (area < 0) {
        ShowMessage(u"Error of else!\n\nSetEditData(), GetSetRMS."_s);
        return -1;
    }
    records_[area].text = normalText_;
    records_[area].value = normalValue_;
    records_[area].kind = normalKind_;
    return area;
}

// Only the three edit numbers change. The records and the controller keep their values until OK.
void TRegMryIniSetForm::ApplyBitBtnClick()
{
    for (int area = 0; area < 3; ++area)
        editNumbers_[area] = GetEditNum(edit(area));
}

// Apply runs first, then only the areas set to "*" are re-read into their records. The records of
// other areas keep their earlier values. The controller gets the records and the three choices
// before the settings are written.
void TRegMryIniSetForm::OkBitBtnClick()
{
    ApplyBitBtnClick();
    for (int area = 0; area < 3; ++area)
        if (group(area)->ItemIndex() == kTypedChoice)
            ReEditValStr(edit(area));
    if (DialogController* controller = dialogController()) {
        controller->SetTypedInitialValues(records_);
        // The next assembly fills with what was just chosen, not with the choices of the last
        // opening.
        controller->SetMrySetRadioGroup(MrySetRadioGroup->ItemIndex());
        controller->SetDSmSetRadioGroup(DSmSetRadioGroup->ItemIndex());
        controller->SetRegSetRadioGroup(RegSetRadioGroup->ItemIndex());
    }
    SaveIniSettings();
    // accept() goes through done(), which writes the same settings a second time.
    accept();
}

void TRegMryIniSetForm::CancelBitBtnClick()
{
    // Through done(), Cancel still writes the dialog's choices and texts to the settings. The
    // controller's records and choices are left as they were.
    reject();
}

void TRegMryIniSetForm::HelpBitBtnClick()
{
    openDialogHelp(u"初期化 メモリとレジスタ"_s, 48);
}

// Qt routes OK, Cancel, Escape and closing the title bar through done(), so each of them saves.
void TRegMryIniSetForm::done(int result)
{
    SaveIniSettings();
    HintDialog::done(result);
}

int ShowRegMryIniSetForm()
{
    // The result is always 0, whatever the dialog returned.
    showModalOnce(RegMryIniSetForm, 1, 5);
    return 0;
}

void RegMryIniSetGuard()
{
    const DialogController* controller = dialogController();
    // Does nothing without a controller or while automatic stepping is disabled.
    if (controller && controller->AutoStepEnabled())
        ShowRegMryIniSetForm();
}
