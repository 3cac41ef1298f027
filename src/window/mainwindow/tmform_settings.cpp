// Loading and saving the main window's settings and the system settings.
#include "mainwindow/tmform.h"

#include "controller/tmainform.h"
#include "file_commands/recent_file_list.h"
#include "foundation/asm_setting.h"
#include "platform/app_paths.h"
#include "platform/message_box.h"
#include "platform/system_facts.h"
#include "platform_ui/qt_translations.h"
#include "settings/settings_access.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <algorithm>
#include <clocale>

using namespace Qt::StringLiterals;
using namespace settings;

QString TMForm::GetDefaultLangName()
{
    std::setlocale(LC_ALL, "");
    const char* collation = std::setlocale(LC_COLLATE, nullptr);
    // A Japanese collation locale stands for the Japanese code page here.
    return collation && QByteArray(collation).startsWith("ja") ? u"JPN"_s : u"ENU"_s;
}

namespace {

// Told once at start, in the language the file names, when lines of the settings file could
// not be read: the other settings are in force, and nothing of the file is lost.
QString unreadSettingsLinesText(const QString& path, const QList<int>& lines, const QString& kept,
                                bool english)
{
    constexpr qsizetype kListed = 10;
    QStringList numbers;
    for (qsizetype i = 0; i < std::min(lines.size(), kListed); ++i)
        numbers.append(QString::number(lines.at(i)));
    if (lines.size() > kListed)
        numbers.append(u"..."_s);
    const QString listed = numbers.join(u", "_s);
    return english ? u"Some lines of the settings file could not be read (a NUL byte, bytes "
                     u"that are no character in the file's encoding or are in another encoding "
                     u"than the rest of the file, no \"key=value\", text after the \"]\" of a "
                     u"[section] line, or under a [section] line that could not be read), so "
                     u"they were left out and their settings take their defaults; every other "
                     u"setting was read:\n%1\nLines: %2\n"
                     u"The file as it was is kept beside it:\n%3"_s.arg(path, listed, kept)
                   : u"設定ファイルに読めない行があった（NUL バイトを含む、ファイルの文字コードで"
                     u"文字にならないバイトやほかの行と違う文字コードの文字を含む、"
                     u"「キー=値」でない、[セクション] 行の「]」の後ろに文字がある、"
                     u"または読めない [セクション] 行の下にある）ため、"
                     u"その行を除いて読み、その行の設定には既定値を使います。"
                     u"ほかの設定はすべて読みました：\n%1\n行：%2\n"
                     u"元のファイルはそのまま隣に残してあります：\n%3"_s.arg(path, listed, kept);
}

} // namespace

void TMForm::SetLangFlag(int flag)
{
    langFlag_ = flag;
    setSettingsLanguage(flag);
    // Qt's texts (its buttons, its dialogs and the reasons it gives why a file could not be
    // read or written) speak the window's language from the moment it is known, so also in
    // the boxes of the start.
    UseQtTranslations(flag);
}

void TMForm::LoadSystemIni()
{
    // Until the settings name the language, the locale's is the window's. Qt's texts speak it
    // from before the first access, whose reason why the file cannot be read Qt may word.
    const int localeLang = isJapaneseLocale() ? 0 : 1;
    UseQtTranslations(localeLang);
    SettingsAccess access;
    const QString def = GetDefaultLangName();
    // The first access at start tells once when the file is there but cannot be read. Such
    // a file is never overwritten, so nothing set in this run is kept. Nothing of the file
    // names a language then, so the box speaks the one the locale gives the window.
    if (const Reason reason = access.readError(); !reason.isEmpty()) {
        const bool english = localeLang != 0;
        tellSettingsNotKept(
            (english ? u"The settings file cannot be read, so the default settings are used "
                       u"and changes to them will not be kept:\n"_s
                     : u"設定ファイルを読み込めないため、既定の設定を使います。"
                       u"設定の変更は保存されません：\n"_s) +
            programIniPath() + u"\n"_s + reason.text(english));
    }
    SetConsoleLang(readConsoleLang(access.ini(), def));
    SetLangFlag(readLangAtWindowCreation(access.ini(), def));
    // Flushed although nothing was read into it: a missing file is created, and a file read
    // without the lines it could not take is written, after a copy of it was kept beside it.
    access.iniForWriting();
    access.finish();
    if (const QString kept = access.ini().keptCopyPath(); !kept.isEmpty())
        MessageDlg(unreadSettingsLinesText(programIniPath(), access.ini().unreadLines(), kept,
                                           GetLangFlag() != 0),
                   MsgIcon::Warning, BtnOk);
}

