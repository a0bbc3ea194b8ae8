# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Linux: the program on X11 and Wayland, chosen when it starts; installed as a desktop
# program and packaged as a .deb; tested under X servers, a Wayland desktop and valgrind of
# the tests' own, and measured against a minimal Qt program and a plain X client.
# Included once by the root CMakeLists.txt, as the other platforms' files are, before any
# folder: the folders ask it what differs here through the variables and functions below.

# Qt Test for the controls' and the form's tests.
set(ZABROLO_QT_COMPONENTS Widgets Test)
set(ZABROLO_BENCH_DEFAULT ON)

# The platform layer's sources, in platform/, beside TDesktop's own.
set(ZABROLO_PLATFORM_SOURCES TDesktopLinux.cpp TX11.cpp TX11.h TWayland.cpp TWayland.h
                             TCanberra.cpp TCanberra.h)
# The packages: the desktop integration and the .deb.
set(ZABROLO_PACKAGING packaging/linux)
# The folders of tests/ that this build registers.
set(ZABROLO_TEST_FOLDERS game harness platform widgets ui packaging/linux x11 wayland
                         robustness)

# What the platform library needs beside its sources.
function(zabrolo_platform_library target)
    find_package(PkgConfig REQUIRED)
    # The sound theme's bell on Wayland: libcanberra's header here, the library itself loaded
    # at the first such ring (dlopen, in the C library).
    pkg_check_modules(CANBERRA REQUIRED libcanberra)
    target_include_directories(${target} PRIVATE ${CANBERRA_INCLUDE_DIRS})
    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
    # X11's ICCCM icon name, written by hand.
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
    target_link_libraries(${target} PRIVATE PkgConfig::XCB)
endfunction()

# The game's program: installed into bin/ (the .deb moves it to /usr/games).
function(zabrolo_program target)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# A program of the build's own that the build or the tests run here: nothing to add.
function(zabrolo_build_program target)
endfunction()

# The rules' GoogleTest cases: the fast loop's, and the score's ceiling (2^31 real steps)
# apart, labelled robustness for its length.
function(zabrolo_discover_rules_tests target)
    set(ceiling TRallyScore.StopsAtItsCeilingWhileReturnsGoOn)
    gtest_discover_tests(${target} ${ZABROLO_GTEST_DISCOVERY} TEST_FILTER -${ceiling}
                         PROPERTIES LABELS unit)
    gtest_discover_tests(${target} ${ZABROLO_GTEST_DISCOVERY} TEST_FILTER ${ceiling}
                         PROPERTIES LABELS robustness)
endfunction()
