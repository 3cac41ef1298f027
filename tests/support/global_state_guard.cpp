// The listener that puts globals, hooks, settings path and folder back after every test.
#include "support/global_state_guard.h"

#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/label_list.h"
#include "assembler/pipeline/prg_table.h"
#include "dialogs/dialog_support.h"
#include "dialogs/eff_adr_cnt_form.h"
#include "dialogs/find_filename_form.h"
#include "dialogs/find_value_dialog.h"
#include "dialogs/go_to_line_dialog.h"
#include "dialogs/initial_values_dialog.h"
#include "dialogs/move_to_address_dialog.h"
#include "dialogs/msg_form.h"
#include "dialogs/offset_dialog.h"
#include "dialogs/rewrite_memory_dialog.h"
#include "dialogs/rewrite_register_dialog.h"
#include "foundation/asm_setting.h"
#include "foundation/lang_flag.h"
#include "foundation/main_window_view.h"
#include "foundation/sys_info.h"
#include "foundation/time_vcl.h"
#include "foundation/tool_vcl.h"
#include "mainwindow/recent_file_list.h"
#include "mainwindow/tmainform.h"
#include "mainwindow/tmform.h"
#include "platform/app_paths.h"
#include "platform/message_box.h"
#include "platform/modal_dialog.h"
#include "platform/url_opener.h"
#include "printing/print_commands.h"
#include "settings/setting_assembler_dialog.h"
#include "settings/style_set_form.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QApplication>
#include <QDir>
#include <memory>
#include <typeinfo>

namespace {

QString pointerText(const void* p)
{
    return QString::number(reinterpret_cast<quintptr>(p), 16);
}

template <typename F> QString functionText(const std::function<F>& f)
{
    return f ? QString::fromLatin1(f.target_type().name()) : QString();
}

} // namespace

