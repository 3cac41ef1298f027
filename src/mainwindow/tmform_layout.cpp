/*
 * Builds the whole main window in code. BuildLayout creates, in this order, fonts, timers and file
 * dialogs, then the actions, the pop-up menus, the menu bar, the tool bar, and the panels with
 * their grids, and ends by wiring signals and event hooks. The order matters: menu items and tool
 * buttons link to actions that must already exist, the open button takes the pop-up menu, and the
 * panels take the grids as children. Every control gets an object name, so code elsewhere can find
 * it by name with findChild. The handler bodies at the end are the targets of that wiring.
 */
#include "mainwindow/tmform.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/action_link.h"
#include "platform/dock_splitter.h"
#include "platform/panel_status_bar.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"

using namespace Qt::StringLiterals;

// The main form that other parts reach globally. It starts null, so the run and time-machine code
// test it before each use.
TMForm* MForm = nullptr;

namespace {

// The design's fixed-pitch font family. Fonts made from it resolve to IPAGothic once
// installFontSubstitutes has run.
const QString kGothic = u"ＭＳ ゴシック"_s;
// Design colours as RGB triples. The first backs the alternative editor and the machine panel, the
// second the error panel, and the third the splitter handles.
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
const QColor kAppWorkSpace(0xAB, 0xAB, 0xAB);
const QColor kMaroon(0x80, 0x00, 0x00);

// The Windows fixed-pitch Japanese font is not here; IPAGothic stands in for it under
// both its Japanese and its Latin name, so settings that name it keep working.
void installFontSubstitutes()
{
    // Each family is checked before inserting, so a second call adds no duplicate substitute.
    for (const QString& family : {kGothic, u"MS Gothic"_s}) {
        if (!QFont::substitutes(family).contains(u"IPAGothic"_s))
            QFont::insertSubstitution(family, u"IPAGothic"_s);
    }
}

// Sizes are set in pixels, not points, so each number passed here is the font's pixel size as the
// design gives it.
QFont designFont(const QString& family, int pixelSize, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// "text|*.txt;*.asm|all|*.*" as Qt's name filters "text (*.txt *.asm)", "all (*.*)".
QStringList nameFilters(const QString& filter)
{
    // Parts are read in pairs, a name then its patterns. An odd last part with no patterns is
    // dropped. For example, "src|*.txt;*.asm" splits into two parts and gives "src (*.txt *.asm)".
    const QStringList parts = filter.split(u'|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        result << parts[i] + u" ("_s + patterns + u')';
    }
    return result;
}

// A tool-bar picture drawn from a character or two, for commands without a standard icon.
QIcon glyphIcon(const QString& glyph)
{
    // A 32-pixel map at device pixel ratio 2 has a logical size of 16, which is the tool bar's
    // icon size, so the glyph is drawn at double density. The text rectangle is therefore given in
    // logical units, 16 by 16.
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(u"IPAGothic"_s);
    // Two characters, such as "Aa", need the smaller 11-pixel font to fit the 16-pixel square. A
    // single character gets 15.
    font.setPixelSize(glyph.size() > 1 ? 11 : 15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x10, 0x30, 0x70));
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

QFrame* makePanel(const char* name, QWidget* parent = nullptr)
{
    // The object name is what lets other code look the panel up by name.
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

// Lays children out filling a panel, one after the other, without margins.
template <class Layout> Layout* bare(QWidget* panel)
{
    // The layout's constructor installs it on the panel, so callers only add widgets to the
    // returned layout.
    auto* layout = new Layout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

void colourPanel(QWidget* panel, const QColor& colour)
{
    // Auto-fill is what makes the palette's window colour appear. Without it, a child widget does
    // not paint its own background.
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, colour);
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
}

// The standard edit actions work on the edit control that has the keyboard focus.
template <class PlainFn, class LineFn> void onFocusedEdit(PlainFn plain, LineFn line)
{
    // Only a focused QPlainTextEdit or QLineEdit is acted on. With the focus anywhere else,
    // nothing happens, so one action serves both editors and every line edit.
    QWidget* focus = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(focus))
        plain(edit);
    else if (auto* lineEdit = qobject_cast<QLineEdit*>(focus))
        line(lineEdit);
}

} // namespace

void TMForm::BuildLayout()
{
    // Substitutes come first, so the form font set just below and every later designFont call
    // already resolve to the mapped family.
    installFontSubstitutes();
    setObjectName(u"MForm"_s);
    setWindowTitle(u"MForm"_s);
    setFont(designFont(kGothic, 13));

    // The order matters. Actions must exist before the menus and buttons link to them, the pop-up
    // menu before the open button takes it, and the grids and panels before bindControlEvents
    // connects their signals and hooks.
    buildNonVisual();
    buildActions();
    buildPopupMenus();
    buildMenus();
    buildToolBar();
    buildPanels();
    bindControlEvents();
}

void TMForm::buildNonVisual()
{
    // A named object for application-wide events, parented to the form so it is deleted with it.
    ApplicationEvents1 = new QObject(this);
    ApplicationEvents1->setObjectName(u"ApplicationEvents1"_s);

    // Each timer is parented to the form and created stopped, with its interval in milliseconds.
    // Nothing here starts one; only their timeouts are connected, in bindControlEvents.
    auto timer = [this](const char* name, int interval) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        return t;
    };
    uTimer = timer("uTimer", 500);
    uIN_Timer = timer("uIN_Timer", 500);
    StateTimer = timer("StateTimer", 1000);

    // All four dialogs share three defaults: "txt" is added to names typed without a suffix, the
    // filters come from the bar-separated pattern text, and the start folder is the relative
    // "SRC".
    auto dialog = [this](const char* name, const QString& filter, const QString& file) {
        auto* d = new QFileDialog(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setDefaultSuffix(u"txt"_s);
        d->setNameFilters(nameFilters(filter));
        d->setDirectory(u"SRC"_s);
        if (!file.isEmpty())
            d->selectFile(file);
        return d;
    };
    OpenDialog =
        dialog("OpenDialog", u"テキスト(ソース） ファイル|*.txt|アセンブラ ファイル|*.asm"_s,
               u"SRC/Untitled.txt"_s);
    SaveDialog =
        dialog("SaveDialog", u"テキスト（ソース） ファイル|*.txt|アセンブラ ファイル|*.asm"_s,
               u"Untitled.txt"_s);
    // A file dialog opens files unless switched to save mode, as the two save dialogs are here.
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    FileOpen1Dialog =
        dialog("FileOpen1Dialog", u"ソース|*.txt;*.asm|すべてのファイル|*.*"_s, QString());
    FileOpen1Dialog->setWindowTitle(u"ファイル（ソースコード）を開く"_s);
    // This dialog accepts only one file that already exists.
    FileOpen1Dialog->setFileMode(QFileDialog::ExistingFile);
    FileSaveAs1Dialog = dialog(
        "FileSaveAs1Dialog", u"ソースコード　テキスト　ファイル|*.txt;*.asm|すべてのファイル|*.*"_s,
        u"Untitled.txt"_s);
    FileSaveAs1Dialog->setAcceptMode(QFileDialog::AcceptSave);
}

