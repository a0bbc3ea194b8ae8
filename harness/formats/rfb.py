# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""A small RFB 3.8 client (security type None) that sends pointer and key events, as a
real mouse and keyboard would, to a VNC server such as wayvnc."""

import socket
import struct

# X keysyms of the keys the tests press, by the names xdotool gives them.
KEYSYMS = {
    "BackSpace": 0xff08, "Tab": 0xff09, "Return": 0xff0d, "Escape": 0xff1b,
    "Home": 0xff50, "Left": 0xff51, "Up": 0xff52, "Right": 0xff53, "Down": 0xff54,
    "Page_Up": 0xff55, "Page_Down": 0xff56, "End": 0xff57, "Delete": 0xffff,
    "KP_Enter": 0xff8d, "ISO_Left_Tab": 0xfe20,
    "shift": 0xffe1, "Shift_L": 0xffe1, "ctrl": 0xffe3, "Control_L": 0xffe3,
    "alt": 0xffe9, "Alt_L": 0xffe9, "super": 0xffeb, "Super_L": 0xffeb,
    "space": 0x20, "plus": 0x2b, "minus": 0x2d, "period": 0x2e, "comma": 0x2c,
    "equal": 0x3d, "slash": 0x2f,
    **{"F%d" % n: 0xffbe + n - 1 for n in range(1, 13)},
}


def keysym(name):
    """The keysym of a key name: one of the names above or a single Latin-1 character."""
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1 and 0x20 <= ord(name) <= 0xff:
        return ord(name)
    raise ValueError("no keysym known for the key %r" % name)


class RfbClient:
    """A connection to an RFB server that takes input. Nothing is read after the
    handshake: the client never asks for pictures."""

    def __init__(self, address, timeout=10):
        """address: a path (a UNIX socket) or a (host, port) pair."""
        family = socket.AF_UNIX if isinstance(address, str) else socket.AF_INET
        self.sock = socket.socket(family, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        try:
            self.sock.connect(address)
            self._handshake()
        except BaseException:
            self.sock.close()
            raise
        self.buttons = 0
        self.position = (0, 0)

    def _read(self, count):
        data = b""
        while len(data) < count:
            part = self.sock.recv(count - len(data))
            if not part:
                raise ConnectionError("the RFB server closed the connection")
            data += part
        return data

    def _handshake(self):
        version = self._read(12)
        if not version.startswith(b"RFB 003."):
            raise ConnectionError("not an RFB server: %r" % version)
        self.sock.sendall(b"RFB 003.008\n")
        count = self._read(1)[0]
        if count == 0:
            reason = self._read(struct.unpack(">I", self._read(4))[0])
            raise ConnectionError("the RFB server refused: %s" % reason.decode(errors="replace"))
        types = self._read(count)
        if 1 not in types:
            raise ConnectionError("the RFB server wants security types %r, not None" % list(types))
        self.sock.sendall(b"\x01")
        if struct.unpack(">I", self._read(4))[0] != 0:
            raise ConnectionError("the RFB server did not accept security type None")
        self.sock.sendall(b"\x01")  # ClientInit: share the desktop
        width, height = struct.unpack(">HH", self._read(4))
        self._read(16)  # the pixel format
        self.name = self._read(struct.unpack(">I", self._read(4))[0]).decode(errors="replace")
        self.size = (width, height)

    def pointer(self, x, y, buttons=None):
        """PointerEvent: the pointer at x, y of the desktop with these buttons held
        (bit 0 left, 1 middle, 2 right, 3 and 4 the wheel up and down)."""
        if buttons is not None:
            self.buttons = buttons
        x = min(max(0, int(x)), self.size[0] - 1)
        y = min(max(0, int(y)), self.size[1] - 1)
        self.position = (x, y)
        self.sock.sendall(struct.pack(">BBHH", 5, self.buttons, x, y))

    def button(self, button, down):
        """Presses or releases an X button (1 left, 2 middle, 3 right, 4 and 5 the wheel)
        where the pointer is."""
        bit = 1 << (button - 1)
        self.pointer(*self.position, buttons=self.buttons | bit if down else self.buttons & ~bit)

    def key_event(self, sym, down):
        """KeyEvent: a key, by its X keysym, pressed or released."""
        self.sock.sendall(struct.pack(">BBxxI", 4, 1 if down else 0, sym))

    def key(self, combination):
        """Presses and releases a key with its modifiers, written as xdotool does
        ("Tab", "shift+Tab", "a")."""
        names = combination.split("+")
        if names[-1] == "Tab" and "shift" in names[:-1]:
            names[-1] = "ISO_Left_Tab"  # what a keyboard's Shift+Tab gives, as VNC viewers send it
        syms = [keysym(name) for name in names]
        for sym in syms:
            self.key_event(sym, True)
        for sym in reversed(syms):
            self.key_event(sym, False)

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass
