# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The file formats the tests read: pictures (XWD, PPM, written as PNG), Windows programs
(PE, with their resources), shell links, and the RFB protocol that drives a VNC server."""
