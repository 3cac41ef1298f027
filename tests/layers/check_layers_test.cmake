# The layer check against planted includes: a core file of a copy of the sources passes as it is
# and with includes the core may use, and fails, naming the file and what it reaches, once it
# includes a window header, a header of a core folder above its own, a Qt module outside Qt
# Core, a header of the repository outside src/, of the build folder for no target of the core or
# of a library the core does not use, in any spelling the compiler follows, or under a condition
# that only the build's own command meets: a configuration's definition (its flags' or Qt's), a
# macro of the precompiled header, a definition set on one file, a macro an earlier file of the
# same batch defines, or, in a core header, what only a window file defines or finds.
# Then the compiler itself, with the core's own include folders, definitions and options: a
# widget header and a window header are not found from the core, however they are named.
# Last, a small project of its own with the layer check: a core source outside the core's folder,
# a condition on the configuration that the check cannot judge and each way of linking more than
# Qt Core are refused, and a definition that only another configuration gives the core is judged;
# each source or object that a linked target hands the core is named by its configure, and by its
# build where the project changes the core after configure's check or adds an object no property
# shows.
# Run with -DSOURCE_DIR=<the src folder> -DLAYERS=<the folder of layers.cmake and the check>
# -DWORK_DIR=<a scratch folder> -DQT_CORE_HEADERS=<Qt Core's header folder>
# -DCOMPILER=<the C++ compiler> -DCORE_FLAGS=<the core's include folders, definitions and options,
# joined by |> -DCOMMANDS=<the build's compile_commands.json> -DBINARY_DIR=<the build folder>
# -DGENERATOR=<the build's generator> -DMAKE_PROGRAM=<its build program>.
cmake_minimum_required(VERSION 3.25)

set(root ${WORK_DIR}/layer_check_plants)

