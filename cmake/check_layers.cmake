# Fails when a core file reaches a header of the window layer or of a Qt module the core does not
# link, or a header of a core folder above its own (platform, foundation, machine, assembler, each
# resting on those before it), so the dependencies can only point down. It judges what the build
# really includes: the file's own compile command, taken from the build's compile_commands.json
# (the command of the batch that compiles it when sources are compiled in batches, a core command
# for a header), with the configuration's flags, the precompiled header forced in and the file's
# own definitions, run for its dependency output only. It runs that command once more with the
# flags of each other configuration whose predefined macros differ (NDEBUG, __OPTIMIZE__, ...), so
# an include one configuration alone takes is judged in every build. The check of a batch's first
# file also runs the batch's own command on the whole batch, where a macro one file defines
# reaches the files after it. Each header listed is judged
# by where it lies, so no spelling of an include (a digraph, a comment inside the directive, a
# macro, a path that climbs, a condition on a macro) passes unseen. A core file that does not
# compile with the core's include folders fails too: the window's folder is not among them, so a
# window header named in the usual short form is not found.
# Run with -DSOURCE=<the core file> -DSOURCE_DIR=<the src folder, which holds core/ and window/>
# -DQT_CORE_HEADERS=<Qt Core's own header folder> -DCOMMANDS=<compile_commands.json>
# -DOBJECT_DIR=<the core's object folder as the commands' -o names it>
# -DBUILT_FLAGS=<the flags of the configuration built> -DVARIANTS=<the other configurations'
# flags, one configuration's flags joined by blanks, configurations joined by |>
# -DDEPFILE=<where the dependencies go> -DSTAMP=<the file made when the check passes>.
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE SOURCE_DIR QT_CORE_HEADERS COMMANDS OBJECT_DIR DEPFILE STAMP)
    if(NOT ${var})
        message(FATAL_ERROR "check_layers.cmake needs -D${var}=...")
    endif()
endforeach()

file(REAL_PATH "${SOURCE_DIR}" source_dir)
file(REAL_PATH "${QT_CORE_HEADERS}" qt_core)
cmake_path(GET qt_core PARENT_PATH qt_root)
file(RELATIVE_PATH shown ${source_dir}/.. ${SOURCE})

file(REMOVE ${STAMP} ${DEPFILE})
get_filename_component(stamp_dir ${STAMP} DIRECTORY)
file(MAKE_DIRECTORY ${stamp_dir})

# The command that compiles the file: its own, or its batch's with the batch's file replaced by
# it; a header, which no command compiles, takes a batch's command, or any core file's.
file(READ ${COMMANDS} commands)
string(JSON count LENGTH "${commands}")
set(command "")
set(batch "")
set(header_command "")
set(extra_inputs "")
if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON file GET "${commands}" ${i} file)
        string(JSON entry GET "${commands}" ${i} command)
        string(JSON directory GET "${commands}" ${i} directory)
        string(FIND "${entry}" " -o ${OBJECT_DIR}/" mine)
        if(mine EQUAL -1)
            continue()
        endif()
        if(file STREQUAL SOURCE)
            set(command "${entry}")
            break()
        endif()
        if(file MATCHES "/Unity/[^/]*$" AND EXISTS ${file})
            file(READ ${file} batch_text)
            string(FIND "${batch_text}" "#include \"${SOURCE}\"" in_batch)
            if(NOT in_batch EQUAL -1)
                set(command "${entry}")
                set(batch ${file})
                break()
            endif()
            if(NOT header_command)
                set(header_command "${entry}")
                set(header_batch ${file})
                set(header_directory ${directory})
            endif()
        elseif(NOT header_command AND file MATCHES "^${source_dir}/core/.*\\.cpp$")
            set(header_command "${entry}")
            set(header_batch ${file})
            set(header_directory ${directory})
        endif()
    endforeach()
endif()
set(language "")
if(NOT command AND SOURCE MATCHES "\\.h$" AND header_command)
    set(command "${header_command}")
    set(batch ${header_batch})
    set(directory ${header_directory})
    set(language -x c++)
endif()
if(NOT command)
    message(FATAL_ERROR "${shown}: the build compiles it with no command of ${COMMANDS}")
