# Fails when a core file reaches a header of the window layer or of a Qt module the core does not
# link, or a header of a core folder above its own (platform, foundation, machine, assembler, each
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
# Run with -DSOURCE=<the core file> -DSOURCE_DIR=<the src folder, which holds core/ and window/>
# -DQT_CORE_HEADERS=<Qt Core's own header folder> -DCOMMAND_FILE=<the file's command, written by
# layer_commands.cmake> -DCONFIGURATIONS=<the configurations' flags, written by layers.cmake>
# -DDEPFILE=<where the dependencies go> -DSTAMP=<the file made when the check passes>.
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE SOURCE_DIR QT_CORE_HEADERS COMMAND_FILE CONFIGURATIONS DEPFILE STAMP)
    if(NOT ${var})
        message(FATAL_ERROR "check_layers.cmake needs -D${var}=...")
    endif()
endforeach()

file(REAL_PATH "${SOURCE_DIR}" source_dir)
file(REAL_PATH "${QT_CORE_HEADERS}" qt_core)
cmake_path(GET qt_core PARENT_PATH qt_root)
file(RELATIVE_PATH shown ${source_dir}/.. ${SOURCE})
# The folders as patterns that match themselves, whatever characters their names hold.
foreach(folder source_dir qt_root qt_core)
    string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" ${folder}_rx "${${folder}}")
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
        file(RELATIVE_PATH unit_shown ${source_dir}/.. ${unit})
        message(FATAL_ERROR "${unit_shown} does not compile with the core's include folders, which "
            "hold the core and Qt Core alone (cmake/layers.cmake), with ${flags}:\n${err}")
    endif()
    # One rule whose lines continue with a backslash; a blank inside a name is written as "\ ".
    file(READ ${found} rule)
    file(REMOVE ${found})
    string(REPLACE "\\\n" " " rule "${rule}")
    string(REPLACE "\\ " "<blank>" rule "${rule}")
    string(REGEX REPLACE "^deps: *" "" rule "${rule}")
    string(STRIP "${rule}" rule)
    string(REGEX REPLACE "[ \t\r\n]+" ";" listed "${rule}")
    list(REMOVE_DUPLICATES listed)
    set(paths "")
    foreach(header ${listed})
        string(REPLACE "<blank>" " " header "${header}")
        file(REAL_PATH "${header}" path BASE_DIRECTORY ${dir})
        list(APPEND paths "${path}")
    endforeach()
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

# Appends to faults each of the paths that lies outside the core or in a Qt module other than
# Qt Core, and, from a core folder at `layer` (-1: none), in a core folder above it; `who` names
# what reached it.
function(judge paths layer who)
    set(found_faults "")
    list(FILTER paths INCLUDE REGEX "^(${source_dir_rx}|${qt_root_rx})/")
    list(FILTER paths EXCLUDE REGEX "^${qt_core_rx}/")
    foreach(path IN LISTS paths)
        set(why "")
        if(path MATCHES "^${source_dir_rx}/" AND NOT path MATCHES "^${source_dir_rx}/core/")
            set(why "outside the core")
        elseif(path MATCHES "^${qt_root_rx}/" AND NOT path MATCHES "^${qt_core_rx}/")
            set(why "a Qt module other than Qt Core")
        elseif(layer GREATER_EQUAL 0 AND path MATCHES "^${source_dir_rx}/core/([^/]+)/")
            set(header_folder ${CMAKE_MATCH_1})
            list(FIND core_layers "${header_folder}" header_layer)
            if(header_layer GREATER layer)
                set(why "in core/${header_folder}, above core/${source_folder}")
            endif()
        endif()
        if(why)
            file(RELATIVE_PATH named ${source_dir}/.. ${path})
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
    file(RELATIVE_PATH batch_shown ${source_dir}/.. ${batch})
    judge("${batch_headers}" -1 "the batch ${batch_shown} of ${shown}")
endif()
if(faults)
    message(FATAL_ERROR "The core may include only core headers of its own folder or one below, "
        "and Qt Core (cmake/layers.cmake):${faults}")
endif()

# What the check read, for the build to run it again when one of them changes.
set(read ${headers} ${batch_headers} ${batch})
list(REMOVE_DUPLICATES read)
list(TRANSFORM read REPLACE " " "\\\\ ")
list(JOIN read " \\\n  " rule)
file(WRITE ${DEPFILE} "${STAMP}: \\\n  ${rule}\n")
file(TOUCH ${STAMP})
