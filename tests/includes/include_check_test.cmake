# The include check on the sources as they are, which must pass, and on a copy with includes
# taken out that the batches of the build would hide, each of which it must name: a free function
# of the project, called plainly and after a bare ::, a Qt class reached only through a member
# pointer, a project class used with :: where only its declaration is in sight, a test's support
# header, and a project class whose members are reached through a pointer (one named with a
# capital, one without) and through a reference where only its declaration is in reach, a free
# function that a member of the same name in reach must not hide, a Qt class a call returns, and
# a class's own source without its header (its destructor declares no name), an include
# that two layers' folders both hold, a name of the standard library whose header nothing in
# reach includes, a header of the standard library and a Qt class that only the precompiled
# headers would give, and the window's rooms including each other: the file commands and the
# start, a dialog that includes the main window, which reaches the dialogs through the time
# machine's windows as well as at once, and the settings including the time machine in angle
# brackets; then each include against the order of the folders, by file, line and rule, and a
# folder that the order does not list.
# Run with -DPYTHON=<python3> -DCHECK=<include_check.py> -DPROJECT_DIR=<the project>
# -DWORK_DIR=<a scratch folder> -DQT_DIR=<Qt's include root>.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${PYTHON} ${CHECK} ${PROJECT_DIR} ${QT_DIR}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The sources do not pass the include check:\n${out}${err}")
endif()

set(copy ${WORK_DIR}/include_check_plants)
file(REMOVE_RECURSE ${copy})
file(COPY ${PROJECT_DIR}/src ${PROJECT_DIR}/tests DESTINATION ${copy})

# Takes the line `line` out of `file` (relative to the copy); it must be there.
function(take_out file line)
    file(READ ${copy}/${file} text)
    string(FIND "${text}" "${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${file} no longer holds ${line}: plant another include")
    endif()
    string(REPLACE "${line}\n" "" text "${text}")
    file(WRITE ${copy}/${file} "${text}")
endfunction()

set(machine src/window/controller/tmainform_machine.cpp)
take_out(${machine} "#include \"platform/message_box.h\"")
take_out(${machine} "#include <QTimer>")
take_out(${machine} "#include \"foundation/lang_flag.h\"")
take_out(tests/mainwindow/run_keys_test.cpp "#include \"support/run_keys.h\"")
set(view src/window/controller/tmainform_view.cpp)
take_out(${view} "#include \"settings/initial_values.h\"")
set(dc_list src/core/assembler/encoders/dc_operand_list.cpp)
take_out(${dc_list} "#include \"assembler/pipeline/basic_data.h\"")
set(search src/window/mainwindow/search_commands.cpp)
take_out(${search} "#include \"mainwindow/tmform.h\"")
set(registers src/window/dialogs/rewrite_register_dialog.cpp)
take_out(${registers} "#include \"machine/comet2.h\"")
set(find_test tests/dialogs/find_replace_dialog_test.cpp)
take_out(${find_test} "#include \"platform_ui/editor_text.h\"")
set(caret_test tests/mainwindow/caret_after_open_test.cpp)
take_out(${caret_test} "#include <QTextBlock>")
set(grid_test tests/mainwindow/memory_grid_mouse_test.cpp)
take_out(${grid_test} "#include <QTextBlock>")
set(controller src/window/controller/tmainform.cpp)
take_out(${controller} "#include \"machine/comet2.h\"")
take_out(src/core/machine/comet2.cpp "#include \"machine/comet2.h\"")
set(leftovers src/window/start/leftover_scan.cpp)
take_out(${leftovers} "#include <thread>")
set(facts src/core/platform/system_facts.cpp)
take_out(${facts} "#include <vector>")
set(help_test tests/mainwindow/help_key_window_test.cpp)
take_out(${help_test} "#include <QPushButton>")
# A window folder named as the core's: the include says no layer.
file(MAKE_DIRECTORY ${copy}/src/window/platform)
file(WRITE ${copy}/src/window/platform/reason.h "#pragma once\n")
# Rooms that include each other: the file commands the start, which reads them, and a dialog the
# main window, whose halves include the dialogs.
set(files src/window/file_commands/file_command_texts.cpp)
file(APPEND ${copy}/${files} "#include \"start/start_sample.h\"\n")
set(go_to_line src/window/dialogs/go_to_line_dialog.cpp)
file(APPEND ${copy}/${go_to_line} "#include \"mainwindow/tmform.h\"\n")

