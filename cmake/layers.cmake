# The two layers of the program, each in a folder of its own below src/: the core (the machine,
# the assembler, what they rest on) in src/core, built on Qt Core alone, and the window layer in
# src/window, which holds everything that makes or shows a widget. Each layer's folder is its own
# include root, so the core's include path holds the core alone.

# The core's sources below the core folder core_dir, as absolute paths.
function(vorkenta_core_sources core_dir out)
    # A file added to src/ reconfigures through the build's own glob of every source.
    file(GLOB_RECURSE files ${core_dir}/*.cpp ${core_dir}/*.h)
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Makes the interface target `name` that stands for Qt Core alone: it links Qt Core and passes on
# its definitions and options, but its headers come through `farm`, a folder that holds Qt Core's
# header folder and nothing else. The core compiled on it cannot reach a header of another Qt
# module, by name (<QtWidgets/QWidget>) or by climbing (<QtCore/../QtWidgets/QWidget>).
# Sets VORKENTA_QT_CORE_HEADERS to Qt Core's own header folder.
function(vorkenta_add_qt_core_only name farm)
    set(pending Qt6::Core)
    set(seen "")
    set(other_links "")
    foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
        set(found_${property} "")
    endforeach()
    while(pending)
        list(POP_FRONT pending target)
        if(target IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${target})
        foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
            get_target_property(values ${target} INTERFACE_${property})
            if(values)
                list(APPEND found_${property} ${values})
            endif()
        endforeach()
        get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
        foreach(link ${links})
            if(link MATCHES "^Qt6::" AND TARGET ${link})
                list(APPEND pending ${link})
            elseif(link)
                list(APPEND other_links ${link})
            endif()
        endforeach()
    endwhile()

    # Qt's include root is the folder that holds QtCore; only QtCore is mirrored under the farm.
    set(root "")
    foreach(dir ${found_INCLUDE_DIRECTORIES})
        if(IS_DIRECTORY ${dir}/QtCore)
            set(root ${dir})
        endif()
    endforeach()
    if(NOT root)
        message(FATAL_ERROR "Qt Core's header folder was not found among ${found_INCLUDE_DIRECTORIES}")
    endif()
    file(REMOVE_RECURSE ${farm})
    file(MAKE_DIRECTORY ${farm}/QtCore)
    file(GLOB headers LIST_DIRECTORIES false ${root}/QtCore/*)
    foreach(header ${headers})
        get_filename_component(file_name ${header} NAME)
        file(CREATE_LINK ${header} ${farm}/QtCore/${file_name} SYMBOLIC)
    endforeach()

    set(dirs "")
    foreach(dir ${found_INCLUDE_DIRECTORIES})
        if(dir STREQUAL root)
            list(APPEND dirs ${farm})
        elseif(dir STREQUAL "${root}/QtCore")
            list(APPEND dirs ${farm}/QtCore)
        elseif(NOT dir MATCHES "^${root}/")
            list(APPEND dirs ${dir})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    list(REMOVE_DUPLICATES other_links)

    add_library(${name} INTERFACE)
    target_include_directories(${name} SYSTEM INTERFACE ${dirs})
    target_compile_definitions(${name} INTERFACE ${found_COMPILE_DEFINITIONS})
    target_compile_options(${name} INTERFACE ${found_COMPILE_OPTIONS})
    target_link_libraries(${name} INTERFACE $<LINK_ONLY:Qt6::Core> ${other_links})
    set(VORKENTA_QT_CORE_HEADERS ${root}/QtCore PARENT_SCOPE)
endfunction()

# Writes `text` to `path` unless the file already holds it, so what depends on the file is not
# made again for nothing.
function(vorkenta_write_if_changed path text)
    if(EXISTS ${path})
        file(READ ${path} old)
        if(old STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE ${path} "${text}")
endfunction()

# The flags each configuration adds to the core's commands: its CMAKE_CXX_FLAGS_<CONFIG> and the
# definitions and options that a $<CONFIG:...> condition gives the core, on the target, its
# folder or what it links (Qt Core's QT_NO_DEBUG). A condition on the configuration in another
# shape, or on an include folder, a source's property or a link, is refused: the check could not
# judge it in the other configurations. Sets `built` to the built configuration's flags and
# `variants` to those of each other configuration whose predefined macros differ from the built
# one's and from each other's, joined by |.
function(vorkenta_configuration_flags target built variants)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" built_config)
    set(configs DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
    list(PREPEND configs ${built_config})
    list(REMOVE_DUPLICATES configs)
    foreach(config ${configs})
        set(flags_${config} "${CMAKE_CXX_FLAGS_${config}}")
    endforeach()

    # What the core compiles with, as written: definitions (-D), options, and the rest.
    get_target_property(dir ${target} SOURCE_DIR)
    set(defined "")
    set(options "")
    set(others "")
    foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES)
        get_directory_property(dir_values DIRECTORY ${dir} ${property})
        get_target_property(values ${target} ${property})
        foreach(value IN LISTS dir_values values)
            if(property STREQUAL "COMPILE_DEFINITIONS")
                list(APPEND defined "${value}")
            elseif(property STREQUAL "COMPILE_OPTIONS")
                list(APPEND options "${value}")
            else()
                list(APPEND others "${value}")
            endif()
        endforeach()
    endforeach()
    get_target_property(values ${target} PRECOMPILE_HEADERS)
    list(APPEND others ${values})
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
            get_source_file_property(values ${source} ${property})
            list(APPEND others ${values})
        endforeach()
    endforeach()
    get_target_property(pending ${target} LINK_LIBRARIES)
    set(seen "")
    while(pending)
        list(POP_FRONT pending link)
        list(APPEND others "${link}")
        if(link IN_LIST seen OR NOT TARGET "${link}")
            continue()
        endif()
        list(APPEND seen ${link})
        foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES LINK_LIBRARIES
                PRECOMPILE_HEADERS)
            get_target_property(values ${link} INTERFACE_${property})
            if(NOT values)
            elseif(property STREQUAL "COMPILE_DEFINITIONS")
                list(APPEND defined ${values})
            elseif(property STREQUAL "COMPILE_OPTIONS")
                list(APPEND options ${values})
            elseif(property STREQUAL "LINK_LIBRARIES")
                list(APPEND pending ${values})
            else()
                list(APPEND others ${values})
            endif()
        endforeach()
    endwhile()

    foreach(item IN LISTS others)
        if(item MATCHES "\\$<CONFIG")
            message(FATAL_ERROR "${target} gets ${item}, which depends on the configuration: the "
                "layer check judges the core under every configuration's flags and cannot judge "
                "this one (cmake/layers.cmake)")
        endif()
    endforeach()
    foreach(kind defined options)
        foreach(item IN LISTS ${kind})
            if(NOT item MATCHES "\\$<CONFIG")
                continue()
            endif()
            set(rx "^\\$<(\\$<CONFIG:([^$<>]*)>|\\$<NOT:\\$<CONFIG:([^$<>]*)>>):([^$<>]+)>$")
            if(NOT item MATCHES "${rx}")
                message(FATAL_ERROR "${target} gets ${item}: the layer check judges the core "
                    "under every configuration's flags and understands a condition on the "
                    "configuration only as $<$<CONFIG:...>:...> or $<$<NOT:$<CONFIG:...>>:...> "
                    "(cmake/layers.cmake)")
            endif()
            set(negated FALSE)
            set(names "${CMAKE_MATCH_2}")
            if(CMAKE_MATCH_3)
                set(negated TRUE)
                set(names "${CMAKE_MATCH_3}")
            endif()
            set(flag "${CMAKE_MATCH_4}")
            if(kind STREQUAL "defined")
                set(flag "-D${flag}")
            endif()
            string(TOUPPER "${names}" names)
            string(REPLACE "," ";" names "${names}")
            foreach(config ${configs})
                set(named FALSE)
                if(config IN_LIST names)
                    set(named TRUE)
                endif()
                if(NOT named STREQUAL negated)
                    string(APPEND flags_${config} " ${flag}")
                endif()
            endforeach()
        endforeach()
    endforeach()

    # A configuration whose predefined macros are those of one already taken includes the same.
    set(taken "")
    set(other_flags "")
    foreach(config ${configs})
        separate_arguments(words UNIX_COMMAND "${flags_${config}}")
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${words} -dM -E -x c++ /dev/null
            OUTPUT_VARIABLE macros RESULT_VARIABLE rc ERROR_QUIET)
        string(SHA1 macros "${macros}")
        if(NOT rc EQUAL 0 OR macros IN_LIST taken)
            continue()
        endif()
        list(APPEND taken ${macros})
        if(NOT config STREQUAL built_config)
            list(APPEND other_flags "${flags_${config}}")
        endif()
    endforeach()
    list(JOIN other_flags "|" other_flags)
    set(${built} "${flags_${built_config}}" PARENT_SCOPE)
    set(${variants} "${other_flags}" PARENT_SCOPE)
endfunction()

# The words of `command` without its output, the file `compiled` and what only reports; with
# no_pch, without the headers it forces in, which are its precompiled header.
function(vorkenta_command_words command compiled out)
    separate_arguments(words UNIX_COMMAND "${command}")
    set(kept "")
    set(skip_next FALSE)
    foreach(word ${words})
        if(skip_next)
            set(skip_next FALSE)
        elseif(word MATCHES "^-(o|MF|MT|MQ)$")
            set(skip_next TRUE)
        elseif("no_pch" IN_LIST ARGN AND word STREQUAL "-include")
            set(skip_next TRUE)
        elseif(NOT word MATCHES "^-(c|MD|MMD|Werror.*|Winvalid-pch)$"
                AND NOT word STREQUAL compiled)
            list(APPEND kept "${word}")
        endif()
    endforeach()
    set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# Sets `out` to the real paths of the headers that the dependency rule in `rule_file` lists, as
# the compiler wrote it with -M for a unit compiled in `dir`.
function(vorkenta_rule_headers rule_file dir out)
    # One rule whose lines continue with a backslash; a blank inside a name is written as "\ ".
    file(READ ${rule_file} rule)
    string(REPLACE "\\\n" " " rule "${rule}")
    string(REPLACE "\\ " "<blank>" rule "${rule}")
    string(REGEX REPLACE "^[^:]*: *" "" rule "${rule}")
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

# Sets `out` to the values of the property `property` of the target `target`, empty when unset.
function(vorkenta_property_list target property out)
    get_target_property(values "${target}" ${property})
    if(NOT values)
        set(values "")
    endif()
    set(${out} "${values}" PARENT_SCOPE)
endfunction()

# Appends `fault` to the caller's faults, a line each, unless it is there already (a private link
# of a static library is also its interface's).
function(vorkenta_add_fault fault)
    string(FIND "${faults}\n" "\n  ${fault}\n" at)
    if(at EQUAL -1)
        set(faults "${faults}\n  ${fault}" PARENT_SCOPE)
    endif()
endfunction()

# Refuses what the core target `target` links beyond the imported targets `allowed` (Qt Core,
# SimpleIni's pkg-config target) and what their packages link. It follows LINK_LIBRARIES,
# INTERFACE_LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES_DIRECT of the core and of each interface
# library of the project it reaches (reading $<LINK_ONLY:x> as x), and refuses any other item: a
# target, a library by name or path, a linker flag, a generator expression. It refuses link
# options and link folders on the core or on those interface libraries too, save the ones the
# core's folder gives every target (the sanitizers', the linker's choice), archiver options, a
# source of the core that is not a .cpp or .h file (an object file, an archive) or that a
# generator expression makes, a file set of the core, and every source a target it reaches hands
# it (INTERFACE_SOURCES: a file, $<TARGET_OBJECTS:...>), imported or not, save the allowed
# packages' own. Every fault is named at once.
function(vorkenta_check_core_links target)
    set(allowed ${ARGN})
    # What the allowed targets link, as their packages say.
    set(theirs "")
    set(pending ${allowed})
    while(pending)
        list(POP_FRONT pending item)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(item IN_LIST theirs)
            continue()
        endif()
        list(APPEND theirs "${item}")
        if(TARGET "${item}")
            foreach(property INTERFACE_LINK_LIBRARIES INTERFACE_LINK_LIBRARIES_DIRECT)
                vorkenta_property_list("${item}" ${property} links)
                list(APPEND pending ${links})
            endforeach()
        endif()
    endwhile()

    get_target_property(dir ${target} SOURCE_DIR)
    set(faults "")
    # An object file or archive among the sources is linked into the core; the layer check, which
    # preprocesses each source, would take it for a text without includes.
    vorkenta_property_list(${target} SOURCES sources)
    foreach(source IN LISTS sources)
        if(source MATCHES "\\$<")
            vorkenta_add_fault("${target} has the source ${source}, made by a generator expression")
        elseif(NOT source MATCHES "\\.(cpp|h)$")
            vorkenta_add_fault("${target} links ${source}, a source that is not a .cpp or .h file")
        endif()
    endforeach()
    # A file set's files are compiled (C++ modules) or installed as the core's without being
    # among its sources.
    foreach(property HEADER_SETS CXX_MODULE_SETS INTERFACE_HEADER_SETS INTERFACE_CXX_MODULE_SETS)
        vorkenta_property_list(${target} ${property} sets)
        foreach(set IN LISTS sets)
            vorkenta_add_fault("${target} has the file set ${set} (${property})")
        endforeach()
    endforeach()
    set(walked "")
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending walking)
        if(walking IN_LIST walked)
            continue()
        endif()
        list(APPEND walked ${walking})
        set(via "")
        if(NOT walking STREQUAL target)
            set(via " (through ${walking})")
        endif()
        set(link_properties INTERFACE_LINK_LIBRARIES INTERFACE_LINK_LIBRARIES_DIRECT)
        set(judged INTERFACE_LINK_OPTIONS INTERFACE_LINK_DIRECTORIES)
        if(walking STREQUAL target)
            list(APPEND link_properties LINK_LIBRARIES)
            list(APPEND judged LINK_OPTIONS LINK_DIRECTORIES STATIC_LIBRARY_OPTIONS)
        endif()
        foreach(property ${judged})
            # The link options and folders the core's folder gives each of its targets pass.
            set(folder_values "")
            if(property MATCHES "^LINK_")
                get_directory_property(folder_values DIRECTORY ${dir} ${property})
            endif()
            vorkenta_property_list(${walking} ${property} values)
            foreach(value IN LISTS values)
                if(NOT value IN_LIST folder_values)
                    vorkenta_add_fault("${walking} has the ${property} ${value}")
                endif()
            endforeach()
        endforeach()
        foreach(property ${link_properties})
            vorkenta_property_list(${walking} ${property} links)
            foreach(link IN LISTS links)
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
                if(link IN_LIST theirs)
                    continue()
                endif()
                if(TARGET "${link}")
                    get_target_property(type "${link}" TYPE)
                    get_target_property(imported "${link}" IMPORTED)
                    if(type STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
                        list(APPEND pending "${link}")
                        continue()
                    endif()
                endif()
                vorkenta_add_fault("${target} links ${link}${via}")
            endforeach()
        endforeach()
    endwhile()
    # What a target the core reaches hands it as a source is compiled or archived into the core
    # as its own: every target reached through a link is read, imported or not, and a refused
    # one too, since its sources would come along whatever its link is.
    set(reached "")
    set(pending "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES INTERFACE_LINK_LIBRARIES_DIRECT)
        vorkenta_property_list(${target} ${property} links)
        list(APPEND pending ${links})
    endforeach()
    while(pending)
        list(POP_FRONT pending link)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link IN_LIST reached OR NOT TARGET "${link}")
            continue()
        endif()
        list(APPEND reached "${link}")
        if(NOT link IN_LIST theirs)
            vorkenta_property_list("${link}" INTERFACE_SOURCES handed)
            foreach(source IN LISTS handed)
                vorkenta_add_fault("${target} gets the source ${source} from ${link}")
            endforeach()
        endif()
        foreach(property INTERFACE_LINK_LIBRARIES INTERFACE_LINK_LIBRARIES_DIRECT)
            vorkenta_property_list("${link}" ${property} links)
            list(APPEND pending ${links})
        endforeach()
    endwhile()
    if(faults)
        list(JOIN allowed ", " named)
        message(FATAL_ERROR "The core may link only ${named} and what they link, and compile and "
            "archive only its own sources (cmake/layers.cmake):${faults}")
    endif()
endfunction()

# The layer check of the core target `target`, whose sources must all lie below `core_dir`: each
# of its files is checked by cmake/check_layers.cmake on the command the build compiles it with,
# which cmake/layer_commands.cmake finds in compile_commands.json, once for all of them; the
# command of `window_target` judges a core header as a window file includes it, and the system
# headers that pass are those cmake/core_system_headers.cmake finds. `qt_core_headers`
# is Qt Core's header folder; the targets after LINKS are all the core may link
# (vorkenta_check_core_links). The checks run beside the compiles; every program that links the
# core waits for them. Call it once the target is complete (cmake_language(DEFER)), so it sees
# every source, flag and link; while other calls of the folder are still deferred, it defers
# itself again after them. What changes the core later still (a variable watch at the folder's
# end) is met by the build's check of what the core compiled and archived
# (cmake/check_core_content.cmake).
function(vorkenta_add_layer_check target core_dir window_target qt_core_headers)
    cmake_language(DEFER GET_CALL_IDS later)
    if(later)
        # A deferred call's arguments are read when it runs, so they are written out now.
        list(JOIN ARGV "]==] [==[" arguments)
        cmake_language(EVAL CODE
            "cmake_language(DEFER CALL vorkenta_add_layer_check [==[${arguments}]==])")
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "LINKS")
    vorkenta_check_core_links(${target} ${arg_LINKS})
    # A source from elsewhere would be compiled with the core's flags and judged by no check.
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(files "")
    foreach(source ${sources})
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
        cmake_path(IS_PREFIX core_dir "${path}" NORMALIZE inside)
        if(NOT inside)
            message(FATAL_ERROR "${target} compiles ${source}, outside ${core_dir}: every source "
                "of the core lies in its folder, where the layer check judges it "
                "(cmake/layers.cmake)")
        endif()
        list(APPEND files ${path})
    endforeach()

    vorkenta_configuration_flags(${target} built variants)
    set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    set(out ${CMAKE_BINARY_DIR}/layer_check)
    list(JOIN files "\n" listed)
    vorkenta_write_if_changed(${out}/files.txt "${listed}\n")
    vorkenta_write_if_changed(${out}/configurations.cmake
        "set(BUILT_FLAGS [==[${built}]==])\nset(VARIANTS [==[${variants}]==])\n")
    set(compile_commands ${CMAKE_BINARY_DIR}/compile_commands.json)
    cmake_path(GET core_dir PARENT_PATH source_dir)
    # The core's own generated files: its batches and precompiled header, its moc output.
    get_target_property(binary_dir ${target} BINARY_DIR)
    get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
    if(NOT autogen_dir)
        set(autogen_dir ${binary_dir}/${target}_autogen)
    endif()
    set(generated "${binary_dir}/CMakeFiles/${target}.dir|${autogen_dir}")
    # The system headers the core may reach, found once, beside the core's compile: it needs
    # none of its outputs.
    set(system_headers ${out}/system_headers.cmake)
    list(JOIN CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES "|" default_folders)
    add_custom_command(OUTPUT ${system_headers}
        COMMAND ${CMAKE_COMMAND} -DCOMMANDS=${compile_commands}
            -DCORE_OBJECTS=CMakeFiles/${target}.dir -DDEFAULT_FOLDERS=${default_folders}
            -DQT_CORE_HEADERS=${qt_core_headers} -DOUT=${system_headers}
            -DDEPFILE=${out}/system_headers.d -P ${here}/core_system_headers.cmake
        DEPENDS ${compile_commands} ${here}/core_system_headers.cmake ${here}/layers.cmake
        DEPFILE ${out}/system_headers.d
        COMMENT "Finding the system headers the core may include" VERBATIM)
    add_custom_target(${target}_system_headers DEPENDS ${system_headers})
    set(command_files "")
    set(stamps "")
    # The files of a folder in groups of up to eight, each group one step of the build.
    set(groups "")
    set(group "")
    set(group_folder "")
    foreach(file ${files})
        get_filename_component(folder ${file} DIRECTORY)
        list(LENGTH group size)
        if(group AND (NOT folder STREQUAL group_folder OR size EQUAL 8))
            list(JOIN group "|" joined)
            list(APPEND groups ${joined})
            set(group "")
        endif()
        list(APPEND group ${file})
        set(group_folder ${folder})
    endforeach()
    list(JOIN group "|" joined)
    list(APPEND groups ${joined})
    foreach(group_files ${groups})
        string(REPLACE "|" ";" group "${group_files}")
        set(checks "")
        set(names "")
        foreach(member ${group})
            file(RELATIVE_PATH rel ${core_dir} ${member})
            list(APPEND checks ${out}/${rel})
            get_filename_component(name ${rel} NAME)
            list(APPEND names ${name})
        endforeach()
        list(GET checks 0 first)
        get_filename_component(folder ${rel} DIRECTORY)
        list(JOIN checks "|" group_checks)
        list(TRANSFORM checks APPEND .cmake OUTPUT_VARIABLE group_commands)
        list(APPEND command_files ${group_commands})
        list(JOIN names ", " names)
        add_custom_command(OUTPUT ${first}.group.stamp
            COMMAND ${CMAKE_COMMAND} -DFILES=${group_files} -DCHECKS=${group_checks}
                -DSOURCE_DIR=${source_dir} -DQT_CORE_HEADERS=${qt_core_headers}
                -DBINARY_DIR=${CMAKE_BINARY_DIR} -DGENERATED=${generated}
                -DSYSTEM_HEADERS=${system_headers}
                -DCONFIGURATIONS=${out}/configurations.cmake -DDEPFILE=${first}.group.d
                -DSTAMP=${first}.group.stamp -P ${here}/check_layers_group.cmake
            DEPENDS ${group} ${group_commands} ${out}/configurations.cmake ${system_headers}
                ${here}/check_layers.cmake ${here}/check_layers_group.cmake ${here}/layers.cmake
            DEPFILE ${first}.group.d
            COMMENT "Checking the headers core/${folder}/ ${names} include" VERBATIM)
        list(APPEND stamps ${first}.group.stamp)
    endforeach()
    add_custom_command(OUTPUT ${command_files}
        COMMAND ${CMAKE_COMMAND} -DCOMMANDS=${compile_commands} -DFILES=${out}/files.txt
            -DCORE_DIR=${core_dir} -DCORE_OBJECTS=CMakeFiles/${target}.dir
            -DWINDOW_OBJECTS=CMakeFiles/${window_target}.dir -DOUT=${out}
            -DDEPFILE=${out}/commands.d -P ${here}/layer_commands.cmake
        DEPENDS ${compile_commands} ${out}/files.txt ${here}/layer_commands.cmake
            ${here}/layers.cmake
        DEPFILE ${out}/commands.d
        COMMENT "Finding the commands that compile the core's files" VERBATIM)
    # What the core compiles and archives once the project is complete: its sources with those
    # the targets it links hand it, and its objects, as generating evaluates them. Each time the
    # core's archive is made, these and the archive's members are compared with its own files.
    file(GENERATE OUTPUT ${out}/sources.txt
        CONTENT "$<JOIN:$<TARGET_PROPERTY:${target},SOURCES>,\n>\n")
    file(GENERATE OUTPUT ${out}/objects.txt CONTENT "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
    add_custom_command(OUTPUT ${out}/content.stamp
        COMMAND ${CMAKE_COMMAND} -DAR=${CMAKE_AR} -DARCHIVE=$<TARGET_FILE:${target}>
            -DSOURCES=${out}/sources.txt -DOBJECTS=${out}/objects.txt -DFILES=${out}/files.txt
            -DSOURCE_BASE=${dir} -DOBJECT_DIR=${binary_dir}/CMakeFiles/${target}.dir
            -DAUTOGEN_DIR=${autogen_dir} -DSOURCE_DIR=${source_dir} -DSTAMP=${out}/content.stamp
            -P ${here}/check_core_content.cmake
        DEPENDS ${target} ${out}/sources.txt ${out}/objects.txt ${out}/files.txt
            ${here}/check_core_content.cmake
        COMMENT "Checking what the core compiled and archived" VERBATIM)
    list(APPEND stamps ${out}/content.stamp)
    # After the core's compile, so its precompiled header spares each check most of its work.
    add_custom_target(${target}_layer_check ALL DEPENDS ${stamps})
    add_dependencies(${target}_layer_check ${target} ${target}_system_headers)
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${stamps})
endfunction()
