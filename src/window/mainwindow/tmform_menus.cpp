// Building the main window's actions, menus, pop-up menus and tool bar.
#include "mainwindow/tmform.h"

#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>

#include "dialogs/dialog_support.h"
#include "mainwindow/tmform_layout_helpers.h"
#include "platform_ui/action_link.h"

using namespace Qt::StringLiterals;
using tmformlayout::designFont;
using tmformlayout::kGothic;

// Builds every QAction the window uses. Each action gets an object name equal to its member's
// name, a caption, an optional shortcut and a dynamic "category" property. All of them are
// children of ActionList1, so they live as long as the form. This must run before buildMenus and
// buildToolBar, which link menu items and tool buttons to these members and would otherwise read
// unset pointers.
void TMForm::buildActions()
{
    // A plain QObject owns the actions rather than a widget. Their shortcuts are therefore not
    // live until some widget adds the action, which is why EditDelete1 is added to the form at the
    // end.
    ActionList1 = new QObject(this);
    ActionList1->setObjectName(u"ActionList1"_s);

    // Shared factory for the actions. Leaving out the key gives an empty QKeySequence, which means
    // no shortcut. The name is read as Latin-1 because every name passed is a plain ASCII literal.
    auto action = [this](const char* name, const QString& category, const QString& caption,
                         const QKeySequence& key = QKeySequence()) {
        auto* a = new QAction(caption, ActionList1);
        a->setObjectName(QString::fromLatin1(name));
        a->setProperty("category", category);
        a->setShortcut(key);
        return a;
    };
    // Category labels stored in each action's "category" property, so actions can be grouped by
    // reading property("category") rather than by menu placement.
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
    // These three search actions each carry a preset string in the dynamic property "findText".
    // Anything that wants it reads it with property("findText"); the action's caption and shortcut
    // are unaffected.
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
    // Here the caption is the object name itself. Unlike most captions, it has no accelerator
    // marker.
    HelpContextAction1 = action("HelpContextAction1", help, u"HelpContextAction1"_s);
    DspEffAdrCntAction = action("DspEffAdrCntAction", u"ツール"_s, u"実効アドレスとその値表示"_s);
    RunFastAction = action("RunFastAction", run, u"高速実行 (&F)"_s, QKeySequence(u"Ctrl+F5"_s));
    RunAutoStepAction = action("RunAutoStepAction", run, u"連続実行"_s, QKeySequence(u"F5"_s));
    RunAutoStepAgainAction =
        action("RunAutoStepAgainAction", run, u"連続実行再開"_s, QKeySequence(u"F7"_s));
    RunOneStepAction =
        action("RunOneStepAction", run, u"一時停止兼ステップ実行"_s, QKeySequence(u"F6"_s));
    // Only the action holds F9 here. KExitMenuItem in buildMenus sets its own F9 and is not linked
    // to this action.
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
    // The "dialogFont" property holds the font built by designFont for Tahoma at size 16. It
    // travels with the action for whoever reads the property.
    DialogFontEdit1->setProperty("dialogFont", designFont(u"Tahoma"_s, 16));
    SearchFindAFileInFilesAction = action("SearchFindAFileInFilesAction", search,
                                          u"ファイルを探す"_s, QKeySequence(u"Ctrl+Shift+F"_s));
    TimeAnalysisAction = action("TimeAnalysisAction", u"表示"_s, u"TimeAnalysisAction"_s);
    ZenToHanSpaceAction =
        action("ZenToHanSpaceAction", edit, u"全角の空白を半角の空白に置換する"_s);
    // Action1 to Action3 get an empty QString as their category. This differs from every other
    // action, which has a non-empty category.
    Action1 = action("Action1", QString(), u"Action1"_s);
    Action2 = action("Action2", QString(), u"Action2"_s);
    Action3 = action("Action3", QString(), u"Action3"_s);

    // An action answers its own shortcut only when no menu item can; here that is the one
    // standing only on a tool button.
    addAction(EditDelete1);
}

