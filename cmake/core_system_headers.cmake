# Finds the system headers the core may reach, for the layer check (check_layers.cmake): a probe
# that includes each header of the C++ standard library, of the C library (the headers the C and
# POSIX standards name) and of the libraries the core uses (<QtCore>, <qplatformdefs.h>,
# <SimpleIni.h>), each the system has, is compiled with a core file's command, without its
# precompiled header, for its dependency output alone. Each header it reaches passes. So does
# every header of a subfolder of a folder the compiler searches by default where it reaches one
# (bits/, sys/, linux/, c++/12/debug/, ...), since another configuration's flags or a library
# macro reach other headers of the same library there (the fortified string functions); at the
# top of such a folder every library's headers lie side by side, so only those it reaches pass
# there. Headers below Qt's include root are left to the check's own rule for Qt.
# Run with -DCOMMANDS=<compile_commands.json> -DCORE_OBJECTS=<the core's object folder as -o
# names it> -DDEFAULT_FOLDERS=<the compiler's default include folders, joined by |>
# -DQT_CORE_HEADERS=<Qt Core's own header folder> -DOUT=<the file to write> -DDEPFILE=<where the
# headers read are listed>.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

set(cxx_headers algorithm any array atomic barrier bit bitset charconv chrono codecvt compare
    complex concepts condition_variable coroutine deque exception execution expected filesystem
    format forward_list fstream functional future generator initializer_list iomanip ios iosfwd
    iostream istream iterator latch limits list locale map mdspan memory memory_resource mutex new
    numbers numeric optional ostream print queue random ranges ratio regex scoped_allocator
    semaphore set shared_mutex source_location span spanstream sstream stack stacktrace stdexcept
    stop_token streambuf string string_view strstream syncstream system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
    version cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal
    cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype)
# The C headers a C++ file may include (not stdatomic.h, stdnoreturn.h, tgmath.h, threads.h) and
# the POSIX ones the C library gives (not ndbm.h, which a database library gives).
set(c_headers assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h
    locale.h math.h setjmp.h signal.h stdalign.h stdarg.h stdbool.h stddef.h stdint.h stdio.h
    stdlib.h string.h time.h uchar.h wchar.h wctype.h
    aio.h arpa/inet.h cpio.h dirent.h dlfcn.h fcntl.h fmtmsg.h fnmatch.h ftw.h glob.h grp.h
    iconv.h langinfo.h libgen.h monetary.h mqueue.h net/if.h netdb.h netinet/in.h netinet/tcp.h
    nl_types.h poll.h pthread.h pwd.h regex.h sched.h search.h semaphore.h spawn.h strings.h
    sys/ipc.h sys/mman.h sys/msg.h sys/resource.h sys/select.h sys/sem.h sys/shm.h sys/socket.h
    sys/stat.h sys/statvfs.h sys/time.h sys/times.h sys/types.h sys/uio.h sys/un.h
    sys/utsname.h sys/wait.h syslog.h tar.h termios.h ulimit.h unistd.h utime.h utmpx.h
    wordexp.h)
set(library_headers QtCore qplatformdefs.h SimpleIni.h)
set(probe_text "")
foreach(header ${cxx_headers} ${c_headers} ${library_headers})
    string(APPEND probe_text "#if __has_include(<${header}>)\n#include <${header}>\n#endif\n")
endforeach()
get_filename_component(out_dir ${OUT} DIRECTORY)
set(probe ${out_dir}/system_probe.cpp)
vorkenta_write_if_changed(${probe} "${probe_text}")

# A core file's command.
file(READ ${COMMANDS} commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(words "")
foreach(i RANGE ${last})
    string(JSON entry GET "${commands}" ${i})
    string(JSON command GET "${entry}" command)
    string(FIND "${command}" " -o ${CORE_OBJECTS}/" core_at)
    if(NOT core_at EQUAL -1)
        string(JSON compiled GET "${entry}" file)
        string(JSON directory GET "${entry}" directory)
        vorkenta_command_words("${command}" ${compiled} words no_pch)
        break()
    endif()
endforeach()
if(NOT words)
    message(FATAL_ERROR "No command of ${COMMANDS} compiles a file of the core")
endif()

# A header that a library's header names and the system lacks (SimpleIni's conversions, which the
# core turns off) is listed as named, not found, and left out.
set(found ${DEPFILE}.found)
execute_process(COMMAND ${words} -M -MG -MT deps -MF ${found} -x c++ ${probe}
    WORKING_DIRECTORY ${directory} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The probe of the system headers the core may include does not compile "
        "with a core file's command:\n${err}")
endif()
vorkenta_rule_headers(${found} ${directory} reached)
file(REMOVE ${found})
list(REMOVE_ITEM reached ${probe})
set(missing "")
foreach(path ${reached})
    if(NOT EXISTS ${path})
        list(APPEND missing ${path})
    endif()
endforeach()
if(missing)
    list(REMOVE_ITEM reached ${missing})
endif()

file(REAL_PATH "${QT_CORE_HEADERS}" qt_core)
cmake_path(GET qt_core PARENT_PATH qt_root)
string(REPLACE "|" ";" default_folders "${DEFAULT_FOLDERS}")
set(folders "")
foreach(folder ${default_folders})
    file(REAL_PATH "${folder}" folder)
    list(APPEND folders ${folder})
endforeach()
set(headers "")
set(subfolders "")
foreach(path ${reached})
    cmake_path(IS_PREFIX qt_root "${path}" NORMALIZE in_qt)
    if(in_qt)
        continue()
    endif()
    # The nearest default folder that holds it.
    set(nearest "")
    foreach(folder ${folders})
        cmake_path(IS_PREFIX folder "${path}" NORMALIZE inside)
        string(LENGTH "${folder}" length)
        string(LENGTH "${nearest}" nearest_length)
        if(inside AND length GREATER nearest_length)
            set(nearest ${folder})
        endif()
    endforeach()
    set(subfolder "")
    if(nearest)
        file(RELATIVE_PATH rel ${nearest} ${path})
        if(rel MATCHES "^([^/]+)/")
            set(subfolder ${nearest}/${CMAKE_MATCH_1})
        endif()
    endif()
    if(subfolder)
        list(APPEND subfolders ${subfolder})
    else()
        list(APPEND headers ${path})
    endif()
endforeach()
list(REMOVE_DUPLICATES subfolders)
vorkenta_write_if_changed(${OUT}
    "set(system_headers [==[${headers}]==])\nset(system_folders [==[${subfolders}]==])\n")

# The headers read, for the build to run this again when a package changes them.
list(TRANSFORM reached REPLACE " " "\\\\ ")
list(JOIN reached " \\\n  " rule)
file(WRITE ${DEPFILE} "${OUT}: \\\n  ${rule}\n")
