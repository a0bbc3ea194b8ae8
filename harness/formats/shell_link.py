# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Windows shell links (.lnk files, as the Start menu holds them), read as the shell link
binary format lays them out: what the link starts, in which folder, with which icon."""

import struct

LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")
(HAS_TARGET_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR,
 HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE) = (1 << bit for bit in range(8))
VOLUME_ID_AND_LOCAL_BASE_PATH = 1
# The code page of the link's ANSI strings: Wine's and Windows' for Western languages.
ANSI = "cp1252"


class ShellLink:
    """A .lnk file's target (the local path of its link information), working folder,
    arguments, icon location and index, show command and description (None where the
    link has none)."""

    def __init__(self, data):
        self.data = data
        size, clsid, flags = struct.unpack_from("<I16sI", data)
        if size != 0x4C or clsid != LINK_CLSID:
            raise ValueError("not a shell link")
        self.icon_index, self.show_command = struct.unpack_from("<iI", data, 0x38)
        offset = size
        if flags & HAS_TARGET_ID_LIST:
            offset += 2 + struct.unpack_from("<H", data, offset)[0]
        self.target = None
        if flags & HAS_LINK_INFO:
            self.target = self._local_path(offset)
            offset += struct.unpack_from("<I", data, offset)[0]
        self._unicode = bool(flags & IS_UNICODE)
        for flag, name in ((HAS_NAME, "description"), (HAS_RELATIVE_PATH, "relative_path"),
                           (HAS_WORKING_DIR, "working_dir"), (HAS_ARGUMENTS, "arguments"),
                           (HAS_ICON_LOCATION, "icon_location")):
            value = None
            if flags & flag:
                value, offset = self._string(offset)
            setattr(self, name, value)

    @classmethod
    def read(cls, path):
        with open(path, "rb") as f:
            return cls(f.read())

    def _local_path(self, start):
        """The link information's local base path and common suffix, in Unicode where the
        link gives it so."""
        header_size, info_flags, _, base, _, suffix = struct.unpack_from("<IIIIII", self.data,
                                                                        start + 4)
        if not info_flags & VOLUME_ID_AND_LOCAL_BASE_PATH:
            return None
        if header_size >= 0x24:
            base, suffix = struct.unpack_from("<II", self.data, start + 28)
            return self._terminated(start + base, 2) + self._terminated(start + suffix, 2)
        return self._terminated(start + base, 1) + self._terminated(start + suffix, 1)

    def _terminated(self, offset, width):
        end = offset
        while self.data[end:end + width] != b"\0" * width:
            end += width
        raw = self.data[offset:end]
        return raw.decode("utf-16-le") if width == 2 else raw.decode(ANSI)

    def _string(self, offset):
        count = struct.unpack_from("<H", self.data, offset)[0]
        offset += 2
        size = count * 2 if self._unicode else count
        raw = self.data[offset:offset + size]
        # Wine counts the string's terminating nul in; Windows does not.
        return raw.decode("utf-16-le" if self._unicode else ANSI).rstrip("\0"), offset + size
