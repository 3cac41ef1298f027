// The main window's making, showing and closing, and its file commands.
#include "mainwindow/tmform.h"

#include "assembler/pipeline/label_list.h"
#include "controller/tmainform.h"
#include "foundation/asm_setting.h"
#include "foundation/lang_flag.h"
#include "foundation/time_vcl.h"
#include "foundation/tool_vcl.h"
#include "grids/memory_grid.h"
#include "grids/register_stack_grids.h"
#include "machine/main_window_view.h"
#include "platform/message_box.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/panel_status_bar.h"
#include "platform_ui/tool_vcl_widgets.h"
#include "start/start_looks.h"
#include "timemachine/time_machine_side.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

int TMForm::firstPaintCount = 0;

namespace {

// The CASL2 title's lead: the window builds that title, the controller keeps the lead too.
QString casl2TitleLead()
{
    return u"CASL2 Vorkenta   "_s;
}

// The backdrop colour of a multi-document work space in the current style.
QColor workSpaceColour()
{
    return QApplication::palette().color(QPalette::Dark);
}

} // namespace

TMForm::TMForm(QWidget* parent) : QMainWindow(parent)
{
    BuildLayout();
    if (!MForm) {
        MForm = this;
        setDialogWindow(this);
    }
    OnFormCreate();
}

TMForm::~TMForm()
{
    OnFormDestroy();
    if (MForm == this) {
        MForm = nullptr;
        setDialogWindow(nullptr);
    }
}

bool TMForm::boxMayComeUp()
{
    // A paused run waits for the user anyway; a box amid a fast run would hold it up.
    const RunState& state = currentRunState();
    return (!state.working() || state.paused()) && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget();
}

