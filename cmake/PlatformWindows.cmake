# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Windows, 64-bit, cross-built with MinGW-w64 (cmake/mingw-w64-x86_64.cmake): the program
# with its icon and version information, packaged as a zip and an installer; its tests run
# under Wine. Included once by the root CMakeLists.txt, as the other platforms' files are,
# before any folder: the folders ask it what differs here through the variables and
# functions below.

set(ZABROLO_QT_COMPONENTS Widgets)
# The benchmarks measure the program on X11.
set(ZABROLO_BENCH_DEFAULT OFF)

# The platform layer's sources, in platform/, beside TDesktop's own. MessageBeep is
# user32's, which every Windows program links.
set(ZABROLO_PLATFORM_SOURCES TDesktopWindows.cpp TWin32.cpp TWin32.h)
# The zip and the installer, zabrolo-<version>-win64.zip and .exe in the build folder.
set(ZABROLO_PACKAGING packaging/windows)
set(ZABROLO_WINDOWS_PACKAGE zabrolo-${PROJECT_VERSION}-win64)
set(ZABROLO_INSTALLER_PATH ${PROJECT_BINARY_DIR}/${ZABROLO_WINDOWS_PACKAGE}.exe)
set(ZABROLO_ZIP_PATH ${PROJECT_BINARY_DIR}/${ZABROLO_WINDOWS_PACKAGE}.zip)
# The rules' tests and the game under Wine, and the packages read back; the others need
# Linux.
set(ZABROLO_TEST_FOLDERS game packaging/windows windows)

if(CMAKE_CROSSCOMPILING AND BUILD_TESTING)
    # The Windows programs that the build and the tests run, run under Wine, in a Wine
    # prefix of the build's own: no Mono or Gecko installer asked for when Wine makes it,
    # and no menu entries written into the desktop of the user running the tests.
    find_program(ZABROLO_WINE wine REQUIRED)
    find_program(ZABROLO_WINESERVER wineserver REQUIRED)
    set(ZABROLO_WINE_ENV
        ${CMAKE_COMMAND} -E env WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix WINEDEBUG=-all
        WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZABROLO_WINE_ENV} ${ZABROLO_WINE})
endif()

function(zabrolo_platform_library target)
endfunction()

# The game's program: a windowed program (no console), carrying its icon and the version
# information that Explorer shows; installed, stripped, at the top of its folder with what
# it loads beside it, by packaging/windows.
function(zabrolo_program target)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    set(ZABROLO_ICO ${PROJECT_SOURCE_DIR}/packaging/windows/zabrolo.ico)
    set(resources ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/zabrolo.rc.in ${resources} @ONLY)
    target_sources(${target} PRIVATE ${resources})
    set_property(SOURCE ${resources} APPEND PROPERTY OBJECT_DEPENDS ${ZABROLO_ICO})
endfunction()

# A program of the build's own that the build or the tests run under Wine: linked with the
# compiler's runtime, so that it needs nothing beside it.
function(zabrolo_build_program target)
    target_link_options(${target} PRIVATE -static)
endfunction()

# The rules' GoogleTest cases under Wine, every one with the score's ceiling too. Listing
# them may first make the Wine prefix: some seconds.
function(zabrolo_discover_rules_tests target)
    gtest_discover_tests(${target} ${ZABROLO_GTEST_DISCOVERY} DISCOVERY_TIMEOUT 120
                         PROPERTIES LABELS windows FIXTURES_REQUIRED wine_server)
endfunction()