file(REMOVE_RECURSE ${root})
set(copy ${root}/src)
file(COPY ${SOURCE_DIR}/ DESTINATION ${copy})
# A window header that compiles anywhere, so only the check can stop a core file that reaches it;
# so do headers of the program, the benchmarks, and one the build folder holds for no target of
# the core, each its own text: the compiler takes files of the same text for one under #pragma
# once. The tests' helper is the real one.
file(WRITE ${copy}/window/mainwindow/planted.h "#pragma once\n")
file(WRITE ${copy}/app/planted.h "#pragma once\n// the program's\n")
file(WRITE ${root}/bench/planted.h "#pragma once\n// a benchmark's\n")
set(planted_build_file ${WORK_DIR}/layer_check_planted_build.h)
file(WRITE ${planted_build_file} "#pragma once\n// the build folder's\n")
file(COPY ${SOURCE_DIR}/../tests/support/current_folder.h DESTINATION ${root}/tests/support)
set(planted_in core/machine/comet2.cpp)
# The build's commands, turned to the copy: its sources, and its batches, copied beside it.
set(object_dir CMakeFiles/vorkenta_core.dir)
file(GLOB batches ${BINARY_DIR}/${object_dir}/Unity/*)
foreach(batch ${batches})
    file(READ ${batch} text)
    string(REPLACE "${SOURCE_DIR}/" "${copy}/" text "${text}")
    get_filename_component(name ${batch} NAME)
    file(WRITE ${root}/Unity/${name} "${text}")
endforeach()
file(READ ${COMMANDS} commands)
string(REPLACE "${SOURCE_DIR}/" "${copy}/" commands "${commands}")
string(REPLACE "${BINARY_DIR}/${object_dir}/Unity/" "${root}/Unity/" commands "${commands}")
file(WRITE ${root}/compile_commands.json "${commands}")
# Each core file's command, as the build finds them.
file(GLOB_RECURSE core_files ${copy}/core/*.cpp ${copy}/core/*.h)
list(JOIN core_files "\n" core_files)
file(WRITE ${root}/files.txt "${core_files}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DCOMMANDS=${root}/compile_commands.json
    -DFILES=${root}/files.txt -DCORE_DIR=${copy}/core -DCORE_OBJECTS=${object_dir}
    -DWINDOW_OBJECTS=CMakeFiles/vorkenta_ui.dir -DOUT=${root}/commands
    -DDEPFILE=${root}/commands.d -P ${LAYERS}/layer_commands.cmake
    RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the core files' commands were not found:\n${err}")
endif()

# Plants `plant` (lines joined by |) at the end of a core file of the copy (`in`, comet2.cpp when
# empty), or at its top when `at` is "top", and runs the check; `reported` and the texts after
# `and` are what the check's failure must hold, `reported` empty when the copy must pass.
function(check_copy name plant reported)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "in;at" "and")
    set(in ${planted_in})
    if(arg_in)
        set(in ${arg_in})
    endif()
    file(READ ${copy}/${in} unplanted)
    string(REPLACE "@COPY@" "${copy}" plant "${plant}")
    string(REPLACE "@BINARY@" "${BINARY_DIR}" plant "${plant}")
    string(REPLACE "@BUILD_FILE@" "${planted_build_file}" plant "${plant}")
    string(REPLACE "|" "\n" plant "${plant}")
    if(arg_at STREQUAL "top")
        file(WRITE ${copy}/${in} "${plant}\n${unplanted}")
    else()
        file(WRITE ${copy}/${in} "${unplanted}\n${plant}\n")
    endif()
    string(REGEX REPLACE "^core/" "" command "${in}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${copy}/${in} -DSOURCE_DIR=${copy}
        -DQT_CORE_HEADERS=${QT_CORE_HEADERS} -DBINARY_DIR=${BINARY_DIR}
        "-DGENERATED=${BINARY_DIR}/${object_dir}|${BINARY_DIR}/vorkenta_core_autogen|${root}/Unity"
        -DSYSTEM_HEADERS=${BINARY_DIR}/layer_check/system_headers.cmake
        -DCOMMAND_FILE=${root}/commands/${command}.cmake
        -DCONFIGURATIONS=${BINARY_DIR}/layer_check/configurations.cmake
        -DDEPFILE=${root}/check/planted.d -DSTAMP=${root}/check/planted.stamp
        -P ${LAYERS}/check_layers.cmake
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    file(WRITE ${copy}/${in} "${unplanted}")
    if(reported)
        foreach(text "${reported}" ${arg_and})
            string(FIND "${err}" "${text}" at)
            if(rc EQUAL 0 OR at EQUAL -1 OR EXISTS ${root}/check/planted.stamp)
                message(SEND_ERROR "planted ${plant}: the check answered ${rc}, expected a "
                    "failure naming ${text}:\n${err}")
            endif()
        endforeach()
    elseif(NOT rc EQUAL 0 OR NOT EXISTS ${root}/check/planted.stamp)
        message(SEND_ERROR "${name}: the check failed sources it should pass:\n${err}")
    endif()
endfunction()

check_copy(clean "" "")
# Forms the core may use: a header beside the file, one reached through `..` that stays in the
# core, one by its absolute path, Qt Core by module path, by class and by a Qt-named header; its
# platform's definitions, headers of the C library the probe does not name but reaches the
# folders of, SimpleIni, and the core's own precompiled header in the build folder.
set(library_forms
    "#include <qplatformdefs.h>"
    "#include <sys/file.h>"
    "#include <linux/limits.h>"
    "#include <sys/epoll.h>"
    "#include <SimpleIni.h>"
    "#include \"@BINARY@/${object_dir}/cmake_pch.hxx\"")
list(JOIN library_forms "|" library_forms)
check_copy(core_forms "#include \"comet2.h\"|#include \"../foundation/limits.h\"|#include <machine/../machine/comet2.h>|#include <@COPY@/core/machine/comet2.h>|#include <QtCore/QString>|#include <QtCore/../QtCore/QString>|#include <QtGlobal>|#include <QtCore> // Qt Core|${library_forms}" "")
# A window header behind a condition no build meets is not included.
check_copy(never_met "#ifdef VORKENTA_NEVER_DEFINED|#include \"../../window/mainwindow/planted.h\"|#endif" "")

# Each spelling the check must stop, as the plant and what its failure names: the compiler's
# "not found" where the core's include folders cannot reach the header, the check's own report
# where they can.
set(reaches "core/machine/comet2.cpp reaches src/window/mainwindow/planted.h, outside the core")
set(above "core/machine/comet2.cpp reaches src/core/assembler/pipeline/game.h, in core/assembler, above core/machine")
set(planted_faults
    "#include \"mainwindow/tmainform.h\"" "mainwindow/tmainform.h: No such file"
    "#include <mainwindow/tmainform.h>" "mainwindow/tmainform.h: No such file"
    "#include \"../mainwindow/tmainform.h\"" "../mainwindow/tmainform.h: No such file"
    "%:include \"../mainwindow/tmainform.h\"" "../mainwindow/tmainform.h: No such file"
    "# /**/ include \"../mainwindow/tmainform.h\"" "../mainwindow/tmainform.h: No such file"
    "#include <machine/../mainwindow/tmainform.h>" "machine/../mainwindow/tmainform.h: No such file"
    "#include <../window/mainwindow/tmainform.h>" "window/mainwindow/tmainform.h:"
    "#include <../window/mainwindow/planted.h>" "${reaches}"
    "#include \"../../window/mainwindow/planted.h\"" "${reaches}"
    "%:include \"../../window/mainwindow/planted.h\"" "${reaches}"
    "# /**/ include \"../../window/mainwindow/planted.h\"" "${reaches}"
    "#include <machine/../../window/mainwindow/planted.h>" "${reaches}"
    "#include \"@COPY@/window/mainwindow/planted.h\"" "${reaches}"
    "#define PLANTED_HEADER \"../../window/mainwindow/planted.h\"|#include PLANTED_HEADER" "${reaches}"
    "#include \"assembler/pipeline/game.h\"" "${above}"
    "#include \"../assembler/pipeline/game.h\"" "${above}"
    "#include <qt6/QtGui/qtgui-config.h>" "QtGui/qtgui-config.h, a Qt module other than Qt Core"
    "#  include <QtWidgets/QWidget>" "QtWidgets/QWidget: No such file"
    "#include <QtCore/../QtWidgets/QWidget>" "QtCore/../QtWidgets/QWidget: No such file"
    "#include <QtGui>" "QtGui: No such file"
    "#include <QWidget>" "QWidget: No such file"
    "#include <QtCharts/QChart>" "QtCharts/QChart: No such file"
    "#include <QtDBus>" "QtDBus: No such file"
    "#define PLANTED_HEADER <QtWidgets/QWidget>|#include PLANTED_HEADER" "QtWidgets/QWidget: No such file"
    "#include_next <QtWidgets/QWidget>" "QtWidgets/QWidget: No such file")
