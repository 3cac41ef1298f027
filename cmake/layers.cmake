# The fence between the program's two layers: the core (src/core: the machine, the assembler and
# what they rest on), built on Qt Core and SimpleIni alone, and the window layer (src/window), which
# holds everything that makes or shows a widget. It judges what CMake and the compiler already
# know, to catch a maintainer's slip, not to defeat build code written to pass it:
# - configuring refuses a core source outside the core's folder, and a link of the core to
#   anything but the allowed targets, by name or through a target of the project;
# - building judges every header the compiler read for each of the core's objects (and its
#   precompiled header) in this very build, as ninja recorded them (check_layers.cmake), and
#   fails every program that links the core while one is the window's, the program's, the
#   tests', the benchmarks', the tools', a build folder's or a Qt module's other than Qt Core.
# Configurations not built, and what other targets read of the core's headers, are not judged.

# Qt Core's own header folder, from its target.
function(vorkenta_qt_core_headers out)
    get_target_property(dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${dirs})
        if(dir MATCHES "/QtCore$")
            set(${out} ${dir} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "Qt Core's header folder is not among ${dirs}")
endfunction()

# The fence around the core target `target`, whose sources all lie below `core_dir`; the targets
# after LINKS are all it may link. Call it once the target is complete (cmake_language(DEFER)).
function(vorkenta_add_layer_check target core_dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINKS")
    if(NOT CMAKE_GENERATOR STREQUAL "Ninja")
        message(FATAL_ERROR "The layer check reads the headers each core file read from ninja's "
            "record of the build: configure with -G Ninja, as `make run` and `make test` do")
    endif()
    set(faults "")
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
        cmake_path(IS_PREFIX core_dir "${path}" NORMALIZE inside)
        if(NOT inside OR source MATCHES "\\$<")
            string(APPEND faults "\n  ${target} compiles ${source}, not a file of ${core_dir}")
        endif()
    endforeach()
    # An interface library of the project stands for what it links and the sources it hands on;
    # any other item not allowed is a fault, an object library's objects included.
    set(pending "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(links ${target} ${property})
        if(links)
            list(APPEND pending ${links})
        endif()
    endforeach()
    set(seen ${arg_LINKS})
    while(pending)
        list(POP_FRONT pending link)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${link}")
        if(TARGET "${link}")
            get_target_property(type "${link}" TYPE)
            get_target_property(imported "${link}" IMPORTED)
            if(type STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
                get_target_property(links "${link}" INTERFACE_LINK_LIBRARIES)
                get_target_property(handed "${link}" INTERFACE_SOURCES)
                if(links)
                    list(APPEND pending ${links})
                endif()
                if(handed)
                    string(APPEND faults "\n  ${target} gets the sources ${handed} from ${link}")
                endif()
                continue()
            endif()
        endif()
        string(APPEND faults "\n  ${target} links ${link}")
    endwhile()
    if(faults)
        list(JOIN arg_LINKS ", " allowed)
        message(FATAL_ERROR "The core compiles only its own folder's files and links only "
            "${allowed} (cmake/layers.cmake):${faults}")
    endif()

    # The objects' list is known once generating has evaluated it.
    set(out ${CMAKE_BINARY_DIR}/layer_check)
    file(GENERATE OUTPUT ${out}/objects.txt CONTENT "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
    get_target_property(binary_dir ${target} BINARY_DIR)
    vorkenta_qt_core_headers(qt_core)
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_layers.cmake)
    add_custom_command(OUTPUT ${out}/checked.stamp
        COMMAND ${CMAKE_COMMAND} -DNINJA=${CMAKE_MAKE_PROGRAM} -DOBJECTS=${out}/objects.txt
            -DOBJECT_DIR=${binary_dir}/CMakeFiles/${target}.dir
            -DAUTOGEN_DIR=${binary_dir}/${target}_autogen -DCORE_DIR=${core_dir}
            -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
            -DQT_CORE=${qt_core} -DSTAMP=${out}/checked.stamp -P ${script}
        DEPENDS ${target} ${out}/objects.txt ${script}
        COMMENT "Checking the headers the core's files read" VERBATIM)
    add_custom_target(${target}_layer_check ALL DEPENDS ${out}/checked.stamp)
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${out}/checked.stamp)
endfunction()