void TMForm::buildFileHandling()
{
    SourceFileWindow w;
    w.editor = Memo;
    w.dialogParent = this;
    w.langFlag = [this] { return GetLangFlag(); };
    w.controllerLangFlag = [] { return MainForm ? MainForm->getLanguage() : 0; };
    const auto runAutoStepEnabled = [this] { return RunAutoStepToolButton->isEnabled(); };
    w.runAutoStepEnabled = runAutoStepEnabled;
    w.commandsHeld = [] { return currentRunState().commandsHeld(); };
    w.setMainCaption = [this](const QString& head, const QString& tail) {
        SetMainCaption(head, tail);
    };
    const auto dspTitleCasl2 = [this](const QString& head, const QString& file) {
        // The title keeps the file name: the source reader names the file by it.
        if (MainForm)
            MainForm->DspTitleCasl2(head, file);
        else
            setWindowTitle(casl2TitleLead() + LangFlag::FileNameOnly(file) + u"   "_s + head);
    };
    const auto setStatusPath = [this](const QString& path) { StatusBar1->setPanelText(2, path); };
    const auto setStateLabel = [this](const QString& text) { StateLabel->setText(text); };
    w.dspTitleCasl2 = dspTitleCasl2;
    w.setStatusPath = setStatusPath;
    w.setStateLabel = setStateLabel;
    w.setSaveButtonEnabled = [this](bool on) { FileSaveToolButton->setEnabled(on); };
    w.newText = [this] {
        if (pToolVcl)
            ShowMemoCaretPos(*pToolVcl, Memo, StatusBar1);
        // The memory still shows the last assembly, whose lines these are not.
        if (MainForm)
            MainForm->ForgetLinesOfMemory();
    };
    w.readWriteRecentFile = [this](const QString& path) {
        ReadWriteRecentFileAtIniFile(recentMenu_, path, MainForm ? MainForm->MaxItemNr : 9);
    };
    w.fileNewCmd = [] {
        if (MainForm)
            MainForm->FileNewCmd();
    };
    const auto clearMessages = [this] {
        MsgStrGrid->grid()->clearCells();
        if (MainForm)
            MainForm->ClearBreakPoint(MainForm->GetBreakPointRow());
    };
    w.clearMessages = clearMessages;
    w.boxMayComeUp = boxMayComeUp;
    w.startFileLoaded = [this] {
        ShowEditorLayout(MainForm ? MainForm->EditPanelWidth : 440, controllerViewServices());
        AssembleFromMemo();
    };
    files_ = std::make_unique<SourceFiles>(std::move(w));
    startLooks_ = std::make_unique<StartLooks>(files_->startSide());
    files_->setSourceFolderLook(startLooks_.get());

    recentMenu_.items.clear();
    for (int i = 0; i < DropDownMenuItemCount; ++i)
        recentMenu_.items.push_back(dropDownMenuItem(i));
    recentOpen_.menu = &recentMenu_;
    recentOpen_.files = files_.get();
    recentOpen_.maxItemNr = [] { return MainForm ? MainForm->MaxItemNr : 9; };
    recentOpen_.langFlag = [] { return MainForm ? MainForm->getLanguage() : 0; };
    recentOpen_.queryKExitIfRunning = [this] {
        const bool running = MainForm && MainForm->mm &&
                             (KExitToolButton->isEnabled() || KExitMenuItem->isEnabled());
        return QueryKExitIfRunning(running, MainForm ? MainForm->getLanguage() : 0,
                                   [this] { KExitActionExecute(); });
    };
    recentOpen_.setFileWork = [](bool working) {
        if (!MainForm)
            return;
        if (working)
            currentRunState().beginFileOperation();
        else
            currentRunState().endFileOperation();
    };
    recentOpen_.setLastFileName = [](const QString& path) {
        if (MainForm)
            MainForm->LastFileName = path;
    };
    recentOpen_.runAutoStepEnabled = runAutoStepEnabled;
    recentOpen_.focusEditor = [this] { Memo->setFocus(); };
    recentOpen_.dspTitleCasl2 = dspTitleCasl2;
    recentOpen_.setStatusPath = setStatusPath;
    recentOpen_.setStateLabel = setStateLabel;
    recentOpen_.clearMessages = clearMessages;
    recentOpen_.resetAfterLoad = [this] {
        if (MainForm)
            setEditPanelWidth(MainForm->EditPanelWidth);
        setMsgWarnPanelHeight(0);
        MsgErrorStrGrid->grid()->clearCells();
        MsgStrGrid->grid()->clearCells();
        if (MainForm) {
            MainForm->ClearBreakPoint(MainForm->GetBreakPointRow());
            currentRunState().fileLoaded();
        }
    };

    // The edits of the text decide whether Save has anything to do.
    connect(Memo->document(), &QTextDocument::modificationChanged, FileSaveToolButton,
            &QWidget::setEnabled);
    connect(FileSaveAs1, &QAction::triggered, this, [this] { files_->FileSaveAs1Execute(); });
    connect(FileOpen1, &QAction::triggered, this, [this] { files_->OnFileOpenMenuItemClick(); });
}

