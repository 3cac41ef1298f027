# The fence between the program's two layers: the core (src/core: the machine, the assembler and
# what they rest on), built on Qt Core and SimpleIni alone, and the window layer (src/window), which
# holds everything that makes or shows a widget. It judges what CMake and the compiler already
# know, to catch a maintainer's slip, not to defeat build code written to pass it:
# - configuring refuses a core source outside the core's folder, and a link of the core to
#   anything but the allowed targets, by name or through a target of the project;
# - building judges every header the compiler read for each of the core's objects (and its
#   precompiled header) in this very build, as ninja or the compiler's depfiles recorded them
#   (check_layers.cmake), before the core's library is made, so no program that links the core
#   is made while one is the window's, the program's, the tests', the benchmarks', the tools', a
#   build folder's or a Qt module's other than Qt Core.
# Generators that keep neither record (none but the Ninja and Makefile ones) get the configure
# half alone. Configurations not built, and what other targets read of the core's headers, are
# not judged.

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

    # The record of the headers read: ninja's log, or the depfile beside each object, which
    # the compiler writes under Makefiles; paths in either are from where the objects compile.
    get_target_property(binary_dir ${target} BINARY_DIR)
    if(CMAKE_GENERATOR MATCHES "^Ninja")
        set(record -DNINJA=${CMAKE_MAKE_PROGRAM} -DCOMPILE_DIR=${CMAKE_BINARY_DIR})
    elseif(CMAKE_GENERATOR MATCHES "Makefiles$" AND CMAKE_CXX_DEPENDS_USE_COMPILER)
        set(record -DCOMPILE_DIR=${binary_dir})
    else()
        message(STATUS "The layer check judges no headers the core reads: ${CMAKE_GENERATOR} "
            "keeps no record of them (cmake/layers.cmake)")
        return()
    endif()
    # The objects' list is known once generating has evaluated it, for each configuration.
    set(out ${CMAKE_BINARY_DIR}/layer_check/$<CONFIG>)
    file(GENERATE OUTPUT ${out}/objects.txt CONTENT "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
    # The compile commands let the report name the include that left the core.
    set_property(TARGET ${target} PROPERTY EXPORT_COMPILE_COMMANDS ON)
    vorkenta_qt_core_headers(qt_core)
    # Run before the library is made: a failure leaves every program that links it unmade.
    add_custom_command(TARGET ${target} PRE_LINK
        COMMAND ${CMAKE_COMMAND} ${record} -DOBJECTS=${out}/objects.txt -DWORK=${out}
            -DCOMMANDS=${CMAKE_BINARY_DIR}/compile_commands.json
            -DOBJECT_DIR=${binary_dir}/CMakeFiles/${target}.dir
            -DAUTOGEN_DIR=${binary_dir}/${target}_autogen -DCORE_DIR=${core_dir}
            -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
            -DQT_CORE=${qt_core} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_layers.cmake
        COMMENT "Checking the headers the core's files read" VERBATIM)
endfunction()
