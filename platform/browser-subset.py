#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Makes the browser's built-in fonts and Qt's French texts from Debian's files, cut down to
what the game can show: the page downloads every byte of them.

    browser-subset.py translation LCONVERT SOURCE.qm OUTPUT.qm TEXTS CONTEXT...
        Qt's translation SOURCE.qm with only the contexts named (Qt's classes whose texts
        the game can show), into OUTPUT.qm, through Qt's lconvert; their translated texts
        also into the file TEXTS, for the fonts.
    browser-subset.py font SOURCE.ttf OUTPUT.ttf FAMILY TEXTS
        The font SOURCE.ttf with the glyphs of printable ASCII (the game's own texts, the
        score and the error box's lines) and of the characters in TEXTS, and no others,
        named FAMILY, into OUTPUT.ttf.

The glyphs kept are the font's own, outlines, hinting and kerning, so that the game's
texts are drawn as with the whole font. Liberation's licence lets a changed font be passed
on only with Red Hat's trademark out of its names, hence FAMILY.
"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from fontTools import subset

# The game's own texts, the score and the error box's lines are in printable ASCII.
ASCII = list(range(0x20, 0x7F))

# The names a font carries of itself: family, style, unique name, full name, version and
# PostScript name, the copyright and the licence; the rest (trademark, vendor, designer,
# their addresses) is left out, and a description says what was changed, as the licence
# (the GPL's) asks.
KEPT_NAMES = (0, 1, 2, 3, 4, 5, 6, 13, 14)


def translation(lconvert, source, output, texts, contexts):
    with tempfile.TemporaryDirectory() as folder:
        whole = os.path.join(folder, "whole.ts")
        kept = os.path.join(folder, "kept.ts")
        subprocess.run([lconvert, "-i", source, "-o", whole], check=True)
        tree = ElementTree.parse(whole)
        root = tree.getroot()
        found = set()
        for context in root.findall("context"):
            name = context.findtext("name")
            if name in contexts:
                found.add(name)
            else:
                root.remove(context)
        missing = sorted(set(contexts) - found)
        if missing:
            sys.exit("%s has no context %s" % (source, ", ".join(missing)))
        tree.write(kept, encoding="utf-8", xml_declaration=True)
        subprocess.run([lconvert, "-i", kept, "-o", output], check=True)
    with open(texts, "w", encoding="utf-8") as f:
        for message in root.iter("translation"):
            words = [message.text or ""] + [n.text or "" for n in message.iter("numerusform")]
            f.write("".join(words) + "\n")


def rename(font, family):
    names = font["name"]
    style = names.getDebugName(2)
    full = family if style == "Regular" else "%s %s" % (family, style)
    postscript = "%s-%s" % (family.replace(" ", ""), style.replace(" ", ""))
    names.names = [n for n in names.names if n.nameID in KEPT_NAMES]
    changed = "Changed by Zabrolo's build: only the glyphs of the characters the game shows."
    for nameID, text in ((1, family), (3, full), (4, full), (6, postscript), (10, changed)):
        names.setName(text, nameID, 3, 1, 0x409)
        names.setName(text, nameID, 1, 0, 0)


def font(source, output, family, texts):
    options = subset.Options()
    options.layout_features = ["*"]
    options.legacy_kern = True
    # FontForge's time stamp, of no use to a reader.
    options.drop_tables += ["FFTM"]
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    with open(texts, encoding="utf-8") as f:
        text = f.read()
    face = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=ASCII, text=text)
    subsetter.subset(face)
    rename(face, family)
    subset.save_font(face, output, options)


def main(argv):
    if len(argv) >= 6 and argv[0] == "translation":
        translation(argv[1], argv[2], argv[3], argv[4], argv[5:])
    elif len(argv) == 5 and argv[0] == "font":
        font(*argv[1:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
