# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# The browser: the program built for WebAssembly with emscripten, on a page of its own, the
# site and its zip; its tests run under node and in headless Chromium. Included once by the
# root CMakeLists.txt, as the other platforms' files are, before any folder: the folders ask
# it what differs here through the variables and functions below.

set(ZABROLO_QT_COMPONENTS Widgets)
# The benchmarks measure the program on X11; the browser's is bench/web.py, on the site.
set(ZABROLO_BENCH_DEFAULT OFF)

# The platform layer's sources, in platform/, beside TDesktop's own.
set(ZABROLO_PLATFORM_SOURCES TDesktopBrowser.cpp TBrowser.cpp TBrowser.h TBrowserAccessibility.cpp
                             TBrowserAccessibility.h TBrowserScreen.cpp TBrowserScreen.h)
# The site, build-web/site/, and its zip, zabrolo-<version>-web.zip in the build folder.
set(ZABROLO_PACKAGING packaging/web)
set(ZABROLO_WEB_PACKAGE zabrolo-${PROJECT_VERSION}-web)
# The rules' tests under node, and the game in headless Chromium.
set(ZABROLO_TEST_FOLDERS game web)
# GoogleTest built single-threaded, as the browser's Qt is.
set(gtest_disable_pthreads ON)

# The program's own handlers catch what they throw (TApplication::Guard), which emscripten
# compiles away unless told.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)
# The build's programs (the rules' numbers and tests) run under node, reading the .wasm
# beside them from the disk: node's own fetch knows no files.
find_program(ZABROLO_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZABROLO_NODE} --no-experimental-fetch)
# emscripten's linker runs node programs that load Debian's node modules (acorn), which a
# node other than Debian's finds only when told where they are.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The fonts and Qt's French texts built in, from Debian's packages, cut down by
# platform/browser-subset.py to what the game can show, as the page downloads all of them:
# through fontTools (python3-fonttools, in Debian's Python) and Qt's lconvert
# (qt6-l10n-tools).
set(ZABROLO_LIBERATION_DIR /usr/share/fonts/truetype/liberation
    CACHE PATH "Where Liberation Sans is, to build into the browser's program")
set(ZABROLO_QT_TRANSLATIONS_DIR /usr/share/qt6/translations
    CACHE PATH "Where Qt's French translation is, to build into the browser's program")
find_program(ZABROLO_LCONVERT lconvert PATHS /usr/lib/qt6/bin
             DOC "Qt's lconvert, which cuts down Qt's French translation")
if(NOT ZABROLO_LCONVERT)
    message(FATAL_ERROR "No Qt's lconvert to cut down Qt's French translation: "
                        "apt-get install qt6-l10n-tools")
endif()
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python3_EXECUTABLE /usr/bin/python3)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import fontTools.subset"
                RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
    message(FATAL_ERROR "No fontTools in ${Python3_EXECUTABLE} to cut down the browser's fonts: "
                        "apt-get install python3-fonttools")
endif()
# The cut-down Liberation Sans is named anew, as its licence asks of a changed font.
set(ZABROLO_FONT_FAMILY "Zabrolo Sans")
# Qt's classes whose French texts the game can show: the score box's menu (its line edit's
# and spin box's entries and their keys' names), the error box and its button, a scroll
# bar's menu, the layout's direction, and the actions that the page's screen reader names.
set(ZABROLO_QT_CONTEXTS
    QLineEdit QAbstractSpinBox QUnicodeControlCharacterMenu QWidgetTextControl QShortcut
    QMessageBox QPlatformTheme QDialogButtonBox QDialog QScrollBar QGuiApplication
    QApplication QWidget QAccessibleActionInterface)