void TMForm::buildActions()
{
    // A plain object owns every action, so all of them are deleted with the form.
    ActionList1 = new QObject(this);
    ActionList1->setObjectName(u"ActionList1"_s);

    // Each action gets its object name, a "category" property and its shortcut. An empty key
    // sequence leaves it without a shortcut.
    auto action = [this](const char* name, const QString& category, const QString& caption,
                         const QKeySequence& key = QKeySequence()) {
        auto* a = new QAction(caption, ActionList1);
        a->setObjectName(QString::fromLatin1(name));
        a->setProperty("category", category);
        a->setShortcut(key);
        return a;
    };
    const QString file = u"ファイル"_s;
    const QString edit = u"編集"_s;
    const QString search = u"検索"_s;
    const QString print = u"印刷"_s;
    const QString assemble = u"アセンブル"_s;
    const QString help = u"ヘルプ"_s;
    const QString run = u"実行"_s;

    FileOpen1 = action("FileOpen1", file, u"開く(&O)..."_s, QKeySequence(u"Ctrl+O"_s));
    FileSaveAs1 = action("FileSaveAs1", file, u"名前を付けて保存(&A)..."_s);
    EditCut1 = action("EditCut1", edit, u"切り取り(&T)"_s, QKeySequence(u"Ctrl+X"_s));
    EditCopy1 = action("EditCopy1", edit, u"コピー(&C)"_s, QKeySequence(u"Ctrl+C"_s));
    EditPaste1 = action("EditPaste1", edit, u"貼り付け(&P)"_s, QKeySequence(u"Ctrl+V"_s));
    EditSelectAll1 = action("EditSelectAll1", edit, u"すべて選択(&A)"_s, QKeySequence(u"Ctrl+A"_s));
    EditUndo1 = action("EditUndo1", edit, u"元に戻す(&U)"_s, QKeySequence(u"Ctrl+Z"_s));
    EditDelete1 = action("EditDelete1", edit, u"削除(&D)"_s, QKeySequence(u"Del"_s));
    FileNew1Action = action("FileNew1Action", file, u"新規作成(&N)"_s, QKeySequence(u"Ctrl+N"_s));
    FileSaveAction = action("FileSaveAction", file, u"上書き保存(&S)"_s, QKeySequence(u"Ctrl+S"_s));
    SearchFind1 = action("SearchFind1", search, u"検索(&F)..."_s, QKeySequence(u"Ctrl+F"_s));
    SearchFindNext1 = action("SearchFindNext1", search, u"次を検索(&N)"_s, QKeySequence(u"F3"_s));
    SearchReplace1 = action("SearchReplace1", search, u"置換(&R)"_s, QKeySequence(u"Ctrl+R"_s));
    SearchFindFirst1 = action("SearchFindFirst1", search, u"先頭から検索(&I)"_s);
    // Default search texts are kept on the three search actions as the "findText" property.
    SearchFind1->setProperty("findText", u"LD"_s);
    SearchReplace1->setProperty("findText", u"LAD"_s);
    SearchFindFirst1->setProperty("findText", u"ST"_s);
    FileSrcPrintSetup1 = action("FileSrcPrintSetup1", print, u"ソースコード印刷設定(&U)..."_s);
    FileMryPrintSetup2 = action("FileMryPrintSetup2", print, u"ページ設定(&U)..."_s);
    MryPrintDlg1 = action("MryPrintDlg1", print, u"印刷(&P)..."_s, QKeySequence(u"Ctrl+P"_s));
    AssembleAction = action("AssembleAction", assemble, u"アセンブル(&A)"_s, QKeySequence(u"F4"_s));
    SettingOfAssemblerAction =
        action("SettingOfAssemblerAction", assemble, u"アセンブラの設定(&S)"_s);
    HelpContents1 = action("HelpContents1", help, u"目次(&C)"_s);
    HelpTopicSearch1 = action("HelpTopicSearch1", help, u"トピックの検索(&T)"_s);
    HelpOnHelp1 = action("HelpOnHelp1", help, u"ヘルプの使い方(&H)"_s);
    HelpContextAction1 = action("HelpContextAction1", help, u"HelpContextAction1"_s);
    DspEffAdrCntAction = action("DspEffAdrCntAction", u"ツール"_s, u"実効アドレスとその値表示"_s);
    RunFastAction = action("RunFastAction", run, u"高速実行 (&F)"_s, QKeySequence(u"Ctrl+F5"_s));
    RunAutoStepAction = action("RunAutoStepAction", run, u"連続実行"_s, QKeySequence(u"F5"_s));
    RunAutoStepAgainAction =
        action("RunAutoStepAgainAction", run, u"連続実行再開"_s, QKeySequence(u"F7"_s));
    RunOneStepAction =
        action("RunOneStepAction", run, u"一時停止兼ステップ実行"_s, QKeySequence(u"F6"_s));
    KExitAction = action("KExitAction", run, u"KExitAction"_s, QKeySequence(u"F9"_s));
    GotoLineAction = action("GotoLineAction", search, u"指定の行を可視範囲入れる"_s);
    MoveToMryAdrAction =
        action("MoveToMryAdrAction", search, u"指定のアドレス（メモリ）へ移動する"_s);
    MoveToMryValAction = action("MoveToMryValAction", search, u"指定の値のメモリを探す"_s);
    AllLineUpperCaseAction =
        action("AllLineUpperCaseAction", edit, u"全行を小文字から大文字に変換する"_s,
               QKeySequence(u"Ctrl+Shift+O"_s));
    ALineUpperCaseAction = action("ALineUpperCaseAction", edit, u"指定の一行を大文字に変換する"_s,
                                  QKeySequence(u"Ctrl+Shift+L"_s));
    DialogFontEdit1 = action("DialogFontEdit1", u"ダイアログ"_s, u"フォントの選択(&F)..."_s);
    // The font dialog's starting font, Tahoma at 16 pixels, is kept on the action as the
    // "dialogFont" property.
    DialogFontEdit1->setProperty("dialogFont", designFont(u"Tahoma"_s, 16));
    SearchFindAFileInFilesAction = action("SearchFindAFileInFilesAction", search,
                                          u"ファイルを探す"_s, QKeySequence(u"Ctrl+Shift+F"_s));
    TimeAnalysisAction = action("TimeAnalysisAction", u"表示"_s, u"TimeAnalysisAction"_s);
    ZenToHanSpaceAction =
        action("ZenToHanSpaceAction", edit, u"全角の空白を半角の空白に置換する"_s);
    Action1 = action("Action1", QString(), u"Action1"_s);
    Action2 = action("Action2", QString(), u"Action2"_s);
    Action3 = action("Action3", QString(), u"Action3"_s);

    // An action answers its own shortcut only when no menu item can; here that is the one
    // standing only on a tool button.
    addAction(EditDelete1);
}

void TMForm::buildPopupMenus()
{
    // The open button's drop-down has fifteen items with empty captions. Each stores its index as
    // data and passes itself to DropDownMenuItemClick, so one handler serves all fifteen.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(u"PopupMenu2"_s);
    // Addresses of the fifteen members, so the loop fills each member in index order. The count
    // must match the loop bound of 15 and the array in dropDownMenuItem.
    QAction** items[] = {
        &DropDownMenuItem0,  &DropDownMenuItem1,  &DropDownMenuItem2,  &DropDownMenuItem3,
        &DropDownMenuItem4,  &DropDownMenuItem5,  &DropDownMenuItem6,  &DropDownMenuItem7,
        &DropDownMenuItem8,  &DropDownMenuItem9,  &DropDownMenuItem10, &DropDownMenuItem11,
        &DropDownMenuItem12, &DropDownMenuItem13, &DropDownMenuItem14,
    };
    for (int i = 0; i < 15; ++i) {
        auto* item = PopupMenu2->addAction(QString());
        item->setObjectName(u"DropDownMenuItem%1"_s.arg(i));
        item->setData(i);
        // The item is captured by value, so each connection reports its own item, not the last one
        // made.
        connect(item, &QAction::triggered, this, [this, item] { DropDownMenuItemClick(item); });
        *items[i] = item;
    }

    PopupMenuOnMsgErrorStrGrid = new QMenu(this);
    PopupMenuOnMsgErrorStrGrid->setObjectName(u"PopupMenuOnMsgErrorStrGrid"_s);
    MenuItem_0 = PopupMenuOnMsgErrorStrGrid->addAction(u"Copy"_s);
    MenuItem_0->setObjectName(u"MenuItem_0"_s);

    PopupMenuOnMsgStrGrid = new QMenu(this);
    PopupMenuOnMsgStrGrid->setObjectName(u"PopupMenuOnMsgStrGrid"_s);
    Copytheselectedmessagesonclick1 =
        PopupMenuOnMsgStrGrid->addAction(u"Copy the selected messages on click"_s);
    Copytheselectedmessagesonclick1->setObjectName(u"Copytheselectedmessagesonclick1"_s);
}

