#!/usr/bin/env python3
"""Makes docs/screenshot.png: the game in play, shot under an X server of its own.

Starts the built game under Xvfb, serves with a click on "Lancer", steers the paddle under
the ball for a few returns and shoots the window while the ball is in mid-court.

Usage: packaging/make-screenshot.py [--program build/ui/zabrolo] [--output docs/screenshot.png]
Needs Xvfb, xdotool, xwd (x11-apps) and ImageMagick's convert.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Places in the window's client area, in pixels.
COURT = (609, 400)
LANCER = (16 + 37, 416 + 12)


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        sys.exit("Xvfb did not start")
    return xvfb, ":" + number


def find_window(env, process, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if process.poll() is not None:
            sys.exit(f"the game ended with status {process.returncode} before its window showed")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zabrolo$"],
                               env=env, capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.05)
    sys.exit("the game's window did not show")


def shoot(env, window, output):
    xwd = subprocess.run(["xwd", "-id", window, "-silent"], env=env, capture_output=True,
                         check=True).stdout
    subprocess.run(["convert", "xwd:-", "-strip", "-define", "png:exclude-chunks=date,time",
                    output], input=xwd, check=True)


def ball_centre(env, window):
    """Where the yellow ball is in the court, or None while it is out of sight."""
    xwd = subprocess.run(["xwd", "-id", window, "-silent"], env=env, capture_output=True,
                         check=True).stdout
    box = subprocess.run(
        ["convert", "xwd:-", "-crop", f"{COURT[0]}x{COURT[1]}+0+0", "+repage",
         "-fill", "black", "+opaque", "#ffff00", "-format", "%@", "info:"],
        input=xwd, capture_output=True, check=True).stdout.decode()
    match = re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box.strip())
    if not match:
        return None
    width, height, left, top = map(int, match.groups())
    if width >= COURT[0] or height >= COURT[1]:
        return None
    return left + width // 2, top + height // 2


def landing_height(x, y, vx, vy):
    """The height of the ball's centre when it comes back to the paddle's column, with its
    bounces off the top and bottom walls (centre heights 10 and 390)."""
    y += vy * (x - 10) / -vx
    span = 380
    y = (y - 10) % (2 * span)
    return 10 + (y if y <= span else 2 * span - y)


def play(env, window, returns_wanted=2, seconds=20):
    """Steers the paddle to where the ball will come back; returns once it has sent the ball
    back a few times and the ball is again in mid-court."""
    returns = 0
    last = None
    going_left = False
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        centre = ball_centre(env, window)
        now = time.monotonic()
        if centre is None:
            continue
        x, y = centre
        if last is not None and now > last[2]:
            vx = (x - last[0]) / (now - last[2])
            vy = (y - last[1]) / (now - last[2])
            # Coming back, the paddle waits where the ball will arrive; going away, it
            # follows the ball's height, as a player's would.
            target = landing_height(x, y, vx, vy) if vx < 0 else y
            if vx > 0 and going_left and x < COURT[0] // 2:
                returns += 1
            going_left = vx < 0 if vx else going_left
            # The paddle's top goes to the pointer's height; its middle should meet the ball.
            pointer_x = 300 if x < 200 else 100
            subprocess.run(["xdotool", "mousemove", "--window", window, str(pointer_x),
                            str(round(target) - 20)], env=env, check=True)
        last = (x, y, now)
        if returns >= returns_wanted and 220 <= x <= 420 and not going_left:
            return True
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "ui", "zabrolo"))
    parser.add_argument("--output", default=os.path.join(ROOT, "docs", "screenshot.png"))
    args = parser.parse_args()

    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    runtime = tempfile.TemporaryDirectory()
    env["XDG_RUNTIME_DIR"] = runtime.name
    game = subprocess.Popen([args.program], env=env)
    try:
        window = find_window(env, game)
        subprocess.run(["xdotool", "mousemove", "--window", window, *map(str, LANCER),
                        "click", "1"], env=env, check=True)
        if not play(env, window):
            print("the ball got away; shooting the court as it is", file=sys.stderr)
        # Written beside the old picture and then moved over it, so a failed shot leaves it.
        output = os.path.abspath(args.output)
        os.makedirs(os.path.dirname(output), exist_ok=True)
        partial = output + ".partial.png"
        shoot(env, window, partial)
        os.replace(partial, output)
    finally:
        game.terminate()
        game.wait()
        xvfb.terminate()
        xvfb.wait()
        runtime.cleanup()
    print(args.output)


if __name__ == "__main__":
    main()