set(index 0)
while(planted_faults)
    list(POP_FRONT planted_faults plant reported)
    check_copy(fault_${index} "${plant}" "${reported}")
    math(EXPR index "${index} + 1")
endwhile()

# Headers of the repository outside src/ (the tests' helper by a climbing path, a benchmark's),
# of the program, of the build folder for no target of the core, and system headers of libraries
# the core does not use (one in a folder of its own, one beside the C library's): all in one file,
# since the check names each header it refuses.
set(no_library "a header of none of the C++ and C libraries, Qt Core and SimpleIni")
set(elsewhere
    "#include \"../../../tests/support/current_folder.h\""
    "#include \"../../../bench/planted.h\""
    "#include \"../../app/planted.h\""
    "#include \"@BUILD_FILE@\""
    "#include <xcb/xcb.h>"
    "#include <GL/gl.h>"
    "#include <crypt.h>")
list(JOIN elsewhere "|" elsewhere)
check_copy(elsewhere "${elsewhere}"
    "comet2.cpp reaches tests/support/current_folder.h, outside the core"
    and "comet2.cpp reaches bench/planted.h, outside the core"
    "comet2.cpp reaches src/app/planted.h, outside the core"
    "layer_check_planted_build.h, a file of the build folder that is not the core's own"
    "/xcb/xcb.h, ${no_library}" "/GL/gl.h, ${no_library}" "/crypt.h, ${no_library}")

