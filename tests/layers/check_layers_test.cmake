# The layer check in a small project shaped as the program is: a core in src/core compiled in a
# batch with a precompiled header, a window library, and a program and a test binary that link the
# core. Includes planted in core files, in every spelling and behind every condition the build
# meets, must fail the build of both programs, each include told once with the core file that
# wrote it; the same project without them, with the forms the core may use, builds. Last, links
# and sources the core may not have fail its configure, each named.
# Run with -DLAYERS=<the folder of layers.cmake> -DWORK_DIR=<a scratch folder>
# -DCOMPILER=<the C++ compiler> -DGENERATOR=<a generator that keeps a record of headers read>.
cmake_minimum_required(VERSION 3.25)

set(mini ${WORK_DIR}/layer_check_project)
# Built outside its sources, as a build folder may be.
set(build ${WORK_DIR}/layer_check_build)
file(REMOVE_RECURSE ${mini} ${build})

# Each plant: a core file of its own, what it holds (lines joined by |) and the header its fault
# names. A planted header's text is its own name: the compiler takes two files of one text for one
# under #pragma once.
set(window "../../window")
set(plants
    climbing "#include \"${window}/climbing.h\"" src/window/climbing.h
    absolute "#include \"${mini}/src/window/absolute.h\"" src/window/absolute.h
    macro "#define PLANTED_MACRO \"${window}/macro.h\"|#include PLANTED_MACRO" src/window/macro.h
    digraph "%:include \"${window}/digraph.h\"" src/window/digraph.h
    comment "# /**/ include \"${window}/comment.h\"" src/window/comment.h
    program "#include \"../../app/program.h\"" src/app/program.h
    tests "#include \"../../../tests/tests.h\"" tests/tests.h
    bench "#include \"../../../bench/bench.h\"" bench/bench.h
    tools "#include \"../../../tools/tools.h\"" tools/tools.h
    build_folder "#include \"${build}/generated/build_folder.h\""
        ${build}/generated/build_folder.h
    ndebug "#ifdef NDEBUG|#include \"${window}/ndebug.h\"|#endif" src/window/ndebug.h
    batch_neighbour "#ifdef PLANTED_BY_NEIGHBOUR|#include \"${window}/batch_neighbour.h\"|#endif"
        src/window/batch_neighbour.h
    # Compiled alone, so only the precompiled header defines Qt's version before this line.
    pch_macro "#ifdef QT_VERSION|#include \"${window}/pch_macro.h\"|#endif" src/window/pch_macro.h
    file_definition "#ifdef PLANTED_FILE_DEFINITION|#include \"${window}/file_definition.h\"|#endif"
        src/window/file_definition.h
    qt_module "#include <QtNetwork/qtnetworkglobal.h>" QtNetwork/qtnetworkglobal.h
    qt_climbing "#include <QtCore/../QtXml/qtxmlglobal.h>" QtXml/qtxmlglobal.h
    qt_system_folder "#include <qt6/QtSql/qtsqlglobal.h>" QtSql/qtsqlglobal.h
    qt_macro "#define PLANTED_QT <QtDBus/qtdbusglobal.h>|#include PLANTED_QT" QtDBus/qtdbusglobal.h
    qt_digraph "%:include <QtTest/qttestglobal.h>" QtTest/qttestglobal.h)

set(planted_sources "")
set(expected "")
set(list ${plants})
while(list)
    list(POP_FRONT list name text header)
    string(REPLACE "|" "\n" text "${text}")
    file(WRITE ${mini}/src/core/machine/${name}.cpp "${text}\n")
    list(APPEND planted_sources src/core/machine/${name}.cpp)
    if(header MATCHES "^Qt")
        set(verdict "[^\n]*/qt6/${header}, a Qt module")
    else()
        if(NOT header MATCHES "^/")
            file(WRITE ${mini}/${header} "#pragma once\n// ${header}\n")
        endif()
        string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" header "${header}")
        set(verdict "${header}, outside the core")
    endif()
    list(APPEND expected "\n *src/core/machine/${name}.cpp includes ${verdict}")
