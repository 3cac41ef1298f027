# The layer check against planted includes: a copy of the sources passes as it is, and fails,
# naming the file and the header, once a core file includes a window header or a Qt module
# outside Qt Core, in either include form.
# Run with -DSOURCE_DIR=<the src folder> -DCHECK=<check_layers.cmake> -DWORK_DIR=<a scratch folder>.
cmake_minimum_required(VERSION 3.25)

set(root ${WORK_DIR}/layer_check_plants)
file(REMOVE_RECURSE ${root})
set(planted_in machine/comet2.cpp)

function(check_copy name plant expect_fail)
    set(copy ${root}/${name})
    file(COPY ${SOURCE_DIR}/ DESTINATION ${copy})
    if(plant)
        file(APPEND ${copy}/${planted_in} "\n${plant}\n")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${copy} -P ${CHECK}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(expect_fail)
        string(REGEX REPLACE "^#include " "" header "${plant}")
        string(FIND "${err}" "src/${planted_in} includes ${header}" at)
        if(rc EQUAL 0 OR at EQUAL -1)
            message(SEND_ERROR "planted ${plant}: the check answered ${rc}:\n${err}")
        endif()
    elseif(NOT rc EQUAL 0)
        message(SEND_ERROR "the unchanged sources failed the check:\n${err}")
    endif()
    file(REMOVE_RECURSE ${copy})
endfunction()

check_copy(clean "" FALSE)
check_copy(quoted_window "#include \"mainwindow/tmainform.h\"" TRUE)
check_copy(angle_window "#include <mainwindow/tmainform.h>" TRUE)
check_copy(qt_module_path "#include <QtWidgets/QWidget>" TRUE)
check_copy(qt_module_umbrella "#include <QtGui>" TRUE)
