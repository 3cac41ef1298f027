# Fails when a core file reaches a header of the window layer or of a Qt module the core does not
# link, or a header of a core folder above its own (platform, foundation, machine, assembler, each
# resting on those before it), so the dependencies can only point down. It asks the compiler, with
# the core's own include folders and definitions, which files the core file really includes (its
# dependency output) and judges each of them by where it lies, so no spelling of an include (a
# digraph, a comment inside the directive, a macro, a path that climbs) passes unseen. A core file
# that does not compile with the core's include folders fails too: the window's folder is not among
# them, so a window header named in the usual short form is not found.
# Run with -DSOURCE=<the core file> -DSOURCE_DIR=<the src folder, which holds core/ and window/>
# -DQT_CORE_HEADERS=<Qt Core's own header folder> -DCOMPILER=<the C++ compiler>
# -DFLAGS=<the core's include folders, definitions and options, joined by |>
# -DDEPFILE=<where the dependencies go> -DSTAMP=<the file made when the check passes>.
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE SOURCE_DIR QT_CORE_HEADERS COMPILER DEPFILE STAMP)
    if(NOT ${var})
        message(FATAL_ERROR "check_layers.cmake needs -D${var}=...")
    endif()
endforeach()

file(REAL_PATH "${SOURCE_DIR}" source_dir)
file(REAL_PATH "${QT_CORE_HEADERS}" qt_core)
cmake_path(GET qt_core PARENT_PATH qt_root)
file(RELATIVE_PATH shown ${source_dir}/.. ${SOURCE})

string(REPLACE "|" ";" flags "${FLAGS}")
set(language "")
if(SOURCE MATCHES "\\.h$")
    set(language -x c++)
endif()
file(REMOVE ${STAMP} ${DEPFILE})
get_filename_component(stamp_dir ${STAMP} DIRECTORY)
file(MAKE_DIRECTORY ${stamp_dir})
set(found ${DEPFILE}.found)
execute_process(COMMAND ${COMPILER} -std=c++20 ${flags} -M -MT ${STAMP} -MF ${found} ${language}
        ${SOURCE}
    WORKING_DIRECTORY ${stamp_dir}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    file(REMOVE ${found})
    message(FATAL_ERROR "${shown} does not compile with the core's include folders, which hold "
        "the core and Qt Core alone (cmake/layers.cmake):\n${err}")
endif()

# The dependency list: one rule whose lines continue with a backslash; a blank inside a name is
# written as "\ ".
file(READ ${found} rule)
string(REPLACE "\\\n" " " rule "${rule}")
string(REPLACE "\\ " "<blank>" rule "${rule}")
string(FIND "${rule}" ": " colon)
math(EXPR colon "${colon} + 2")
string(SUBSTRING "${rule}" ${colon} -1 rule)
string(STRIP "${rule}" rule)
string(REGEX REPLACE "[ \t\r\n]+" ";" headers "${rule}")

# The folders as patterns that match themselves, whatever characters their names hold.
foreach(folder source_dir qt_root qt_core)
    string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" ${folder}_rx "${${folder}}")
endforeach()

# The core's folders from the lowest up; a file may include its own folder's headers and those
# of the folders below it.
set(core_layers platform foundation machine assembler)
set(source_layer -1)
file(REAL_PATH "${SOURCE}" source_path)
if(source_path MATCHES "^${source_dir_rx}/core/([^/]+)/")
    set(source_folder ${CMAKE_MATCH_1})
    list(FIND core_layers "${source_folder}" source_layer)
endif()

set(faults "")
foreach(header ${headers})
    string(REPLACE "<blank>" " " header "${header}")
    file(REAL_PATH "${header}" path BASE_DIRECTORY ${stamp_dir})
    set(why "")
    if(path MATCHES "^${source_dir_rx}/" AND NOT path MATCHES "^${source_dir_rx}/core/")
        set(why "outside the core")
    elseif(path MATCHES "^${qt_root_rx}/" AND NOT path MATCHES "^${qt_core_rx}/")
        set(why "a Qt module other than Qt Core")
    elseif(source_layer GREATER_EQUAL 0 AND path MATCHES "^${source_dir_rx}/core/([^/]+)/")
        set(header_folder ${CMAKE_MATCH_1})
        list(FIND core_layers "${header_folder}" header_layer)
        if(header_layer GREATER source_layer)
            set(why "in core/${header_folder}, above core/${source_folder}")
        endif()
    endif()
    if(why)
        file(RELATIVE_PATH named ${source_dir}/.. ${path})
        if(named MATCHES "^\\.\\./")
            set(named ${path})
        endif()
        string(APPEND faults "\n  ${shown} reaches ${named}, ${why}")
    endif()
endforeach()
if(faults)
    file(REMOVE ${found})
    message(FATAL_ERROR "The core may include only core headers of its own folder or one below, "
        "and Qt Core (cmake/layers.cmake):${faults}")
endif()

file(RENAME ${found} ${DEPFILE})
file(TOUCH ${STAMP})