endwhile()
# A header the precompiled header holds is read through it alone.
file(WRITE ${mini}/src/window/precompiled.h "#pragma once\n// precompiled\n")
list(APPEND expected
    "\n *CMakeFiles/vorkenta_core.dir/[^\n]*cmake_pch.hxx includes src/window/precompiled.h, ")
# A widget header in a core header that core files of two objects include, after one of the
# core's own: one line for the header, not one for each it pulls in nor each object.
file(WRITE ${mini}/src/core/platform/string_grid.h
    "#pragma once\n#include \"machine/beside.h\"\n#include <QtWidgets/QWidget>\n")
foreach(user string_grid grid_user)
    file(WRITE ${mini}/src/core/platform/${user}.cpp "#include \"platform/string_grid.h\"\n")
    list(APPEND planted_sources src/core/platform/${user}.cpp)
endforeach()
set(widget "[^\n]*/qt6/QtWidgets/QWidget, a Qt module other than Qt Core")
list(APPEND expected
    "\n *src/core/platform/string_grid.h includes ${widget} \\([0-9]+ headers through this")
# The file of the batch that defines what a later one branches on.
file(WRITE ${mini}/src/core/machine/defines_for_neighbour.cpp "#define PLANTED_BY_NEIGHBOUR\n")

# Forms the core may use: its own headers, Qt Core by module, by class and climbing back into
# itself, and system headers.
file(WRITE ${mini}/src/core/machine/beside.h "#pragma once\n")
file(WRITE ${mini}/src/core/machine/allowed.cpp [=[
#include "beside.h"
#include "machine/beside.h"
#include "../machine/beside.h"
#include <QtCore/QString>
#include <QtCore/../QtCore/QList>
#include <QObject>
#include <vector>
#include <sys/epoll.h>
]=])
file(WRITE ${mini}/src/window/window.cpp "int window() { return 1; }\n")
file(WRITE ${mini}/src/app/main.cpp "int main() { return 0; }\n")
file(WRITE ${mini}/tests/core_tests.cpp "int main() { return 0; }\n")
file(WRITE ${mini}/elsewhere/outside.cpp "int outside() { return 2; }\n")

file(WRITE ${mini}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(planted CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Qt6 REQUIRED COMPONENTS Core)
include(${LAYERS}/layers.cmake)
file(WRITE ${CMAKE_BINARY_DIR}/generated/build_folder.h "#pragma once\n// the build folder's\n")
set(core_sources src/core/machine/allowed.cpp)
if(PLANT STREQUAL "includes")
    list(APPEND core_sources ${PLANTED_SOURCES})
    list(INSERT core_sources 1 src/core/machine/defines_for_neighbour.cpp)
    set_source_files_properties(src/core/machine/pch_macro.cpp src/core/platform/grid_user.cpp
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    set_source_files_properties(src/core/machine/file_definition.cpp PROPERTIES
        COMPILE_DEFINITIONS PLANTED_FILE_DEFINITION)
endif()
add_library(vorkenta_core STATIC ${core_sources})
if(PLANT STREQUAL "includes")
    target_precompile_headers(vorkenta_core PRIVATE src/window/precompiled.h)
endif()
target_include_directories(vorkenta_core PUBLIC src/core)
target_link_libraries(vorkenta_core PUBLIC Qt6::Core)
target_precompile_headers(vorkenta_core PRIVATE <QString>)
set_target_properties(vorkenta_core PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
add_library(vorkenta_ui STATIC src/window/window.cpp)
target_link_libraries(vorkenta_ui PUBLIC vorkenta_core)
add_executable(program src/app/main.cpp)
target_link_libraries(program PRIVATE vorkenta_ui)
add_executable(core_tests tests/core_tests.cpp)
target_link_libraries(core_tests PRIVATE vorkenta_core)

if(PLANT STREQUAL "links")
    # By name, a library and an object library of the project, one through an interface library,
    # and objects handed as sources.
    add_library(planted_static STATIC elsewhere/outside.cpp)
    add_library(planted_objects OBJECT src/window/window.cpp)
    add_library(planted_interface INTERFACE)
    target_link_libraries(planted_interface INTERFACE GL)
    add_library(planted_handing INTERFACE)
    target_sources(planted_handing INTERFACE $<TARGET_OBJECTS:planted_objects>)
    target_link_libraries(vorkenta_core PRIVATE Qt6::Widgets planted_static planted_objects
        planted_interface planted_handing INTERFACE xcb)
    target_sources(vorkenta_core PRIVATE elsewhere/outside.cpp $<TARGET_OBJECTS:planted_objects>)
endif()
cmake_language(DEFER CALL vorkenta_add_layer_check vorkenta_core ${CMAKE_SOURCE_DIR}/src/core
    LINKS Qt6::Core)
]=])