// Creates the tool bar's drop-down menu of fifteen numbered items, plus two context menus with one
// copy item each. The menus are parented to the form, which deletes them. Their items are not
// connected here except the drop-down ones.
void TMForm::buildPopupMenus()
{
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(u"PopupMenu2"_s);
    // Pointers to the fifteen member fields let one loop create the items and still store each
    // into its named member. Position i must hold DropDownMenuItem i, or an item lands in the
    // wrong member.
    QAction** items[] = {
        &DropDownMenuItem0,  &DropDownMenuItem1,  &DropDownMenuItem2,  &DropDownMenuItem3,
        &DropDownMenuItem4,  &DropDownMenuItem5,  &DropDownMenuItem6,  &DropDownMenuItem7,
        &DropDownMenuItem8,  &DropDownMenuItem9,  &DropDownMenuItem10, &DropDownMenuItem11,
        &DropDownMenuItem12, &DropDownMenuItem13, &DropDownMenuItem14,
    };
    // The count 15 must match the size of items[] here and the bound in dropDownMenuItem. A larger
    // count would write past the array.
    for (int i = 0; i < 15; ++i) {
        // Items start with empty captions. They appear blank until something assigns text to them.
        auto* item = PopupMenu2->addAction(QString());
        item->setObjectName(u"DropDownMenuItem%1"_s.arg(i));
        // The index is stored as the item's data, so a handler can recover it; for example,
        // DropDownMenuItem7 carries data 7.
        item->setData(i);
        // The lambda passes the clicked item itself to DropDownMenuItemClick. Using the form as
        // the context object drops the connection when the form is destroyed.
        connect(item, &QAction::triggered, this, [this, item] { DropDownMenuItemClick(item); });
        *items[i] = item;
    }

    // Context menu whose single item, MenuItem_0, is reachable by its member or by its object
    // name.
    PopupMenuOnMsgErrorStrGrid = new QMenu(this);
    PopupMenuOnMsgErrorStrGrid->setObjectName(u"PopupMenuOnMsgErrorStrGrid"_s);
    MenuItem_0 = PopupMenuOnMsgErrorStrGrid->addAction(u"Copy"_s);
    MenuItem_0->setObjectName(u"MenuItem_0"_s);

    PopupMenuOnMsgStrGrid = new QMenu(this);
    PopupMenuOnMsgStrGrid->setObjectName(u"PopupMenuOnMsgStrGrid"_s);
    // Second context menu, built the same way with one item stored in
    // Copytheselectedmessagesonclick1.
    Copytheselectedmessagesonclick1 =
        PopupMenuOnMsgStrGrid->addAction(u"Copy the selected messages on click"_s);
    Copytheselectedmessagesonclick1->setObjectName(u"Copytheselectedmessagesonclick1"_s);
}

