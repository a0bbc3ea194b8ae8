# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Who publishes the game and where, for what the packages and the program's version
# information show their users, on every platform: the vendor's name is said here alone. An
# address left empty is left out of every package, rather than shown leading nowhere; a
# packager gives it with -D.
set(ZABROLO_VENDOR "The Zabrolo developers")
set(ZABROLO_HOMEPAGE "" CACHE STRING
    "The project's home page: the packages' Homepage, the Windows entry's about link")
# The licence's own line, as the programs' version information gives it, and its years and
# holder, as Debian's copyright file names them.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE ZABROLO_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright (\\(c\\) )?" "" ZABROLO_COPYRIGHT_HOLDER "${ZABROLO_COPYRIGHT}")
