# The batch check on two planted files that declare the same file-local name, which it must
# name, and on two that do not, which must pass with the target's flags and precompiled header.
# Run with -DPYTHON=<python3> -DCHECK=<batch_check.py> -DBUILD_DIR=<the build>
# -DTARGET=<a target compiled in batches> -DWORK_DIR=<a scratch folder>.
cmake_minimum_required(VERSION 3.25)

set(plants ${WORK_DIR}/batch_check_plants)
file(REMOVE_RECURSE ${plants})
file(WRITE ${plants}/first.cpp
    "namespace {\nconstexpr int kPlanted = 1;\n}\nint plantedFirst() { return kPlanted; }\n")
file(WRITE ${plants}/second.cpp
    "namespace {\nconstexpr int kPlanted = 2;\n}\nint plantedSecond() { return kPlanted; }\n")
file(WRITE ${plants}/third.cpp
    "namespace {\nconstexpr int kOwn = 3;\n}\nint plantedThird() { return kOwn; }\n")

execute_process(COMMAND ${PYTHON} ${CHECK} ${BUILD_DIR} ${TARGET} ${plants}
    ${plants}/first.cpp ${plants}/second.cpp
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT out MATCHES "second\\.cpp:2:[0-9]+: error: [^\n]*kPlanted")
    message(FATAL_ERROR "The batch check did not name the planted clash (exit ${rc}):\n${out}${err}")
endif()

execute_process(COMMAND ${PYTHON} ${CHECK} ${BUILD_DIR} ${TARGET} ${plants}
    ${plants}/first.cpp ${plants}/third.cpp
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The batch check failed files without a clash (exit ${rc}):\n${out}${err}")
endif()