// Builds the menu bar and its eight top-level menus, which appear in creation order: File, Edit,
// Search, View, Assemble, Run, Tool and Help. Items either carry their own caption and shortcut or
// are linked to an action from buildActions. Hidden items are still created, so each member
// pointer set here is non-null afterwards.
void TMForm::buildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    setMenuBar(MainMenu1);

    // A null parentMenu puts the new menu on the menu bar; otherwise it becomes a submenu. Both
    // the QMenu and its menuAction get the same object name, so either can be found by name.
    // Hiding a submenu is done through its menuAction.
    auto menu = [this](QMenu* parentMenu, const char* name, const QString& title) {
        QMenu* m = parentMenu ? parentMenu->addMenu(title) : MainMenu1->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // An item standing for an action takes its caption and shortcut unless given its own.
    auto item = [](QMenu* m, const char* name, const QString& caption, QAction* action = nullptr,
                   const QKeySequence& key = QKeySequence()) {
        // Each item is a new QAction owned by its menu m, and is distinct from any linked action.
        // An item created without an action keeps exactly the caption and key it was given.
        auto* a = new QAction(caption, m);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        m->addAction(a);
        if (action)
            linkMenuItemToAction(a, action);
        return a;
    };
    // The separator's name is optional. Only the separators kept in members (MenuItemN10, N21) are
    // named, which lets them be found or hidden later.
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
    // This item is not linked to FileOpen1. It sets its own caption and its own Ctrl+O, the same
    // key FileOpen1 carries.
    FileOpenMenuItem = item(FileMenuItem, "FileOpenMenuItem", u"開く(&O)..."_s, nullptr,
                            QKeySequence(u"Ctrl+O"_s));
    FileSaveMenuItem = item(FileMenuItem, "FileSaveMenuItem", QString(), FileSaveAction);
    FileSaveAsMenuItem = item(FileMenuItem, "FileSaveAsMenuItem", QString(), FileSaveAs1);
    separator(FileMenuItem);
    ScodePrintMenuItem = item(FileMenuItem, "ScodePrintMenuItem", u"ソースコードの印刷 (&S)"_s);
    // This item sets its own Ctrl+P. It is not linked to MryPrintDlg1, which also has Ctrl+P.
    MryPrintMenuItem = item(FileMenuItem, "MryPrintMenuItem", u"メモリ領域全体の印刷 (&M)"_s,
                            nullptr, QKeySequence(u"Ctrl+P"_s));
    MrySelectPrintMEenuItem =
        item(FileMenuItem, "MrySelectPrintMEenuItem", u"メモリの指定領域の印刷"_s);
    separator(FileMenuItem);
    ImportTxtMenuItem = item(FileMenuItem, "ImportTxtMenuItem", u"インポート機能... (&I)"_s);
    // Hidden at start but kept in the menu, so showing it later needs only setVisible(true).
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
    // SearchFindFirstMenuItem and FindNextMenuItem are hidden, but their linked actions
    // SearchFindFirst1 and SearchFindNext1 still exist with their own properties.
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
    // The editor submenu is hidden through its menuAction, and its two checkable items are not put
    // in an action group. Here Memo starts checked; RichEdit starts unchecked and carries data 1,
    // while Memo is given no data.
    MemoRichMenuItem = menu(ViewMenuItem, "MemoRichMenuItem", u"エディタの選択(&E)"_s);
    MemoRichMenuItem->menuAction()->setVisible(false);
    MemoMenuItem = item(MemoRichMenuItem, "MemoMenuItem", u"Memo(&M)"_s);
    MemoMenuItem->setCheckable(true);
    MemoMenuItem->setChecked(true);
    RichEditMenuItem = item(MemoRichMenuItem, "RichEditMenuItem", u"RichEdit(&R)"_s);
    RichEditMenuItem->setCheckable(true);
    RichEditMenuItem->setData(1);
    TimeAnalystMenuItem = menu(ViewMenuItem, "TimeAnalystMenuItem", u"時間関数の選択(&T)"_s);
    // The three timing items form an exclusive group, so checking one unchecks the others.
    timeAnalystGroup_ = new QActionGroup(this);
    timeAnalystGroup_->setExclusive(true);
    StdClockMenuItem = item(TimeAnalystMenuItem, "StdClockMenuItem", u"std::&clock()"_s);
    StdChronoMenuItem = item(TimeAnalystMenuItem, "StdChronoMenuItem", u"std::ch&rono"_s);
    QueryPerformanceCountMenuItem =
        item(TimeAnalystMenuItem, "QueryPerformanceCountMenuItem", u"&Query Performance Count"_s);
    // Each radio item is made checkable and given a data tag in order: std::clock 0, std::chrono
    // 1, Query Performance Count 2. An item must be checkable before setChecked has any effect.
    int tag = 0;
    for (QAction* radio : {StdClockMenuItem, StdChronoMenuItem, QueryPerformanceCountMenuItem}) {
        radio->setCheckable(true);
        radio->setData(tag++);
        timeAnalystGroup_->addAction(radio);
    }
    // Query Performance Count, tag 2, starts checked. The group then keeps it the only checked
    // item until another is chosen.
    QueryPerformanceCountMenuItem->setChecked(true);
    // The separator is named and kept so the hidden language items below can be shown together
    // with it.
    MenuItemN10 = separator(ViewMenuItem, "MenuItemN10");
    // Both language items are checkable but not grouped, and both start hidden. Japanese starts
    // checked and English unchecked.
    MenuItemENU = item(ViewMenuItem, "MenuItemENU", u"英　語 表示 (&E)"_s);
    MenuItemENU->setCheckable(true);
    MenuItemENU->setVisible(false);
    MenuItemJPN = item(ViewMenuItem, "MenuItemJPN", u"日本語 表示 (&N)"_s);
    MenuItemJPN->setCheckable(true);
    MenuItemJPN->setChecked(true);
    MenuItemJPN->setVisible(false);

    AssembleMainMenuItem = menu(nullptr, "AssembleMainMenuItem", u"アセンブラ(&A)"_s);
    // Linked to AssembleAction, but this item keeps its own caption instead of the action's.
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
    // The forced-stop item is not linked to KExitAction. It carries its own caption and its own
    // F9.
    KExitMenuItem =
        item(RunMainMenuItem, "KExitMenuItem", u"強制終了"_s, nullptr, QKeySequence(u"F9"_s));
    separator(RunMainMenuItem);
    RunFastMenuItem = item(RunMainMenuItem, "RunFastMenuItem", QString(), RunFastAction);
    // This item has no linked action and no shortcut. Only its own caption is set here.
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
    // Linked to HelpOnHelp1 but keeps its own caption, so the menu shows this text rather than the
    // action's.
    MenuItemHelpGenereal =
        item(HelpMenuItem, "MenuItemHelpGenereal", u"ヘルプ (&H)"_s, HelpOnHelp1);
    MenuItemHelpJPN = item(HelpMenuItem, "MenuItemHelpJPN", u" CASL2  仕様書 ヘルプ (&N)"_s);
    MenuItemHelpENU = item(HelpMenuItem, "MenuItemHelpENU", u"英語の CASL2  仕様書 ヘルプ (&E)"_s);
    OnlineHelpMenuItem = item(HelpMenuItem, "OnlineHelpMenuItem", u"オンラインサポート情報 (&L)"_s);
    // Named, hidden separator that sets off the hidden HTML help item.
    N21 = separator(HelpMenuItem, "N21");
    N21->setVisible(false);
    MenuItemHtmlHelp = item(HelpMenuItem, "MenuItemHtmlHelp", u"HTML_Help"_s);
    MenuItemHtmlHelp->setVisible(false);
    separator(HelpMenuItem);
    // The two About-box items have no caption and no action, and start hidden.
    AboutBoxGlobalAreaMenuItem = item(HelpMenuItem, "AboutBoxGlobalAreaMenuItem", QString());
    AboutBoxGlobalAreaMenuItem->setVisible(false);
    AboutBox1MenuItem = item(HelpMenuItem, "AboutBox1MenuItem", QString());
    AboutBox1MenuItem->setVisible(false);
    HelpAboutMenuItem = item(HelpMenuItem, "HelpAboutMenuItem", u"バージョン情報 (&A)"_s);
    // F1 opens a dialog's own page and, here, the contents.
    installHelpKey(this, HelpTopicSearch1);
}

