# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Writes into OUTPUT the size in KiB, rounded up, of the files listed in LIST (one path a
# line, below ROOT), as the installer's NSIS define ESTIMATED_SIZE: the size that Windows
# shows for the installed game.
#   cmake -DROOT=<folder> -DLIST=<file> -DOUTPUT=<file> -P EstimatedSize.cmake
file(STRINGS ${LIST} paths)
set(bytes 0)
foreach(path IN LISTS paths)
    file(SIZE ${ROOT}/${path} size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kib "(${bytes} + 1023) / 1024")
file(WRITE ${OUTPUT} "!define ESTIMATED_SIZE ${kib}\n")