# Includes behind a condition that only the build's own commands meet: NDEBUG, which only the
# configurations other than Debug define; a macro of the precompiled header, before the file's
# own includes; a definition set on one file alone.
set(conditional "#include \"../../window/mainwindow/planted.h\"|#endif")
check_copy(release_only "#ifdef NDEBUG|${conditional}" "${reaches}")
check_copy(debug_only "#ifndef NDEBUG|${conditional}" "${reaches}")
check_copy(precompiled_macro "#ifdef QT_VERSION|${conditional}" "${reaches}" at top)
# Qt Core defines QT_NO_DEBUG in every configuration but Debug.
check_copy(qt_release_only "#ifdef QT_NO_DEBUG|${conditional}" "${reaches}")
# The other configurations' flags are tried only where a project file the check reaches may
# branch on them, so each way of branching is found in a file that reaches no other: a condition
# spelt across a spliced line, around a comment over two lines, with a digraph, and an include by
# a macro whose value follows the configuration.
set(clock_reaches "core/platform/clock.cpp reaches src/window/mainwindow/planted.h")
foreach(condition "#\\|ifdef NDEBUG" "# /*|*/ ifdef NDEBUG" "%:ifdef NDEBUG")
    check_copy(hidden_condition "${condition}|${conditional}" "${clock_reaches}"
        in core/platform/clock.cpp)
endforeach()
set(macro_named_include
    "#define PLANTED_JOIN2(a, b) a##b"
    "#define PLANTED_JOIN(a, b) PLANTED_JOIN2(a, b)"
    "#define PLANTED_1 \"../../window/mainwindow/planted.h\""
    "#define PLANTED_NDEBUG \"clock.h\""
    "#include PLANTED_JOIN(PLANTED_, NDEBUG)")
list(JOIN macro_named_include "|" macro_named_include)
check_copy(macro_named_include "${macro_named_include}" "${clock_reaches}"
    in core/platform/clock.cpp)
# A core header is judged as a window file includes it too, where it may branch: on what only the
# window's flags define or find.
set(header_reaches "core/platform/clock.h reaches src/window/mainwindow/")
check_copy(window_definition "#ifdef QT_WIDGETS_LIB|${conditional}"
    "${header_reaches}planted.h, outside the core" in core/platform/clock.h)
check_copy(window_header_found
    "#if __has_include(\"mainwindow/tmainform.h\")|#include \"mainwindow/tmainform.h\"|#endif"
    "${header_reaches}tmainform.h, outside the core" in core/platform/clock.h)
