# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Windows programs and libraries read as Explorer reads them: a PE file's header, sections
and resources (the icon, the version information and the manifest), and the images of an
.ico file."""

import hashlib
import struct
import xml.etree.ElementTree as ElementTree

MACHINE_AMD64 = 0x8664
SUBSYSTEM_WINDOWS_GUI = 2
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
# The manifest that Windows reads as it starts a program.
PROGRAM_MANIFEST = 1
# Where a manifest says what rights a program asks for; Windows takes either namespace.
TRUST_NAMESPACES = ("urn:schemas-microsoft-com:asm.v3", "urn:schemas-microsoft-com:asm.v2")


class PortableExecutable:
    """The parts of a PE file that the tests read: its header, sections and resources."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not a PE file")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        (self.machine, sections, _, symbol_table, self.symbols, optional_size,
         _) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        # Names longer than 8 bytes are "/offset" into the string table after the symbols.
        strings = symbol_table + 18 * self.symbols
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        self.is_64 = magic == 0x20B
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + (112 if self.is_64 else 96)
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        for i in range(sections):
            entry = optional + optional_size + 40 * i
            name = data[entry:entry + 8].rstrip(b"\0").decode(errors="replace")
            if name.startswith("/") and symbol_table:
                start = strings + int(name[1:])
                name = data[start:data.index(b"\0", start)].decode(errors="replace")
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, entry + 8)
            self.sections.append((name, rva, max(size, raw_size), raw))

    @classmethod
    def read(cls, path):
        with open(path, "rb") as f:
            return cls(f.read())

    def offset(self, rva):
        for _, start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError("RVA %#x in no section" % rva)

    def resources(self):
        """{(type, id): bytes} of every resource (the first language of each)."""
        found = {}
        if not self.resource_rva:
            return found
        base = self.offset(self.resource_rva)

        def entries(offset):
            named, ids = struct.unpack_from("<HH", self.data, base + offset + 12)
            for i in range(named + ids):
                yield struct.unpack_from("<II", self.data, base + offset + 16 + 8 * i)

        for kind, type_dir in entries(0):
            for name, name_dir in entries(type_dir & 0x7FFFFFFF):
                leaf = next(entries(name_dir & 0x7FFFFFFF))[1]
                rva, size = struct.unpack_from("<II", self.data, base + leaf)
                start = self.offset(rva)
                found[(kind, name)] = self.data[start:start + size]
        return found

    def icon_groups(self):
        """The icon of each icon group, as icon_images gives an .ico file's."""
        resources = self.resources()
        groups = []
        for (kind, _), group in sorted(resources.items()):
            if kind != RT_GROUP_ICON:
                continue
            count = struct.unpack_from("<H", group, 4)[0]
            images = {}
            for i in range(count):
                width, height, _, _, _, bits, _, image = struct.unpack_from("<BBBBHHIH", group,
                                                                            6 + 14 * i)
                images[(width or 256, height or 256, bits)] = resources.get((RT_ICON, image))
            groups.append(images)
        return groups

    def manifest(self):
        """The program's manifest, as an XML element (None when it has none)."""
        data = self.resources().get((RT_MANIFEST, PROGRAM_MANIFEST))
        return None if data is None else ElementTree.fromstring(data)

    def requested_execution_level(self):
        """The rights the manifest asks Windows for at start: asInvoker, highestAvailable
        or requireAdministrator (an administrator's, asked for); None when it says none."""
        manifest = self.manifest()
        if manifest is None:
            return None
        for namespace in TRUST_NAMESPACES:
            level = manifest.find("{0}trustInfo/{0}security/{0}requestedPrivileges/"
                                  "{0}requestedExecutionLevel".format("{%s}" % namespace))
            if level is not None:
                return level.get("level")
        return None

    def version_info(self):
        """The VersionInfo of the file's one version resource (ValueError when not one)."""
        blocks = [data for (kind, _), data in self.resources().items() if kind == RT_VERSION]
        if len(blocks) != 1:
            raise ValueError("%d version resources" % len(blocks))
        return VersionInfo(blocks[0])


class VersionInfo:
    """A VS_VERSIONINFO block: `fixed`, the file version's four numbers; `tables`, the
    strings of each StringFileInfo table by its language and code page ("040C04B0");
    `translations`, the (language, code page) pairs of VarFileInfo."""

    def __init__(self, block):
        self.fixed = None
        self.tables = {}
        self.translations = []
        self._walk(block, 0, len(block), ())

    def _walk(self, block, offset, end, path):
        while offset + 6 <= end:
            length, value_length, kind = struct.unpack_from("<HHH", block, offset)
            if length == 0:
                break
            key_end = offset + 6
            while block[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = block[offset + 6:key_end].decode("utf-16-le")
            value = (key_end + 2 + 3) & ~3
            value_size = value_length * 2 if kind == 1 else value_length
            data = block[value:value + value_size]
            if key == "VS_VERSION_INFO":
                signature, _, ms, ls = struct.unpack_from("<IIII", data)
                if signature == 0xFEEF04BD:
                    self.fixed = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
            elif path[-2:-1] == ("StringFileInfo",) and kind == 1:
                self.tables.setdefault(path[-1].upper(), {})[key] = data.decode("utf-16-le").rstrip("\0")
            elif path[-1:] == ("VarFileInfo",) and key == "Translation":
                self.translations = [struct.unpack_from("<HH", data, i)
                                     for i in range(0, len(data) - 3, 4)]
            children = (value + value_size + 3) & ~3
            self._walk(block, children, offset + length, path + (key,))
            offset = (offset + length + 3) & ~3


def icon_digests(images):
    """Images by their SHA-256, which a failed comparison shows in a few lines."""
    return {key: image and hashlib.sha256(image).hexdigest()[:16] for key, image in images.items()}


def icon_images(path):
    """An .ico file's images by (width, height, bits per pixel)."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data)
    if (reserved, kind) != (0, 1):
        raise ValueError("%s is not an icon" % path)
    images = {}
    for i in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data,
                                                                        6 + 16 * i)
        images[(width or 256, height or 256, bits)] = data[offset:offset + size]
    return images