# Adds the include `line` at the end of `file` (relative to the copy) and sets `at` to
# "file:line", where the check must place it.
function(plant file line)
    file(READ ${copy}/${file} text)
    string(REGEX MATCHALL "\n" ends "${text}")
    list(LENGTH ends count)
    math(EXPR count "${count} + 1")
    file(APPEND ${copy}/${file} "${line}\n")
    set(at "${file}:${count}" PARENT_SCOPE)
endfunction()
# Includes against the order of the folders: a ring made in angle brackets (the widget side of
# the platform and the grids, which rest on it), a room including a room after it, the widget
# side of the platform including a room and the machine, and the core's foundation the machine.
plant(src/window/platform_ui/track_bar.cpp "#include <grids/memory_grid.h>")
set(ui_ring ${at})
plant(src/window/folder_rule/mount_table.cpp "#include \"grids/register_stack_grids.h\"")
set(folder_later ${at})
plant(src/window/platform_ui/hints.cpp "#include \"settings/settings_keys.h\"")
set(ui_settings ${at})
plant(src/window/platform_ui/hints.cpp "#include \"machine/comet2.h\"")
set(ui_machine ${at})
plant(src/core/foundation/tool.cpp "#include \"machine/comet2.h\"")
set(foundation_machine ${at})

execute_process(COMMAND ${PYTHON} ${CHECK} ${copy} ${QT_DIR}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
    message(FATAL_ERROR "The include check passed a copy with includes taken out:\n${out}${err}")
endif()
foreach(expected
        "${machine}: uses ShowMessage but does not include src/core/platform/message_box.h"
        "${machine}: uses QTimer but does not include qtimer.h"
        "${machine}: uses LangFlag but does not include src/core/foundation/lang_flag.h"
        "tests/mainwindow/run_keys_test.cpp: uses "
        "${view}: uses SetMryShokika but does not include src/window/settings/initial_values.h"
        "${dc_list}: uses TBasicData but does not include src/core/assembler/pipeline/basic_data.h"
        "${search}: uses TMForm but does not include src/window/mainwindow/tmform.h"
        "${registers}: uses comet2 but does not include src/core/machine/comet2.h"
        "${find_test}: uses editorLines but does not include src/window/platform_ui/editor_text.h"
        "${caret_test}: uses QTextBlock but does not include qtextobject.h"
        "${grid_test}: uses QTextBlock but does not include qtextobject.h"
        "${controller}: uses comet2 but does not include src/core/machine/comet2.h"
        "src/core/machine/comet2.cpp: uses comet2 but does not include src/core/machine/comet2.h"
        "${leftovers}: uses std::thread but does not include <thread>"
        "${facts}: uses std::vector but does not include <vector>"
        "${help_test}: uses QPushButton but does not include qpushbutton.h"
        "src/core/platform/reason.cpp: includes \"platform/reason.h\", which names both src/core/platform/reason.h and src/window/platform/reason.h"
        "src/window: file_commands and start include each other: ${files} includes \"start/start_sample.h\""
        "; ${go_to_line} includes \"mainwindow/tmform.h\""
        "src/window: grids and platform_ui include each other: src/window/grids/"
        "; src/window/platform_ui/track_bar.cpp includes <grids/memory_grid.h>\n"
        "${ui_ring}: includes <grids/memory_grid.h>: platform_ui/ may include no other room, and grids/ comes after it"
        "${folder_later}: includes \"grids/register_stack_grids.h\": folder_rule/ may include no other room, and grids/ comes after it"
        "${ui_settings}: includes \"settings/settings_keys.h\": platform_ui/ may include no other room\n"
        "${ui_machine}: includes \"machine/comet2.h\": platform_ui/ may include only platform/ and foundation/ of the core"
        "${foundation_machine}: includes \"machine/comet2.h\": foundation/ may include only platform/ of the core"
        "src/window/platform: a folder that the order of the folders does not list")
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The include check did not report \"${expected}\":\n${out}${err}")
    endif()
endforeach()
file(REMOVE_RECURSE ${copy})
