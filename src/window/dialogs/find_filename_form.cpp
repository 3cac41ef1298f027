// Running the file search from the find dialog's choices and showing the result window.
#include "dialogs/find_filename_form.h"

#include "dialogs/dialog_support.h"

#include "file_commands/file_dialogs.h"
#include "file_commands/source_files.h"
#include "folder_rule/unanswered_folder.h"
#include "foundation/tool_vcl.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/text_trim.h"
#include "platform_ui/busy_pointer.h"
#include "platform_ui/tool_vcl_widgets.h"
#include "settings/settings_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>
#include <array>

using namespace Qt::StringLiterals;
namespace findKeys = settings::FindInFiles;

namespace {

// While set, RunFindFilenameForm hands the dialog to this instead of calling exec().
// setFindDialogRunner swaps it.
FindDialogRunner dialogRunner;

// How often a running search lets the window answer: often enough for Esc and Cancel to act
// at once, seldom enough to cost the search nothing.
constexpr long kLookIntervalMs = 30;

// The notes that are not empty, each on a line of its own after a box's text: a search that
// found nothing may have missed what they name.
QString noteLines(std::initializer_list<QString> notes)
{
    // Example: {"", "B"} gives "\nB". All empty, or no notes, gives "", so the message gets no
    // extra lines.
    QString lines;
    for (const QString& note : notes)
        if (!note.isEmpty())
            lines += u'\n' + note;
    return lines;
}

} // namespace

