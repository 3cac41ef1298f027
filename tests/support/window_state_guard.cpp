// The window's globals and hooks that the global state guard puts back after every test.
#include "support/window_state_guard.h"

#include "controller/tmainform.h"
#include "dialogs/dialog_support.h"
#include "dialogs/eff_adr_cnt_form.h"
#include "dialogs/find_filename_form.h"
#include "dialogs/find_value_dialog.h"
#include "dialogs/go_to_line_dialog.h"
#include "dialogs/initial_values_dialog.h"
#include "dialogs/main_window_side.h"
#include "dialogs/move_to_address_dialog.h"
#include "dialogs/msg_form.h"
#include "dialogs/offset_dialog.h"
#include "dialogs/rewrite_memory_dialog.h"
#include "dialogs/rewrite_register_dialog.h"
#include "dialogs/setting_assembler_dialog.h"
#include "dialogs/style_set_form.h"
#include "file_commands/file_dialogs.h"
#include "file_commands/recent_file_list.h"
#include "folder_rule/kept_listings.h"
#include "folder_rule/unanswered_folder.h"
#include "mainwindow/tmform.h"
#include "platform_ui/modal_dialog.h"
#include "platform_ui/qt_translations.h"
#include "platform_ui/url_opener.h"
#include "printing/print_commands.h"
#include "support/global_state_guard.h"
#include "timemachine/time_machine_side.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <cerrno>
#include <memory>

namespace {

// A registration the main window makes, read and put back through its two functions.
template <class T>
void watchRegistration(GlobalStateGuard& guard, const char* name, T* (*get)(), void (*set)(T*))
{
    auto saved = std::make_shared<T*>();
    guard.watch({QString::fromLatin1(name), [get] { return GlobalStateGuard::pointerText(get()); },
                 [saved, get] { *saved = get(); }, [saved, set] { set(*saved); }});
}

} // namespace

void watchWindowState(GlobalStateGuard& guard)
{
    guard.watchPointer("MainForm", MainForm);
    guard.watchPointer("MForm", MForm);
    watchRegistration(guard, "dialogController", &dialogController, &setDialogController);
    watchRegistration(guard, "dialogWindow", &dialogWindow, &setDialogWindow);
    watchRegistration(guard, "timeMachineController", &timeMachineController,
                      &setTimeMachineController);
    guard.watchPointer("pRecentFileList", pRecentFileList);
    guard.watchPointer("SettingAssemblerDialog20", SettingAssemblerDialog20);
    guard.watchPointer("StyleSetForm", StyleSetForm);
    guard.watchPointer("TMCtrlBoxForm", TMCtrlBoxForm);
    guard.watchPointer("ReWriteRegValForm", ReWriteRegValForm);
    guard.watchPointer("MoveToAdrForm", MoveToAdrForm);
    guard.watchPointer("ReWriteMryForm", ReWriteMryForm);
    guard.watchPointer("EffAdrCntForm", EffAdrCntForm);
    guard.watchPointer("GoToLineForm", GoToLineForm);
    guard.watchPointer("RegMryIniSetForm", RegMryIniSetForm);
    guard.watchPointer("MryOffsetForm", MryOffsetForm);
    guard.watchPointer("MsgForm", MsgForm);
    guard.watchPointer("MoveToMryValForm", MoveToMryValForm);

    guard.watchHook("setModalHook", &setModalHook);
    guard.watchHook("setDialogHelpHook", &setDialogHelpHook);
    guard.watchHook("setFindDialogRunner", &setFindDialogRunner);
    guard.watchHook("setPrintTargetFactory", &setPrintTargetFactory);
    guard.watchHook("setPrintDialogHook", &setPrintDialogHook);
    guard.watchHook("setUrlOpener", &setUrlOpener);
    guard.watchHook("setUnansweredFolderTeller", &setUnansweredFolderTeller);
    guard.watchHook("setMountTableSource", &setMountTableSource);
    {
        auto saved = std::make_shared<int>();
        guard.watch({QStringLiteral("TMForm::firstPaintCount"),
                     [] { return QString::number(TMForm::firstPaintCount); },
                     [saved] { *saved = TMForm::firstPaintCount; },
                     [saved] { TMForm::firstPaintCount = *saved; }, false});
    }
    // A busy pointer left on screen after a command is a pointer the command failed to restore.
    guard.watch({QStringLiteral("override cursor"),
                 [] {
                     const QCursor* cursor = QGuiApplication::overrideCursor();
                     return cursor ? QString::number(cursor->shape()) : QString();
                 },
                 [] {},
                 [] {
                     while (QGuiApplication::overrideCursor())
                         QGuiApplication::restoreOverrideCursor();
                 }});
    {
        // The program's set-up gives every window its icon.
        auto saved = std::make_shared<QIcon>();
        guard.watch({QStringLiteral("application window icon"),
                     [] { return QString::number(QApplication::windowIcon().cacheKey()); },
                     [saved] { *saved = QApplication::windowIcon(); },
                     [saved] { QApplication::setWindowIcon(*saved); }});
    }
    // A window's language brings Qt's translation with it, and it outlives the window: 1 while
    // Qt speaks English, 0 while it speaks Japanese.
    guard.watchFlag(
        "Qt's translation",
        [] { return qt_error_string(EACCES) == QStringLiteral("Permission denied") ? 1 : 0; },
        [](int lang) { UseQtTranslations(lang); });
    // The listings a test's file dialogs left aside while a folder had not answered: by the
    // test's end every folder it held has answered, and a listing left would fill the next
    // test's room for its own.
    guard.watch({QStringLiteral("kept listings"),
                 [] {
                     const KeptListingCount kept = keptListingCount();
                     return QString::number(kept.whole) + u'+' + QString::number(kept.going);
                 },
                 [] {}, [] { letKeptListingsGo(UnansweredFolder()); }, false});
    guard.watch({QStringLiteral("modal window"),
                 [] { return GlobalStateGuard::pointerText(QApplication::activeModalWidget()); },
                 [] {}, [] {}});
}
