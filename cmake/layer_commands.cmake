# Finds the command that compiles each core file in the build's compile_commands.json, read once
# for all the files, and writes it for the file's check (check_layers.cmake) to
# <OUT>/<the file's path below the core>.cmake: the folder the command runs in and its words
# without the output, the compiled file and what only reports (warnings as errors). A source takes
# its own command or, when sources are compiled in batches, its batch's, and the check of a
# batch's first file judges the whole batch too. A file that no command compiles, a header, takes
# a batch's command, or a core source's, and also the window's command without its precompiled
# header. A file is written only when it changes, so only the files whose command changed are
# checked again.
# Run with -DCOMMANDS=<compile_commands.json> -DFILES=<a file listing the core's files, one a line>
# -DCORE_DIR=<the core's folder> -DCORE_OBJECTS=<the core's object folder as -o names it>
# -DWINDOW_OBJECTS=<the window's> -DOUT=<the folder to write to> -DDEPFILE=<where the batches
# read are listed>.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

file(STRINGS ${FILES} files)
file(READ ${COMMANDS} commands)
string(JSON count LENGTH "${commands}")
set(written "")
set(batches "")
set(header_text "")
set(window_text "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON entry GET "${commands}" ${i})
    string(JSON compiled GET "${entry}" file)
    string(JSON command GET "${entry}" command)
    string(JSON directory GET "${entry}" directory)
    string(FIND "${command}" " -o ${WINDOW_OBJECTS}/" window_at)
    if(NOT window_at EQUAL -1 AND NOT window_text)
        vorkenta_command_words("${command}" ${compiled} words no_pch)
        set(window_text
            "set(window_directory [==[${directory}]==])\nset(window_words [==[${words}]==])\n")
    endif()
    string(FIND "${command}" " -o ${CORE_OBJECTS}/" core_at)
    if(core_at EQUAL -1)
        continue()
    endif()
    vorkenta_command_words("${command}" ${compiled} words)
    set(text "set(directory [==[${directory}]==])\nset(words [==[${words}]==])\n")
    if(compiled MATCHES "/Unity/[^/]*$")
        list(APPEND batches ${compiled})
        set(header_text "${text}")
        file(STRINGS ${compiled} lines REGEX "^#include \"")
        set(whole TRUE)
        foreach(line ${lines})
            string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" source "${line}")
            if(source IN_LIST files)
                file(RELATIVE_PATH rel ${CORE_DIR} ${source})
                vorkenta_write_if_changed(${OUT}/${rel}.cmake
                    "${text}set(batch [==[${compiled}]==])\nset(whole_batch ${whole})\n")
                list(APPEND written ${source})
            endif()
            set(whole FALSE)
        endforeach()
    elseif(compiled IN_LIST files)
        if(NOT batches)
            set(header_text "${text}")
        endif()
        file(RELATIVE_PATH rel ${CORE_DIR} ${compiled})
        vorkenta_write_if_changed(${OUT}/${rel}.cmake "${text}")
        list(APPEND written ${compiled})
    endif()
endforeach()
foreach(file ${files})
    if(NOT file IN_LIST written)
        file(RELATIVE_PATH rel ${CORE_DIR} ${file})
        vorkenta_write_if_changed(${OUT}/${rel}.cmake
            "${header_text}${window_text}set(header TRUE)\n")
    endif()
endforeach()

# The batches read, for the build to run this again when one of them changes.
list(GET files 0 first)
file(RELATIVE_PATH rel ${CORE_DIR} ${first})
set(rule "${OUT}/${rel}.cmake:")
foreach(batch ${batches})
    string(APPEND rule " \\\n  ${batch}")
endforeach()
file(WRITE ${DEPFILE} "${rule}\n")
