# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Who publishes the game and where, for what the packages show their users (the Linux
# packages and the Windows ones alike). An address left empty is left out of every
# package, rather than shown leading nowhere; a packager gives it with -D.
set(ZABROLO_VENDOR "The Zabrolo developers")
set(ZABROLO_HOMEPAGE "" CACHE STRING
    "The project's home page: the packages' Homepage, the Windows entry's about link")
# The licence's own line, as the programs' version information gives it.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE ZABROLO_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)
