# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Checks of how the controls look, read from a picture of the window.

Each takes a running game (anything with the Game's shot(), to_device(), at() and scale) and a
picture from its shot(), and returns the faults it finds as sentences; none means right.
They work in device pixels, so they hold at every scale and on every window system.
"""

from . import ocr
from .layout import BLUE, LABEL_BOX, LANCER_BOX, QUITTER_BOX, SCORE_BOX

BUTTONS = {"Lancer": LANCER_BOX, "Quitter": QUITTER_BOX}
# The door's wood, and where its left edge stands in the picture's 18 x 18 box.
DOOR_WOOD = (192, 128, 64)
DOOR_WOOD_LEFT = 2
PICTURE = 18
SPACING = 4


def luminance(colour):
    r, g, b = colour
    return (299 * r + 587 * g + 114 * b) // 1000


def dark(colour):
    return luminance(colour) < 128


def edge_depths(game, shot, box):
    """How many device pixels deep a button's edge is dark, on each side.

    Each side is read across its middle, from just outside the box inward: the window's
    blue is passed over, then dark pixels are counted until the first light one.
    """
    x, y, w, h = box
    left, top = game.to_device(x), game.to_device(y)
    right, bottom = game.to_device(x + w) - 1, game.to_device(y + h) - 1
    mid_x, mid_y = (left + right) // 2, (top + bottom) // 2
    rays = {"left": [(px, mid_y) for px in range(left - 2, mid_x)],
            "right": [(px, mid_y) for px in range(right + 2, mid_x, -1)],
            "top": [(mid_x, py) for py in range(top - 2, mid_y)],
            "bottom": [(mid_x, py) for py in range(bottom + 2, mid_y, -1)]}
    depths = {}
    for side, ray in rays.items():
        colours = [shot.pixel(px, py) for px, py in ray]
        while colours and colours[0] == BLUE:
            colours.pop(0)
        depth = 0
        while depth < len(colours) and dark(colours[depth]):
            depth += 1
        depths[side] = depth
    return depths


def focus_frame_faults(game, shot, focused):
    """The focused button (a name of BUTTONS, or None) wears a dark edge at least two
    logical pixels deep on every side; the other buttons one pixel, as at rest."""
    faults = []
    for name, box in BUTTONS.items():
        depths = edge_depths(game, shot, box)
        for side, depth in depths.items():
            if name == focused and depth < 2 * game.scale:
                faults.append("the focused %s's %s edge is %d device pixels dark, not %d or "
                              "more" % (name, side, depth, 2 * game.scale))
            elif name != focused and depth != game.scale:
                faults.append("%s's %s edge without the focus is %d device pixels dark, not "
                              "%d" % (name, side, depth, game.scale))
    return faults


def door_and_caption(game, shot):
    """The door picture's 18-pixel box and the caption's ink in "Quitter", as device
    columns: (picture's left, picture's right end, caption's left, caption's right end),
    the ends exclusive; None if there is no door."""
    x, y, w, h = QUITTER_BOX
    # Inside the frame, which may be two pixels deep.
    inside = tuple(game.to_device(v) for v in (x + 3, y + 3, w - 6, h - 6))
    wood, _ = shot.find(DOOR_WOOD, inside)
    if wood is None:
        return None
    picture_left = wood[0] - game.to_device(DOOR_WOOD_LEFT)
    picture_end = picture_left + game.to_device(PICTURE)
    ink = [px for px in range(picture_end, inside[0] + inside[2])
           if any(luminance(shot.pixel(px, py)) < 160
                  for py in range(inside[1], inside[1] + inside[3]))]
    if not ink:
        return picture_left, picture_end, None, None
    return picture_left, picture_end, ink[0], ink[-1] + 1


def door_faults(game, shot):
    """The door and the caption stand 4 pixels apart, centred together in the button."""
    found = door_and_caption(game, shot)
    if found is None:
        return ["no door picture in \"Quitter\""]
    picture_left, picture_end, caption_left, caption_end = found
    if caption_left is None:
        return ["no caption right of the door in \"Quitter\""]
    faults = []
    gap = caption_left - picture_end
    # The caption's first letter may start its ink a little inside its cell.
    if not game.to_device(SPACING) <= gap < game.to_device(SPACING + 1):
        faults.append("the caption starts %d device pixels right of the door's box, not %d"
                      % (gap, game.to_device(SPACING)))
    x, _, w, _ = QUITTER_BOX
    before = picture_left - game.to_device(x)
    after = game.to_device(x + w) - caption_end
    if abs(before - after) > game.to_device(2):
        faults.append("door and caption are not centred together: %d device pixels before "
                      "them, %d after" % (before, after))
    return faults


# The captions as the window shows them at start.
CAPTIONS = {"Lancer": "Lancer", "Quitter": "Quitter", "the label": "Ton score:",
            "the score box": "0"}
# The score box's field, left of its arrows.
SCORE_FIELD = (SCORE_BOX[0], SCORE_BOX[1], 40, SCORE_BOX[3])


def captions(game, shot):
    """Each control's caption as a reader reads it off the picture (see ocr), by the names
    of CAPTIONS; a button's inside its frame and the focus's mark (a dotted rectangle in
    some styles), "Quitter"'s right of its door picture."""
    def device(box):
        return tuple(game.to_device(v) for v in box)

    def on_face(colour):
        return 1 - luminance(colour) / 200

    x, y, w, h = LANCER_BOX
    boxes = {"Lancer": (device((x + 5, y + 5, w - 10, h - 10)), on_face)}
    x, y, w, h = QUITTER_BOX
    found = door_and_caption(game, shot)
    left = found[1] if found else game.to_device(x + 5)
    boxes["Quitter"] = ((left, game.to_device(y + 5), game.to_device(x + w - 5) - left,
                         game.to_device(h - 10)), on_face)
    # Aqua on the window's blue, and red on the field's aqua.
    boxes["the label"] = (device(LABEL_BOX), lambda colour: colour[1] / 255)
    boxes["the score box"] = (device(SCORE_FIELD), lambda colour: (colour[0] - colour[1]) / 255)
    return {name: ocr.read_text(shot, box, ink) for name, (box, ink) in boxes.items()}


def caption_faults(game, shot):
    """Every caption reads whole in its control: a caption cut short by its control's edge,
    drawn in a font too wide for it, or in the wrong language reads otherwise."""
    read = captions(game, shot)
    return ["%s reads %r, not %r" % (name, read[name], text)
            for name, text in CAPTIONS.items() if read[name] != text]
