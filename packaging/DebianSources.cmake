# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Where what a package ships beside the game comes from, for the licences and the sources it
# names: the Windows packages and the browser's site ship files of Debian's packages, and
# name Debian's source package of each, its copyright file and the licence texts that file
# names.

# Debian's source package of the file at path, as dpkg knows it, with the copyright file
# that Debian gives with it. Sets ZABROLO_<origin>_SOURCE, _VERSION and _COPYRIGHT; shipped
# says in what, for the message where the file is no Debian package's.
function(zabrolo_debian_origin origin path shipped)
    execute_process(COMMAND dpkg-query -S ${path} OUTPUT_VARIABLE owner ERROR_VARIABLE error
                    RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed)
        message(FATAL_ERROR "${path}, shipped in ${shipped}, is not a Debian package's: ${error}")
    endif()
    string(REGEX REPLACE "^([^:, ]+).*" "\\1" package "${owner}")
    execute_process(COMMAND dpkg-query -W [=[-f=${source:Package} ${source:Version}]=] ${package}
                    OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(source UNIX_COMMAND "${source}")
    list(GET source 0 name)
    list(GET source 1 version)
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${copyright})
        message(FATAL_ERROR "Debian's package ${package} has no ${copyright}")
    endif()
    set(ZABROLO_${origin}_SOURCE ${name} PARENT_SCOPE)
    set(ZABROLO_${origin}_VERSION ${version} PARENT_SCOPE)
    set(ZABROLO_${origin}_COPYRIGHT ${copyright} PARENT_SCOPE)
    # A new version of the package gives what ships its own.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
endfunction()

# The Qt in QT6_INSTALL_PREFIX is built from Debian's source package of the host's Qt
# (scripts/qt-cache.sh), which zabrolo_debian_origin(QT) named from the host's tools; its
# folder says which version it was built from. A Qt built from another cannot be shipped
# under that name: the build stops, saying which script builds the Qt that what ships (in
# words, as the message names it) can name.
function(zabrolo_check_qt_source qt_for script shipped)
    set(record ${QT6_INSTALL_PREFIX}/zabrolo-options.txt)
    set(built_from)
    if(EXISTS ${record})
        file(STRINGS ${record} built_from REGEX "^Qt [^ ]+ from Debian's source package"
             LIMIT_COUNT 1)
    endif()
    string(REGEX REPLACE "^Qt ([^ ]+) .*" "\\1" built_from "${built_from}")
    if(NOT built_from STREQUAL ZABROLO_QT_VERSION)
        message(FATAL_ERROR "Qt for ${qt_for} in ${QT6_INSTALL_PREFIX} was built from "
                            "'${built_from}' (${record}), the host's Qt is "
                            "${ZABROLO_QT_SOURCE} ${ZABROLO_QT_VERSION}: ${script} builds "
                            "the Qt that ${shipped} can name the source of")
    endif()
endfunction()

# The licence texts in Debian's /usr/share/common-licenses that the copyright files given
# after the variable name, which a system other than Debian lacks. Sets the variable to
# their paths, sorted, and ZABROLO_COMMON_LICENCES to their names, as the READMEs list them.
function(zabrolo_common_licences variable)
    set(paths)
    foreach(copyright IN LISTS ARGN)
        file(READ ${copyright} text)
        string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]" named
               "${text}")
        foreach(path IN LISTS named)
            get_filename_component(path ${path} REALPATH)
            if(EXISTS ${path})
                list(APPEND paths ${path})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES paths)
    list(SORT paths)
    set(names)
    foreach(path IN LISTS paths)
        get_filename_component(name ${path} NAME)
        list(APPEND names ${name})
    endforeach()
    list(JOIN names ", " names)
    set(${variable} ${paths} PARENT_SCOPE)
    set(ZABROLO_COMMON_LICENCES "${names}" PARENT_SCOPE)
endfunction()
