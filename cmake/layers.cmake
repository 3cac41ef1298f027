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