void TMForm::buildMenus()
{
    // setMenuBar gives the bar to the window, which owns it and places it at the top.
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    setMenuBar(MainMenu1);

    // A submenu is made under its parent menu, or on the bar when the parent is null. The menu and
    // the action that shows it in its parent carry the same object name.
    auto menu = [this](QMenu* parentMenu, const char* name, const QString& title) {
        QMenu* m = parentMenu ? parentMenu->addMenu(title) : MainMenu1->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // An item standing for an action takes its caption and shortcut unless given its own.
    auto item = [](QMenu* m, const char* name, const QString& caption, QAction* action = nullptr,
                   const QKeySequence& key = QKeySequence()) {
        auto* a = new QAction(caption, m);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        m->addAction(a);
        // Items without an action are left standalone. The ones that do anything get their own
        // connection in bindControlEvents.
        if (action)
            linkMenuItemToAction(a, action);
        return a;
    };
    // A separator is an action too. Naming it lets it be kept and hidden, as N21 is below.
    auto separator = [](QMenu* m, const char* name = nullptr) {
        QAction* s = m->addSeparator();
        if (name)
            s->setObjectName(QString::fromLatin1(name));
        return s;
    };

    FileMenuItem = menu(nullptr, "FileMenuItem", u"ファイル(&F)"_s);
    FileNewMenuItem = item(FileMenuItem, "FileNewMenuItem", QString(), FileNew1Action);
    FileNewTemplateMenuItem =
        item(FileMenuItem, "FileNewTemplateMenuItem", u"新規ひな型プログラム(&T)"_s, nullptr,
             QKeySequence(u"Ctrl+Alt+T"_s));
    FileOpenMenuItem = item(FileMenuItem, "FileOpenMenuItem", u"開く(&O)..."_s, nullptr,
                            QKeySequence(u"Ctrl+O"_s));
    FileSaveMenuItem = item(FileMenuItem, "FileSaveMenuItem", QString(), FileSaveAction);
    FileSaveAsMenuItem = item(FileMenuItem, "FileSaveAsMenuItem", QString(), FileSaveAs1);
    separator(FileMenuItem);
    ScodePrintMenuItem = item(FileMenuItem, "ScodePrintMenuItem", u"ソースコードの印刷 (&S)"_s);
    MryPrintMenuItem = item(FileMenuItem, "MryPrintMenuItem", u"メモリ領域全体の印刷 (&M)"_s,
                            nullptr, QKeySequence(u"Ctrl+P"_s));
    MrySelectPrintMEenuItem =
        item(FileMenuItem, "MrySelectPrintMEenuItem", u"メモリの指定領域の印刷"_s);
    separator(FileMenuItem);
    ImportTxtMenuItem = item(FileMenuItem, "ImportTxtMenuItem", u"インポート機能... (&I)"_s);
    // Hidden from the menu, yet still connected to its handler in bindControlEvents.
    ImportTxtMenuItem->setVisible(false);
    separator(FileMenuItem);
    FileExitMenuItem =
        item(FileMenuItem, "FileExitMenuItem", u"閉じる(&X)"_s, nullptr, QKeySequence(u"Alt+F4"_s));

    EditMenuItem = menu(nullptr, "EditMenuItem", u"編集(&E)"_s);
    UndoMenuItem = item(EditMenuItem, "UndoMenuItem", QString(), EditUndo1);
    separator(EditMenuItem);
    CutMenuItem = item(EditMenuItem, "CutMenuItem", QString(), EditCut1);
    CopyMenuItem = item(EditMenuItem, "CopyMenuItem", QString(), EditCopy1);
    PasteMenuItem = item(EditMenuItem, "PasteMenuItem", QString(), EditPaste1);
    separator(EditMenuItem);
    SelectAllMenuItem = item(EditMenuItem, "SelectAllMenuItem", QString(), EditSelectAll1);
    separator(EditMenuItem);
    CommentMenuItem = item(EditMenuItem, "CommentMenuItem", u"選択行のコメントの切り替え"_s,
                           nullptr, QKeySequence(u"Ctrl+Alt+M"_s));
    separator(EditMenuItem);
    ALineUpperCaseMenuItem =
        item(EditMenuItem, "ALineUpperCaseMenuItem", QString(), ALineUpperCaseAction);
    AllLinesUpperCaseMenuItem =
        item(EditMenuItem, "AllLinesUpperCaseMenuItem", QString(), AllLineUpperCaseAction);
    separator(EditMenuItem);
    ZenToHanSpaceMenuItem =
        item(EditMenuItem, "ZenToHanSpaceMenuItem", QString(), ZenToHanSpaceAction);

    FindMainMenuItem = menu(nullptr, "FindMainMenuItem", u"検索(&S)"_s);
    SearchFindFirstMenuItem =
        item(FindMainMenuItem, "SearchFindFirstMenuItem", QString(), SearchFindFirst1);
    // The find-first and find-next items are hidden, although their actions and shortcuts still
    // exist.
    SearchFindFirstMenuItem->setVisible(false);
    FindMenuItem = item(FindMainMenuItem, "FindMenuItem", QString(), SearchFind1);
    FindNextMenuItem = item(FindMainMenuItem, "FindNextMenuItem", QString(), SearchFindNext1);
    FindNextMenuItem->setVisible(false);
    ReplaceMenuItem = item(FindMainMenuItem, "ReplaceMenuItem", QString(), SearchReplace1);
    separator(FindMainMenuItem);
    FindOptionMenuItem = item(FindMainMenuItem, "FindOptionMenuItem", u"検索のオプション"_s);
    separator(FindMainMenuItem);
    FindAFileInFilesMenuItem =
        item(FindMainMenuItem, "FindAFileInFilesMenuItem", QString(), SearchFindAFileInFilesAction);
    separator(FindMainMenuItem);
    GoToLineMenuItem = item(FindMainMenuItem, "GoToLineMenuItem", u"指定行へ移動する"_s);
    separator(FindMainMenuItem);
    MoveToMryAdrMenuItem =
        item(FindMainMenuItem, "MoveToMryAdrMenuItem", QString(), MoveToMryAdrAction);
    MoveToMryValMenuItem =
        item(FindMainMenuItem, "MoveToMryValMenuItem", QString(), MoveToMryValAction);

    ViewMenuItem = menu(nullptr, "ViewMenuItem", u"表示(&V)"_s);
    FontMenuItem = item(ViewMenuItem, "FontMenuItem", QString(), DialogFontEdit1);
    separator(ViewMenuItem);
    StyleMenuItem = item(ViewMenuItem, "StyleMenuItem", u"表示スタイルの選択 (&S)"_s);
    MemoRichMenuItem = menu(ViewMenuItem, "MemoRichMenuItem", u"エディタの選択(&E)"_s);
    // The editor-choice submenu is hidden through its menu action. Its two items are checkable,
    // Memo starts checked, and RichEdit's item carries data 1.
    MemoRichMenuItem->menuAction()->setVisible(false);
    MemoMenuItem = item(MemoRichMenuItem, "MemoMenuItem", u"Memo(&M)"_s);
    MemoMenuItem->setCheckable(true);
    MemoMenuItem->setChecked(true);
    RichEditMenuItem = item(MemoRichMenuItem, "RichEditMenuItem", u"RichEdit(&R)"_s);
    RichEditMenuItem->setCheckable(true);
    RichEditMenuItem->setData(1);
    TimeAnalystMenuItem = menu(ViewMenuItem, "TimeAnalystMenuItem", u"時間関数の選択(&T)"_s);
    // The exclusive group makes the three timing choices behave as radio items: checking one
    // unchecks the others.
    timeAnalystGroup_ = new QActionGroup(this);
    timeAnalystGroup_->setExclusive(true);
    StdClockMenuItem = item(TimeAnalystMenuItem, "StdClockMenuItem", u"std::&clock()"_s);
    StdChronoMenuItem = item(TimeAnalystMenuItem, "StdChronoMenuItem", u"std::ch&rono"_s);
    QueryPerformanceCountMenuItem =
        item(TimeAnalystMenuItem, "QueryPerformanceCountMenuItem", u"&Query Performance Count"_s);
    int tag = 0;
    // Data follows the order of this list: clock 0, chrono 1, performance count 2. The handler
    // receives the sender and can tell the three apart by it.
    for (QAction* radio : {StdClockMenuItem, StdChronoMenuItem, QueryPerformanceCountMenuItem}) {
        radio->setCheckable(true);
        radio->setData(tag++);
        timeAnalystGroup_->addAction(radio);
    }
    QueryPerformanceCountMenuItem->setChecked(true);
    MenuItemN10 = separator(ViewMenuItem, "MenuItemN10");
    // The two language items are in no action group, so checking one does not uncheck the other.
    // Both start hidden, with Japanese checked.
    MenuItemENU = item(ViewMenuItem, "MenuItemENU", u"英　語 表示 (&E)"_s);
    MenuItemENU->setCheckable(true);
    MenuItemENU->setVisible(false);
    MenuItemJPN = item(ViewMenuItem, "MenuItemJPN", u"日本語 表示 (&N)"_s);
    MenuItemJPN->setCheckable(true);
    MenuItemJPN->setChecked(true);
    MenuItemJPN->setVisible(false);

    AssembleMainMenuItem = menu(nullptr, "AssembleMainMenuItem", u"アセンブラ(&A)"_s);
    AssembleMenuItem =
        item(AssembleMainMenuItem, "AssembleMenuItem", u"アセンブルする(&A)"_s, AssembleAction);
    separator(AssembleMainMenuItem);
    RegMryIniSetMenuItem =
        item(AssembleMainMenuItem, "RegMryIniSetMenuItem", u"レジスタとメモリの初期化の設定"_s);
    BinaryCodeOffsetMenuItem = item(AssembleMainMenuItem, "BinaryCodeOffsetMenuItem",
                                    u"オフセット配置（アセンブル時）の 設定 (&O)"_s);
    separator(AssembleMainMenuItem);
    SettingsAssemblerMenuItem = item(AssembleMainMenuItem, "SettingsAssemblerMenuItem", QString(),
                                     SettingOfAssemblerAction);

    RunMainMenuItem = menu(nullptr, "RunMainMenuItem", u"実行(&R)"_s);
    RunAutoStepMenuItem =
        item(RunMainMenuItem, "RunAutoStepMenuItem", QString(), RunAutoStepAction);
    RunOneStepMenuItem = item(RunMainMenuItem, "RunOneStepMenuItem", QString(), RunOneStepAction);
    RunAutoStepAgainMenuItem =
        item(RunMainMenuItem, "RunAutoStepAgainMenuItem", QString(), RunAutoStepAgainAction);
    separator(RunMainMenuItem);
    // This item is not linked to KExitAction, but bindControlEvents sends its trigger to the same
    // KExitActionExecute.
    KExitMenuItem =
        item(RunMainMenuItem, "KExitMenuItem", u"強制終了"_s, nullptr, QKeySequence(u"F9"_s));
    separator(RunMainMenuItem);
    RunFastMenuItem = item(RunMainMenuItem, "RunFastMenuItem", QString(), RunFastAction);
    RunRiskyFastMenuItem =
        item(RunMainMenuItem, "RunRiskyFastMenuItem", u"最速実行 リスク付き (&R)"_s);

    ToolMenuItem = menu(nullptr, "ToolMenuItem", u"ツール (&T)"_s);
    ReWriteMryValMenuItem = item(ToolMenuItem, "ReWriteMryValMenuItem", u"メモリの書き換え(&M)"_s);
    ReWriteRegValMenuItem =
        item(ToolMenuItem, "ReWriteRegValMenuItem", u"レジスタの書き換え(&R)"_s);
    separator(ToolMenuItem);
    DspEffAdrCntFormMenuItem =
        item(ToolMenuItem, "DspEffAdrCntFormMenuItem", QString(), DspEffAdrCntAction);
    separator(ToolMenuItem);
    ClockCtrlBoxMenuItem = item(ToolMenuItem, "ClockCtrlBoxMenuItem", u"タイムマシンの起動(&C)"_s);
    ClockCtrlBoxSetteiMenuItem =
        item(ToolMenuItem, "ClockCtrlBoxSetteiMenuItem", u"タイムマシンの設定(&S)"_s);

    HelpMenuItem = menu(nullptr, "HelpMenuItem", u"ヘルプ(&H)"_s);
    MenuItemHelpGenereal =
        item(HelpMenuItem, "MenuItemHelpGenereal", u"ヘルプ (&H)"_s, HelpOnHelp1);
    MenuItemHelpJPN = item(HelpMenuItem, "MenuItemHelpJPN", u" CASL2  仕様書 ヘルプ (&N)"_s);
    MenuItemHelpENU = item(HelpMenuItem, "MenuItemHelpENU", u"英語の CASL2  仕様書 ヘルプ (&E)"_s);
    OnlineHelpMenuItem = item(HelpMenuItem, "OnlineHelpMenuItem", u"オンラインサポート情報 (&L)"_s);
    // N21 is kept in a member and starts hidden, like the HTML help item after it.
    N21 = separator(HelpMenuItem, "N21");
    N21->setVisible(false);
    MenuItemHtmlHelp = item(HelpMenuItem, "MenuItemHtmlHelp", u"HTML_Help"_s);
    MenuItemHtmlHelp->setVisible(false);
    separator(HelpMenuItem);
    // Both about-box items start hidden and with no caption; of the three about items only the
    // version one is shown.
    AboutBoxGlobalAreaMenuItem = item(HelpMenuItem, "AboutBoxGlobalAreaMenuItem", QString());
    AboutBoxGlobalAreaMenuItem->setVisible(false);
    AboutBox1MenuItem = item(HelpMenuItem, "AboutBox1MenuItem", QString());
    AboutBox1MenuItem->setVisible(false);
    HelpAboutMenuItem = item(HelpMenuItem, "HelpAboutMenuItem", u"バージョン情報 (&A)"_s);
}

void TMForm::buildToolBar()
{
    // The bar is fixed in place: it cannot be moved or floated, and its toggle action is disabled
    // so it cannot be hidden from the context menu. Its 26-pixel height fits 22-pixel buttons with
    // 16-pixel icons.
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFixedHeight(26);
    ToolBar1->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // Each button enters the bar through the action that addWidget returns. That slot action is
    // passed to linkToolButtonToAction together with the button and the command action. Buttons
    // with no command action are wired in bindControlEvents instead.
    auto button = [this](const char* name, const QIcon& icon, QAction* action = nullptr) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(icon);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        b->setFixedSize(25, 22);
        QAction* slot = ToolBar1->addWidget(b);
        if (action)
            linkToolButtonToAction(b, action, slot);
        return b;
    };
    // Icons taken from the current style follow the platform's look rather than bundled pictures.
    auto standard = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };

    FileNewToolButton = button("FileNewToolButton", standard(QStyle::SP_FileIcon), FileNew1Action);
    FileNewTemplateToolButton = button("FileNewTemplateToolButton", glyphIcon(u"雛"_s));
    // The open button has no command action. Its arrow opens the fifteen-item drop-down, its face
    // sends clicked to its own handler, and it is widened to 37 to fit the arrow.
    FileOpenToolButton = button("FileOpenToolButton", standard(QStyle::SP_DialogOpenButton));
    FileOpenToolButton->setMenu(PopupMenu2);
    FileOpenToolButton->setPopupMode(QToolButton::MenuButtonPopup);
    FileOpenToolButton->setFixedSize(37, 22);
    FileSaveToolButton =
        button("FileSaveToolButton", standard(QStyle::SP_DialogSaveButton), FileSaveAction);
    ToolBar1->addSeparator();
    DeleteToolButton = button("DeleteToolButton", standard(QStyle::SP_TrashIcon), EditDelete1);
    CutToolButton = button("CutToolButton", glyphIcon(u"切"_s), EditCut1);
    CopyToolButton = button("CopyToolButton", glyphIcon(u"複"_s), EditCopy1);
    PasteToolButton = button("PasteToolButton", glyphIcon(u"貼"_s), EditPaste1);
    UndoToolButton = button("UndoToolButton", glyphIcon(u"戻"_s), EditUndo1);
    ToolBar1->addSeparator();
    FindToolButton = button("FindToolButton", glyphIcon(u"検"_s), SearchFind1);
    ReplaceToolButton = button("ReplaceToolButton", glyphIcon(u"置"_s), SearchReplace1);
    ToAllLineUpperCaseToolButton =
        button("ToAllLineUpperCaseToolButton", glyphIcon(u"Aa"_s), AllLineUpperCaseAction);
    ZenToHanSpaceToolButton =
        button("ZenToHanSpaceToolButton", glyphIcon(u"空"_s), ZenToHanSpaceAction);
    FileInFilesToolButton = button("FileInFilesToolButton", standard(QStyle::SP_DirOpenIcon),
                                   SearchFindAFileInFilesAction);
    ToolBar1->addSeparator();
    AssembleToolButton = button("AssembleToolButton", glyphIcon(u"ア"_s), AssembleAction);
    RunAutoStepToolButton =
        button("RunAutoStepToolButton", standard(QStyle::SP_MediaPlay), RunAutoStepAction);
    RunOneStepToolButton =
        button("RunOneStepToolButton", standard(QStyle::SP_MediaPause), RunOneStepAction);
    RunAutoStepAgainToolButton =
        button("RunAutoStepAgainToolButton", standard(QStyle::SP_MediaSkipForward),
               RunAutoStepAgainAction);
    KExitToolButton = button("KExitToolButton", standard(QStyle::SP_MediaStop), KExitAction);
    RunFastToolButton =
        button("RunFastToolButton", standard(QStyle::SP_MediaSeekForward), RunFastAction);
    // The halt button starts disabled. With the icon-only style, its caption does not appear on
    // the face; the tip shows on hover.
    HaultToolButton = button("HaultToolButton", standard(QStyle::SP_BrowserStop));
    HaultToolButton->setText(u"強制終了"_s);
    HaultToolButton->setToolTip(u"強制終了"_s);
    HaultToolButton->setEnabled(false);
    ToolBar1->addSeparator();
    EffAdrCntToolButton = button("EffAdrCntToolButton", glyphIcon(u"効"_s), DspEffAdrCntAction);
    RollBackToolButton = button("RollBackToolButton", standard(QStyle::SP_MediaSeekBackward));
    HelpToolButton = button("HelpToolButton", standard(QStyle::SP_DialogHelpButton));
    HelpToolButton->setText(u"ヘルプの表示"_s);
    HelpToolButton->setToolTip(u"ヘルプの表示"_s);
    ToolBar1->addSeparator();

    // Bold 16-pixel text, centred at the bottom. The 160-pixel minimum keeps the label from
    // shrinking when its text is short.
    StateLabel = new QLabel(ToolBar1);
    StateLabel->setObjectName(u"StateLabel"_s);
    StateLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    StateLabel->setFont(designFont(kGothic, 16, true));
    StateLabel->setMinimumWidth(160);
    ToolBar1->addWidget(StateLabel);
    ToolBar1->addSeparator();

    // These three buttons have no action; their clicks go to their own handlers in
    // bindControlEvents.
    GoToLineToolButton = button("GoToLineToolButton", glyphIcon(u"行"_s));
    MoveToMryAdrToolButton = button("MoveToMryAdrToolButton", glyphIcon(u"番"_s));
    MoveToMryValToolButton = button("MoveToMryValToolButton", glyphIcon(u"値"_s));
}

