# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Screenshots read back as pixels."""

import struct
import zlib


class Shot:
    """A screenshot parsed from xwd's output: the XWD header, then raw pixels."""

    _FIELDS = ("header_size file_version pixmap_format pixmap_depth pixmap_width "
               "pixmap_height xoffset byte_order bitmap_unit bitmap_bit_order bitmap_pad "
               "bits_per_pixel bytes_per_line visual_class red_mask green_mask blue_mask "
               "bits_per_rgb colormap_entries ncolors window_width window_height window_x "
               "window_y window_bdrwidth").split()

    def __init__(self, raw, taken_at=None):
        header = dict(zip(self._FIELDS, struct.unpack(">25I", raw[:100])))
        self.width = header["pixmap_width"]
        self.height = header["pixmap_height"]
        self.stride = header["bytes_per_line"]
        # xwd may write the depth (24) for 32-bit pixels; the line length tells.
        if header["file_version"] != 7 or header["pixmap_format"] != 2 or not (
                header["bits_per_pixel"] == 32 or
                (header["bits_per_pixel"] == 24 and self.stride >= 4 * self.width)):
            raise ValueError("unsupported XWD picture: %r" % header)
        start = header["header_size"] + header["ncolors"] * 12
        self.data = raw[start:start + self.stride * self.height]
        self.taken_at = taken_at
        self._order = "little" if header["byte_order"] == 0 else "big"
        self._masks = [header["red_mask"], header["green_mask"], header["blue_mask"]]
        self._shifts = [(m & -m).bit_length() - 1 for m in self._masks]
        # The byte pattern of a colour, for fast searches along rows.
        self._pattern_cache = {}
        if any(m >> s != 0xFF or s % 8 for m, s in zip(self._masks, self._shifts)):
            raise ValueError("unsupported XWD colour masks: %r" % header)
        self._channel_bytes = [s // 8 if self._order == "little" else 3 - s // 8
                               for s in self._shifts]

    def rgb_row(self, y, x0=0, x1=None):
        """Row y from x0 to x1 (exclusive) as packed RGB bytes."""
        x1 = self.width if x1 is None else x1
        base = y * self.stride
        row = self.data[base + x0 * 4:base + x1 * 4]
        out = bytearray(3 * (x1 - x0))
        for channel, index in enumerate(self._channel_bytes):
            out[channel::3] = row[index::4]
        return bytes(out)

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError("pixel %d,%d outside a %dx%d picture" % (x, y, self.width,
                                                                      self.height))
        offset = y * self.stride + x * 4
        value = int.from_bytes(self.data[offset:offset + 4], self._order)
        return tuple((value & m) >> s for m, s in zip(self._masks, self._shifts))

    def _pattern(self, colour):
        if colour not in self._pattern_cache:
            value = sum(c << s for c, s in zip(colour, self._shifts))
            used = sum(self._masks)
            encoded = value.to_bytes(4, self._order)
            keep = used.to_bytes(4, self._order)
            first = min(i for i in range(4) if keep[i])
            last = max(i for i in range(4) if keep[i])
            self._pattern_cache[colour] = (encoded[first:last + 1], first)
        return self._pattern_cache[colour]

    def _row_hits(self, colour, y, x0, x1):
        """The x of every pixel of exactly this colour in row y, x0 <= x < x1."""
        pattern, lead = self._pattern(colour)
        base = y * self.stride
        row = self.data[base + x0 * 4:base + x1 * 4]
        hits = []
        pos = row.find(pattern)
        while pos >= 0:
            if (pos - lead) % 4 == 0:
                hits.append(x0 + (pos - lead) // 4)
                pos = row.find(pattern, pos + 4)
            else:
                pos = row.find(pattern, pos + 1)
        return hits

    def find(self, colour, box=None):
        """Bounding box (x0, y0, x1, y1, inclusive) and count of a colour's pixels."""
        x, y, w, h = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        found = None
        count = 0
        for row in range(y0, y1):
            hits = self._row_hits(colour, row, x0, x1)
            if not hits:
                continue
            count += len(hits)
            if found is None:
                found = [hits[0], row, hits[-1], row]
            else:
                found[0] = min(found[0], hits[0])
                found[2] = max(found[2], hits[-1])
                found[3] = row
        return (tuple(found), count) if found else (None, 0)

    def pixels(self, colour, box):
        """The set of (x, y) of a colour's pixels in a box."""
        x, y, w, h = box
        return {(hx, row) for row in range(max(0, y), min(self.height, y + h))
                for hx in self._row_hits(colour, row, max(0, x), min(self.width, x + w))}

    def save_png(self, path):
        rows = [b"\0" + self.rgb_row(y) for y in range(self.height)]

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        png = (b"\x89PNG\r\n\x1a\n" +
               chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))
        with open(path, "wb") as out:
            out.write(png)
        return path


class PpmShot(Shot):
    """A screenshot parsed from a binary PPM (grim -t ppm), with the pixel interface of
    Shot: its RGB pixels are laid out as 32-bit ones, so that the same searches apply."""

    def __init__(self, raw, taken_at=None):
        fields, pos = [], 0
        while len(fields) < 4:
            while raw[pos:pos + 1].isspace():
                pos += 1
            if raw[pos:pos + 1] == b"#":
                pos = raw.index(b"\n", pos) + 1
                continue
            end = pos
            while end < len(raw) and not raw[end:end + 1].isspace():
                end += 1
            fields.append(raw[pos:end])
            pos = end
        magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6" or maxval != 255:
            raise ValueError("unsupported PPM picture: %r" % fields)
        pixels = raw[pos + 1:pos + 1 + 3 * width * height]
        if len(pixels) != 3 * width * height:
            raise ValueError("PPM picture cut short: %d of %d bytes" %
                             (len(pixels), 3 * width * height))
        self.width, self.height, self.stride = width, height, 4 * width
        data = bytearray(4 * width * height)
        for channel in range(3):
            data[channel::4] = pixels[channel::3]
        self.data = bytes(data)
        self.taken_at = taken_at
        # Red in the lowest byte of a little-endian 32-bit pixel, then green and blue.
        self._order = "little"
        self._masks = [0xFF, 0xFF00, 0xFF0000]
        self._shifts = [0, 8, 16]
        self._channel_bytes = [0, 1, 2]
        self._pattern_cache = {}
