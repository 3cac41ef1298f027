// Loading and saving the main window's settings and the system settings.
#include "mainwindow/tmform.h"

#include "foundation/asm_setting.h"
#include "mainwindow/recent_file_list.h"
#include "mainwindow/tmainform.h"
#include "platform/app_paths.h"
#include "platform/system_facts.h"
#include "settings/settings_access.h"

#include <QAction>
#include <QDir>
#include <QMenu>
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

void TMForm::LoadSystemIni()
{
    SettingsAccess access;
    const QString def = GetDefaultLangName();
    // The first access at start tells once when the file is there but cannot be read. Such
    // a file is never overwritten, so nothing set in this run is kept.
    if (!access.readError().isEmpty()) {
        const bool english = def != u"JPN"_s;
        tellSettingsNotKept(
            (english ? u"The settings file cannot be read, so the default settings are used "
                       u"and changes to them will not be kept:\n"_s
                     : u"設定ファイルを読み込めないため、既定の設定を使います。"
                       u"設定の変更は保存されません：\n"_s) +
            programIniPath() + u"\n"_s + access.readError());
    }
    SetConsoleLang(readConsoleLang(access.ini(), def));
    SetLangFlag(readLangAtWindowCreation(access.ini(), def));
    // Flushed although nothing was read into it: a missing file is created.
    access.iniForWriting();
    access.finish();
}

void TMForm::LoadMFormIni()
{
    SettingsAccess access;
    SetLangFlag(readLangInForce(access.ini(), userDefaultLangID()));
    SelectEditor(access.read(MForm::Memo));
    SetFilenameAtPresent(readFilenameAtPresent(access.ini(), QDir::currentPath(), GetLangFlag()));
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
    if (isStorablePath(GetFilenameAtPresent()))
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