# A macro one file of a batch defines reaches the files compiled after it in the batch: the
# second file's own check cannot see the include it opens, the batch's whole check can.
# (Only in a build that compiles in batches.)
file(GLOB copied_batches ${root}/Unity/*)
if(copied_batches)
    list(GET copied_batches 0 copied_batch)
    file(STRINGS ${copied_batch} batch_includes REGEX "^#include \"")
    list(GET batch_includes 0 first)
    list(GET batch_includes 1 second)
    foreach(name first second)
        string(REGEX REPLACE "^#include \"${copy}/(.*)\"$" "\\1" ${name} "${${name}}")
    endforeach()
    file(READ ${copy}/${second} unplanted_second)
    file(WRITE ${copy}/${second} "${unplanted_second}\n#ifdef VORKENTA_PLANTED_LEAK\n"
        "#include \"${copy}/window/mainwindow/planted.h\"\n#endif\n")
    check_copy(batch_second_alone "" "" in ${second})
    check_copy(batch_macro "#define VORKENTA_PLANTED_LEAK"
        "reaches src/window/mainwindow/planted.h, outside the core" in ${first})
    file(WRITE ${copy}/${second} "${unplanted_second}")
endif()
check_copy(file_definition "#ifdef VORKENTA_DATA_SOURCE_DIR|${conditional}"
    "core/platform/data_files.cpp reaches src/window/mainwindow/planted.h, outside the core"
    in core/platform/data_files.cpp)

# The compiler, given the core's flags: Qt Core and the core's headers are found, a widget header
# and a window header are not, so a core file that includes one does not compile.
string(REPLACE "|" ";" core_flags "${CORE_FLAGS}")
set(probe ${root}/probe.cpp)
function(compile_probe text expect_found)
    string(REPLACE "|" "\n" text "${text}")
    file(WRITE ${probe} "${text}\n")
    execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${core_flags} ${probe}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(expect_found AND NOT rc EQUAL 0)
        message(SEND_ERROR "the core's flags do not compile ${text}:\n${err}")
    elseif(NOT expect_found AND (rc EQUAL 0 OR NOT err MATCHES "No such file or directory"))
        message(SEND_ERROR "the core's flags find the header of ${text}: ${rc}\n${err}")
    endif()
endfunction()

compile_probe("#include <QtCore/QString>|#include <QObject>|#include \"machine/comet2.h\"" TRUE)
foreach(text
        "#include <QtWidgets/QWidget>"
        "#include <QtCore/../QtWidgets/QWidget>"
        "#include <QtCore/../QtGui/QColor>"
        "#include <QWidget>"
        "#include <QtGui>"
        "#define PLANTED_HEADER <QtWidgets/QWidget>|#include PLANTED_HEADER"
        "#include \"mainwindow/tmform.h\""
        "#include <mainwindow/tmainform.h>"
        "#include \"dialogs/in_form.h\"")
    compile_probe("${text}" FALSE)
endforeach()

# A project of its own with a core, a window and the layer check, and each plant in turn.
set(mini ${root}/mini)
file(WRITE ${mini}/src/core/machine/planted.cpp
    "#ifdef VORKENTA_PLANTED_RELEASE\n#include \"../../window/planted.h\"\n#endif\n")
file(WRITE ${mini}/src/window/planted.h "#pragma once\n")
file(WRITE ${mini}/src/core/machine/planted.o "")
file(WRITE ${mini}/src/window/window.cpp "\n")
file(WRITE ${mini}/elsewhere/outside.cpp "\n")
# A source that a target hands the core, reaching the tests and a library the core does not use.
file(WRITE ${mini}/tests/planted.h "#pragma once\n")
file(WRITE ${mini}/elsewhere/handed.cpp "#include \"../tests/planted.h\"\n#include <xcb/xcb.h>\n")
file(WRITE ${mini}/src/window/widget.cpp "int plantedWidget() { return 1; }\n")
file(WRITE ${mini}/elsewhere/rule.cpp "int plantedRule() { return 2; }\n")
file(WRITE ${mini}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(planted CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
include(${LAYERS}/layers.cmake)
# Link options every target of the folder gets are not the core's links.
add_link_options(-fsanitize=address,undefined)
add_library(vorkenta_core STATIC src/core/machine/planted.cpp)
add_library(vorkenta_ui STATIC src/window/window.cpp)
set(links "")
if(PLANT MATCHES "^(sources|watched)$")
    # A window object through an interface library, and a source from another folder, kept out of
    # the batches as the check's own files are not.
    add_library(Qt6::Widgets INTERFACE IMPORTED)
    add_library(planted_widgets OBJECT src/window/widget.cpp)
    target_link_libraries(planted_widgets PRIVATE Qt6::Widgets)
    add_library(planted_objects INTERFACE)
    target_sources(planted_objects INTERFACE $<TARGET_OBJECTS:planted_widgets>)
    add_library(planted_handed INTERFACE)
    set_property(TARGET planted_handed PROPERTY INTERFACE_SOURCES
        ${CMAKE_SOURCE_DIR}/elsewhere/handed.cpp)
    set_source_files_properties(elsewhere/handed.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
if(PLANT STREQUAL "links")
    # Stand-ins for Qt's targets (finding Qt's package costs seconds): the check goes by names,
    # and passes what Qt Core's own target links.
    foreach(name Core Platform Gui Widgets)
        add_library(Qt6::${name} INTERFACE IMPORTED)
    endforeach()
    set_target_properties(Qt6::Core PROPERTIES INTERFACE_LINK_LIBRARIES Qt6::Platform)
    set(links Qt6::Core)
    add_library(planted_links INTERFACE)
    target_link_libraries(planted_links INTERFACE xcb)
    target_link_libraries(vorkenta_core PRIVATE Qt6::Core Qt6::Platform Qt6::Widgets planted_links
        vorkenta_ui PUBLIC Qt6::Gui INTERFACE m $<$<BOOL:1>:X11>)
    target_link_options(vorkenta_core PRIVATE -Wl,-lxcb INTERFACE -lxkbcommon)
    set_property(TARGET vorkenta_core APPEND PROPERTY INTERFACE_LINK_LIBRARIES_DIRECT GL)
    target_sources(vorkenta_core PRIVATE src/core/machine/planted.o)
elseif(PLANT STREQUAL "sources")
    # Qt Core's stand-in hands a file of its package, as Qt's own target does.
    add_library(Qt6::Core INTERFACE IMPORTED)
    set_target_properties(Qt6::Core PROPERTIES INTERFACE_SOURCES
        "$<$<BOOL:$<TARGET_PROPERTY:QT_CONSUMES_METATYPES>>:metatypes.json>")
    set(links Qt6::Core)
    add_library(planted_imported INTERFACE IMPORTED)
    set_target_properties(planted_imported PROPERTIES INTERFACE_SOURCES
        ${CMAKE_SOURCE_DIR}/elsewhere/imported.cpp)
    target_link_libraries(planted_handed INTERFACE planted_imported)
    add_library(planted_late INTERFACE)
    target_sources(planted_late INTERFACE ${CMAKE_SOURCE_DIR}/elsewhere/late.cpp)
    target_link_libraries(vorkenta_core PRIVATE Qt6::Core planted_objects planted_handed)
    target_sources(vorkenta_core PRIVATE src/core/machine/$<IF:$<BOOL:1>,planted,other>.cpp)
    target_sources(vorkenta_core PRIVATE FILE_SET HEADERS BASE_DIRS src FILES src/window/planted.h)
elseif(PLANT STREQUAL "watched")
    # The core's own batch and precompiled header pass.
    set_target_properties(vorkenta_core PROPERTIES UNITY_BUILD ON)
    target_precompile_headers(vorkenta_core PRIVATE <vector>)
    # At the folder's very end, after every deferred call and so after the check's.
    function(planted_at_end variable access value)
        if(value STREQUAL "")
            target_link_libraries(vorkenta_core PRIVATE planted_objects planted_handed)
        endif()
    endfunction()
    variable_watch(CMAKE_CURRENT_LIST_DIR planted_at_end)
    # An archiver rule that adds another target's object, which no property of the core shows.
    add_library(planted_rule OBJECT elsewhere/rule.cpp)
    add_dependencies(vorkenta_core planted_rule)
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qc <TARGET> <LINK_FLAGS> <OBJECTS> "
        "${CMAKE_BINARY_DIR}/CMakeFiles/planted_rule.dir/elsewhere/rule.cpp.o")
    string(JOIN "" CMAKE_CXX_ARCHIVE_CREATE ${CMAKE_CXX_ARCHIVE_CREATE})
elseif(PLANT STREQUAL "release_definition")
    target_compile_definitions(vorkenta_core PRIVATE $<$<CONFIG:Release>:VORKENTA_PLANTED_RELEASE>)
elseif(PLANT STREQUAL "outside_source")
    target_sources(vorkenta_core PRIVATE elsewhere/outside.cpp)
    set_source_files_properties(elsewhere/outside.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
elseif(PLANT STREQUAL "release_folder")
    target_include_directories(vorkenta_core PRIVATE $<$<CONFIG:Release>:${CMAKE_SOURCE_DIR}/src>)
elseif(PLANT STREQUAL "configuration_name")
    target_compile_definitions(vorkenta_core PRIVATE VORKENTA_PLANTED=$<CONFIG>)
endif()
cmake_language(DEFER CALL vorkenta_add_layer_check vorkenta_core ${CMAKE_SOURCE_DIR}/src/core
    vorkenta_ui ${QT_CORE_HEADERS} LINKS ${links})
if(PLANT STREQUAL "sources")
    # Deferred after the check's own call, which then runs after it.
    cmake_language(DEFER CALL target_link_libraries vorkenta_core PRIVATE planted_late)
endif()
]=])
# Configures the project with `plant`, and builds its layer check when `step` is "check";
# `reported` and any texts after it are what the failure of that step must hold.
function(plant_in_project plant step reported)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${mini} -B ${mini}/build -G ${GENERATOR}
        -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${COMPILER}
        -DCMAKE_BUILD_TYPE=Debug -DLAYERS=${LAYERS} -DQT_CORE_HEADERS=${QT_CORE_HEADERS}
        -DPLANT=${plant}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(step STREQUAL "check" AND rc EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} --build ${mini}/build
            --target vorkenta_core_layer_check
            RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    endif()
    # Configure's messages are wrapped over lines.
    string(REGEX REPLACE "[ \n]+" " " said "${out}${err} ")
    foreach(text "${reported}" ${ARGN})
        string(FIND "${said}" "${text}" at)
        if(rc EQUAL 0 OR at EQUAL -1)
            message(SEND_ERROR "the project with ${plant}: its ${step} answered ${rc}, expected a "
                "failure naming ${text}:\n${out}${err}")
        endif()
    endforeach()
    set(said "${said}" PARENT_SCOPE)
endfunction()
plant_in_project(release_definition check
    "core/machine/planted.cpp reaches src/window/planted.h, outside the core")
plant_in_project(outside_source configure "compiles elsewhere/outside.cpp, outside")
plant_in_project(release_folder configure "which depends on the configuration")
plant_in_project(configuration_name configure "understands a condition on the configuration only")
# Each way of linking a library beyond Qt Core is named, and Qt Core, what it links and the
# folder's sanitizer options are not.
plant_in_project(links configure "vorkenta_core links Qt6::Widgets "
    "vorkenta_core links Qt6::Gui " "vorkenta_core links m " "vorkenta_core links vorkenta_ui "
    "vorkenta_core links xcb (through planted_links) " "vorkenta_core links $<$<BOOL:1>:X11> "
    "vorkenta_core links GL " "links src/core/machine/planted.o, a source that is not a .cpp"
    "vorkenta_core has the LINK_OPTIONS -Wl,-lxcb "
    "vorkenta_core has the INTERFACE_LINK_OPTIONS -lxkbcommon ")
foreach(passed "vorkenta_core links Qt6::Core" "Qt6::Platform" "fsanitize")
    string(FIND "${said}" "${passed}" at)
    if(NOT at EQUAL -1)
        message(SEND_ERROR "the project's configure refused ${passed}, which the core may link:\n"
            "${said}")
    endif()
endforeach()
# Each way a source or an object reaches the core from a target it links, or a generator
# expression or a file set makes one, is named, whenever it was set; Qt Core's own file is not.
set(gets "vorkenta_core gets the source")
plant_in_project(sources configure "${gets} $<TARGET_OBJECTS:planted_widgets> from planted_objects"
    "${gets} ${mini}/elsewhere/handed.cpp from planted_handed"
    "${gets} ${mini}/elsewhere/imported.cpp from planted_imported"
    "${gets} ${mini}/elsewhere/late.cpp from planted_late"
    "machine/$<IF:$<BOOL:1>,planted,other>.cpp, made by a generator expression"
    "vorkenta_core has the file set HEADERS (HEADER_SETS)")
string(FIND "${said}" "metatypes.json" at)
if(NOT at EQUAL -1)
    message(SEND_ERROR "the project's configure refused Qt Core's own source:\n${said}")
endif()
# What changes the core after every deferred call, and an archiver rule that no property shows,
# are named by the build's check of what the core compiled and archived.
plant_in_project(watched check
    "the core compiles or archives elsewhere/handed.cpp, not a file of the core"
    "the core compiles or archives build/CMakeFiles/planted_widgets.dir/src/window/widget.cpp.o,"
    "the core's archive holds widget.cpp.o, which the core did not compile"
    "the core's archive holds rule.cpp.o, which the core did not compile")
string(FIND "${said}" "archives build/CMakeFiles/vorkenta_core.dir/" at)
if(NOT at EQUAL -1)
    message(SEND_ERROR "the project's build refused the core's own batch or precompiled header:\n"
        "${said}")
endif()
file(REMOVE_RECURSE ${root})
file(REMOVE ${planted_build_file})
