# Judges every header the compiler read for each of the core's objects and precompiled headers in
# this build, as ninja recorded it, and writes STAMP when each is the core's, one of its generated
# files, Qt Core's or a system header outside Qt; the repository's other files, the build folder's
# and the other Qt modules' fail. A header counts by where it really lies, so no spelling of an
# include (a macro, a digraph, a path that climbs or runs through a link) changes the verdict, and
# nothing that only made it reachable (the build's flags, the precompiled header, a neighbour in
# the same batch) needs judging apart.
# Run with -DNINJA=<ninja> -DOBJECTS=<the core's objects, a line each> -DOBJECT_DIR=<the core's
# object folder> -DAUTOGEN_DIR=<its moc folder> -DCORE_DIR=<the core's sources>
# -DSOURCE_DIR=<the repository> -DBINARY_DIR=<the build folder> -DQT_CORE=<Qt Core's headers>
# -DSTAMP=<the file made when the check passes>.
cmake_minimum_required(VERSION 3.25)
file(REMOVE ${STAMP})

# ninja's names for the objects, relative to the build folder; with GCC, the precompiled header is
# among them.
file(STRINGS ${OBJECTS} objects)
set(outputs "")
foreach(object ${objects})
    file(RELATIVE_PATH output ${BINARY_DIR} ${object})
    list(APPEND outputs ${output})
endforeach()

# ninja cuts a deps log back to its last whole record when the log ends in part of one, and the
# build that runs this check may be writing it: a ninja with an empty build file reads a copy.
set(work ${STAMP}.deps)
file(MAKE_DIRECTORY ${work})
file(COPY_FILE ${BINARY_DIR}/.ninja_deps ${work}/.ninja_deps)
file(WRITE ${work}/build.ninja "")
execute_process(COMMAND ${NINJA} -C ${work} -n -t deps ${outputs}
    OUTPUT_FILE ${work}/deps.txt ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The headers the core's files read are not on ninja's record: ${err}")
endif()

foreach(name CORE_DIR OBJECT_DIR AUTOGEN_DIR SOURCE_DIR BINARY_DIR QT_CORE)
    file(REAL_PATH "${${name}}" ${name})
endforeach()
cmake_path(GET QT_CORE PARENT_PATH qt_root)

# The verdict on the header at `path` (a real path) in `verdict`: empty when it may be read.
function(judge path)
    foreach(own CORE_DIR OBJECT_DIR AUTOGEN_DIR QT_CORE)
        cmake_path(IS_PREFIX ${own} "${path}" inside)
        if(inside)
            set(verdict "" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    cmake_path(IS_PREFIX SOURCE_DIR "${path}" in_repository)
    cmake_path(IS_PREFIX BINARY_DIR "${path}" in_build)
    cmake_path(IS_PREFIX qt_root "${path}" in_qt)
    if(in_repository)
        file(RELATIVE_PATH shown ${SOURCE_DIR} "${path}")
        set(verdict "${shown}, outside the core" PARENT_SCOPE)
    elseif(in_build)
        set(verdict "${path}, outside the core" PARENT_SCOPE)
    elseif(in_qt)
        set(verdict "${path}, a Qt module other than Qt Core" PARENT_SCOPE)
    else()
        set(verdict "" PARENT_SCOPE)
    endif()
endfunction()

# Each record lists an output's headers in the order the compiler first opened them, so a header
# is named with the core file compiled last before it, the one that read it first: in a batch,
# the batch's member.
set(faults "")
file(STRINGS ${work}/deps.txt lines)
foreach(line IN LISTS lines)
    if(line MATCHES "^    (.+)$")
        file(REAL_PATH "${CMAKE_MATCH_1}" path BASE_DIRECTORY ${BINARY_DIR})
        cmake_path(IS_PREFIX CORE_DIR "${path}" in_core)
        if(in_core AND path MATCHES "\\.cpp$")
            file(RELATIVE_PATH reader ${SOURCE_DIR} "${path}")
            string(APPEND reader " (in ${output})")
        endif()
        set(known "verdict:${path}")
        if(NOT DEFINED "${known}")
            judge("${path}")
            set("${known}" "${verdict}")
        endif()
        if(NOT "${${known}}" STREQUAL "")
            string(APPEND faults "\n  ${reader} read ${${known}}")
        endif()
    elseif(line MATCHES "^(.+): ")
        set(output "${CMAKE_MATCH_1}")
        set(reader "${output}")
        if(line MATCHES ": deps not found$")
            string(APPEND faults "\n  ${output}: the headers it read are not recorded")
        endif()
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "The core reads only its own headers, Qt Core's and the system's "
        "(cmake/layers.cmake):${faults}")
endif()
file(TOUCH ${STAMP})