void TMForm::OnFormCreate()
{
    setMsgWarnPanelHeight(5);
    setEditPanelWidth(600);
    setMsgErrorPanelWidth(0);
    setRegPanelHeight((RegAStrGrid->grid()->rowCount() + 2) * RegAStrGrid->defaultRowHeight());
    langFlag_ = 0;
    pRecentFileList = new RecentFileList(langFlag_);
    buildFileHandling();
    buildStartSample();
    iAsmErrorKazu = 0;
    LoadSystemIni();
    EffAdrCntBitBtn->setEnabled(true);
    EffAdrCntToolButton->setEnabled(true);
    RollBackToolButton->setEnabled(true);
    RollBackBitBtn->setEnabled(true);
    DspEffAdrCntFormMenuItem->setEnabled(true);
    ClockCtrlBoxMenuItem->setEnabled(true);
    for (int i = 0; i < DropDownMenuItemCount; ++i)
        if (QAction* item = dropDownMenuItem(i))
            item->setText(QString());
    QueryPerformanceCountMenuItem->setChecked(true);

    // The controller, its settings and then the window's settings.
    MainForm = new TMainForm(this);
    // The core reaches the window through the controller of the latest window, as MainForm, and
    // so do the small windows and the time machine's.
    setMainWindowView(MainForm);
    setDialogController(MainForm);
    setTimeMachineController(MainForm);
    MainForm->setLanguage(langFlag_);
    MainForm->InitState();
    MainForm->FullTitle = u"CASL2/COMET2 Vorkenta   "_s;
    MainForm->FullTitlePrefix = MainForm->FullTitle;
    MainForm->Casl2Title = casl2TitleLead();
    MainForm->Comet2Title = u"COMET2 Vorkenta   "_s;
    setWindowTitle(MainForm->FullTitle);
    MainForm->ReadIniFile();
    setEditPanelWidth(MainForm->EditPanelWidth);
    // A sample still looked for heads the list once it is found.
    if (!startSample_->standsIn(StartSample::Role::Last, MainForm->LastFileName))
        ReadWriteRecentFileAtIniFile(recentMenu_, MainForm->LastFileName, MainForm->MaxItemNr);
    MainForm->MaxItemNrBound = 9;
    MainForm->MenuButtonItemEnabler01(RunControls::Idle, u"FormCreate();"_s);
    LoadMFormIni();
    MainForm->setLanguage(langFlag_);
    MainForm->SetMoziKazuOrientedFindFlag(1);
    MainForm->AsmErrorKazu = iAsmErrorKazu;
    currentRunState().windowCreated();

    pUiLang->SetLang(langFlag_);
    if (langFlag_)
        OnMenuItemENUClick();
    else
        OnMenuItemJPNClick();
    SetLayoutOfRegStrGridAllType(0, RegAStrGrid->grid(), RegAStrGrid);
    SetLayoutOfRegStrGridAllType(10, RegAStrGrid->grid(), RegAStrGrid);
    SetLayoutOfMryStrGridAllType(0, MryStrGrid->grid(), MryStrGrid, StackStrGrid->grid(),
                                 StackStrGrid);
    SetLayoutOfMsgStrGridAllType(0);
    SetLayoutOfMsgErrorStrGridAllType(0);
    // Shortcuts given at run time; Ctrl+Z still undoes beside Ctrl+U, as Linux users expect.
    AllLineUpperCaseAction->setShortcut(QKeySequence(u"Ctrl+Shift+O"_s));
    EditUndo1->setShortcuts({QKeySequence(u"Ctrl+U"_s), QKeySequence(u"Ctrl+Z"_s)});
    DspEffAdrCntFormMenuItem->setShortcut(QKeySequence(u"Ctrl+Shift+E"_s));
    FileSaveAsMenuItem->setShortcut(QKeySequence(u"Ctrl+Shift+S"_s));
    uTimer->stop();
    uIN_Timer->stop();
    // The band around the speed the settings gave; the arrow keys move by 9.
    SpeedTrackBar->setProperty("selStart", SpeedTrackBar->value() - 1);
    SpeedTrackBar->setProperty("selEnd", SpeedTrackBar->value() + 1);
    SpeedTrackBar->setSingleStep(9);
    // The language items keep the shown state their settings gave them.
    for (QAction* hidden :
         {AboutBox1MenuItem, SearchFindFirstMenuItem, FindNextMenuItem, AboutBoxGlobalAreaMenuItem,
          ImportTxtMenuItem, MemoRichMenuItem->menuAction(), MenuItemHtmlHelp, N21})
        if (hidden)
            hidden->setVisible(false);
    SpeedTrackBarGroupBox->setAutoFillBackground(true);
    QPalette speedPalette = SpeedTrackBarGroupBox->palette();
    speedPalette.setColor(QPalette::Window, workSpaceColour());
    SpeedTrackBarGroupBox->setPalette(speedPalette);
    QFont traceFont = TraceGroupBox->font();
    traceFont.setPointSize(11);
    TraceGroupBox->setFont(traceFont);
}