void TMForm::buildPanels()
{
    // Four panels with widths in pixels: panel 0 is only 5 wide, then 170, the path panel, and 50.
    StatusBar1 = new PanelStatusBar(4, this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setFixedHeight(23);
    StatusBar1->setPanelWidth(0, 5);
    StatusBar1->setPanelWidth(1, 170);
    // The path panel is 1000 wide in the design; a fixed 1000 would hold every window at
    // least that wide, so the spare panel after it takes what the window can give.
    StatusBar1->setPanelWidth(2, 480);
    StatusBar1->setPanelWidth(3, 50);
    // Only StatusBar1 becomes the window's status bar. StatusBar2 is placed in the client layout
    // under the body instead.
    setStatusBar(StatusBar1);

    StatusBar2 = new PanelStatusBar(1);
    StatusBar2->setObjectName(u"StatusBar2"_s);
    StatusBar2->setFixedHeight(19);
    // Only the window's own status bar keeps a size grip; this one is turned off.
    StatusBar2->setSizeGripEnabled(false);

    // Grids first, because the panels below add them as children.
    buildGrids();

    // Message panel.
    MsgWarnPanel = makePanel("MsgWarnPanel");
    bare<QVBoxLayout>(MsgWarnPanel)->addWidget(MsgStrGrid);

    // Editor panel: the alternative editor left of the editor.
    EditPanel = makePanel("EditPanel");
    // Created without a parent; adding it to the layout makes it the panel's child.
    Memo = new QPlainTextEdit;
    Memo->setObjectName(u"Memo"_s);
    Memo->setFont(designFont(u"Tahoma"_s, 19));
    // With no wrapping, each source line stays one visual line. Both scroll bars are always shown.
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setTabChangesFocus(false);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        // The selection stays visible while another control has the focus.
        QPalette pal = Memo->palette();
        pal.setColor(QPalette::Inactive, QPalette::Highlight,
                     pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     pal.color(QPalette::Active, QPalette::HighlightedText));
        Memo->setPalette(pal);
    }
    RichEdit = new QPlainTextEdit;
    RichEdit->setObjectName(u"RichEdit"_s);
    RichEdit->setPlainText(u"RichEdit \nText Editor"_s);
    // The alternative editor is held at 100 pixels wide and sits left of Memo.
    RichEdit->setFixedWidth(100);
    {
        QPalette pal = RichEdit->palette();
        pal.setColor(QPalette::Base, kMoneyGreen);
        RichEdit->setPalette(pal);
    }
    auto* editLayout = bare<QHBoxLayout>(EditPanel);
    editLayout->addWidget(RichEdit);
    // A stretch of 1 gives Memo all the width beyond RichEdit's fixed 100.
    editLayout->addWidget(Memo, 1);

    // Error panel.
    MsgErrorPanel = makePanel("MsgErrorPanel");
    colourPanel(MsgErrorPanel, kAppWorkSpace);
    // A fixed width, so the error panel keeps 393 pixels however the splitter moves.
    MsgErrorPanel->setFixedWidth(393);
    bare<QVBoxLayout>(MsgErrorPanel)->addWidget(MsgErrorStrGrid);

    // Machine panel: registers on top, memory below, the stack docked under the memory.
    MryPanel = makePanel("MryPanel");
    bare<QVBoxLayout>(MryPanel)->addWidget(MryStrGrid);
    MryStackPanel = makePanel("MryStackPanel");
    bare<QVBoxLayout>(MryStackPanel)->addWidget(StackStrGrid);
    MryMainPanel = makePanel("MryMainPanel");
    colourPanel(MryMainPanel, kMoneyGreen);
    // A vertical split of memory above and stack below, with a 3-pixel handle and no pane under 10
    // pixels. 57 is the docked extent.
    MryStackSplitter = new DockSplitter(Qt::Vertical);
    MryStackSplitter->setObjectName(u"MryStackSplitter"_s);
    MryStackSplitter->setHandleWidth(3);
    MryStackSplitter->setMinimumPaneExtent(10);
    MryStackSplitter->setPanes(MryPanel, MryStackPanel, 1);
    MryStackSplitter->setHandleColor(kMaroon);
    MryStackSplitter->setDockedExtent(57);
    bare<QVBoxLayout>(MryMainPanel)->addWidget(MryStackSplitter);

    RegPanel = makePanel("RegPanel");
    bare<QVBoxLayout>(RegPanel)->addWidget(RegAStrGrid);
    // Computed once, here: all rows plus two more rows' height. With 10 rows of 23 this gives 276.
    // A later change of the row count or row height leaves this height as it is.
    RegPanel->setFixedHeight((RegAStrGrid->grid()->rowCount() + 2) *
                             RegAStrGrid->defaultRowHeight());
    RegMryMainPanel = makePanel("RegMryMainPanel");
    // The register and memory column is held at 144 pixels wide.
    RegMryMainPanel->setFixedWidth(144);
    auto* regMryLayout = bare<QVBoxLayout>(RegMryMainPanel);
    regMryLayout->addWidget(RegPanel);
    regMryLayout->addWidget(MryMainPanel, 1);
    // A short window clips the machine panel rather than growing.
    regMryLayout->setSizeConstraint(QLayout::SetNoConstraint);
    // With the vertical policy Ignored, the panel's size hint plays no part in the window's
    // height.
    RegMryMainPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

    // Right of the editor: the machine panel at the left, the error panel at the right; the
    // views let one of them fill the row and hide the other.
    NonEditPanel = makePanel("NonEditPanel");
    auto* nonEditLayout = bare<QHBoxLayout>(NonEditPanel);
    nonEditLayout->addWidget(RegMryMainPanel);
    // A zero stretch between the two fixed-width panels, 144 and 393, takes whatever width is left
    // between them.
    nonEditLayout->addStretch(0);
    nonEditLayout->addWidget(MsgErrorPanel);

    // Splits the editor from everything to its right. Neither pane goes below 200 pixels, and the
    // docked extent is 300.
    MemoMrySplitter = new DockSplitter(Qt::Horizontal);
    MemoMrySplitter->setObjectName(u"MemoMrySplitter"_s);
    MemoMrySplitter->setHandleWidth(3);
    MemoMrySplitter->setMinimumPaneExtent(200);
    MemoMrySplitter->setPanes(EditPanel, NonEditPanel, 0);
    MemoMrySplitter->setHandleColor(kMaroon);
    MemoMrySplitter->setDockedExtent(300);

    NonMsgWarnPanel = makePanel("NonMsgWarnPanel");
    bare<QVBoxLayout>(NonMsgWarnPanel)->addWidget(MemoMrySplitter);

    // The outermost vertical split: the editor row above, the message panel below, with 55 as the
    // docked extent.
    MsgSplitter = new DockSplitter(Qt::Vertical);
    MsgSplitter->setObjectName(u"MsgSplitter"_s);
    MsgSplitter->setHandleWidth(3);
    MsgSplitter->setMinimumPaneExtent(10);
    MsgSplitter->setPanes(NonMsgWarnPanel, MsgWarnPanel, 1);
    MsgSplitter->setHandleColor(kMaroon);
    MsgSplitter->setDockedExtent(55);

    NonCtrlPanel = makePanel("NonCtrlPanel");
    bare<QVBoxLayout>(NonCtrlPanel)->addWidget(MsgSplitter);

    buildCtrlPanel();

    // The client area is a column: the body, then StatusBar2. In the body, NonCtrlPanel takes all
    // the spare width and the control panel keeps its fixed 260.
    auto* client = new QWidget(this);
    auto* clientLayout = bare<QVBoxLayout>(client);
    auto* body = new QWidget(client);
    auto* bodyLayout = bare<QHBoxLayout>(body);
    bodyLayout->addWidget(NonCtrlPanel, 1);
    bodyLayout->addWidget(CtrlPanel);
    clientLayout->addWidget(body, 1);
    clientLayout->addWidget(StatusBar2);
    setCentralWidget(client);
}

