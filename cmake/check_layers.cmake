# Fails when a core file reaches a header that is not the core's, Qt Core's, one of the core's
# generated files, or a system header of the C++ and C libraries, Qt Core or SimpleIni (as
# core_system_headers.cmake found them): one of the window layer, the tests, the program, the
# benchmarks, another target's build output, a Qt module the core does not link, another library;
# or a header of a core folder above its own (platform, foundation, machine, assembler, each
# resting on those before it), so the dependencies can only point down. It judges what the build
# really includes: it runs the command that compiles the file (the file's own, or its batch's when
# sources are compiled in batches, as layer_commands.cmake found it: the configuration's flags, the
# precompiled header forced in, the file's own definitions) for its dependency output alone, and
# judges each header listed by where it lies, so no spelling of an include (a digraph, a comment
# inside the directive, a macro, a path that climbs) passes unseen.
# What a file includes can change with the flags only where a project file it reaches holds a
# condition (#if, #ifdef, ...), an include by macro or a comment inside a directive. There the
# command runs again with the flags of each other configuration whose predefined macros differ
# (layers.cmake), so an include that one configuration alone takes is judged in every build, and a
# header runs again with the window's command, as a window file includes it. The check of a
# batch's first file also judges the whole batch, where a macro one file defines reaches the files
# after it. A core file that does not compile with the core's include folders fails too: the
# window's folder is not among them, so a window header named in the usual short form is not found.
# Run with -DSOURCE=<the core file> -DSOURCE_DIR=<the src folder, which holds core/ and window/;
# its parent is the repository> -DQT_CORE_HEADERS=<Qt Core's own header folder>
# -DBINARY_DIR=<the build folder> -DGENERATED=<the folders of the core's generated files, joined
# by |> -DSYSTEM_HEADERS=<the system headers that pass, written by core_system_headers.cmake>
# -DCOMMAND_FILE=<the file's command, written by
# layer_commands.cmake> -DCONFIGURATIONS=<the configurations' flags, written by layers.cmake>
# -DDEPFILE=<where the dependencies go> -DSTAMP=<the file made when the check passes>.
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE SOURCE_DIR QT_CORE_HEADERS BINARY_DIR GENERATED SYSTEM_HEADERS COMMAND_FILE
        CONFIGURATIONS DEPFILE STAMP)
    if(NOT ${var})
        message(FATAL_ERROR "check_layers.cmake needs -D${var}=...")
    endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

file(REAL_PATH "${SOURCE_DIR}" source_dir)
cmake_path(GET source_dir PARENT_PATH repository)
file(REAL_PATH "${BINARY_DIR}" binary_dir)
file(REAL_PATH "${QT_CORE_HEADERS}" qt_core)
cmake_path(GET qt_core PARENT_PATH qt_root)
file(RELATIVE_PATH shown ${repository} ${SOURCE})
# The system headers and their folders that pass (core_system_headers.cmake).
include(${SYSTEM_HEADERS})
# The folders as patterns that match themselves, whatever characters their names hold; passing,
# those whose every header passes: Qt Core's, the core's generated files' and the system's.
string(REPLACE "|" ";" passing "${GENERATED}")
list(APPEND passing ${qt_core} ${system_folders})
foreach(folder source_dir repository binary_dir qt_root qt_core passing)
    set(${folder}_rx "")
    foreach(path IN LISTS ${folder})
        file(REAL_PATH "${path}" path)
        string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" path "${path}")
        list(APPEND ${folder}_rx "${path}")
    endforeach()
    list(JOIN ${folder}_rx "|" ${folder}_rx)
endforeach()

file(REMOVE ${STAMP} ${DEPFILE})
get_filename_component(stamp_dir ${STAMP} DIRECTORY)
file(MAKE_DIRECTORY ${stamp_dir})

# The command: directory and words; batch and whole_batch for a file compiled in a batch; header
# and the window's command for a file that no command compiles.
set(words "")
set(batch "")
set(whole_batch FALSE)
set(header FALSE)
set(window_words "")
include(${COMMAND_FILE})
include(${CONFIGURATIONS})
if(NOT words)
    message(FATAL_ERROR "${shown}: the build compiles it with no command of compile_commands.json")
endif()

