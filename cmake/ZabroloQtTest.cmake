# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# zabrolo_add_qt_test(<target>
#     TEST <name>                      the test's name, Group.Name
#     LABEL <label>                    one of ZABROLO_TEST_LABELS, as the README lists them
#     SOURCES <file>...                the Qt Test program's sources
#     [LIBS <library>...]              what it links beside Qt Test
#     [XVFB])                          under an X server of its own (the harness's xrun)
#
# Builds a Qt Test program and registers it as the test TEST: on the offscreen platform, or
# with XVFB under an X server of its own. Every Qt Test program of the project is
# registered through this one function.

include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/ZabroloPythonTest.cmake)

function(zabrolo_add_qt_test name)
    cmake_parse_arguments(PARSE_ARGV 1 T "XVFB" "TEST;LABEL" "SOURCES;LIBS")
    if(T_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "zabrolo_add_qt_test(${name}): unknown arguments "
                            "${T_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT T_LABEL IN_LIST ZABROLO_TEST_LABELS)
        message(FATAL_ERROR "zabrolo_add_qt_test(${name}): LABEL '${T_LABEL}' is not one of "
                            "${ZABROLO_TEST_LABELS}")
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    if(T_XVFB)
        zabrolo_add_python_test(${T_TEST} MODULE harness.x11.xrun LABEL ${T_LABEL} TIMEOUT 300
                                ARGS -- $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${T_TEST} COMMAND ${name})
        set_tests_properties(${T_TEST} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
                                                  LABELS ${T_LABEL})
    endif()
endfunction()
