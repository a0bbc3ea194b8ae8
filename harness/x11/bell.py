# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The X bell watched as an X client of the session: every bell rung on the server comes
as an XKB bell notification, which a thread of ours counts."""

import ctypes
import select
import threading
import time

XKB_USE_CORE_KBD = 0x100
XKB_BELL_NOTIFY = 8
XKB_BELL_NOTIFY_MASK = 1 << 8


class BellWatch:
    """Counts the bells rung on an XSession's server from the moment it is made."""

    def __init__(self, session):
        self._x = x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XFlush", "XPending", "XConnectionNumber", "XCloseDisplay", "XSync"):
            getattr(x, name).argtypes = [ctypes.c_void_p] + ([ctypes.c_int] if name == "XSync"
                                                              else [])
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
        x.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong,
                                      ctypes.c_ulong]
        self._display = x.XOpenDisplay(session.display.encode())
        if not self._display:
            raise RuntimeError("cannot open display %s" % session.display)
        ints = [ctypes.c_int(0) for _ in range(5)]
        ints[3].value, ints[4].value = 1, 0  # the XKB version we speak
        if not x.XkbQueryExtension(self._display, *[ctypes.byref(i) for i in ints]):
            raise RuntimeError("the X server has no XKB")
        self._event_base = ints[1].value
        x.XkbSelectEvents(self._display, XKB_USE_CORE_KBD, XKB_BELL_NOTIFY_MASK,
                          XKB_BELL_NOTIFY_MASK)
        x.XSync(self._display, 0)
        self._times = []
        self._stop = False
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def _read(self):
        x = self._x
        event = ctypes.create_string_buffer(192)  # an XEvent
        fd = x.XConnectionNumber(self._display)
        while not self._stop:
            while x.XPending(self._display):
                x.XNextEvent(self._display, event)
                kind = int.from_bytes(event.raw[0:4], "little")
                xkb_kind = int.from_bytes(event.raw[40:44], "little")  # XkbAnyEvent.xkb_type
                if kind == self._event_base and xkb_kind == XKB_BELL_NOTIFY:
                    self._times.append(time.monotonic())
            select.select([fd], [], [], 0.05)

    def __call__(self):
        """The times at which the bells rang."""
        return list(self._times)

    def close(self):
        self._stop = True
        self._thread.join(2)
        self._x.XCloseDisplay(self._display)