void TMForm::buildGrids()
{
    // Every grid is made by its view, whose grid() holds the cells. Counts and fixed rows and
    // columns go to that store; row height and column width go to the view.
    auto grid = [](const char* name, int cols, int rows, int rowHeight, int colWidth, int fixedCols,
                   int fixedRows) {
        auto* view = new StringGridView;
        view->setObjectName(QString::fromLatin1(name));
        StringGrid* store = view->grid();
        store->setColCount(cols);
        store->setRowCount(rows);
        store->setFixedCols(fixedCols);
        store->setFixedRows(fixedRows);
        view->setDefaultRowHeight(rowHeight);
        view->setDefaultColWidth(colWidth);
        return view;
    };
    // Sizes of the design; the grid layouts of the window's creation reshape some of them.
    MsgStrGrid = grid("MsgStrGrid", 2, 40, 20, 654, 1, 0);
    MsgStrGrid->setFont(designFont(kGothic, 15));
    MsgStrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The error grid selects whole rows, in one contiguous run, so a copy takes neighbouring
    // messages together.
    MsgErrorStrGrid = grid("MsgErrorStrGrid", 2, 50, 27, 50, 0, 0);
    MsgErrorStrGrid->setFont(designFont(kGothic, 16));
    MsgErrorStrGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MsgErrorStrGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);

    RegAStrGrid = grid("RegAStrGrid", 35, 10, 23, 64, 0, 0);
    RegAStrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RegAStrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Memory grid with 7000 rows by 35 columns, as memgrid::kRows and kCols give, and the first
    // row fixed as a header.
    MryStrGrid = grid("MryStrGrid", 35, 7000, 23, 64, 0, 1);

    // Stack grid with 500 rows by 20 columns, as memgrid::kStackRows and kStackCols give.
    StackStrGrid = grid("StackStrGrid", 20, 500, 23, 64, 0, 0);
    StackStrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The control panel's small register grid: its rows 3 x n + 6 mark the registers, so it
    // has rows up to GR7's 27.
    RegStrGrid = grid("RegStrGrid", 23, 28, 20, 20, 1, 1);
    RegStrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RegStrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only 23 by 25 pixels of this grid are shown.
    RegStrGrid->setFixedSize(23, 25);

    // Mouse tracking makes the viewports report moves with no button pressed, which the move
    // handlers need for the cell under the mouse, the cell regGridHint takes for its hint.
    for (StringGridView* mouseWatched : {MryStrGrid, RegAStrGrid})
        mouseWatched->viewport()->setMouseTracking(true);
}