// Builds the widgets in layouts, then fills every service left empty with a default. Later code
// can call those without a null check; judgeFolder and placeResult stay optional and are tested at
// use. The settings are read last, so they override the radio buttons' initial state.
TFindFilenameForm::TFindFilenameForm(QWidget* parent, int langFlag, FindInFilesServices services)
    : QDialog(parent), langFlag_(langFlag), services_(std::move(services))
{
    setObjectName(u"FindFilenameForm"_s);
    setWindowTitle(u"指定の条件を満たすファイルを探し出す"_s);
    resize(335, 342);

    // Returns its argument, so it can name a widget just created.
    auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    FindFileGroupBox = new QGroupBox(u"ファイルを探し出す手がかりの選択"_s, this);
    named(FindFileGroupBox, "FindFileGroupBox");
    FNameRadioButton =
        new QRadioButton(u"ファイル名の一部分からそのファイルを探し出す。"_s, FindFileGroupBox);
    named(FNameRadioButton, "FNameRadioButton");
    FractionFilenameLabel = new QLabel(u"ファイル名の一部分："_s, FindFileGroupBox);
    named(FractionFilenameLabel, "FractionFilenameLabel");
    FractionFilenameEdit = new QLineEdit(FindFileGroupBox);
    named(FractionFilenameEdit, "FractionFilenameEdit");
    StrRadioButton =
        new QRadioButton(u"指定の文字列が書き込まれたフィルを探し出す。"_s, FindFileGroupBox);
    named(StrRadioButton, "StrRadioButton");
    InputLabel = new QLabel(u"指定の文字列："_s, FindFileGroupBox);
    named(InputLabel, "InputLabel");
    InputEdit = new QLineEdit(FindFileGroupBox);
    named(InputEdit, "InputEdit");
    auto* clue = new QVBoxLayout(FindFileGroupBox);
    for (QWidget* w : std::initializer_list<QWidget*>{FNameRadioButton, FractionFilenameLabel,
                                                      FractionFilenameEdit, StrRadioButton,
                                                      InputLabel, InputEdit})
        clue->addWidget(w);

    DirSetGroupBox = new QGroupBox(u"検索するフォルダを指定する"_s, this);
    named(DirSetGroupBox, "DirSetGroupBox");
    SrcDirRadioButton = new QRadioButton(u"SRC フォルダの内部 （推奨）"_s, DirSetGroupBox);
    named(SrcDirRadioButton, "SrcDirRadioButton");
    ProfileRadioButton = new QRadioButton(u"個人用フォルダ　（時間がかかる）"_s, DirSetGroupBox);
    named(ProfileRadioButton, "ProfileRadioButton");
    auto* dirs = new QVBoxLayout(DirSetGroupBox);
    dirs->addWidget(SrcDirRadioButton);
    dirs->addWidget(ProfileRadioButton);

    OkBitBtn = new QPushButton(u"O&K"_s, this);
    named(OkBitBtn, "OkBitBtn");
    OkBitBtn->setDefault(true);
    CancelBitBtn = new QPushButton(u"&Cancel"_s, this);
    named(CancelBitBtn, "CancelBitBtn");
    HelpBitBtn = new QPushButton(u"&Help"_s, this);
    named(HelpBitBtn, "HelpBitBtn");
    StatusBar1 = new QStatusBar(this);
    named(StatusBar1, "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OkBitBtn);
    buttons->addWidget(CancelBitBtn);
    buttons->addWidget(HelpBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FindFileGroupBox);
    layout->addWidget(DirSetGroupBox);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    // The whole search runs inside OkBitBtnClick, including any result window. The dialog then
    // closes as accepted whatever happened: nothing found, stopped, or an error shown.
    connect(OkBitBtn, &QPushButton::clicked, this, [this] {
        OkBitBtnClick();
        done(QDialog::Accepted);
    });
    // Goes through the overridden reject(), so during a search the button only asks the search to
    // stop.
    connect(CancelBitBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(HelpBitBtn, &QPushButton::clicked, this, [] { openDialogHelp(QString(), 94); });

    if (!services_.currentDir)
        services_.currentDir = [] { return QDir::currentPath(); };
    // Calls whichever currentDir is in services_ when it runs, supplied or default.
    if (!services_.sourceFolder)
        services_.sourceFolder = [this] { return srcFolderPath(services_.currentDir()); };
    if (!services_.profileDir)
        services_.profileDir = [] { return QDir::homePath(); };
    if (!services_.chooseFolder)
        services_.chooseFolder = [](QWidget* parent) {
            return chooseFolderWithDialog(parent, QDir::currentPath());
        };
    if (!services_.readFile)
        services_.readFile = defaultFindFileReader();
    if (!services_.showResult)
        services_.showResult = [](TDspResultFileForm& window) { return window.exec(); };

    // Only flag 1 switches the captions to English. The Japanese texts set above are the default.
    if (langFlag_ == 1)
        SetCaptionsENU();
    SetHints(langFlag_ == 1);
    ReadIniFile();
}

// Settings are written on destruction, so the typed texts and choices are kept however the dialog
// closes.
TFindFilenameForm::~TFindFilenameForm()
{
    WriteIniFile();
}

void TFindFilenameForm::SetCaptionsENU()
{
    setWindowTitle(u"Find File in Files"_s);
    FindFileGroupBox->setTitle(u"Find File in Files"_s);
    FNameRadioButton->setText(u"by a part of filename."_s);
    FractionFilenameLabel->setText(u"Input a fraction of filename to search."_s);
    StrRadioButton->setText(u"by a symbol."_s);
    InputLabel->setText(u"Input a string to search:"_s);
    DirSetGroupBox->setTitle(u"To specify a folder to look in."_s);
    SrcDirRadioButton->setText(u"\"SRC\" folder (Recommended)"_s);
    ProfileRadioButton->setText(u"User's Personal folder"_s);
}

void TFindFilenameForm::SetHints(bool english)
{
    // Each hint starts with "|": no tooltip, its whole text goes to the status bar.
    const std::pair<QWidget*, std::pair<QString, QString>> hints[] = {
        {FindFileGroupBox,
         {u"|This dialog box allows you to search your specified files."_s,
          u"|指定条件を満足するファイルを探し出します。"_s}},
        {FNameRadioButton,
         {u"|by a part of filename or a fraction of filename."_s,
          u"|ファイル名の一部分を指定すると該当するファイルを探し出します。"_s}},
        {StrRadioButton,
         {u"|This allows you to specify any files which some specific strings or expression are "
          u"written in."_s,
          u"|指定した文字列が書き込まれているファイルを探し出します。"_s}},
        {FractionFilenameEdit,
         {u"|Input a fraction of filename to search, "_s,
          u"|ファイル名の一部分をタイプしてください。該当するファイルを探し出します。"_s}},
        {InputEdit,
         {u"|Input a specific string written in a file to search. "_s,
          u"|指定の文字列をタイプしてください。　該当するファイルを探し出します。"_s}},
        {DirSetGroupBox,
         {u"|To seach in your specified folder of"_s, u"|検索するフォルダを指定します。"_s}},
        {SrcDirRadioButton, {u"|\"src\" folder."_s, u"|\"src\" フォルダの中を検索します。"_s}},
        {ProfileRadioButton,
         {u"|User's folder"_s,
          u"|個人フォルダの中から検索するフォルダを指定した後検索を実行します。"_s}},
    };
    // The text before the first '|' becomes the tooltip, and everything after it becomes the
    // status tip. For "|abc", the tooltip is empty and the status tip is "abc".
    for (const auto& [widget, texts] : hints) {
        const QString& hint = english ? texts.first : texts.second;
        widget->setToolTip(hint.section(u'|', 0, 0));
        widget->setStatusTip(hint.section(u'|', 1));
    }
}

// Scoped guard for one search phase. It sets searching_ and disables the clue box, the folder box
// and OK. Its destructor enables them again, clears the flag and empties the status bar on every
// way out of the scope.
class TFindFilenameForm::SearchRunning {
public:
    explicit SearchRunning(TFindFilenameForm& dialog) : dialog_(dialog)
    {
        dialog_.searching_ = true;
        // A search over in a moment never lets the window in.
        dialog_.lastLookMs_ = processClockMs();
        for (QWidget* w : locked())
            w->setEnabled(false);
    }
    ~SearchRunning()
    {
        for (QWidget* w : locked())
            w->setEnabled(true);
        dialog_.searching_ = false;
        dialog_.StatusBar1->clearMessage();
    }
    SearchRunning(const SearchRunning&) = delete;
    SearchRunning& operator=(const SearchRunning&) = delete;

private:
    // Cancel and Help are left enabled, so Cancel can still ask for a stop.
    std::array<QWidget*, 3> locked() const
    {
        return {dialog_.FindFileGroupBox, dialog_.DirSetGroupBox, dialog_.OkBitBtn};
    }
    TFindFilenameForm& dialog_;
    // The search lets the window answer, so its Cancel button and Esc stop it.
    const BusyPointer busy_{BusyPointer::Kind::Stoppable};
};

// A negative total marks the listing phase, which shows only the count so far. Example of the
// other phase: done 12, total 40, found 3 gives "Searching: 12/40 files, 3 found. Esc stops."
QString searchProgressText(const FindProgress& progress, int langFlag)
{
    const bool english = langFlag == 1;
    if (progress.total < 0)
        return (english ? u"Listing files: %1. Esc stops."_s
                        : u"ファイルを集めています： %1 個。Esc で中止"_s)
            .arg(progress.done);
    return (english ? u"Searching: %1/%2 files, %3 found. Esc stops."_s
                    : u"検索中： %1/%2 個、該当 %3 個。Esc で中止"_s)
        .arg(progress.done)
        .arg(progress.total)
        .arg(progress.found);
}

// Called at each step of a search. At most every 30 ms it shows progress and processes pending
// events; that is when a click on Cancel or Esc reaches reject() and sets stopAsked_. Returns
// whether no stop has been asked.
bool TFindFilenameForm::searchGoesOn(const FindProgress& progress)
{
    if (processClockMs() - lastLookMs_ >= kLookIntervalMs) {
        StatusBar1->showMessage(searchProgressText(progress, langFlag_));
        QCoreApplication::processEvents();
        lastLookMs_ = processClockMs();
    }
    return !stopAsked_;
}

// Esc and Cancel both arrive here. During a search the dialog stays open and the search sees the
// flag at its next check; otherwise the dialog closes as usual.
void TFindFilenameForm::reject()
{
    if (searching_) {
        stopAsked_ = true;
        return;
    }
    QDialog::reject();
}

// Status tips of hovered widgets reach the dialog as StatusTip events and are shown in its own
// status bar. Returning true ends the event here.
bool TFindFilenameForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        StatusBar1->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void TFindFilenameForm::ReadIniFile()
{
    const settings::SettingsAccess ini;
    FractionFilenameEdit->setText(ini.read(findKeys::FractionFilenameEditText));
    InputEdit->setText(ini.read(findKeys::InputEditText));
    FNameRadioButton->setChecked(ini.read(findKeys::FNameRadioButtonChecked));
    StrRadioButton->setChecked(ini.read(findKeys::StrRadioButtonChecked));
    SrcDirRadioButton->setChecked(ini.read(findKeys::SrcDirRadioButtonChecked));
    ProfileRadioButton->setChecked(ini.read(findKeys::ProfileRadioButtonChecked));
    // Falls back to the SRC folder when the settings check neither folder button. The two clue
    // buttons may still both be unchecked.
    if (!SrcDirRadioButton->isChecked() && !ProfileRadioButton->isChecked())
        SrcDirRadioButton->setChecked(true);
}

void TFindFilenameForm::WriteIniFile() const
{
    settings::SettingsAccess ini;
    ini.write(findKeys::InputEditText, InputEdit->text());
    ini.write(findKeys::FractionFilenameEditText, FractionFilenameEdit->text());
    ini.write(findKeys::FNameRadioButtonChecked, FNameRadioButton->isChecked());
    ini.write(findKeys::StrRadioButtonChecked, StrRadioButton->isChecked());
    ini.write(findKeys::SrcDirRadioButtonChecked, SrcDirRadioButton->isChecked());
    ini.write(findKeys::ProfileRadioButtonChecked, ProfileRadioButton->isChecked());
    ini.finish();
}

void TFindFilenameForm::SetSearchText(const QString& text)
{
    // The search and the messages that follow use this stored text, not the edit's raw text.
    searchText_ = trimBlanks(text);
}

QString TFindFilenameForm::srcFolder() const
{
    return services_.sourceFolder();
}

void TFindFilenameForm::OkBitBtnClick()
{
    // Cleared so a stop asked in an earlier search does not end this one at its first check.
    stopAsked_ = false;
    // With neither clue button checked, a Profile folder choice still runs a string search. Only
    // SRC with no clue reaches the error message.
    if (FNameRadioButton->isChecked())
        SearchByFilenameFraction();
    else if (StrRadioButton->isChecked() || ProfileRadioButton->isChecked())
        SearchByStringInFiles();
    else
        ShowMessage(u"Error of else!\nFindFilename_Form\n29932BC9FB67"_s);
}

void TFindFilenameForm::ChooseFolder()
{
    const QString folder = services_.chooseFolder(this);
    if (!folder.isEmpty()) {
        searchedDir_ = folder;
        return;
    }
    // An empty result from the chooser, such as a cancelled dialog, falls back to the SRC folder
    // after this message.
    MessageBoxW(u"ディレクトリの選択を行わなかったので\nSRCフォルダを選択したものとみなします。\n"
                u"FindFilename_Form   67AA7C124F62"_s,
                u"インポートの中止"_s, MsgIcon::Information);
    searchedDir_ = srcFolder();
}

bool TFindFilenameForm::walkSearchedFolder(FoundFiles& found, bool textSearch)
{
    // Without a judgeFolder service, a default FindPassOver is used. A service that returns
    // nothing ends the search without any message.
    const std::optional<FindPassOver> passOver =
        services_.judgeFolder ? services_.judgeFolder(searchedDir_) : FindPassOver();
    if (!passOver)
        return false;
    if (!QFileInfo(searchedDir_).isDir()) {
        ShowMessage((textSearch ? u"Error1:\nThe folder does not exist.\n"_s
                                : u"Error: The folder does not exist.\n"_s) +
                    searchedDir_);
        return false;
    }
    {
        // The braces end SearchRunning before any message box, so the controls are enabled and the
        // status bar cleared while a message is up.
        SearchRunning running(*this);
        found = walkFolderTree(
            searchedDir_, [this](const FindProgress& p) { return searchGoesOn(p); }, *passOver);
    }
    // A stopped walk counts as a success, so the caller goes on with what was collected before the
    // stop.
    if (found.count() > 0 || found.stopped)
        return true;
    const bool english = langFlag_ == 1;
    // What held nothing but places that do not answer yet is not known to be empty.
    const QString notAnswering = noteLines({notAnsweringPlacesText(found.notAnswering, langFlag_)});
    if (textSearch)
        MessageBoxW((english ? u"The folder is empty.\n2. 8832551B"_s
                             : u"フォルダの中にファイルがひとつもなく空っぽなので終了します。\n"
                               u"拡張子を変更するファイルをフォルダの中に入れてから再試行して"
                               u"ください。\n2. 8832551A"_s) +
                        notAnswering,
                    english ? u"Error!"_s : u"ファイルがないので中止します。"_s,
                    MsgIcon::Information);
    else
        MessageBoxW((english ? u"The folder is empty.\nCC8927BA  ImportAllSubDirScodeTxt!"_s
                             : u"フォルダの中にファイルがひとつもなく空っぽなので終了します。 "
                               u"拡張子を変更するファイルをフォルダの中に入れてから再試行して"
                               u"ください。\nCC8927BB  ImportAllSubDirScodeTxt!"_s) +
                        notAnswering,
                    u"ファイルがないので中止します。"_s, MsgIcon::Information);
    return false;
}

void TFindFilenameForm::SearchByFilenameFraction()
{
    // Unlike the string search, the Profile choice here takes the profile folder directly, without
    // asking for a folder.
    searchedDir_ = ProfileRadioButton->isChecked() ? services_.profileDir() : srcFolder();
    FoundFiles found;
    if (!walkSearchedFolder(found, false))
        return;
    SetSearchText(FractionFilenameEdit->text());
    // The folder tree is walked first, and the names are filtered afterwards against the trimmed
    // text.
    keepNamesContaining(found, searchText_);
    if (found.count() == 0 && !found.stopped) {
        const QString typed = FractionFilenameEdit->text();
        ShowMessage(
            (langFlag_ == 1
                 ? u"Filename: "_s + typed + u"\nDirectory: "_s + searchedDir_ +
                       u"\nThe file is not found there.  70879AA6"_s
                 : u"指定のファイル名("_s + typed +
                       u")を持つ\n該当するファイルが指定のフォルダにひとつも存在しません。\n"_s +
                       searchedDir_) +
            noteLines({notAnsweringPlacesText(found.notAnswering, langFlag_)}));
        return;
    }
    showResultWindow(found);
}

void TFindFilenameForm::SearchByStringInFiles()
{
    if (ProfileRadioButton->isChecked())
        ChooseFolder();
    else
        searchedDir_ = srcFolder();
    FoundFiles found;
    if (!walkSearchedFolder(found, true))
        return;
    SetSearchText(InputEdit->text());
    {
        // A second guard for the reading phase. stopAsked_ is not cleared between the phases, so a
        // stop asked during the walk also ends this phase at its first check.
        SearchRunning running(*this);
        keepFilesHoldingText(found, searchText_, services_.readFile,
                             [this](const FindProgress& p) { return searchGoesOn(p); });
    }
    if (found.count() == 0 && !found.stopped) {
        // Files and places passed over unread may hold the text: the message says they were
        // not searched.
        ShowMessage(
            (langFlag_ == 1
                 ? u"There is not any matched file there.\nString: "_s + searchText_ +
                       u"\nFolder: "_s + searchedDir_ + u"\n55538E71"_s
                 : u"指定の文字列（ "_s + searchText_ +
                       u" ）が書き込まれたファイルが指定のフォルダにひとつも存在しません。\n"_s +
                       searchedDir_ + u"\n55538E72"_s) +
            noteLines({passedOverText(found.passedOver, langFlag_),
                       notAnsweringPlacesText(found.notAnswering, langFlag_)}));
        return;
    }
    // The first-line list lives only while the result window runs and is dropped once it returns.
    firstLines_ = std::make_unique<std::vector<int>>(found.firstLines);
    showResultWindow(found);
    firstLines_.reset();
}

void TFindFilenameForm::showResultWindow(const FoundFiles& found)
{
    // The result window's parent is this dialog's parent, not the dialog itself. The path and name
    // lists are set before WriteIntoStrGrid, and the columns are sized last, once every text is
    // in.
    TDspResultFileForm window(parentWidget(), services_.resultLangFlag, services_.result,
                              FirstMatchLines());
    window.SetFilePathList(found.paths);
    window.SetFilenameList(found.names);
    window.WriteIntoStrGrid();
    window.SetSearchedDir(searchedDir_);
    window.SetUnreadableFiles(found.unreadable);
    window.SetNotAnswering(found.notAnswering);
    window.SetPassedOver(found.passedOver);
    window.SetStopped(found.stopped);
    window.SizeColumnsToTexts();
    if (services_.placeResult)
        services_.placeResult(&window);
    // The default service runs the window with exec(), so this call returns only once the window
    // is closed.
    services_.showResult(window);
}

void RunFindFilenameForm(QWidget* form, FindInFilesServices services)
{
    // The dialog lives on the stack, so returning destroys it and writes its settings. Without
    // pToolVcl the language flag is 0.
    TFindFilenameForm dialog(form, pToolVcl ? pToolVcl->IsEnglish() : 0, std::move(services));
    if (dialogRunner)
        dialogRunner(dialog);
    else
        dialog.exec();
}

FindDialogRunner setFindDialogRunner(FindDialogRunner runner)
{
    // Returns the runner it replaces, so a caller can put it back. An empty runner makes
    // RunFindFilenameForm call exec() again.
    FindDialogRunner previous = std::move(dialogRunner);
    dialogRunner = std::move(runner);
    return previous;
}