void TMForm::OnFormShow()
{
    pUiLang->SetLang(langFlag_);
    pToolVcl->SetEnglish(langFlag_);
    pTimeVcl->SetEnglish(langFlag_);
    pTimeVcl->SetTimeFunction(0);
    pAsmSetting->SetCompactAssembleFlag(0);
    pVersionText->SetVersion(u"6.15.2"_s);
    pVersionText->SetCopyright(u"CASL2/COMET2 Vorkenta 2024-2026"_s);
}

void TMForm::OnFormPaint()
{
    // Counted before the load: a box that the load or the assembly shows runs an event loop,
    // whose paints must not start the load again.
    if (firstPaintCount++ == 0) {
        pTimeVcl->ReadFileStart();
        // A sample still looked for is loaded when it is found, and a file that is read late
        // when it comes: their folders may not answer.
        if (!startSample_->standsIn(StartSample::Role::Current, GetFilenameAtPresent()))
            startLooks_->LoadCurrentFileAtStart();
        // A save cut short may have left the only copy of a text where no load will name it.
        // The folders are found and read off the window thread: one on a share that does not
        // answer holds neither this load nor the window.
        startLooks_->tellLeftoverSavesAtStart(recentFilePaths(recentMenu_));
        ShowEditorLayout(MainForm ? MainForm->EditPanelWidth : 440, controllerViewServices());
        // Shown once here: the user may close it for the rest of the session.
        DspEffAdrCntActionExecute();
        AssembleFromMemo();
    }
}

void TMForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    OnFormShow();
}

void TMForm::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // The start-up load runs after the paint, not inside it.
    if (firstPaintCount == 0)
        QTimer::singleShot(0, this, [this] {
            if (firstPaintCount == 0)
                OnFormPaint();
        });
}

void TMForm::closeEvent(QCloseEvent* event)
{
    if (!OnFormCloseQuery()) {
        event->ignore();
        return;
    }
    OnFormClose();
    event->accept();
}

void TMForm::SaveTimerStates()
{
    timerStates_[0] = uTimer->isActive();
    timerStates_[1] = uIN_Timer->isActive();
    timerStates_[2] = StateTimer->isActive();
    timersSaved_ = true;
    // The state label keeps blinking while the question is open.
    uTimer->stop();
    uIN_Timer->stop();
}

void TMForm::RestoreTimerStates()
{
    if (!timersSaved_)
        return;
    QTimer* timers[] = {uTimer, uIN_Timer, StateTimer};
    for (int i = 0; i < 3; ++i) {
        if (timerStates_[i])
            timers[i]->start();
        else
            timers[i]->stop();
    }
    timersSaved_ = false;
}

int TMForm::QueryCloseWhileRunning()
{
    if (!MainForm || !currentRunState().working() || !KExitToolButton->isEnabled())
        return 0;
    const bool english = langFlag_ != 0;
    const int answer = MessageBoxW(
        english ? u"Do you want to close all the CASL2 Vorkenta? \nThe come2 is running now.  "
                  u"When you click on [Yes],\nall of the CASL2 will be safely closed."_s
                : u"CASL2 をすべて閉じますか？\n現在、演算実行中です。\n「はい」 を押すとCASL2 "
                  u"を安全に終了します。"_s,
        english ? u"Vorkenta"_s : u"確認の問い合わせ！"_s, MsgIcon::Question, BtnYes | BtnNo);
    if (answer != MsgYes)
        return -1;
    KExitActionExecute();
    return 0;
}

