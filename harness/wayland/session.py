# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""A private Wayland desktop: sway on its headless backend, real pointer and keyboard
through wayvnc, and optionally a PulseAudio sound server with a null sink.

sway refuses to run as root, and CI runs as root: there, everything of the desktop (the
compositor, wayvnc, the sound server, the game and the tools) runs as an unprivileged
user of its own, created when missing, each session with its own runtime folder."""

import json
import os
import pwd
import shutil
import struct
import subprocess
import threading
import time

from ..formats.picture import PpmShot
from ..processes import die_with_parent, stop
from ..formats.rfb import RfbClient
from ..session import Session
from ..wait import wait_for

USER = "zabrolo-tests"
SINK = "zabrolo_speaker"

SWAY_CONFIG = """\
xwayland disable
output HEADLESS-1 resolution {width}x{height} position 0 0
for_window [app_id="zabrolo"] floating enable
focus_follows_mouse no
seat * xcursor_theme {cursors} 24
"""

# The pointer's picture is drawn into the screen, and so into every shot: the desktop's
# cursors are all blank, under every name that sway and Qt ask for.
BLANK_CURSORS = "zabrolo-blank"
CURSOR_NAMES = """left_ptr default arrow top_left_arrow left_arrow xterm text ibeam pointer hand1
hand2 pointing_hand watch wait progress left_ptr_watch half-busy crosshair cross tcross openhand
closedhand grab grabbing dnd-none dnd-move dnd-copy dnd-link copy alias move fleur all-scroll
not-allowed forbidden no-drop crossed_circle circle help question_arrow whats_this
context-menu cell vertical-text zoom-in zoom-out X_cursor size_ver size_hor size_bdiag
size_fdiag ns-resize ew-resize nesw-resize nwse-resize n-resize s-resize e-resize w-resize
ne-resize nw-resize se-resize sw-resize col-resize row-resize split_h split_v
sb_h_double_arrow sb_v_double_arrow top_side bottom_side left_side right_side
top_left_corner top_right_corner bottom_left_corner bottom_right_corner""".split()


def blank_cursor():
    """An Xcursor file of one 1 x 1 image, fully transparent, of nominal size 24."""
    image = struct.pack("<9I", 36, 0xfffd0002, 24, 1, 1, 1, 0, 0, 0) + struct.pack("<I", 0)
    return b"Xcur" + struct.pack("<3I", 16, 0x10000, 1) + \
        struct.pack("<3I", 0xfffd0002, 24, 16 + 12) + image


def desktop_user():
    """The (uid, gid) to run the desktop as, or None to run it as ourselves (not root)."""
    if os.geteuid() != 0:
        return None
    for _ in range(50):
        try:
            entry = pwd.getpwnam(USER)
            return entry.pw_uid, entry.pw_gid
        except KeyError:
            pass
        # Tests started side by side may add the user at the same time: one wins, the
        # others find it on the next round.
        subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                        "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin", USER],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.1)
    raise RuntimeError("cannot create the user %s to run the Wayland desktop" % USER)


class WaylandSession(Session):
    """sway on a headless output of width x height, wayvnc on it with an RFB client of
    ours connected (self.input), and the processes run against it."""

    PREFIX = "zabrolo-wl-"
    # What the desktop gives its programs, and no more: nothing of the X server, the sound
    # server or the session of whoever runs the tests.
    DROPPED = ("DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SWAYSOCK",
               "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
               "QT_STYLE_OVERRIDE", "QT_FONT_DPI", "QT_QPA_PLATFORM",
               "QT_WAYLAND_DISABLE_WINDOWDECORATION",
               "DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER", "PULSE_RUNTIME_PATH", "PULSE_COOKIE",
               "PULSE_CLIENTCONFIG", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
               "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
               "XCURSOR_PATH", "XCURSOR_THEME", "XCURSOR_SIZE", "HOME", "USER", "LOGNAME", "MAIL")

    def __init__(self, width=1280, height=1024, sound=False):
        self.width, self.height = width, height
        self.sound = sound
        self.ids = desktop_user()
        self.sway = self.wayvnc = self.pulse = None
        self.input = None
        self._readers = []
        super().__init__()

    def _open(self):
        self._lay_out_folders()
        self._start_sway()
        self._start_wayvnc()
        if self.sound:
            self.start_sound()

    # Folders and the environment.
    def _own(self, path, mode):
        os.chmod(path, mode)
        if self.ids:
            os.chown(path, *self.ids)

    def _lay_out_folders(self):
        self._own(self.tmp, 0o700)
        self.runtime = os.path.join(self.tmp, "run")
        self.home = os.path.join(self.tmp, "home")
        for folder in (self.runtime, self.home, os.path.join(self.home, ".config"),
                       os.path.join(self.home, ".cache")):
            os.mkdir(folder)
            self._own(folder, 0o700)
        user = pwd.getpwuid(self.ids[0] if self.ids else os.geteuid()).pw_name
        icons = os.path.join(self.tmp, "icons")
        cursors = os.path.join(icons, BLANK_CURSORS, "cursors")
        os.makedirs(cursors)
        for name in CURSOR_NAMES:
            with open(os.path.join(cursors, name), "wb") as f:
                f.write(blank_cursor())
        for folder, _, files in os.walk(icons):
            self._own(folder, 0o755)
            for name in files:
                self._own(os.path.join(folder, name), 0o644)
        self.env.update(HOME=self.home, USER=user, LOGNAME=user, XDG_RUNTIME_DIR=self.runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                        XCURSOR_PATH=icons, XCURSOR_THEME=BLANK_CURSORS, XCURSOR_SIZE="24")

    def readable(self, path, executable=False):
        """A path to this file that the desktop's user can read (and run): the file
        itself, or a copy in the session's folder when a folder above it is closed."""
        test = ["test", "-r", path] + (["-a", "-x", path] if executable else [])
        if self.spawn(test, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).wait() == 0:
            return path
        # Under its own name, which the program may go by (Qt takes its app id from it).
        copies = os.path.join(self.tmp, "copies")
        os.makedirs(copies, exist_ok=True)
        self._own(copies, 0o755)
        folder = os.path.join(copies, str(len(os.listdir(copies))))
        os.mkdir(folder)
        self._own(folder, 0o755)
        copy = os.path.join(folder, os.path.basename(path))
        shutil.copy2(path, copy)
        self._own(copy, 0o755 if executable else 0o644)
        return copy

    def program_env(self, extra=None):
        """The environment of a program run on the desktop, with sanitizer suppression
        files readable by its user."""
        env = super().program_env(extra)
        for name in ("LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in env:
                options = []
                for option in env[name].split(":"):
                    key, _, value = option.partition("=")
                    if key == "suppressions" and value and os.path.isfile(value):
                        option = "suppressions=" + self.readable(value)
                    options.append(option)
                env[name] = ":".join(options)
        return env

    # Processes.
    def spawn(self, args, env=None, **kwargs):
        """Starts a process as the desktop's user, in the session's folder; it ends when
        the test process does."""
        if self.ids:
            kwargs.update(user=self.ids[0], group=self.ids[1], extra_groups=[])
        kwargs.setdefault("preexec_fn", die_with_parent)
        kwargs.setdefault("cwd", self.tmp)
        return super().spawn(args, env=env, **kwargs)

    # The compositor.
    def _start_sway(self):
        config = os.path.join(self.tmp, "sway.config")
        with open(config, "w") as f:
            f.write(SWAY_CONFIG.format(width=self.width, height=self.height,
                                      cursors=BLANK_CURSORS))
        self._own(config, 0o644)
        env = dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_RENDERER="pixman", WLR_HEADLESS_OUTPUTS="1")
        self.sway = self.start("sway", ["sway", "-c", config], env=env)

        def sockets():
            self._check_running(self.sway, "sway")
            names = os.listdir(self.runtime)
            display = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = [n for n in names if n.startswith("sway-ipc.") and n.endswith(".sock")]
            return (display[0], ipc[0]) if display and ipc else None

        display, ipc = wait_for(sockets, 20, "sway's sockets")
        self.display = display
        self.env.update(WAYLAND_DISPLAY=display, SWAYSOCK=os.path.join(self.runtime, ipc))

        def output():
            self._check_running(self.sway, "sway")
            try:
                return self.swaymsg("-t", "get_outputs")
            except (RuntimeError, ValueError):
                return None

        wait_for(output, 20, "sway's output")

    def swaymsg(self, *args):
        """Runs a sway command (or, with -t, a query) and returns its answer as JSON."""
        return json.loads(self.run(["swaymsg", "-r", *args]))

    def tree(self):
        return self.swaymsg("-t", "get_tree")

    def windows(self):
        """Every window in sway's tree, tiled, floating or in the scratchpad."""
        found = []

        def walk(node):
            if node.get("pid") is not None:
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.tree())
        return found

    def shot(self, x, y, width, height):
        """The picture of a screen area (grim), read back as pixels."""
        before = time.monotonic()
        raw = self.run(["grim", "-t", "ppm", "-g", "%d,%d %dx%d" % (x, y, width, height), "-"])
        after = time.monotonic()
        return PpmShot(raw, taken_at=(before + after) / 2)

    # Input.
    def _start_wayvnc(self):
        address = os.path.join(self.runtime, "wayvnc.sock")
        self.wayvnc = self.start("wayvnc", ["wayvnc", "--unix-socket", address])

        def connected():
            self._check_running(self.wayvnc, "wayvnc")
            if not os.path.exists(address):
                return None
            try:
                return RfbClient(address)
            except (ConnectionError, OSError):
                return None

        self.input = wait_for(connected, 20, "wayvnc to take an RFB client")
        # The virtual pointer and keyboard come with the client: wait until sway has them.
        wait_for(lambda: {"pointer", "keyboard"} <= {
            d.get("type") for d in self.swaymsg("-t", "get_inputs")}, 20,
            "wayvnc's pointer and keyboard")

    # The sound server.
    def start_sound(self):
        """PulseAudio as the desktop's user, with one null sink and nothing else."""
        if self.pulse is not None and self.pulse.poll() is None:
            return
        self.pulse = self.start("pulseaudio", [
            "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--realtime=no",
            "--high-priority=no", "--log-target=stderr", "--disallow-module-loading=no",
            "-L", "module-native-protocol-unix",
            "-L", "module-null-sink sink_name=%s" % SINK])
        wait_for(lambda: self._check_running(self.pulse, "pulseaudio") or
                 SINK.encode() in self.run(["pactl", "list", "short", "sinks"], check=False),
                 20, "the sound server's sink")

    def stop_sound(self):
        stop(self.pulse)

    def sound_servers(self):
        """The pids of the sound servers started for this desktop, by the session or by
        a program on it: those whose environment names the desktop's runtime folder.
        Servers of other sessions (one still exiting from an earlier test, say) are not
        counted, even when they run as the same user."""
        uid = self.ids[0] if self.ids else os.geteuid()
        mark = b"XDG_RUNTIME_DIR=" + self.runtime.encode()
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/status" % pid) as f:
                    status = f.read()
                with open("/proc/%s/comm" % pid) as f:
                    name = f.read().strip()
                if name not in ("pulseaudio", "pipewire", "pipewire-pulse") or \
                        "\nUid:\t%d\t" % uid not in status:
                    continue
                with open("/proc/%s/environ" % pid, "rb") as f:
                    environment = f.read().split(b"\0")
            except OSError:
                continue
            if mark in environment:
                found.append(int(pid))
        return found

    def watch_playbacks(self):
        """Starts counting the playback streams that appear on the sound server;
        returns a function that gives the times at which they appeared."""
        process = self._start_piped(["pactl", "subscribe"])
        times = []

        def read():
            for line in process.stdout:
                if b"'new' on sink-input" in line:
                    times.append(time.monotonic())

        reader = threading.Thread(target=read, daemon=True)
        reader.start()
        self._readers.append(reader)
        # pactl subscribes before it prints anything; make sure it is in.
        wait_for(lambda: self._check_running(process, "pactl") or self._subscribed(process), 10,
                 "pactl to subscribe")
        return lambda: list(times)

    def _start_piped(self, args):
        process = self.spawn(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def _subscribed(self, process):
        # The server lists its clients; ours shows once it has connected.
        return str(process.pid).encode() in self.run(
            ["pactl", "list", "clients"], check=False)

    def close(self):
        if self.input:
            self.input.close()
        super().close()
        for reader in self._readers:
            reader.join(2)