endif()
if(batch)
    list(APPEND extra_inputs ${batch})
endif()

# The command's words without its output, its own file and what only reports (warnings as
# errors), so it writes nothing but the dependency list.
separate_arguments(words UNIX_COMMAND "${command}")
list(POP_FRONT words compiler)
set(base "")
set(skip_next FALSE)
foreach(word ${words})
    if(skip_next)
        set(skip_next FALSE)
    elseif(word MATCHES "^-(o|MF|MT|MQ)$")
        set(skip_next TRUE)
    elseif(word MATCHES "^-(c|MD|MMD|Werror.*|Winvalid-pch)$")
    elseif(word STREQUAL SOURCE OR (batch AND word STREQUAL batch))
    else()
        list(APPEND base "${word}")
    endif()
endforeach()

# One pass per configuration: the command as built, then with the built configuration's flags
# traded for each other configuration's.
separate_arguments(built UNIX_COMMAND "${BUILT_FLAGS}")
set(passes "as built")
string(REPLACE "|" ";" variants "${VARIANTS}")
list(APPEND passes ${variants})
# The batch is judged whole too, by the check of its first file, since a macro one of its files
# defines reaches the files after it; that check runs again when any of them changes.
set(units ${SOURCE})
if(batch AND batch_text MATCHES "#include \"([^\"]*)\"")
    if(CMAKE_MATCH_1 STREQUAL SOURCE)
        list(APPEND units ${batch})
    endif()
endif()
set(found ${DEPFILE}.found)
set(headers "")
set(batch_headers "")
foreach(unit IN LISTS units)
foreach(pass IN LISTS passes)
    set(args ${base})
    if(NOT pass STREQUAL "as built")
        foreach(flag ${built})
            list(FIND args "${flag}" at)
            if(at GREATER_EQUAL 0)
                list(REMOVE_AT args ${at})
            endif()
        endforeach()
        separate_arguments(flags UNIX_COMMAND "${pass}")
        list(APPEND args ${flags})
    endif()
    execute_process(COMMAND ${compiler} ${args} -fpch-deps -M -MT ${STAMP} -MF ${found}
            ${language} ${unit}
        WORKING_DIRECTORY ${directory}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        file(REMOVE ${found})
        file(RELATIVE_PATH unit_shown ${source_dir}/.. ${unit})
        message(FATAL_ERROR "${unit_shown} does not compile with the core's include folders, which "
            "hold the core and Qt Core alone (cmake/layers.cmake), with the flags ${pass}:\n${err}")
    endif()
    # The dependency list: one rule whose lines continue with a backslash; a blank inside a name
    # is written as "\ ".
    file(READ ${found} rule)
    file(REMOVE ${found})
    string(REPLACE "\\\n" " " rule "${rule}")
    string(REPLACE "\\ " "<blank>" rule "${rule}")
    string(FIND "${rule}" ": " colon)
    math(EXPR colon "${colon} + 2")
    string(SUBSTRING "${rule}" ${colon} -1 rule)
    string(STRIP "${rule}" rule)
    string(REGEX REPLACE "[ \t\r\n]+" ";" listed "${rule}")
    foreach(header ${listed})
        string(REPLACE "<blank>" " " header "${header}")
        file(REAL_PATH "${header}" path BASE_DIRECTORY ${directory})
        if(unit STREQUAL SOURCE)
            list(APPEND headers "${path}")
        else()
            list(APPEND batch_headers "${path}")
        endif()
    endforeach()
endforeach()
endforeach()
list(REMOVE_DUPLICATES headers)
list(REMOVE_DUPLICATES batch_headers)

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

# Appends to faults each of the paths that lies outside the core or in a Qt module other than
# Qt Core, and, from a core folder at `layer` (-1: none), in a core folder above it; `who` names
# what reached it.
function(judge paths layer who)
    set(found_faults "")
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
set(read ${headers} ${batch_headers} ${extra_inputs})
list(REMOVE_DUPLICATES read)
set(rule "${STAMP}:")
foreach(path IN LISTS read)
    string(REPLACE " " "\\ " path "${path}")
    string(APPEND rule " \\\n  ${path}")
endforeach()
file(WRITE ${DEPFILE} "${rule}\n")
file(TOUCH ${STAMP})