void TMForm::buildCtrlPanel()
{
    CtrlPanel = makePanel("CtrlPanel");
    // The control panel is held at 260 wide; its children are laid out with 10-pixel side margins
    // and 8-pixel spacing.
    CtrlPanel->setFixedWidth(260);
    auto* layout = new QVBoxLayout(CtrlPanel);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(8);
    // A short window clips the panel rather than growing.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    CtrlPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);

    // The panel's buttons are fixed in size and font, each centred in its row.
    auto pushButton = [this](const char* name, const QString& caption, QSize size,
                             const QFont& font) {
        auto* b = new QPushButton(caption, CtrlPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(size);
        b->setFont(font);
        return b;
    };
    EffAdrCntBitBtn = pushButton("EffAdrCntBitBtn", u"実効アドレス表示を起動"_s, QSize(209, 89),
                                 designFont(kGothic, 13, true));
    RollBackBitBtn = pushButton("RollBackBitBtn", u"ロールバック機能を起動"_s, QSize(209, 86),
                                designFont(kGothic, 13));
    layout->addWidget(EffAdrCntBitBtn, 0, Qt::AlignHCenter);
    layout->addWidget(RollBackBitBtn, 0, Qt::AlignHCenter);

    // The run code writes the clock count into this label. It wraps its text within a fixed 233 by
    // 49.
    jKazuLabel = new QLabel(CtrlPanel);
    jKazuLabel->setObjectName(u"jKazuLabel"_s);
    jKazuLabel->setFixedSize(233, 49);
    jKazuLabel->setFont(designFont(u"メイリオ"_s, 15, true));
    jKazuLabel->setWordWrap(true);
    layout->addWidget(jKazuLabel, 0, Qt::AlignHCenter);

    SpeedTrackBarGroupBox = new QGroupBox(u"クロック周波数設定"_s, CtrlPanel);
    SpeedTrackBarGroupBox->setObjectName(u"SpeedTrackBarGroupBox"_s);
    SpeedTrackBar = new QSlider(Qt::Horizontal, SpeedTrackBarGroupBox);
    SpeedTrackBar->setObjectName(u"SpeedTrackBar"_s);
    // Range 0 to 10, starting at 5; arrow keys move by 2, page keys by 1. In AutoStepIntervalOf's
    // table, position 5 is 500 ms and 9 is 10 ms. Position 10 lies past the table and gets 1 ms.
    SpeedTrackBar->setRange(0, 10);
    SpeedTrackBar->setValue(5);
    SpeedTrackBar->setSingleStep(2);
    SpeedTrackBar->setPageStep(1);
    SpeedTrackBar->setTickPosition(QSlider::TicksBelow);
    SpeedTrackBar->setTickInterval(1);
    bare<QVBoxLayout>(SpeedTrackBarGroupBox)->addWidget(SpeedTrackBar);
    SpeedTrackBarGroupBox->layout()->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(SpeedTrackBarGroupBox);

    TraceGroupBox = new QGroupBox(CtrlPanel);
    TraceGroupBox->setObjectName(u"TraceGroupBox"_s);
    TraceGroupBox->setFont(designFont(kGothic, 15, true));
    auto* traceLayout = new QGridLayout(TraceGroupBox);
    traceLayout->setContentsMargins(6, 4, 6, 4);
    // All four trace boxes start checked.
    auto check = [this](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, TraceGroupBox);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(true);
        return c;
    };
    ScodeCheckBox = check("ScodeCheckBox", u"ソース"_s);
    MryCheckBox = check("MryCheckBox", u"メモリ"_s);
    RegCheckBox = check("RegCheckBox", u"レジスタ"_s);
    StackCheckBox = check("StackCheckBox", u"スタック"_s);
    traceLayout->addWidget(ScodeCheckBox, 0, 0);
    traceLayout->addWidget(MryCheckBox, 0, 1);
    traceLayout->addWidget(RegCheckBox, 1, 0);
    traceLayout->addWidget(StackCheckBox, 1, 1);
    layout->addWidget(TraceGroupBox);

    StackAreaOpenButton = pushButton("StackAreaOpenButton", u"Stack Area Open"_s, QSize(185, 57),
                                     designFont(kGothic, 15, true));
    MsgStrGridOpenButton = pushButton("MsgStrGridOpenButton", u"Message Area Open"_s,
                                      QSize(185, 57), designFont(kGothic, 15, true));
    layout->addWidget(StackAreaOpenButton, 0, Qt::AlignHCenter);
    layout->addWidget(MsgStrGridOpenButton, 0, Qt::AlignHCenter);

    RichEdit1 = new QPlainTextEdit(CtrlPanel);
    RichEdit1->setObjectName(u"RichEdit1"_s);
    RichEdit1->setFixedSize(64, 25);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The small register grid, made without a parent in buildGrids, joins the control panel here.
    // It sits beside RichEdit1, with a stretch after them to keep both at the left.
    RegStrGrid->setParent(CtrlPanel);
    auto* smallRow = new QHBoxLayout;
    smallRow->addWidget(RichEdit1);
    smallRow->addWidget(RegStrGrid);
    smallRow->addStretch(1);
    layout->addLayout(smallRow);
    // The last stretch takes all spare height, keeping the controls packed at the top.
    layout->addStretch(1);
}

