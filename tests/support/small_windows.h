// The program's dialogs and small windows, each made on a main window, for the tests that look
// at all of them and for the pictures taken for review.
#pragma once

#include "dialogs/about_boxes.h"
#include "dialogs/dsp_result_file_form.h"
#include "dialogs/eff_adr_cnt_form.h"
#include "dialogs/find_filename_form.h"
#include "dialogs/find_value_dialog.h"
#include "dialogs/go_to_line_dialog.h"
#include "dialogs/in_form.h"
#include "dialogs/initial_values_dialog.h"
#include "dialogs/move_to_address_dialog.h"
#include "dialogs/msg_form.h"
#include "dialogs/offset_dialog.h"
#include "dialogs/out_form.h"
#include "dialogs/rewrite_memory_dialog.h"
#include "dialogs/rewrite_register_dialog.h"
#include "dialogs/setting_assembler_dialog.h"
#include "dialogs/style_set_form.h"
#include "foundation/tool_vcl.h"
#include "timemachine/rollback_settei_form.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QWidget>
#include <functional>
#include <vector>

// A window's name paired with the function that builds it, so a test can loop over every window
// and build each one only when it needs it.
struct SmallWindow {
    const char* name; // also the picture's file name
    // Each call builds a new window on the owner it is given, so two calls never hand back the
    // same widget.
    std::function<QWidget*(QWidget* owner)> make;
};

// Every dialog and small window of the program, made in the language the program uses now.
inline std::vector<SmallWindow> smallWindows()
{
    // Reads pToolVcl on every call rather than once, so a window built later takes the language in
    // use at that moment; with no pToolVcl it gives 0.
    auto english = [] { return pToolVcl ? pToolVcl->IsEnglish() : 0; };
    // smallWindows builds nothing itself: each window is built only when its make function is
    // called.
    return {
        {"in_form", [](QWidget* o) -> QWidget* { return new TInForm(o); }},
        {"out_form", [](QWidget* o) -> QWidget* { return new TOutForm1(o); }},
        {"eff_adr_cnt_form", [](QWidget* o) -> QWidget* { return new TEffAdrCntForm(o); }},
        {"rewrite_memory", [](QWidget* o) -> QWidget* { return new TReWriteMryForm(o); }},
        {"rewrite_register", [](QWidget* o) -> QWidget* { return new TReWriteRegValForm(o); }},
        {"initial_values", [](QWidget* o) -> QWidget* { return new TRegMryIniSetForm(o); }},
        {"offset", [](QWidget* o) -> QWidget* { return new TMryOffsetForm(o); }},
        {"go_to_line", [](QWidget* o) -> QWidget* { return new TGoToLineForm(o); }},
        {"move_to_address", [](QWidget* o) -> QWidget* { return new TMoveToAdrForm(o); }},
        {"find_value", [](QWidget* o) -> QWidget* { return new TMoveToMryValForm(o); }},
        {"find_in_files",
         [english](QWidget* o) -> QWidget* {
             // The language is read here, when the window is built, not when the list is made.
             return new TFindFilenameForm(o, english(), FindInFilesServices());
         }},
        {"find_result",
         [english](QWidget* o) -> QWidget* {
             auto* w = new TDspResultFileForm(o, english(), ResultWindowServices(), nullptr);
             // Fills the result window with one found file, so its grid has a row to show instead
             // of an empty table.
             w->SetFilePathList({QStringLiteral("/home/student/SRC/loop.txt")});
             w->SetFilenameList({QStringLiteral("loop.txt")});
             // The path and name lists are set before the grid is written, so the grid shows them.
             w->WriteIntoStrGrid();
             w->SetSearchedDir(QStringLiteral("/home/student/SRC"));
             // Columns are sized only after the grid and folder are set, so the widths follow the
             // texts now in place.
             w->SizeColumnsToTexts();
             return w;
         }},
        {"auto_close_box",
         [](QWidget* o) -> QWidget* {
             auto* w = new TMsgForm(o);
             // Goes through the auto-close path, so the box holds its message text when it is
             // shown or pictured.
             w->ShowAutoCloseMsg(QStringLiteral("comet2"), QStringLiteral("Vorkenta"), 60000);
             return w;
         }},
        {"about_box", [](QWidget* o) -> QWidget* { return new TAboutBox(o); }},
        {"about_box_1", [](QWidget* o) -> QWidget* { return new TAboutBox1(o); }},
        {"about_box_ga", [](QWidget* o) -> QWidget* { return new TAboutBoxGA(o); }},
        {"assembler_settings",
         [](QWidget* o) -> QWidget* { return new TSettingAssemblerDialog20(o); }},
        {"display_style", [](QWidget* o) -> QWidget* { return new TStyleSetForm(o); }},
        {"rollback_settings", [](QWidget* o) -> QWidget* { return new TRollBackSetteiForm(o); }},
        {"tm_ctrl_box", [](QWidget* o) -> QWidget* { return new TTMCtrlBoxForm(o); }},
    };
}