// Builds the single fixed tool bar from left to right: file, edit, search and text, assemble and
// run, tools, then the state label and navigation buttons, with separators between groups. Buttons
// given an action are linked to it; the rest have only an icon and, for some, their own text,
// tooltip or enabled state.
void TMForm::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    // The bar cannot be moved, floated or hidden. With its toggle action disabled, the bar's
    // context menu cannot switch it off.
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    // Height 26 leaves room for the 22-pixel-high buttons.
    ToolBar1->setFixedHeight(26);
    ToolBar1->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // Every button starts icon-only, auto-raised and 25×22. addWidget returns the bar's action for
    // the button, and linkToolButtonToAction gets that slot together with the button.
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
    using tmformlayout::toolBarIcon;

    FileNewToolButton = button("FileNewToolButton", toolBarIcon(u"document-new"_s), FileNew1Action);
    FileNewTemplateToolButton =
        button("FileNewTemplateToolButton", toolBarIcon(u"vorkenta-template"_s));
    FileOpenToolButton = button("FileOpenToolButton", toolBarIcon(u"document-open"_s));
    // In MenuButtonPopup mode the button has a main part and a separate arrow that opens
    // PopupMenu2. Width 37 instead of 25 makes the 12 extra pixels of room for the arrow. This
    // button is not linked to FileOpen1.
    FileOpenToolButton->setMenu(PopupMenu2);
    FileOpenToolButton->setPopupMode(QToolButton::MenuButtonPopup);
    FileOpenToolButton->setFixedSize(37, 22);
    FileSaveToolButton =
        button("FileSaveToolButton", toolBarIcon(u"document-save"_s), FileSaveAction);
    ToolBar1->addSeparator();
    // Linked to EditDelete1, the action buildActions adds to the form so that its Del shortcut
    // works.
    DeleteToolButton = button("DeleteToolButton", toolBarIcon(u"edit-delete"_s), EditDelete1);
    CutToolButton = button("CutToolButton", toolBarIcon(u"edit-cut"_s), EditCut1);
    CopyToolButton = button("CopyToolButton", toolBarIcon(u"edit-copy"_s), EditCopy1);
    PasteToolButton = button("PasteToolButton", toolBarIcon(u"edit-paste"_s), EditPaste1);
    UndoToolButton = button("UndoToolButton", toolBarIcon(u"edit-undo"_s), EditUndo1);
    ToolBar1->addSeparator();
    FindToolButton = button("FindToolButton", toolBarIcon(u"edit-find"_s), SearchFind1);
    ReplaceToolButton =
        button("ReplaceToolButton", toolBarIcon(u"edit-find-replace"_s), SearchReplace1);
    ToAllLineUpperCaseToolButton =
        button("ToAllLineUpperCaseToolButton", toolBarIcon(u"vorkenta-uppercase"_s),
               AllLineUpperCaseAction);
    ZenToHanSpaceToolButton =
        button("ZenToHanSpaceToolButton", toolBarIcon(u"vorkenta-zen-to-han-space"_s),
               ZenToHanSpaceAction);
    FileInFilesToolButton =
        button("FileInFilesToolButton", toolBarIcon(u"vorkenta-find-in-files"_s),
               SearchFindAFileInFilesAction);
    ToolBar1->addSeparator();
    AssembleToolButton =
        button("AssembleToolButton", toolBarIcon(u"vorkenta-assemble"_s), AssembleAction);
    // The run group's pictures are always the program's own, in full colour: a theme's pale
    // outlines can make an enabled Run look like a disabled Pause or Stop.
    using tmformlayout::ownToolBarIcon;
    RunAutoStepToolButton = button("RunAutoStepToolButton",
                                   ownToolBarIcon(u"media-playback-start"_s), RunAutoStepAction);
    RunOneStepToolButton =
        button("RunOneStepToolButton", ownToolBarIcon(u"media-playback-pause"_s), RunOneStepAction);
    RunAutoStepAgainToolButton =
        button("RunAutoStepAgainToolButton", ownToolBarIcon(u"media-skip-forward"_s),
               RunAutoStepAgainAction);
    KExitToolButton =
        button("KExitToolButton", ownToolBarIcon(u"media-playback-stop"_s), KExitAction);
    RunFastToolButton =
        button("RunFastToolButton", ownToolBarIcon(u"media-seek-forward"_s), RunFastAction);
    // The halt button has no linked action, so its text, tooltip and enabled state are set
    // directly. It starts disabled.
    HaultToolButton = button("HaultToolButton", ownToolBarIcon(u"process-stop"_s));
    HaultToolButton->setText(u"強制終了"_s);
    HaultToolButton->setToolTip(u"強制終了"_s);
    HaultToolButton->setEnabled(false);
    ToolBar1->addSeparator();
    EffAdrCntToolButton = button("EffAdrCntToolButton",
                                 toolBarIcon(u"vorkenta-effective-address"_s), DspEffAdrCntAction);
    // RollBackToolButton and HelpToolButton have no linked action. Only the help button gets its
    // own text and tooltip.
    RollBackToolButton = button("RollBackToolButton", toolBarIcon(u"vorkenta-roll-back"_s));
    HelpToolButton = button("HelpToolButton", toolBarIcon(u"help-contents"_s));
    HelpToolButton->setText(u"ヘルプの表示"_s);
    HelpToolButton->setToolTip(u"ヘルプの表示"_s);
    ToolBar1->addSeparator();

    // Label showing the current state, placed on the bar between separators. Centred horizontally,
    // bottom-aligned and at least 160 pixels wide, so longer state text stays centred.
    StateLabel = new QLabel(ToolBar1);
    StateLabel->setObjectName(u"StateLabel"_s);
    StateLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    StateLabel->setFont(designFont(kGothic, 16, true));
    StateLabel->setMinimumWidth(160);
    // On the tool bar a label draws its text in the button text colour; the state's colours
    // are set as the window text colour.
    StateLabel->setForegroundRole(QPalette::WindowText);
    ToolBar1->addWidget(StateLabel);
    ToolBar1->addSeparator();

    // The three navigation buttons have icons only and no linked actions.
    GoToLineToolButton = button("GoToLineToolButton", toolBarIcon(u"go-jump"_s));
    MoveToMryAdrToolButton =
        button("MoveToMryAdrToolButton", toolBarIcon(u"vorkenta-memory-address"_s));
    MoveToMryValToolButton =
        button("MoveToMryValToolButton", toolBarIcon(u"vorkenta-memory-value"_s));
}

// Returns the drop-down item for index 0 to 14, as stored by buildPopupMenus. Any index outside
// that range gives nullptr; for example, -1 and 15 both return nullptr.
QAction* TMForm::dropDownMenuItem(int index) const
{
    QAction* const items[] = {
        DropDownMenuItem0,  DropDownMenuItem1,  DropDownMenuItem2,  DropDownMenuItem3,
        DropDownMenuItem4,  DropDownMenuItem5,  DropDownMenuItem6,  DropDownMenuItem7,
        DropDownMenuItem8,  DropDownMenuItem9,  DropDownMenuItem10, DropDownMenuItem11,
        DropDownMenuItem12, DropDownMenuItem13, DropDownMenuItem14,
    };
    // The bound 15 matches the loop in buildPopupMenus, and the check keeps items[] from being
    // read out of range.
    return index >= 0 && index < 15 ? items[index] : nullptr;
}
