# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Texts read off a picture the way a person reads them: the pixels of a box that are ink
handed to tesseract (Debian's tesseract-ocr, with its French data, tesseract-ocr-fra) as a
black-on-white picture, enlarged so that small captions read reliably."""

import os
import subprocess
import tempfile

# Small captions read better enlarged; tesseract wants letters some 20 pixels high or more.
ZOOM = 4


def read_text(shot, box, ink, language="fra", lines=1, zoom=ZOOM):
    """The text in the device box (x, y, w, h) of the picture, stripped, where ink(colour)
    tells how much of the text's ink a pixel holds, from 0 (none) to 1. lines is 1 for a
    single line of text; otherwise the box is read as a block of lines, joined by
    newlines."""
    x, y, w, h = box
    rows = []
    for py in range(y, y + h):
        row = shot.rgb_row(py, x, x + w)
        rows.append(bytes(255 - round(255 * max(0.0, min(1.0, ink(tuple(row[i:i + 3])))))
                          for i in range(0, len(row), 3)))
    with tempfile.TemporaryDirectory(prefix="zabrolo-ocr-") as folder:
        small, large = os.path.join(folder, "text.pgm"), os.path.join(folder, "large.png")
        with open(small, "wb") as f:
            f.write(b"P5 %d %d 255\n" % (w, h) + b"".join(rows))
        # Enlarged smoothly, with a white border: letters that touch the picture's edge
        # read badly.
        subprocess.run(["convert", small, "-filter", "Lanczos", "-resize", "%d%%" % (100 * zoom),
                        "-bordercolor", "white", "-border", str(2 * zoom), large],
                       check=True, timeout=60)
        done = subprocess.run(
            ["tesseract", large, "stdout", "-l", language, "--psm", "7" if lines == 1 else "6"],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    if done.returncode != 0:
        raise RuntimeError("tesseract failed: " + done.stderr.decode(errors="replace"))
    return "\n".join(line.strip() for line in done.stdout.decode().splitlines() if line.strip())