void TMForm::bindControlEvents()
{
    // Standard edit actions.
    connect(EditCut1, &QAction::triggered, this, [] {
        // Each edit action works on the focused editor only, through onFocusedEdit.
        onFocusedEdit([](QPlainTextEdit* e) { e->cut(); }, [](QLineEdit* e) { e->cut(); });
    });
    connect(EditCopy1, &QAction::triggered, this, [] {
        onFocusedEdit([](QPlainTextEdit* e) { e->copy(); }, [](QLineEdit* e) { e->copy(); });
    });
    connect(EditPaste1, &QAction::triggered, this, [] {
        onFocusedEdit([](QPlainTextEdit* e) { e->paste(); }, [](QLineEdit* e) { e->paste(); });
    });
    connect(EditSelectAll1, &QAction::triggered, this, [] {
        onFocusedEdit([](QPlainTextEdit* e) { e->selectAll(); },
                      [](QLineEdit* e) { e->selectAll(); });
    });
    connect(EditUndo1, &QAction::triggered, this, [] {
        onFocusedEdit([](QPlainTextEdit* e) { e->undo(); }, [](QLineEdit* e) { e->undo(); });
    });
    connect(EditDelete1, &QAction::triggered, this, [] {
        // Only selected text is deleted. The plain editor's cursor removes nothing without a
        // selection. The line edit's del is called only when text is selected, because with none
        // it would delete the character to the right of the cursor.
        onFocusedEdit([](QPlainTextEdit* e) { e->textCursor().removeSelectedText(); },
                      [](QLineEdit* e) {
                          if (e->hasSelectedText())
                              e->del();
                      });
    });

    // Actions with handlers of their own.
    const std::pair<QAction*, void (TMForm::*)()> executes[] = {
        {FileNew1Action, &TMForm::FileNew1ActionExecute},
        {FileSaveAction, &TMForm::FileSaveActionExecute},
        {AssembleAction, &TMForm::AssembleActionExecute},
        {SettingOfAssemblerAction, &TMForm::SettingOfAssemblerActionExecute},
        {HelpTopicSearch1, &TMForm::HelpTopicSearch1Execute},
        {HelpOnHelp1, &TMForm::HelpOnHelp1Execute},
        {HelpContextAction1, &TMForm::HelpContextAction1Execute},
        {DspEffAdrCntAction, &TMForm::DspEffAdrCntActionExecute},
        {RunFastAction, &TMForm::RunFastActionExecute},
        {RunAutoStepAction, &TMForm::RunAutoStepActionExecute},
        {RunAutoStepAgainAction, &TMForm::RunAutoStepAgainActionExecute},
        {RunOneStepAction, &TMForm::RunOneStepActionExecute},
        {KExitAction, &TMForm::KExitActionExecute},
        {GotoLineAction, &TMForm::GotoLineActionExecute},
        {MoveToMryAdrAction, &TMForm::MoveToMryAdrActionExecute},
        {MoveToMryValAction, &TMForm::MoveToMryValActionExecute},
        {AllLineUpperCaseAction, &TMForm::AllLineUpperCaseActionExecute},
        {ALineUpperCaseAction, &TMForm::ALineUpperCaseActionExecute},
        {SearchFindAFileInFilesAction, &TMForm::SearchFindAFileInFilesActionExecute},
        {ZenToHanSpaceAction, &TMForm::ZenToHanSpaceActionExecute},
        // Menu items with handlers of their own.
        {FileNewTemplateMenuItem, &TMForm::FileNewTemplateMenuItemClick},
        {FileOpenMenuItem, &TMForm::OnFileOpenMenuItemClick},
        {ScodePrintMenuItem, &TMForm::OnScodePrintMenuItemClick},
        {MryPrintMenuItem, &TMForm::OnMryPrintMenuItemClick},
        {MrySelectPrintMEenuItem, &TMForm::OnMrySelectPrintMEenuItemClick},
        {ImportTxtMenuItem, &TMForm::ImportTxtMenuItemClick},
        {FileExitMenuItem, &TMForm::FileExitMenuItemClick},
        {CommentMenuItem, &TMForm::OnCommentMenuItemClick},
        {GoToLineMenuItem, &TMForm::OnGoToLineMenuItemClick},
        {StyleMenuItem, &TMForm::OnStyleMenuItemClick},
        {MemoMenuItem, &TMForm::OnMemoMenuItemClick},
        {RichEditMenuItem, &TMForm::OnRichEditMenuItemClick},
        {MenuItemENU, &TMForm::OnMenuItemENUClick},
        {MenuItemJPN, &TMForm::OnMenuItemJPNClick},
        {RegMryIniSetMenuItem, &TMForm::RegMryIniSetMenuItemClick},
        {BinaryCodeOffsetMenuItem, &TMForm::BinaryCodeOffsetMenuItemClick},
        {KExitMenuItem, &TMForm::KExitActionExecute},
        {RunRiskyFastMenuItem, &TMForm::RunRiskyFastMenuItemClick},
        {ReWriteMryValMenuItem, &TMForm::OnReWriteMryValMenuItemClick},
        {ReWriteRegValMenuItem, &TMForm::OnReWriteRegValMenuItemClick},
        {ClockCtrlBoxMenuItem, &TMForm::OnClockCtrlBoxMenuItemClick},
        {ClockCtrlBoxSetteiMenuItem, &TMForm::OnClockCtrlBoxSetteiMenuItemClick},
        {MenuItemHelpJPN, &TMForm::OnMenuItemHelpJPNClick},
        {MenuItemHelpENU, &TMForm::MenuItemHelpENUClick},
        {OnlineHelpMenuItem, &TMForm::OnlineHelpMenuItemClick},
        {MenuItemHtmlHelp, &TMForm::MenuItemHtmlHelpClick},
        {AboutBoxGlobalAreaMenuItem, &TMForm::OnAboutBoxGlobalAreaMenuItemClick},
        {AboutBox1MenuItem, &TMForm::AboutBox1MenuItemClick},
        {HelpAboutMenuItem, &TMForm::HelpAboutMenuItemClick},
        {MenuItem_0, &TMForm::MenuItem_0Click},
        {Copytheselectedmessagesonclick1, &TMForm::OnCopytheselectedmessagesonclick1Click},
    };
    // One connection per pair in the table. An action missing from the table has no handler.
    // KExitMenuItem shares KExitActionExecute with KExitAction.
    for (const auto& [action, handler] : executes)
        connect(action, &QAction::triggered, this, handler);

    // The time-analysis action and the three timing items all pass their sender to one handler.
    // The three items can be told apart by the data 0 to 2 set in buildMenus.
    connect(TimeAnalysisAction, &QAction::triggered, this,
            [this] { TimeAnalysisActionExecute(TimeAnalysisAction); });
    for (QAction* radio : {StdClockMenuItem, StdChronoMenuItem, QueryPerformanceCountMenuItem})
        connect(radio, &QAction::triggered, this,
                [this, radio] { TimeAnalysisActionExecute(radio); });

    // Buttons that stand for no action.
    const std::pair<QAbstractButton*, void (TMForm::*)()> clicks[] = {
        {FileNewTemplateToolButton, &TMForm::OnFileNewTemplateToolButtonClick},
        {FileOpenToolButton, &TMForm::OnFileOpenToolButtonClick},
        {HaultToolButton, &TMForm::OnHaultToolButtonClick},
        {RollBackToolButton, &TMForm::OnRollBackToolButtonClick},
        {HelpToolButton, &TMForm::OnHelpToolButtonClick},
        {GoToLineToolButton, &TMForm::GoToLineToolButtonClick},
        {MoveToMryAdrToolButton, &TMForm::MoveToMryAdrToolButtonClick},
        {MoveToMryValToolButton, &TMForm::MoveToMryValToolButtonClick},
        {EffAdrCntBitBtn, &TMForm::EffAdrCntBitBtnClick},
        {RollBackBitBtn, &TMForm::RollBackBitBtnClick},
        {StackAreaOpenButton, &TMForm::OnStackAreaOpenButtonClick},
        {MsgStrGridOpenButton, &TMForm::OnMsgStrGridOpenButtonClick},
    };
    // Buttons that stand for an action are not in this table; their clicks reach the action
    // through the link made in buildToolBar.
    for (const auto& [b, handler] : clicks)
        connect(b, &QAbstractButton::clicked, this, handler);

    // UniqueConnection means a second run of this binding still leaves one connection per timer,
    // so a tick never calls its handler twice.
    connect(uTimer, &QTimer::timeout, this, &TMForm::uTimerTimer, Qt::UniqueConnection);
    connect(uIN_Timer, &QTimer::timeout, this, &TMForm::uIN_TimerTimer, Qt::UniqueConnection);
    connect(StateTimer, &QTimer::timeout, this, &TMForm::StateTimerTimer, Qt::UniqueConnection);

    // Pop-up menus of the message grids.
    const std::pair<StringGridView*, QMenu*> popups[] = {
        {MsgErrorStrGrid, PopupMenuOnMsgErrorStrGrid},
        {MsgStrGrid, PopupMenuOnMsgStrGrid},
    };
    for (const auto& [view, popup] : popups) {
        // Right-clicks become customContextMenuRequested. The position arrives in viewport
        // coordinates, so it is mapped from the viewport to global before the menu pops up.
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(
            view, &QWidget::customContextMenuRequested, popup,
            [view, popup](const QPoint& pos) { popup->popup(view->viewport()->mapToGlobal(pos)); });
    }

    // The two editors report the same nine events.
    auto editorEvents = [this](QPlainTextEdit* editor, void (TMForm::*change)(),
                               void (TMForm::*click)(), void (TMForm::*dblClick)(),
                               void (TMForm::*enter)(), void (TMForm::*keyDown)(QKeyEvent*),
                               void (TMForm::*keyUp)(QKeyEvent*), void (TMForm::*activate)(),
                               void (TMForm::*mouseDown)(QMouseEvent*),
                               void (TMForm::*mouseEnter)()) {
        // textChanged is a real signal. The other eight events come through the editor's
        // WidgetEvents hooks, whose lambdas call the given member pointers on this form.
        connect(editor, &QPlainTextEdit::textChanged, this, change);
        WidgetEvents* ev = WidgetEvents::of(editor);
        ev->onClick = [this, click] { (this->*click)(); };
        ev->onDblClick = [this, dblClick] { (this->*dblClick)(); };
        ev->onEnter = [this, enter] { (this->*enter)(); };
        ev->onKeyDown = [this, keyDown](QKeyEvent* e) { (this->*keyDown)(e); };
        ev->onKeyUp = [this, keyUp](QKeyEvent* e) { (this->*keyUp)(e); };
        ev->onMouseActivate = [this, activate] { (this->*activate)(); };
        ev->onMouseDown = [this, mouseDown](QMouseEvent* e) { (this->*mouseDown)(e); };
        ev->onMouseEnter = [this, mouseEnter] { (this->*mouseEnter)(); };
    };
    editorEvents(Memo, &TMForm::OnMemoChange, &TMForm::OnMemoClick, &TMForm::OnMemoDblClick,
                 &TMForm::OnMemoEnter, &TMForm::OnMemoKeyDown, &TMForm::OnMemoKeyUp,
                 &TMForm::OnMemoMouseActivate, &TMForm::OnMemoMouseDown, &TMForm::OnMemoMouseEnter);
    editorEvents(RichEdit, &TMForm::OnRichEditChange, &TMForm::OnRichEditClick,
                 &TMForm::OnRichEditDblClick, &TMForm::OnRichEditEnter, &TMForm::OnRichEditKeyDown,
                 &TMForm::OnRichEditKeyUp, &TMForm::OnRichEditMouseActivate,
                 &TMForm::OnRichEditMouseDown, &TMForm::OnRichEditMouseEnter);

    // The memory grid's input events all go to its own handlers through the hooks of its
    // WidgetEvents object.
    WidgetEvents* mry = WidgetEvents::of(MryStrGrid);
    mry->onClick = [this] { OnMryStrGridClick(); };
    mry->onDblClick = [this] { OnMryStrGridDblClick(); };
    mry->onEnter = [this] { OnMryStrGridEnter(); };
    mry->onKeyDown = [this](QKeyEvent* e) { OnMryStrGridKeyDown(e); };
    mry->onKeyUp = [this](QKeyEvent* e) { OnMryStrGridKeyUp(e); };
    mry->onMouseDown = [this](QMouseEvent* e) { OnMryStrGridMouseDown(e); };
    mry->onMouseEnter = [this] { OnMryStrGridMouseEnter(); };
    mry->onMouseMove = [this](QMouseEvent* e) { OnMryStrGridMouseMove(e); };
    mry->onMouseUp = [this](QMouseEvent* e) { OnMryStrGridMouseUp(e); };
    mry->onWheelDown = [this](QWheelEvent* e) { OnMryStrGridMouseWheelDown(e); };
    mry->onWheelUp = [this](QWheelEvent* e) { OnMryStrGridMouseWheelUp(e); };
    // Painting of each memory cell is handed to On_MryStrGridDrawCell with the cell's column, row,
    // rectangle and state.
    MryStrGrid->setDrawCellHook(
        [this](QPainter* p, int col, int row, const QRect& rect, GridDrawState state) {
            On_MryStrGridDrawCell(p, col, row, rect, state);
        });

    WidgetEvents* reg = WidgetEvents::of(RegAStrGrid);
    reg->onKeyDown = [this](QKeyEvent* e) { RegAStrGridKeyDown(e); };
    reg->onKeyUp = [this](QKeyEvent* e) { RegAStrGridKeyUp(e); };
    reg->onMouseMove = [this](QMouseEvent* e) { OnRegAStrGridMouseMove(e); };
    RegAStrGrid->setDrawCellHook(
        [this](QPainter* p, int col, int row, const QRect& rect, GridDrawState state) {
            OnRegAStrGridDrawCell(p, col, row, rect, state);
        });

    WidgetEvents::of(StackStrGrid)->onKeyUp = [this](QKeyEvent* e) { OnStackStrGridKeyUp(e); };
    StackStrGrid->setDrawCellHook(
        [this](QPainter* p, int col, int row, const QRect& rect, GridDrawState state) {
            OnEventStackStrGridDrawCell(p, col, row, rect, state);
        });
    // Scrolling the stack grid reports the change through the store's topRowChanged signal, not
    // through the view.
    connect(StackStrGrid->grid(), &StringGrid::topRowChanged, this,
            &TMForm::OnStackStrGridTopLeftChanged);

    WidgetEvents* msg = WidgetEvents::of(MsgStrGrid);
    msg->onMouseDown = [this](QMouseEvent* e) { OnMsgStrGridMouseDown(e); };
    msg->onMouseUp = [this](QMouseEvent* e) { OnMsgWarnStrGridMouseUp(e); };
    msg->onWheelDown = [this](QWheelEvent* e) { MsgStrGridMouseWheelDown(e); };
    msg->onWheelUp = [this](QWheelEvent* e) { MsgStrGridMouseWheelUp(e); };

    WidgetEvents* err = WidgetEvents::of(MsgErrorStrGrid);
    err->onKeyUp = [this](QKeyEvent* e) { OnMsgErrorStrGridKeyUp(e); };
    err->onMouseDown = [this](QMouseEvent* e) { OnMsgErrorStrGridMouseDown(e); };
    err->onMouseEnter = [this] { OnMsgErrorStrGridMouseEnter(); };
    err->onMouseUp = [this](QMouseEvent* e) { OnMsgErrorStrGridMouseUp(e); };
    err->onWheelDown = [this](QWheelEvent* e) { OnMsgErrorStrGridMouseWheelDown(e); };
    err->onWheelUp = [this](QWheelEvent* e) { OnMsgErrorStrGridMouseWheelUp(e); };

    // valueChanged fires for drags, keys and setValue alike. The setValue(5) in buildCtrlPanel
    // runs before this connection, so building the window does not call the handler.
    connect(SpeedTrackBar, &QSlider::valueChanged, this, &TMForm::OnSpeedTrackBarChange);
    WidgetEvents::of(SpeedTrackBar)->onKeyUp = [this](QKeyEvent* e) { OnSpeedTrackBarKeyUp(e); };
    WidgetEvents::of(jKazuLabel)->onMouseEnter = [this] { OnRunKazuLabelMouseEnter(); };
}

