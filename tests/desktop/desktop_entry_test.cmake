# The desktop menu entry passes desktop-file-validate with nothing said: no error, no warning and
# no hint (two main categories, for one, put the program twice in some menus).
if(NOT VALIDATE)
    message(FATAL_ERROR "desktop-file-validate is missing; scripts/install-deps.sh installs it "
        "(package desktop-file-utils)")
endif()
execute_process(COMMAND ${VALIDATE} ${ENTRY} RESULT_VARIABLE result OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${ENTRY} (exit ${result}):\n${out}${err}")
endif()