# What the program needs of the runtime, for whatever links the platform (the program): the
# fonts and translations; its file named before it starts; the page's calls that the
# program makes; the runtime's environment, which the tests set before the program starts
# (Module.ENV); asyncify, for the score box's menu and the error box, which wait in an
# event loop of their own, limited to the functions that can be waiting
# (browser.asyncify.txt); no eval or new Function in the runtime, which the site's security
# policy forbids; and the whole optimised for size, the page downloading all of it, with
# binaryen's size passes run a second time over what the first left (14 KB less).
function(zabrolo_platform_library target)
    set(subset ${CMAKE_CURRENT_SOURCE_DIR}/browser-subset.py)
    set(translation ${CMAKE_CURRENT_BINARY_DIR}/qtbase_fr.qm)
    set(texts ${CMAKE_CURRENT_BINARY_DIR}/qtbase_fr.txt)
    set(qt_translation ${ZABROLO_QT_TRANSLATIONS_DIR}/qtbase_fr.qm)
    add_custom_command(OUTPUT ${translation} ${texts}
                       COMMAND ${Python3_EXECUTABLE} ${subset} translation ${ZABROLO_LCONVERT}
                               ${qt_translation} ${translation} ${texts} ${ZABROLO_QT_CONTEXTS}
                       DEPENDS ${subset} ${qt_translation}
                       COMMENT "Cutting Qt's French texts down to those the game shows"
                       VERBATIM)
    string(REPLACE " " "" font_file "${ZABROLO_FONT_FAMILY}")
    foreach(face Regular Bold)
        set(font ${CMAKE_CURRENT_BINARY_DIR}/${font_file}-${face}.ttf)
        set(liberation ${ZABROLO_LIBERATION_DIR}/LiberationSans-${face}.ttf)
        add_custom_command(OUTPUT ${font}
                           COMMAND ${Python3_EXECUTABLE} ${subset} font ${liberation} ${font}
                                   ${ZABROLO_FONT_FAMILY} ${texts}
                           DEPENDS ${subset} ${liberation} ${texts}
                           COMMENT "Cutting Liberation Sans ${face} down to the game's characters"
                           VERBATIM)
        set(font_${face} ${font})
    endforeach()
    configure_file(browser.qrc.in browser.qrc @ONLY)
    # Built by qt_add_resources, which has rcc wait for the files made above.
    qt_add_resources(resources ${CMAKE_CURRENT_BINARY_DIR}/browser.qrc OPTIONS --no-zstd)
    target_sources(${target} PRIVATE ${resources})
    set(pre_js ${CMAKE_CURRENT_SOURCE_DIR}/browser.pre.js)
    set(js_library ${CMAKE_CURRENT_SOURCE_DIR}/browser.lib.js)
    file(STRINGS browser.asyncify.txt asyncify REGEX "^[^#]")
    list(JOIN asyncify "\n" asyncify)
    set(asyncify_only ${CMAKE_CURRENT_BINARY_DIR}/asyncify-only.txt)
    file(GENERATE OUTPUT ${asyncify_only} CONTENT "${asyncify}\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS browser.asyncify.txt)
    target_link_options(${target} INTERFACE "SHELL:--pre-js ${pre_js}"
                        "SHELL:--js-library ${js_library}" -sASYNCIFY
                        -sASYNCIFY_ONLY=@${asyncify_only}
                        -sEXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16,ENV
                        -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0 -Oz
                        -sBINARYEN_EXTRA_PASSES=-Oz)
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${pre_js} ${js_library}
                                                                          ${asyncify_only})
    # Qt's accessibility is turned on through its platform's private side.
    target_link_libraries(${target} PRIVATE Qt6::GuiPrivate)
    # Qt sets its own options on the link line after these: an option that must win over
    # Qt's is given among the libraries, which come last. Qt is built without exceptions;
    # the program catches what its handlers throw, and an exception's way out of a handler
    # (emscripten's invoke_ calls) may hold a wait.
    target_link_libraries(${target} INTERFACE -sDISABLE_EXCEPTION_CATCHING=0
                          -sASYNCIFY_IMPORTS=qt_asyncify_suspend_js,qt_asyncify_resume_js,invoke_*)
endfunction()

# The game's program: the site (packaging/web) takes it; nothing is installed.
function(zabrolo_program target)
endfunction()

# A program of the build's own that the build or the tests run under node: writing onto
# the disk rather than into emscripten's file system in memory.
function(zabrolo_build_program target)
    target_link_options(${target} PRIVATE -sNODERAWFS=1)
endfunction()

# The rules' GoogleTest cases under node, every one with the score's ceiling too.
function(zabrolo_discover_rules_tests target)
    gtest_discover_tests(${target} ${ZABROLO_GTEST_DISCOVERY} DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS web)
endfunction()