void TMForm::LoadMFormIni()
{
    SettingsAccess access;
    SetLangFlag(readLangInForce(access.ini(), userDefaultLangID()));
    SelectEditor(access.read(MForm::Memo));
    const auto stored = readStoredSourcePath(access.ini(), File::FilenameAtPresent);
    SetFilenameAtPresent(stored ? *stored
                                : startSample_->pathFor(StartSample::Role::Current, GetLangFlag()));
    if (pRecentFileList)
        pRecentFileList->LoadDropDownMenuItems(access.ini(), recentMenu_);
    SetAutoAssembleAfterOpen(access.read(Assembler::CheckBoxAutoAssembleAfterFileOpenChecked));
    for (const auto& [key, item] : optionalMenuItems())
        if (item)
            item->setVisible(access.read(key));
}

void TMForm::SaveMFormIni()
{
    SettingsAccess access;
    access.write(MForm::Memo, GetMemoInUse() != 0);
    // A sample never found is looked for again at the next start, not loaded from a folder that
    // may still not answer.
    if (isStorablePath(GetFilenameAtPresent()) &&
        !startSample_->standsIn(StartSample::Role::Current, GetFilenameAtPresent()))
        access.write(File::FilenameAtPresent, GetFilenameAtPresent());
    writeLang(access.iniForWriting(), GetLangFlag());
    access.write(Assembler::CheckBoxAutoAssembleAfterFileOpenChecked, GetAutoAssembleAfterOpen());
    access.write(Assembler::bGR1SpaceCommaErrorFlag, pAsmSetting->GetGR1SpaceCommaErrorFlag() != 0);
    access.write(Assembler::bCommentSemiColonFlag, pAsmSetting->GetCommentSemiColonFlag() != 0);
    access.write(Assembler::bRetSemiColonErrorFlag, pAsmSetting->GetRetSemiColonErrorFlag() != 0);
    access.write(Assembler::bNoFreeLineDCDS_Flag, pAsmSetting->GetNoFreeLineDCDS_Flag() != 0);
    access.write(Assembler::bCompactAssembleFlag, pAsmSetting->GetCompactAssembleFlag() != 0);
    for (const auto& [key, item] : optionalMenuItems())
        if (item)
            access.write(key, item->isVisible());
    access.finish();
}

void TMForm::SaveSystemIni()
{
    SettingsAccess access;
    writeLang(access.iniForWriting(), GetLangFlag());
    writeConsoleLang(access.iniForWriting(), GetConsoleLang());
    access.finish();
}

std::vector<std::pair<BoolKey, QAction*>> TMForm::optionalMenuItems() const
{
    return {
        {MenuItem::MemoRichEdit, MemoRichMenuItem->menuAction()},
        {MenuItem::TimeAnalyst, TimeAnalystMenuItem->menuAction()},
        {MenuItem::MenuItemJPN, MenuItemJPN},
        {MenuItem::MenuItemENU, MenuItemENU},
        {MenuItem::ReWriteMryValMenuItem, ReWriteMryValMenuItem},
        {MenuItem::ReWriteRegValMenuItem, ReWriteRegValMenuItem},
    };
}
