# Runs the layer check (check_layers.cmake) for a few of the core's files in one process: starting
# a process costs about as much as a file's check, so the build checks the files of a folder in
# groups, and an edit checks again the group of the file it touched. It stops at the first file
# that fails, naming it.
# Run with -DFILES=<the core files, joined by |> -DCHECKS=<each file's check path in the build
# folder, without extension, joined by |> -DSOURCE_DIR=... -DQT_CORE_HEADERS=... -DBINARY_DIR=...
# -DGENERATED=... -DSYSTEM_HEADERS=... -DCONFIGURATIONS=... as for check_layers.cmake, -DDEPFILE=<where the group's dependencies go>
# -DSTAMP=<the file made when every file of the group passes>.
cmake_minimum_required(VERSION 3.25)
set(check_script ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
set(group_depfile ${DEPFILE})
set(group_stamp ${STAMP})
file(REMOVE ${group_stamp} ${group_depfile})
string(REPLACE "|" ";" group_files "${FILES}")
string(REPLACE "|" ";" group_checks "${CHECKS}")

set(group_rules "")
foreach(SOURCE check IN ZIP_LISTS group_files group_checks)
    set(COMMAND_FILE ${check}.cmake)
    set(DEPFILE ${check}.d)
    set(STAMP ${check}.stamp)
    include(${check_script})
    # The file's rule without its first line, which names the file's own stamp.
    file(READ ${DEPFILE} rule)
    string(FIND "${rule}" "\n" first_break)
    math(EXPR first_break "${first_break} + 1")
    string(SUBSTRING "${rule}" ${first_break} -1 rule)
    string(STRIP "${rule}" rule)
    list(APPEND group_rules "  ${rule}")
endforeach()
list(JOIN group_rules " \\\n" rule)
file(WRITE ${group_depfile} "${group_stamp}: \\\n${rule}\n")
file(TOUCH ${group_stamp})
