# The layer check against planted includes: a copy of the sources passes as it is and with
# includes the core may use, and fails, naming the file and the include, once a core file
# includes a window header or a Qt module outside Qt Core in any form the compiler would follow.
# Then the compiler itself, with the core's own include folders, definitions and options: a
# widget header is not found from the core, however it is named.
# Run with -DSOURCE_DIR=<the src folder> -DCHECK=<check_layers.cmake> -DWORK_DIR=<a scratch folder>
# -DQT_CORE_HEADERS=<Qt Core's header folder> -DCOMPILER=<the C++ compiler>
# -DCORE_FLAGS=<the core's include folders, definitions and options, joined by |>.
cmake_minimum_required(VERSION 3.25)

set(root ${WORK_DIR}/layer_check_plants)
file(REMOVE_RECURSE ${root})
set(copy ${root}/src)
file(COPY ${SOURCE_DIR}/ DESTINATION ${copy})
set(planted_in machine/comet2.cpp)
file(READ ${copy}/${planted_in} unplanted)

# Plants `plant` (lines joined by |) at the end of a core file of the copy and runs the check;
# `reported` is the include the check must name, empty when the copy must pass.
function(check_copy name plant reported)
    string(REPLACE "@COPY@" "${copy}" plant "${plant}")
    string(REPLACE "@COPY@" "${copy}" reported "${reported}")
    string(REPLACE "|" "\n" plant "${plant}")
    file(WRITE ${copy}/${planted_in} "${unplanted}\n${plant}\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${copy}
        -DQT_CORE_HEADERS=${QT_CORE_HEADERS} -P ${CHECK}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(reported)
        string(FIND "${err}" "src/${planted_in} includes ${reported}," at)
        if(rc EQUAL 0 OR at EQUAL -1)
            message(SEND_ERROR "planted ${plant}: the check answered ${rc}:\n${err}")
        endif()
    elseif(NOT rc EQUAL 0)
        message(SEND_ERROR "${name}: the check failed sources it should pass:\n${err}")
    endif()
endfunction()

check_copy(clean "" "")
# Forms the core may use: a header beside the file, one reached through `..` that stays in the
# core, Qt Core by module path, by class and by a Qt-named header of its own.
check_copy(core_forms "#include \"comet2.h\"|#include \"../foundation/limits.h\"|#include <machine/../machine/comet2.h>|#include <QtCore/QString>|#include <QtCore/../QtCore/QString>|#include <QtGlobal>|#include <QtCore> // Qt Core" "")

# Each form the check must stop, as the plant and the include it names.
set(planted_faults
    "#include \"mainwindow/tmainform.h\"" "\"mainwindow/tmainform.h\""
    "#include <mainwindow/tmainform.h>" "<mainwindow/tmainform.h>"
    "#include \"../mainwindow/tmainform.h\"" "\"../mainwindow/tmainform.h\""
    "#include <machine/../mainwindow/tmainform.h>" "<machine/../mainwindow/tmainform.h>"
    "#include <../src/mainwindow/tmainform.h>" "<../src/mainwindow/tmainform.h>"
    "#  include <QtWidgets/QWidget>" "<QtWidgets/QWidget>"
    "#include <QtCore/../QtWidgets/QWidget>" "<QtCore/../QtWidgets/QWidget>"
    "#include <QtGui>" "<QtGui>"
    "#include <QWidget>" "<QWidget>"
    "#include <QtCharts/QChart>" "<QtCharts/QChart>"
    "#include <QtDBus>" "<QtDBus>"
    "#include \"@COPY@/mainwindow/tmainform.h\"" "\"@COPY@/mainwindow/tmainform.h\""
    "#include <@COPY@/machine/comet2.h>" "<@COPY@/machine/comet2.h>"
    "#define PLANTED_HEADER <QtWidgets/QWidget>|#include PLANTED_HEADER" "PLANTED_HEADER"
    "#include_next <QtWidgets/QWidget>" "<QtWidgets/QWidget>")
set(index 0)
while(planted_faults)
    list(POP_FRONT planted_faults plant reported)
    check_copy(fault_${index} "${plant}" "${reported}")
    math(EXPR index "${index} + 1")
endwhile()

# The compiler, given the core's flags: Qt Core and the core's headers are found, a widget header
# is not, so a core file that includes one does not compile even where the check were fooled.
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
        "#include \"mainwindow/tmform.h\"")
    compile_probe("${text}" FALSE)
endforeach()
file(REMOVE_RECURSE ${root})