// Maps 0 to 14 to the drop-down items made in buildPopupMenus. Any other index, negative or 15 and
// up, gives null. For example, 3 gives DropDownMenuItem3 and 15 gives null.
QAction* TMForm::dropDownMenuItem(int index) const
{
    QAction* const items[] = {
        DropDownMenuItem0,  DropDownMenuItem1,  DropDownMenuItem2,  DropDownMenuItem3,
        DropDownMenuItem4,  DropDownMenuItem5,  DropDownMenuItem6,  DropDownMenuItem7,
        DropDownMenuItem8,  DropDownMenuItem9,  DropDownMenuItem10, DropDownMenuItem11,
        DropDownMenuItem12, DropDownMenuItem13, DropDownMenuItem14,
    };
    return index >= 0 && index < 15 ? items[index] : nullptr;
}

// Handlers whose work lives in other parts of the window; empty until their owners fill them.
// clang-format off

void TMForm::OnScodePrintMenuItemClick() {}
// The menu-item handlers here are reached through the executes table in bindControlEvents.
void TMForm::OnMryPrintMenuItemClick() {}
void TMForm::OnMrySelectPrintMEenuItemClick() {}
void TMForm::ImportTxtMenuItemClick() {}
void TMForm::OnCommentMenuItemClick() {}
void TMForm::OnGoToLineMenuItemClick() {}
void TMForm::OnStyleMenuItemClick() {}
void TMForm::RegMryIniSetMenuItemClick() {}
void TMForm::BinaryCodeOffsetMenuItemClick() {}
void TMForm::RunRiskyFastMenuItemClick() {}
void TMForm::OnReWriteMryValMenuItemClick() {}
void TMForm::OnReWriteRegValMenuItemClick() {}
void TMForm::OnClockCtrlBoxMenuItemClick() {}
void TMForm::OnClockCtrlBoxSetteiMenuItemClick() {}
void TMForm::OnMenuItemHelpJPNClick() {}
void TMForm::MenuItemHelpENUClick() {}
void TMForm::OnlineHelpMenuItemClick() {}
void TMForm::MenuItemHtmlHelpClick() {}
void TMForm::OnAboutBoxGlobalAreaMenuItemClick() {}
void TMForm::AboutBox1MenuItemClick() {}
void TMForm::HelpAboutMenuItemClick() {}
void TMForm::OnHaultToolButtonClick() {}
void TMForm::OnRollBackToolButtonClick() {}
void TMForm::OnHelpToolButtonClick() {}
void TMForm::GoToLineToolButtonClick() {}
void TMForm::MoveToMryAdrToolButtonClick() {}
void TMForm::MoveToMryValToolButtonClick() {}
void TMForm::MenuItem_0Click() {}
void TMForm::OnCopytheselectedmessagesonclick1Click() {}

void TMForm::FileOpen1BeforeExecute() {}
void TMForm::OnFileOpen1Accept() {}
void TMForm::FileSaveAs1BeforeExecute() {}
void TMForm::FileSaveAs1Accept() {}
void TMForm::OnSearchReplace1Accept() {}
void TMForm::OnSearchReplace1ReplaceDialogClose() {}
void TMForm::FileSrcPrintSetup1BeforeExecute() {}
void TMForm::FileSrcPrintSetup1Accept() {}
void TMForm::OnMryPrintDlg1Accept() {}
void TMForm::OnMryPrintDlg1Cancel() {}
void TMForm::OnMryPrintDlg1Hint() {}
void TMForm::AssembleActionExecute() {}
void TMForm::SettingOfAssemblerActionExecute() {}
void TMForm::HelpTopicSearch1Execute() {}
void TMForm::HelpOnHelp1Execute() {}
void TMForm::HelpContextAction1Execute() {}
void TMForm::DspEffAdrCntActionExecute() {}
void TMForm::RunFastActionExecute() {}
void TMForm::RunAutoStepActionExecute() {}
void TMForm::RunAutoStepAgainActionExecute() {}
void TMForm::RunOneStepActionExecute() {}
// Reached from both KExitAction and KExitMenuItem, which bindControlEvents connects to it.
void TMForm::KExitActionExecute() {}
void TMForm::GotoLineActionExecute() {}
void TMForm::MoveToMryAdrActionExecute() {}
void TMForm::MoveToMryValActionExecute() {}
void TMForm::AllLineUpperCaseActionExecute() {}
void TMForm::ALineUpperCaseActionExecute() {}
void TMForm::OnDialogFontEdit1BeforeExecute() {}
void TMForm::OnDialogFontEdit1Accept() {}
void TMForm::ONDialogFontEdit1Cancel() {}
void TMForm::SearchFindAFileInFilesActionExecute() {}

// Runs on every textChanged of Memo, including changes made by code.
void TMForm::OnMemoChange() {}
void TMForm::OnMemoClick() {}
void TMForm::OnMemoDblClick() {}
void TMForm::OnMemoEnter() {}
void TMForm::OnMemoKeyDown(QKeyEvent*) {}
void TMForm::OnMemoKeyUp(QKeyEvent*) {}
void TMForm::OnMemoMouseActivate() {}
void TMForm::OnMemoMouseDown(QMouseEvent*) {}
void TMForm::OnMemoMouseEnter() {}
void TMForm::OnRichEditChange() {}
void TMForm::OnRichEditClick() {}
void TMForm::OnRichEditDblClick() {}
void TMForm::OnRichEditEnter() {}
void TMForm::OnRichEditKeyDown(QKeyEvent*) {}
void TMForm::OnRichEditKeyUp(QKeyEvent*) {}
void TMForm::OnRichEditMouseActivate() {}
void TMForm::OnRichEditMouseDown(QMouseEvent*) {}
void TMForm::OnRichEditMouseEnter() {}

// The memory grid handlers are called through the WidgetEvents hooks of MryStrGrid set in
// bindControlEvents.
void TMForm::OnMryStrGridClick() {}
void TMForm::OnMryStrGridDblClick() {}
void TMForm::On_MryStrGridDrawCell(QPainter*, int, int, const QRect&, GridDrawState) {}
void TMForm::OnMryStrGridEnter() {}
void TMForm::OnMryStrGridGetEditText(int, int, QString&) {}
void TMForm::OnMryStrGridKeyDown(QKeyEvent*) {}
void TMForm::OnMryStrGridKeyUp(QKeyEvent*) {}
void TMForm::OnMryStrGridMouseDown(QMouseEvent*) {}
void TMForm::OnMryStrGridMouseEnter() {}
void TMForm::OnMryStrGridMouseMove(QMouseEvent*) {}
void TMForm::OnMryStrGridMouseUp(QMouseEvent*) {}
void TMForm::OnMryStrGridMouseWheelDown(QWheelEvent*) {}
void TMForm::OnMryStrGridMouseWheelUp(QWheelEvent*) {}
void TMForm::OnRegAStrGridDrawCell(QPainter*, int, int, const QRect&, GridDrawState) {}
void TMForm::OnRegAStrGridGetEditText(int, int, QString&) {}
void TMForm::RegAStrGridKeyDown(QKeyEvent*) {}
void TMForm::RegAStrGridKeyUp(QKeyEvent*) {}
void TMForm::OnRegAStrGridMouseMove(QMouseEvent*) {}
void TMForm::OnEventStackStrGridDrawCell(QPainter*, int, int, const QRect&, GridDrawState) {}
void TMForm::OnStackStrGridKeyUp(QKeyEvent*) {}
// Runs on each topRowChanged of the stack grid's store.
void TMForm::OnStackStrGridTopLeftChanged() {}
void TMForm::OnMsgStrGridMouseDown(QMouseEvent*) {}
void TMForm::OnMsgWarnStrGridMouseUp(QMouseEvent*) {}
void TMForm::MsgStrGridMouseWheelDown(QWheelEvent*) {}
void TMForm::MsgStrGridMouseWheelUp(QWheelEvent*) {}
void TMForm::OnMsgErrorStrGridKeyUp(QKeyEvent*) {}
void TMForm::OnMsgErrorStrGridMouseDown(QMouseEvent*) {}
void TMForm::OnMsgErrorStrGridMouseEnter() {}
void TMForm::OnMsgErrorStrGridMouseUp(QMouseEvent*) {}
void TMForm::OnMsgErrorStrGridMouseWheelDown(QWheelEvent*) {}
void TMForm::OnMsgErrorStrGridMouseWheelUp(QWheelEvent*) {}

void TMForm::OnSpeedTrackBarChange() {}
void TMForm::OnSpeedTrackBarKeyUp(QKeyEvent*) {}
void TMForm::OnRunKazuLabelMouseEnter() {}
// Runs on each timeout of uTimer, 500 ms apart once started, through the one unique connection.
void TMForm::uTimerTimer() {}
// Runs on each timeout of uIN_Timer, 500 ms apart once started.
void TMForm::uIN_TimerTimer() {}
// Runs on each timeout of StateTimer, 1000 ms apart once started.
void TMForm::StateTimerTimer() {}
void TMForm::EffAdrCntBitBtnClick() {}
void TMForm::RollBackBitBtnClick() {}
void TMForm::ApplicationEvents1Hint() {}
void TMForm::OnApplicationEvents1ShowHint() {}
// clang-format on
