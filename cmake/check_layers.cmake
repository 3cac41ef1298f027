# Fails when a core source includes a header of the window layer, so the dependency between
# the layers can only point down. Run with -DSOURCE_DIR=<the src folder>.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
vorkenta_core_sources(${SOURCE_DIR} core_files)

set(core_headers "")
foreach(file ${core_files})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
    list(APPEND core_headers ${rel})
endforeach()

set(faults "")
foreach(file ${core_files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
        list(FIND core_headers ${header} found)
        if(found EQUAL -1)
            string(APPEND faults "\n  src/${rel} includes \"${header}\"")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "The core may include only core headers (cmake/layers.cmake):${faults}")
endif()