# Configures the project with `plant` and builds all it can; sets `said` to what both printed
# and `rc` to the first step's failure.
set(keep_going -k)
set(programs ${build})
if(GENERATOR MATCHES "^Ninja")
    set(keep_going -k 0)
endif()
if(GENERATOR MATCHES "Multi-Config")
    set(programs ${build}/Release)
endif()
function(plant_in_project plant)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${mini} -B ${build} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${COMPILER}
        -DCMAKE_BUILD_TYPE=Release -DLAYERS=${LAYERS} -DPLANT=${plant}
        "-DPLANTED_SOURCES=${planted_sources}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(rc EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --config Release
            -- ${keep_going} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    endif()
    set(said "${out}${err}" PARENT_SCOPE)
    set(rc "${rc}" PARENT_SCOPE)
endfunction()

# Every planted header is named with its file, and no program that links the core is made.
plant_in_project(includes)
if(rc EQUAL 0)
    message(SEND_ERROR "the project with planted includes built:\n${said}")
endif()
foreach(fault IN LISTS expected)
    if(NOT said MATCHES "${fault}")
        message(SEND_ERROR "the check did not report ${fault}:\n${said}")
    endif()
endforeach()
foreach(program program core_tests)
    if(EXISTS ${programs}/${program})
        message(SEND_ERROR "${program} was linked though the core reads headers it may not")
    endif()
endforeach()
string(FIND "${said}" "The core reads only" at)
set(faults "")
if(at GREATER -1)
    string(SUBSTRING "${said}" ${at} -1 faults)
endif()
foreach(passed allowed.cpp defines_for_neighbour.cpp beside.h QtCore/ epoll)
    string(FIND "${faults}" "${passed}" at)
    if(NOT at EQUAL -1)
        message(SEND_ERROR "the check refused ${passed}, which the core may read:\n${said}")
    endif()
endforeach()
string(REGEX MATCHALL "outside the core|a Qt module other" told "${faults}")
list(LENGTH told told)
list(LENGTH expected most)
if(told GREATER most)
    message(SEND_ERROR "the check told ${told} faults for ${most} includes:\n${said}")
endif()

# Without the plants, the same build passes and links both programs.
plant_in_project(none)
if(NOT rc EQUAL 0 OR NOT EXISTS ${programs}/program OR NOT EXISTS ${programs}/core_tests)
    message(SEND_ERROR "the project without plants did not build:\n${said}")
endif()

# Each link and source the core may not have is named by configure; Qt Core is not. The
# configure half is the same under every generator, so one of them tries it.
if(GENERATOR STREQUAL "Ninja")
    plant_in_project(links)
    foreach(fault "vorkenta_core links Qt6::Widgets" "vorkenta_core links planted_static"
            "vorkenta_core links planted_objects" "vorkenta_core links GL" "vorkenta_core links xcb"
            "vorkenta_core gets the sources $<TARGET_OBJECTS:planted_objects> from planted_handing"
            "vorkenta_core compiles elsewhere/outside.cpp, not a file of"
            "vorkenta_core compiles $<TARGET_OBJECTS:planted_objects>, not a file of")
        string(FIND "${said}" "${fault}" at)
        if(rc EQUAL 0 OR at EQUAL -1)
            message(SEND_ERROR "the project's configure did not report ${fault}:\n${said}")
        endif()
    endforeach()
    foreach(passed "links Qt6::Core" "Qt6::Platform")
        string(FIND "${said}" "${passed}" at)
        if(NOT at EQUAL -1)
            message(SEND_ERROR "the project's configure refused ${passed}:\n${said}")
        endif()
    endforeach()
endif()
file(REMOVE_RECURSE ${mini} ${build})
