# Fails when the core compiled or archived anything but its own files: configuring refuses each
# way the project names one (layers.cmake), and this judges the outcome, whatever made it. The
# core's sources as generating evaluated them, with those the targets it links hand it (a file,
# $<TARGET_OBJECTS:...>), must each be a file of the core the layer check judges, or one the
# build makes of them: a batch, the precompiled header, the moc output's compile and the files
# that mark when moc last ran. The archive's members must each be an object the core compiled,
# so an object another target made or an archiver rule added is named too.
# Run with -DAR=<the archiver> -DARCHIVE=<the core's archive> -DSOURCES=<its sources, one a line>
# -DOBJECTS=<its objects, one a line> -DFILES=<the core's files the layer check judges, one a
# line> -DSOURCE_BASE=<the folder its relative sources start from> -DOBJECT_DIR=<its object
# folder> -DAUTOGEN_DIR=<its moc folder> -DSOURCE_DIR=<the src folder, whose parent is the
# repository> -DSTAMP=<the file made when the check passes>.
cmake_minimum_required(VERSION 3.25)
file(REMOVE ${STAMP})
cmake_path(GET SOURCE_DIR PARENT_PATH repository)

# A path as the message shows it: below the repository from there, else whole.
function(shown_path path out)
    cmake_path(IS_PREFIX repository "${path}" NORMALIZE inside)
    if(inside)
        file(RELATIVE_PATH path ${repository} ${path})
    endif()
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(faults "")
file(STRINGS ${FILES} own)
string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" object_rx "${OBJECT_DIR}")
string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" autogen_rx "${AUTOGEN_DIR}")
set(made_rx "^(${object_rx}/(cmake_pch\\.hxx(\\.cxx)?|Unity/unity_[0-9]+_cxx\\.cxx)"
    "|${autogen_rx}/(mocs_compilation(_[A-Za-z]+)?\\.cpp|timestamp(\\.rule)?))$")
string(JOIN "" made_rx ${made_rx})
file(STRINGS ${SOURCES} sources)
list(REMOVE_ITEM sources "")
foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${SOURCE_BASE} NORMALIZE OUTPUT_VARIABLE path)
    if(NOT path IN_LIST own AND NOT path MATCHES "${made_rx}")
        shown_path(${path} named)
        string(APPEND faults "\n  the core compiles or archives ${named}, not a file of the core")
    endif()
endforeach()

# Members are named by the object's file name alone, once each time it is added.
file(STRINGS ${OBJECTS} objects)
set(expected "")
foreach(object IN LISTS objects)
    # The precompiled header is an object of the core's that the archive does not hold.
    if(NOT object MATCHES "\\.(gch|pch)$")
        get_filename_component(name "${object}" NAME)
        list(APPEND expected "${name}")
    endif()
endforeach()
execute_process(COMMAND ${AR} t ${ARCHIVE} RESULT_VARIABLE rc OUTPUT_VARIABLE members
    ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${AR} could not list the core's archive ${ARCHIVE}:\n${err}")
endif()
string(REGEX REPLACE "\n$" "" members "${members}")
string(REPLACE "\n" ";" members "${members}")
foreach(member IN LISTS members)
    list(FIND expected "${member}" at)
    if(at EQUAL -1)
        string(APPEND faults "\n  the core's archive holds ${member}, which the core did not compile")
    else()
        list(REMOVE_AT expected ${at})
    endif()
endforeach()

if(faults)
    message(FATAL_ERROR "The core may compile and archive only its own files, which the layer "
        "check judges (cmake/layers.cmake):${faults}")
endif()
file(TOUCH ${STAMP})
