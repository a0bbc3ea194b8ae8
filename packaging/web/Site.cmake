# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Gathers the browser's site and its zip.
#   cmake -DLIST=<file> -DSITE=<folder> -DZIP=<file> -DBROTLI=<brotli> -DGZIP=<gzip> -P Site.cmake
# LIST's lines are "<name in the site>|<file>". Every file but the page (index.html), the
# service worker (sw.js), the manifest and the licences takes its content's hash into its
# name (loader.js becomes loader.0123456789ab.js): a new version never meets an old one in
# a cache, and hosts keep those files for good. The page's own text files (.html, .css,
# .js, .webmanifest, but the program's) name the others by their plain names in double
# quotes, which become the hashed ones, and may hold:
#   @ZABROLO_BYTES@         the program's files' sizes, {"zabrolo.<hash>.wasm": bytes, ...}
#                           (a compressed response's length is not the program's)
#   @ZABROLO_SITE_FILES@    the site's files but the worker, as a JSON list, "./" first
#   @ZABROLO_SITE_VERSION@  a hash of all of them
# Each file gets its Brotli (.br) and gzip (.gz) copies beside it. Only what changed is
# written, each file whole at once (a server may be sending the site meanwhile), and what
# is no longer part of the site goes.

cmake_minimum_required(VERSION 3.21)

set(fixed index.html sw.js manifest.webmanifest)
set(stage ${SITE}.new)
file(REMOVE_RECURSE ${stage})
file(STRINGS ${LIST} entries)

set(opaque)
set(texts)
foreach(entry IN LISTS entries)
    string(REGEX REPLACE "\\|.*" "" name "${entry}")
    string(REGEX REPLACE "^[^|]*\\|" "" file "${entry}")
    set(source_${name} ${file})
    if(name MATCHES "\\.(html|css|js|webmanifest)$" AND NOT name STREQUAL "zabrolo.js")
        list(APPEND texts ${name})
    else()
        list(APPEND opaque ${name})
    endif()
endforeach()

function(hashed_name variable name hash)
    if(name IN_LIST fixed OR name MATCHES "^licences/")
        set(${variable} ${name} PARENT_SCOPE)
    else()
        string(SUBSTRING ${hash} 0 12 short)
        string(REGEX REPLACE "(\\.[^.]+)$" ".${short}\\1" with_hash ${name})
        set(${variable} ${with_hash} PARENT_SCOPE)
    endif()
endfunction()

# The files copied as they are: the program, the pictures, the licences.
set(ZABROLO_BYTES)
set(sums)
foreach(name IN LISTS opaque)
    file(SHA256 ${source_${name}} hash)
    hashed_name(site_${name} ${name} ${hash})
    list(APPEND sums ${hash})
    if(name MATCHES "^zabrolo\\.")
        file(SIZE ${source_${name}} bytes)
        list(APPEND ZABROLO_BYTES "\"${site_${name}}\": ${bytes}")
    endif()
endforeach()
list(JOIN ZABROLO_BYTES ", " ZABROLO_BYTES)
set(ZABROLO_BYTES "{${ZABROLO_BYTES}}")

# The page's texts, those that other texts name (the styles, the scripts) before the page,
# the manifest and the worker, which name them; the worker last, as it names everything.
set(ordered)
foreach(name IN LISTS texts)
    if(NOT name IN_LIST fixed)
        list(APPEND ordered ${name})
    endif()
endforeach()
foreach(name manifest.webmanifest index.html sw.js)
    if(name IN_LIST texts)
        list(APPEND ordered ${name})
    endif()
endforeach()
set(named ${opaque})
foreach(name IN LISTS ordered)
    file(READ ${source_${name}} text)
    foreach(other IN LISTS named)
        string(REPLACE "\"${other}\"" "\"${site_${other}}\"" text "${text}")
    endforeach()
    if(name STREQUAL "sw.js")
        set(listed "\"./\"")
        foreach(other IN LISTS named)
            string(APPEND listed ", \"${site_${other}}\"")
        endforeach()
        set(ZABROLO_SITE_FILES "[${listed}]")
        string(SHA256 ZABROLO_SITE_VERSION "${sums}")
        string(SUBSTRING ${ZABROLO_SITE_VERSION} 0 12 ZABROLO_SITE_VERSION)
    endif()
    string(CONFIGURE "${text}" text @ONLY)
    string(SHA256 hash "${text}")
    list(APPEND sums ${hash})
    hashed_name(site_${name} ${name} ${hash})
    set(text_${name} "${text}")
    list(APPEND named ${name})
endforeach()

# Written where missing or changed; hashed names hold their content, so an existing one is
# kept as it is.
set(written)
set(wanted)
foreach(name IN LISTS named)
    set(path ${site_${name}})
    list(APPEND wanted ${path} ${path}.br ${path}.gz)
    if(DEFINED text_${name})
        if(EXISTS ${SITE}/${path} AND EXISTS ${SITE}/${path}.br AND EXISTS ${SITE}/${path}.gz
           AND NOT path IN_LIST fixed)
            continue()
        endif()
        file(WRITE ${stage}/${path} "${text_${name}}")
    else()
        if(EXISTS ${SITE}/${path} AND EXISTS ${SITE}/${path}.br AND EXISTS ${SITE}/${path}.gz
           AND NOT path MATCHES "^licences/")
            continue()
        endif()
        get_filename_component(folder ${stage}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(COPY_FILE ${source_${name}} ${stage}/${path})
    endif()
    list(APPEND written ${path})
endforeach()

# Compressed at the best levels, every file at once.
set(commands)
foreach(path IN LISTS written)
    list(APPEND commands COMMAND ${BROTLI} -q 11 -f -k ${stage}/${path}
                         COMMAND ${GZIP} -9 -n -f -k ${stage}/${path})
endforeach()
if(commands)
    execute_process(${commands} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "Compressing the site's files failed: ${failed}")
    endif()
endif()
foreach(path IN LISTS written)
    get_filename_component(folder ${SITE}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    foreach(suffix .br .gz "")
        file(RENAME ${stage}/${path}${suffix} ${SITE}/${path}${suffix})
    endforeach()
endforeach()
file(REMOVE_RECURSE ${stage})

file(GLOB_RECURSE present RELATIVE ${SITE} ${SITE}/*)
foreach(path IN LISTS present)
    if(NOT path IN_LIST wanted)
        file(REMOVE ${SITE}/${path})
    endif()
endforeach()

# The zip: the same files.
list(SORT wanted)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP}.new --format=zip -- ${wanted}
                WORKING_DIRECTORY ${SITE} COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${ZIP}.new ${ZIP})
