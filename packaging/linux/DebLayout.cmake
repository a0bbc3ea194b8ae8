# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Run by CPack on its staging tree before it builds the .deb: Debian keeps the programs of
# the games section in /usr/games, where a plain install puts ours in bin/.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/zabrolo" "${root}/games/zabrolo")
file(REMOVE_RECURSE "${root}/bin")