bool TMForm::OnFormCloseQuery()
{
    // A fast run is stopped first; the window closes once the run has returned, so nothing
    // is written to a machine that is gone.
    if (currentRunState().iRunState() == CommandGuard::FastRun) {
        currentRunState().windowClosedDuringFastRun();
        return false;
    }
    // A minimized window keeps its window settings, but a running program
    // and a modified source are asked about as always.
    const bool minimized = isMinimized();
    SaveTimerStates();
    if (!minimized)
        SaveMFormIni();
    if (QueryCloseWhileRunning() < 0) {
        RestoreTimerStates();
        return false;
    }
    if (!files_->isModified())
        return true;
    const bool english = langFlag_ != 0;
    const Choice answer = askYesNoCancel(
        english ? u"Your code has changed.\nDo you want to save the changes?"_s
                : u"ソースコードが変更されています。\nソースコードを保存しますか？\n「はい」 "
                  u"を押すと「上書き保存」をして終了します。"_s,
        english ? u"CASL2 Vorkenta"_s : u"確認の問い合わせ！"_s, MsgIcon::Question);
    // A cancelled question, or a save that did not happen, keeps the window, so the source
    // is not lost.
    if (answer == Choice::Cancel || (answer == Choice::Yes && !files_->FileSaveActionExecute())) {
        RestoreTimerStates();
        return false;
    }
    return true;
}

void TMForm::OnFormClose()
{
    delete pRecentFileList;
    pRecentFileList = nullptr;
    // The machine goes while the window still shows: one whose stack overflowed says so once
    // more as it goes, in the window's language, rather than from behind a window that is gone.
    if (MainForm)
        MainForm->DeleteMachine();
    // The windows beside this one leave the screen with it.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow())
            child->hide();
}

void TMForm::OnFormDestroy()
{
    ForgetOwnMsgForm();
    if (!MainForm)
        return;
    MainForm->WriteIniFile();
    if (mainWindowView() == MainForm)
        setMainWindowView(nullptr);
    delete MainForm;
    MainForm = nullptr;
    setDialogController(nullptr);
    setTimeMachineController(nullptr);
    SaveSystemIni();
    delete pRecentFileList;
    pRecentFileList = nullptr;
}

int TMForm::GetMemoLineCount() const
{
    return editorLineCount(Memo);
}

void TMForm::SelectEditor(bool memo)
{
    memoInUse_ = memo;
    arrangeEditors(memo);
    MemoMenuItem->setChecked(memo);
    RichEditMenuItem->setChecked(!memo);
}

void TMForm::SetFilenameAtPresent(const QString& path)
{
    files_->SetFilenameAtPresent(path);
}

QString TMForm::GetFilenameAtPresent() const
{
    return files_->GetFilenameAtPresent();
}

void TMForm::SetAutoAssembleAfterOpen(bool flag)
{
    files_->SetAutoAssembleAfterOpen(flag);
}

void TMForm::SetMainCaption(const QString& head, const QString& tail)
{
    setWindowTitle(u"CASL2/COMET2 Vorkenta:   "_s + LangFlag::FileNameOnly(GetFilenameAtPresent()) +
                   u"   "_s + head + u"   "_s + tail);
}

bool TMForm::GetAutoAssembleAfterOpen() const
{
    return files_->GetAutoAssembleAfterOpen();
}

void TMForm::FileNew1ActionExecute()
{
    files_->FileNew1ActionExecute();
}

void TMForm::FileSaveActionExecute()
{
    files_->FileSaveActionExecute();
}

void TMForm::FileNewTemplateMenuItemClick()
{
    files_->OnFileNewTemplateToolButtonClick();
}

void TMForm::OnFileNewTemplateToolButtonClick()
{
    files_->OnFileNewTemplateToolButtonClick();
}

void TMForm::OnFileOpenMenuItemClick()
{
    files_->OnFileOpenMenuItemClick();
}

void TMForm::OnFileOpenToolButtonClick()
{
    files_->OnFileOpenMenuItemClick();
}

void TMForm::DropDownMenuItemClick(QObject* sender)
{
    ::DropDownMenuItemClick(sender, recentOpen_);
}

void TMForm::FileExitMenuItemClick()
{
    close();
}

void TMForm::OnMemoMenuItemClick()
{
    SelectEditor(true);
}

void TMForm::OnRichEditMenuItemClick()
{
    SelectEditor(false);
}

void TMForm::ZenToHanSpaceActionExecute()
{
    ZenToHanSpaceMemo(Memo);
}
