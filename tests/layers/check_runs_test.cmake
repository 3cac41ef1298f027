# The real build judges the headers the core read before it makes the core's library, which every
# program that links the core waits for: the rule that makes the library runs the layer check
# ahead of the archiver.
# Run with -DBUILD_DIR=<the program's build folder> -DLIBRARY=<the core's library>
# -DGENERATOR=<the build's generator> -DCONFIG=<the configuration tested> -DNINJA=<ninja, under
# the Ninja generators> -DARCHIVER=<the archiver>.
cmake_minimum_required(VERSION 3.25)
file(RELATIVE_PATH library ${BUILD_DIR} ${LIBRARY})
if(GENERATOR MATCHES "^Ninja")
    set(manifest build.ninja)
    if(GENERATOR MATCHES "Multi-Config")
        set(manifest build-${CONFIG}.ninja)
    endif()
    execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -f ${manifest} -t commands -s ${library}
        OUTPUT_VARIABLE rule)
    set(archive "${ARCHIVER} ")
else()
    file(READ ${BUILD_DIR}/CMakeFiles/vorkenta_core.dir/build.make rule)
    set(archive "cmake_link_script CMakeFiles/vorkenta_core.dir/link.txt")
endif()
string(FIND "${rule}" "/check_layers.cmake" check)
string(FIND "${rule}" "${archive}" made)
if(check EQUAL -1 OR made LESS check)
    message(FATAL_ERROR "Making ${library} does not first judge the headers the core read:\n"
        "${rule}")
endif()