GlobalStateGuard::GlobalStateGuard()
{
    // A global pointer.
    const auto pointer = [this](const char* name, auto& global) {
        auto saved = std::make_shared<std::remove_reference_t<decltype(global)>>();
        items_.push_back({QString::fromLatin1(name), [&global] { return pointerText(global); },
                          [&global, saved] { *saved = global; },
                          [&global, saved] { global = *saved; }});
    };
    pointer("MainForm", MainForm);
    pointer("MForm", MForm);
    pointer("pRecentFileList", pRecentFileList);
    pointer("SettingAssemblerDialog20", SettingAssemblerDialog20);
    pointer("StyleSetForm", StyleSetForm);
    pointer("TMCtrlBoxForm", TMCtrlBoxForm);
    pointer("ReWriteRegValForm", ReWriteRegValForm);
    pointer("MoveToAdrForm", MoveToAdrForm);
    pointer("ReWriteMryForm", ReWriteMryForm);
    pointer("EffAdrCntForm", EffAdrCntForm);
    pointer("GoToLineForm", GoToLineForm);
    pointer("RegMryIniSetForm", RegMryIniSetForm);
    pointer("MryOffsetForm", MryOffsetForm);
    pointer("MsgForm", MsgForm);
    pointer("MoveToMryValForm", MoveToMryValForm);
    pointer("pTimeVcl", pTimeVcl);
    pointer("pUiLang", pUiLang);
    pointer("pConv", pConv);
    pointer("pToolVcl", pToolVcl);
    pointer("pAsmSetting", pAsmSetting);
    pointer("pVersionText", pVersionText);
    pointer("pSysInf", pSysInf);
    pointer("pBasicData", pBasicData);
    pointer("pLabelList", pLabelList);
    pointer("pPrgTable", pPrgTable);
    pointer("pCorrectScode", pCorrectScode);
    pointer("pTakePrgOut", pTakePrgOut);
    {
        auto saved = std::make_shared<MainWindowView*>();
        items_.push_back(
            {QStringLiteral("mainWindowView"), [] { return pointerText(mainWindowView()); },
             [saved] { *saved = mainWindowView(); }, [saved] { setMainWindowView(*saved); }});
    }

    // A hook behind a setter that returns the one it replaces.
    const auto hook = [this](const char* name, auto set) {
        using Hook = decltype(set({}));
        auto saved = std::make_shared<Hook>();
        items_.push_back({QString::fromLatin1(name),
                          [set] {
                              Hook current = set({});
                              set(current);
                              return functionText(current);
                          },
                          [set, saved] {
                              *saved = set({});
                              set(*saved);
                          },
                          [set, saved] { set(*saved); }});
    };
    hook("setModalHook", [](ModalHook h) { return setModalHook(std::move(h)); });
    hook("setMessageHook", [](MessageHook h) { return setMessageHook(std::move(h)); });
    hook("setDialogHelpHook", [](DialogHelpHook h) { return setDialogHelpHook(std::move(h)); });
    hook("setFindDialogRunner",
         [](FindDialogRunner h) { return setFindDialogRunner(std::move(h)); });
    hook("setPrintTargetFactory",
         [](PrintTargetFactory h) { return setPrintTargetFactory(std::move(h)); });
    hook("setPrintDialogHook", [](PrintDialogHook h) { return setPrintDialogHook(std::move(h)); });
    hook("setUrlOpener", [](UrlOpener h) { return setUrlOpener(std::move(h)); });

    // Where the program looks for its files, and what decides its language.
    {
        auto saved = std::make_shared<QString>();
        items_.push_back({QStringLiteral("programIniPath"), [] { return programIniPath(); },
                          [saved] { *saved = programIniPath(); },
                          [saved] { setProgramIniPath(*saved); }});
    }
    {
        auto saved = std::make_shared<QString>();
        items_.push_back({QStringLiteral("current folder"), [] { return QDir::currentPath(); },
                          [saved] { *saved = QDir::currentPath(); },
                          [saved] { QDir::setCurrent(*saved); }});
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto saved = std::make_shared<QByteArray>();
        auto set = std::make_shared<bool>();
        items_.push_back({QString::fromLatin1(variable),
                          [variable] {
                              return qEnvironmentVariableIsSet(variable)
                                         ? QString::fromLocal8Bit(qgetenv(variable))
                                         : QStringLiteral("(unset)");
                          },
                          [variable, saved, set] {
                              *set = qEnvironmentVariableIsSet(variable);
                              *saved = qgetenv(variable);
                          },
                          [variable, saved, set] {
                              if (*set)
                                  qputenv(variable, *saved);
                              else
                                  qunsetenv(variable);
                          }});
    }
    {
        auto saved = std::make_shared<int>();
        items_.push_back({QStringLiteral("TMForm::firstPaintCount"),
                          [] { return QString::number(TMForm::firstPaintCount); },
                          [saved] { *saved = TMForm::firstPaintCount; },
                          [saved] { TMForm::firstPaintCount = *saved; }, false});
    }
    // The language flags of the global objects, which outlive a test's windows.
    const auto flag = [this](const char* name, auto get, auto set) {
        auto saved = std::make_shared<int>();
        items_.push_back({QString::fromLatin1(name),
                          [get] { return QString::number(get()); },
                          [get, saved] { *saved = get(); },
                          [set, saved] { set(*saved); }, false});
    };
    flag(
        "pToolVcl->IsEnglish()", [] { return pToolVcl ? pToolVcl->IsEnglish() : -1; },
        [](int v) {
            if (pToolVcl && v >= 0)
                pToolVcl->SetEnglish(v);
        });
    flag(
        "pAsmSetting->IsEnglish()", [] { return pAsmSetting ? pAsmSetting->IsEnglish() : -1; },
        [](int v) {
            if (pAsmSetting && v >= 0)
                pAsmSetting->SetEnglish(v);
        });
    flag(
        "pUiLang->GetLang()", [] { return pUiLang ? pUiLang->GetLang() : -1; },
        [](int v) {
            if (pUiLang && v >= 0)
                pUiLang->SetLang(v);
        });
    items_.push_back({QStringLiteral("modal window"),
                      [] { return pointerText(QApplication::activeModalWidget()); }, [] {}, [] {}});
}

void GlobalStateGuard::OnTestStart(const ::testing::TestInfo&)
{
    before_.clear();
    for (const Item& item : items_) {
        item.save();
        before_.push_back(item.describe());
    }
}

void GlobalStateGuard::OnTestEnd(const ::testing::TestInfo&)
{
    for (size_t i = 0; i < items_.size() && i < before_.size(); ++i) {
        const QString after = items_[i].describe();
        if (after == before_[i])
            continue;
        items_[i].restore();
        if (items_[i].report)
            ADD_FAILURE() << "the test left " << items_[i].name.toStdString() << " changed (was \""
                << before_[i].toStdString() << "\", now \"" << after.toStdString() << "\")";
    }
}
