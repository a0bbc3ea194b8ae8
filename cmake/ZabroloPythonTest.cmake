# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# zabrolo_add_python_test(<name>
#     SCRIPT <file> | MODULE <module>  what runs: a script (relative to the calling
#                                      folder's sources) or a module of the harness
#     LABEL <label>                    one of ZABROLO_TEST_LABELS, as the README lists them
#     TIMEOUT <seconds>
#     [PROGRAM <path>]                 the program under test, the first argument
#     [ARGS <arg>...]                  more arguments, after the program
#     [ENV <NAME=VALUE>...]            more environment, beside the harness's
#     [RUN_SERIAL]                     alone on the machine (timings)
#     [FIXTURES_SETUP <fixture>...] [FIXTURES_REQUIRED <fixture>...])
#
# Registers a test run by Debian's Python with the harness importable: PYTHONPATH is the
# source tree's root, where harness/ is, and ZABROLO_BUILD this build folder. Every Python
# test of the project, and of the Windows build tree, is registered through this function,
# alone or through zabrolo_add_python_tests (below) for a table of them.

include_guard(GLOBAL)

# The labels the README's table explains; a test with any other is refused, so that the
# table stays the whole list.
set(ZABROLO_TEST_LABELS unit widgets ui x11 wayland robustness packaging perf windows web)

get_filename_component(ZABROLO_PYTHONPATH ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
    # Debian's interpreter where there is one: the tests use Debian's Python modules.
    set(Python3_EXECUTABLE /usr/bin/python3)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(zabrolo_add_python_test name)
    cmake_parse_arguments(PARSE_ARGV 1 T "RUN_SERIAL"
                          "SCRIPT;MODULE;LABEL;TIMEOUT;PROGRAM"
                          "ARGS;ENV;FIXTURES_SETUP;FIXTURES_REQUIRED")
    if(T_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "zabrolo_add_python_test(${name}): unknown arguments "
                            "${T_UNPARSED_ARGUMENTS}")
    endif()
    if(T_SCRIPT AND T_MODULE OR NOT T_SCRIPT AND NOT T_MODULE)
        message(FATAL_ERROR "zabrolo_add_python_test(${name}): one of SCRIPT or MODULE")
    endif()
    if(NOT T_LABEL IN_LIST ZABROLO_TEST_LABELS)
        message(FATAL_ERROR "zabrolo_add_python_test(${name}): LABEL '${T_LABEL}' is not one "
                            "of ${ZABROLO_TEST_LABELS}")
    endif()
    if(NOT T_TIMEOUT)
        message(FATAL_ERROR "zabrolo_add_python_test(${name}): no TIMEOUT")
    endif()

    if(T_SCRIPT)
        get_filename_component(script ${T_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        if(NOT EXISTS ${script})
            message(FATAL_ERROR "zabrolo_add_python_test(${name}): no script ${script}")
        endif()
        set(what ${script})
    else()
        set(what -m ${T_MODULE})
    endif()
    add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} ${what} ${T_PROGRAM} ${T_ARGS})
    # The harness reads the rules' numbers that this build wrote (harness/rules.py).
    set(env PYTHONPATH=${ZABROLO_PYTHONPATH} PYTHONDONTWRITEBYTECODE=1
            ZABROLO_BUILD=${PROJECT_BINARY_DIR} ${T_ENV})
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
                                            ENVIRONMENT "${env}")
    if(T_RUN_SERIAL)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
    if(T_FIXTURES_SETUP)
        set_tests_properties(${name} PROPERTIES FIXTURES_SETUP "${T_FIXTURES_SETUP}")
    endif()
    if(T_FIXTURES_REQUIRED)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${T_FIXTURES_REQUIRED}")
    endif()
endfunction()

# zabrolo_add_python_tests(<group> NAMES <name>... <zabrolo_add_python_test's arguments>)
#
# One test a name, <group>.<name>, each running the script of the calling folder that is
# named after it: test_, then the name in lower case with its words apart by _ (WindowLook:
# test_window_look.py); the other arguments the same for all.
function(zabrolo_add_python_tests group)
    cmake_parse_arguments(PARSE_ARGV 1 T "" "" "NAMES")
    if(NOT T_NAMES)
        message(FATAL_ERROR "zabrolo_add_python_tests(${group}): no NAMES")
    endif()
    foreach(name IN LISTS T_NAMES)
        string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" words ${name})
        string(TOLOWER "test_${words}.py" script)
        zabrolo_add_python_test(${group}.${name} SCRIPT ${script} ${T_UNPARSED_ARGUMENTS})
    endforeach()
endfunction()
