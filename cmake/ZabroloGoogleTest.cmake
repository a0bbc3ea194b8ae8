# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# GoogleTest for the rules' tests: the system's, or for a cross build, where no GoogleTest is
# installed for the target system, built here from Debian's sources of it. Included by
# tests/, whose folders link GTest::gtest_main and register the cases with
# gtest_discover_tests.

include_guard(DIRECTORY)

if(CMAKE_CROSSCOMPILING)
    set(ZABROLO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for a cross build")
    set(BUILD_GMOCK OFF)
    set(INSTALL_GTEST OFF)
    add_subdirectory(${ZABROLO_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
                     SYSTEM)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# GoogleTest's cases, listed when they run; parametrised ones are named by their tables'
# name generators, without the values.
set(ZABROLO_GTEST_DISCOVERY DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES)
