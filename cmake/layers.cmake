# The two layers of the program. The core (the machine, the assembler, what they rest on) is
# built on Qt Core alone; the window layer holds everything that makes or shows a widget.
set(VORKENTA_CORE_FOLDERS foundation machine assembler)
# The platform files the core may use: data types and services without a widget.
set(VORKENTA_CORE_PLATFORM
    app_paths clock data_files mem_ini_file message_box number_reader random single_instance
    string_grid system_facts text_codec text_pieces text_trim)

# The core's sources below the source folder src_dir, as absolute paths.
function(vorkenta_core_sources src_dir out)
    set(files "")
    foreach(folder ${VORKENTA_CORE_FOLDERS})
        # A file added to src/ reconfigures through the build's own glob of every source.
        file(GLOB_RECURSE found ${src_dir}/${folder}/*.cpp ${src_dir}/${folder}/*.h)
        list(APPEND files ${found})
    endforeach()
    foreach(name ${VORKENTA_CORE_PLATFORM})
        foreach(ext h cpp)
            if(EXISTS ${src_dir}/platform/${name}.${ext})
                list(APPEND files ${src_dir}/platform/${name}.${ext})
            endif()
        endforeach()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
