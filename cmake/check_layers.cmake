# Fails when a core source includes a header of the window layer or of a Qt module the core does
# not link, so the dependency between the layers can only point down. Both include forms count:
# "mainwindow/tmainform.h" and <mainwindow/tmainform.h>, <QtWidgets/QWidget> and <QtWidgets>.
# Run with -DSOURCE_DIR=<the src folder>.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
vorkenta_core_sources(${SOURCE_DIR} core_files)

set(core_headers "")
foreach(file ${core_files})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
    list(APPEND core_headers ${rel})
endforeach()

# The project's own folders: an angle include that starts with one of them is a project header.
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(project_folders "")
foreach(entry ${entries})
    if(IS_DIRECTORY ${SOURCE_DIR}/${entry})
        list(APPEND project_folders ${entry})
    endif()
endforeach()

# Qt's modules other than Core, as umbrella headers (<QtGui>) or folder prefixes (<QtGui/QColor>).
set(other_qt_modules QtGui QtWidgets QtPrintSupport QtTest QtNetwork QtSql QtXml QtSvg
    QtOpenGL QtOpenGLWidgets QtConcurrent QtDBus QtQml QtQuick QtMultimedia)

set(faults "")
foreach(file ${core_files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
    foreach(line ${lines})
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(header ${CMAKE_MATCH_1})
            if(NOT header IN_LIST core_headers)
                string(APPEND faults "\n  src/${rel} includes \"${header}\"")
            endif()
        elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
            set(header ${CMAKE_MATCH_1})
            string(REGEX MATCH "^[^/]+" first "${header}")
            if(header MATCHES "/" AND first IN_LIST project_folders
                    AND NOT header IN_LIST core_headers)
                string(APPEND faults "\n  src/${rel} includes <${header}>")
            elseif(first IN_LIST other_qt_modules)
                string(APPEND faults "\n  src/${rel} includes <${header}>, outside Qt Core")
            endif()
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "The core may include only core headers and Qt Core (cmake/layers.cmake):${faults}")
endif()
