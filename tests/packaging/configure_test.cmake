# What a configure of the program chooses by itself: the optimised build when no type is given
# to a generator of one configuration, and any type given kept as given; and the file that lets
# a program in its build tree find the source tree, beside the program in each configuration's
# folder.
# Run with -DSOURCE_DIR=<the program's source tree> -DWORK_DIR=<a scratch folder>.
cmake_minimum_required(VERSION 3.25)

# Configures the program in a new WORK_DIR/<folder> with the generator, the environment
# variables (ENV) and the options given, and returns the folder.
function(configure_program folder generator)
    cmake_parse_arguments(ARG "" "" "ENV;OPTIONS" ${ARGN})
    set(build ${WORK_DIR}/${folder})
    file(REMOVE_RECURSE ${build})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CMAKE_BUILD_TYPE ${ARG_ENV}
        ${CMAKE_COMMAND} --fresh -S ${SOURCE_DIR} -B ${build} -G ${generator} ${ARG_OPTIONS}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Configuring ${folder} failed:\n${out}")
    endif()
    set(build ${build} PARENT_SCOPE)
endfunction()

# The build type the cache of the build folder holds; empty when it holds none.
function(cached_build_type build)
    file(STRINGS ${build}/CMakeCache.txt line REGEX "^CMAKE_BUILD_TYPE:[A-Z]+=")
    string(REGEX REPLACE "^[^=]*=" "" type "${line}")
    set(type "${type}" PARENT_SCOPE)
endfunction()

# Each case: a folder named for it, the generator, what is given and the type expected.
function(expect_type folder generator expected)
    configure_program(${folder} ${generator} ${ARGN})
    cached_build_type(${build})
    if(NOT "${type}" STREQUAL "${expected}")
        message(SEND_ERROR "${folder}: the build type is \"${type}\", not \"${expected}\"")
    endif()
    set(build ${build} PARENT_SCOPE)
endfunction()

# The file beside the program in the folder names that folder and the source tree.
function(expect_build_tree_file folder)
    set(file ${folder}/vorkenta-build-tree.txt)
    if(NOT EXISTS ${file})
        message(SEND_ERROR "${file} is missing")
        return()
    endif()
    file(STRINGS ${file} lines)
    if(NOT "program=${folder}" IN_LIST lines OR NOT "source=${SOURCE_DIR}" IN_LIST lines)
        message(SEND_ERROR "${file} does not name its folder and the source tree:\n${lines}")
    endif()
endfunction()

expect_type(none_given Ninja Release)
expect_build_tree_file(${build})
expect_type(given_none Ninja None OPTIONS -DCMAKE_BUILD_TYPE=None)
# Given empty, as no type: no flags of any type, as with None.
expect_type(given_empty Ninja "" OPTIONS -DCMAKE_BUILD_TYPE=)
expect_type(given_in_environment Ninja RelWithDebInfo ENV CMAKE_BUILD_TYPE=RelWithDebInfo)
# Several configurations: each build names its own, and the cache chooses none.
expect_type(several_configurations "Ninja Multi-Config" "")
foreach(config Debug Release RelWithDebInfo)
    expect_build_tree_file(${build}/${config})
endforeach()
