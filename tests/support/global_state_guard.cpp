// The listener that puts the core's globals, hooks, settings path and folder back after every test.
#include "support/global_state_guard.h"

#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/label_list.h"
#include "assembler/pipeline/prg_table.h"
#include "foundation/asm_setting.h"
#include "foundation/lang_flag.h"
#include "foundation/run_state.h"
#include "foundation/sys_info.h"
#include "foundation/time_vcl.h"
#include "foundation/tool_vcl.h"
#include "machine/assembly_listing.h"
#include "machine/main_window_view.h"
#include "machine/rb_recording.h"
#include "machine/undefined_svc_counts.h"
#include "platform/app_paths.h"
#include "platform/data_files.h"
#include "platform/message_box.h"

#include <QDir>

QString GlobalStateGuard::pointerText(const void* p)
{
    return QString::number(reinterpret_cast<quintptr>(p), 16);
}

void GlobalStateGuard::watchFlag(const char* name, std::function<int()> get,
                                 std::function<void(int)> set)
{
    auto saved = std::make_shared<int>();
    watch({QString::fromLatin1(name), [get] { return QString::number(get()); },
           [get, saved] { *saved = get(); }, [set, saved] { set(*saved); }, false});
}

GlobalStateGuard::GlobalStateGuard()
{
    // In the tests a run state that moves along no transition fails the test that moved it.
    setRunStateFailureHook([](const RunStateChange& c) {
        ADD_FAILURE() << "run state: " << runStateWordName(c.word) << " went from " << c.from
                      << " to " << c.to << ", which is no transition";
    });
    watchPointer("pTimeVcl", pTimeVcl);
    watchPointer("pUiLang", pUiLang);
    watchPointer("pConv", pConv);
    watchPointer("pToolVcl", pToolVcl);
    watchPointer("pAsmSetting", pAsmSetting);
    watchPointer("pVersionText", pVersionText);
    watchPointer("pSysInf", pSysInf);
    watchPointer("pBasicData", pBasicData);
    watchPointer("pLabelList", pLabelList);
    watchPointer("pPrgTable", pPrgTable);
    watchPointer("pCorrectScode", pCorrectScode);
    watchPointer("pTakePrgOut", pTakePrgOut);
    {
        auto saved = std::make_shared<MainWindowView*>();
        watch({QStringLiteral("mainWindowView"), [] { return pointerText(mainWindowView()); },
               [saved] { *saved = mainWindowView(); }, [saved] { setMainWindowView(*saved); }});
    }
    // The core's own view keeps the machine of a command run without a view; each test
    // starts with none.
    watch({QStringLiteral("core's own view"),
           [] { return pointerText(noWindowView().CurrentMachine()); }, [] {},
           [] { noWindowView().Reset(); }, false});
    // The time machine's records and the source reader's guard are the core's, not a window's:
    // each test starts with none.
    watch({QStringLiteral("time machine's records"),
           [] { return QString::number(CoreRbDeque().size()); }, [] {}, [] { ClearRbDeque(); },
           false});
    // So is the listing of the last assembly: each test starts with none.
    watch({QStringLiteral("assembly listing"),
           [] {
               return assemblyListing() == AssemblyListing() ? QStringLiteral("none")
                                                             : QStringLiteral("a listing");
           },
           [] {}, [] { resetAssemblyListing(); }, false});
    // The program counts the undefined SVC codes met for the whole process; each test puts the
    // counts back, so every test meets its first code as a new process would.
    {
        auto saved = std::make_shared<UndefinedSvcCounts>();
        watch({QStringLiteral("undefined SVC counts"),
               [] {
                   const UndefinedSvcCounts counts = undefinedSvcCounts();
                   return QStringLiteral("%1/%2").arg(counts.fast).arg(counts.step);
               },
               [saved] { *saved = undefinedSvcCounts(); },
               [saved] { setUndefinedSvcCounts(*saved); }, false});
    }
    watchFlag(
        "pTakePrgOut->FileInGuard", [] { return pTakePrgOut ? pTakePrgOut->FileInGuard : 0; },
        [](int guard) {
            if (pTakePrgOut)
                pTakePrgOut->FileInGuard = guard;
        });
    // The run state's failure hook is a test's to restore; the state itself moves with every
    // run a test makes and is put back without a failure.
    watchHook("setRunStateFailureHook", &setRunStateFailureHook);
    {
        auto saved = std::make_shared<RunState::Values>();
        watch({QStringLiteral("run state"),
               [] {
                   const RunState::Values& v = currentRunState().values();
                   return QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
                       .arg(runCode(v.atWork))
                       .arg(runCode(v.runKind))
                       .arg(runCode(v.busyState))
                       .arg(runCode(v.runMode))
                       .arg(runCode(v.iRunState))
                       .arg(QChar(runCode(v.machineRun)))
                       .arg(runCode(v.fastRunStop))
                       .arg(v.closeAfterFastRun);
               },
               [saved] { *saved = currentRunState().values(); },
               [saved] { currentRunState().place(*saved); }, false});
    }
    watchHook("setMessageHook", &setMessageHook);
    watchHook("setDefaultMessageBox", &setDefaultMessageBox);
    watchHook("setMessageWaitHook", &setMessageWaitHook);
    watchHook("setSourceFolderProbe", &setSourceFolderProbe);

    // Where the program looks for its files, and what decides its language.
    {
        auto saved = std::make_shared<QString>();
        watch({QStringLiteral("programIniPath"), [] { return programIniPath(); },
               [saved] { *saved = programIniPath(); }, [saved] { setProgramIniPath(*saved); }});
    }
    {
        auto saved = std::make_shared<QString>();
        watch({QStringLiteral("userDataFolder"), [] { return userDataFolder(); },
               [saved] {
                   *saved = setUserDataFolder(QString());
                   setUserDataFolder(*saved);
               },
               [saved] { setUserDataFolder(*saved); }});
    }
    {
        auto saved = std::make_shared<QString>();
        watch({QStringLiteral("current folder"), [] { return QDir::currentPath(); },
               [saved] { *saved = QDir::currentPath(); }, [saved] { QDir::setCurrent(*saved); }});
    }
    // A file left in the source folder of the folder the tests run in would be the start's file
    // of every later window made there. Judged after the folder is put back; nothing is
    // removed, as the file may be no test's.
    watch({QStringLiteral("files in the current folder's SRC"),
           [] {
               return QDir(QDir::currentPath() + QStringLiteral("/SRC"))
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDir::Name)
                   .join(u'|');
           },
           [] {}, [] {}});
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "HOME"}) {
        auto saved = std::make_shared<QByteArray>();
        auto set = std::make_shared<bool>();
        watch({QString::fromLatin1(variable),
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
    // The language flags of the global objects, which outlive a test's windows.
    watchFlag(
        "pToolVcl->IsEnglish()", [] { return pToolVcl ? pToolVcl->IsEnglish() : -1; },
        [](int v) {
            if (pToolVcl && v >= 0)
                pToolVcl->SetEnglish(v);
        });
    watchFlag(
        "pAsmSetting->IsEnglish()", [] { return pAsmSetting ? pAsmSetting->IsEnglish() : -1; },
        [](int v) {
            if (pAsmSetting && v >= 0)
                pAsmSetting->SetEnglish(v);
        });
    watchFlag(
        "pUiLang->GetLang()", [] { return pUiLang ? pUiLang->GetLang() : -1; },
        [](int v) {
            if (pUiLang && v >= 0)
                pUiLang->SetLang(v);
        });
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
                          << before_[i].toStdString() << "\", now \"" << after.toStdString()
                          << "\")";
    }
}