# Sets `out` to the real paths of the headers that `unit` includes when compiled in `dir` by the
# command after `out`, whose flags `flags` names.
function(list_headers unit dir flags out)
    set(found ${DEPFILE}.found)
    execute_process(
        COMMAND ${ARGN} -fpch-preprocess -fpch-deps -M -MT deps -MF ${found} -x c++ ${unit}
        WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        file(REMOVE ${found})
        file(RELATIVE_PATH unit_shown ${repository} ${unit})
        message(FATAL_ERROR "${unit_shown} does not compile with the core's include folders, which "
            "hold the core and Qt Core alone (cmake/layers.cmake), with ${flags}:\n${err}")
    endif()
    vorkenta_rule_headers(${found} ${dir} paths)
    file(REMOVE ${found})
    set(${out} "${paths}" PARENT_SCOPE)
endfunction()

# Whether a project file among `paths` holds a condition, an include by macro or a comment inside
# a directive (which may hide either on its next line).
function(may_branch paths out)
    set(${out} FALSE PARENT_SCOPE)
    list(FILTER paths INCLUDE REGEX "^${source_dir_rx}/")
    foreach(path IN LISTS paths)
        file(READ ${path} text)
        string(REGEX REPLACE "\\\\\r?\n" "" text "${text}")
        if(text MATCHES "(#|%:)[^a-zA-Z_\n]*(el)?if" OR text MATCHES "(#|%:)[^\n]*/\\*"
                OR text MATCHES "(#|%:)[^a-zA-Z_\n]*include[a-z_]*[^a-zA-Z_\n<\"]*[a-zA-Z_]")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# The file alone, and for a batch's first file the batch; each as built and, where it may branch,
# under the other configurations and, for a header, the window's command.
separate_arguments(built_flags UNIX_COMMAND "${BUILT_FLAGS}")
string(REPLACE "|" ";" variants "${VARIANTS}")
set(units ${SOURCE})
if(whole_batch)
    list(APPEND units ${batch})
endif()
set(headers "")
set(batch_headers "")
foreach(unit IN LISTS units)
    list_headers(${unit} ${directory} "the flags as built" reached ${words})
    set(all ${reached})
    may_branch("${reached}" branches)
    if(branches)
        foreach(variant IN LISTS variants)
            set(args ${words})
            foreach(flag ${built_flags})
                list(FIND args "${flag}" at)
                if(at GREATER_EQUAL 0)
                    list(REMOVE_AT args ${at})
                endif()
            endforeach()
            separate_arguments(flags UNIX_COMMAND "${variant}")
            list_headers(${unit} ${directory} "the flags ${variant}" reached ${args} ${flags})
            list(APPEND all ${reached})
        endforeach()
        if(header)
            if(NOT window_words)
                message(FATAL_ERROR "${shown}: no command of compile_commands.json compiles a "
                    "window file, to judge the header as a window file includes it")
            endif()
            list_headers(${unit} ${window_directory} "the window's flags" reached ${window_words})
            list(APPEND all ${reached})
        endif()
    endif()
    list(REMOVE_DUPLICATES all)
    if(unit STREQUAL SOURCE)
        set(headers ${all})
    else()
        set(batch_headers ${all})
    endif()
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

# Appends to faults each of the paths that does not pass: one in the repository outside the core
# (tests, the window, the program, benchmarks, tools, a build folder inside it), one the build made
# for another target, a Qt module other than Qt Core, a system header the probe of the libraries
# the core uses did not find, or, from a core folder at `layer` (-1: none), one in a core folder
# above it; `who` names what reached it. What passes: the core's own files, Qt Core, the core's
# generated files (its batches, precompiled header, moc), the system's headers and folders found.
function(judge paths layer who)
    set(found_faults "")
    list(FILTER paths EXCLUDE REGEX "^(${passing_rx})/")
    foreach(path IN LISTS paths)
        set(why "")
        if(path MATCHES "^${source_dir_rx}/core/")
            if(layer GREATER_EQUAL 0 AND path MATCHES "^${source_dir_rx}/core/([^/]+)/")
                set(header_folder ${CMAKE_MATCH_1})
                list(FIND core_layers "${header_folder}" header_layer)
                if(header_layer GREATER layer)
                    set(why "in core/${header_folder}, above core/${source_folder}")
                endif()
            endif()
        elseif(path MATCHES "^${repository_rx}/")
            set(why "outside the core")
        elseif(path MATCHES "^${binary_dir_rx}/")
            set(why "a file of the build folder that is not the core's own")
        elseif(path MATCHES "^${qt_root_rx}/")
            set(why "a Qt module other than Qt Core")
        elseif(NOT path IN_LIST system_headers)
            set(why "a header of none of the C++ and C libraries, Qt Core and SimpleIni")
        endif()
        if(why)
            file(RELATIVE_PATH named ${repository} ${path})
            if(named MATCHES "^\\.\\./")
                set(named ${path})
            endif()
            string(APPEND found_faults "\n  ${who} reaches ${named}, ${why}")
        endif()
    endforeach()
    set(faults "${faults}${found_faults}" PARENT_SCOPE)
endfunction()

set(faults "")
judge("${headers}" ${source_layer} "${shown}")
# The batch's files are each judged for the folders' order by their own checks; here only what
# no core file may reach.
if(batch_headers)
    file(RELATIVE_PATH batch_shown ${repository} ${batch})
    judge("${batch_headers}" -1 "the batch ${batch_shown} of ${shown}")
endif()
if(faults)
    message(FATAL_ERROR "The core may include only core headers of its own folder or one below, "
        "its own generated files, and the headers of the C++ and C libraries, Qt Core and "
        "SimpleIni (cmake/layers.cmake):${faults}")
endif()

# What the check read, for the build to run it again when one of them changes.
set(read ${headers} ${batch_headers} ${batch})
list(REMOVE_DUPLICATES read)
list(TRANSFORM read REPLACE " " "\\\\ ")
list(JOIN read " \\\n  " rule)
file(WRITE ${DEPFILE} "${STAMP}: \\\n  ${rule}\n")
file(TOUCH ${STAMP})
