#!/usr/bin/env python3
"""Writes assets/scenes/clevel4.tmj: slopes and valleys. Rolling hills of
ground lines over the tile floor, stars on the crests, valleys cut two and
three rows into the floor with a patrol zombie in each; a decorative tile
layer draws the ground under every slope.

  tools/levels/make_clevel4.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

F = FLOOR
L = Level(4, 130, slopes_layer=True)
L.start_sign()


def star(x, surface, above=0.6, sparkle=False):
    L.star(x, surface - above, sparkle)


def hill(x0, rise, up, top, name):
    """A hill starting at x0: `up` tiles of slope to `rise` tiles high, a crest
    `top` tiles long and the same slope down. Returns the crest's ends."""
    a, b = x0 + up, x0 + up + top
    L.line(name, [(x0, F), (a, F - rise), (b, F - rise), (b + up, F)])
    return a, b


def valley(x0, depth, down, flat, name):
    """A valley cut `depth` rows into the floor: slopes of `down` tiles and a
    flat tile bottom `flat` tiles long. Returns the bottom's ends."""
    a, b = x0 + down, x0 + down + flat
    L.dig(x0, b + down, depth)
    L.line(name, [(x0 - 1, F), (x0, F), (a, F + depth), (b, F + depth), (b + down, F), (b + down + 1, F)])
    return a, b


star(7, F)
star(9, F)
# A low hill, two stars on its crest.
a, b = hill(12, 2, 6, 5, "hill1")
star(a + 1.5, F - 2)
star(b - 1.5, F - 2)
# First valley and its walker.
a, b = valley(28, 2, 6, 12, "valley1")
L.zombie("zombie", (a + b) / 2, F + 2, a + 0.5, b - 0.5, name="walker1")
star(b + 3, F + 1, above=1.2)
# A taller hill: one star on the crest, one high above it.
a, b = hill(54, 3, 8, 6, "hill2")
star(a + 1, F - 3)
star((a + b) / 2 + 1, F - 3, above=3.2, sparkle=True)
# Second valley, deeper: a star in the bottom and a walker.
a, b = valley(74, 3, 8, 12, "valley2")
star(a + 1, F + 3)
L.zombie("zombie", (a + b) / 2 + 1, F + 3, a + 3, b - 0.5, name="walker2")
# Two hills back to back: a star on each crest, one high over the first
# hill's far side and one on the second's.
a, b = hill(98, 2, 5, 3, "hill3")
star((a + b) / 2, F - 2)
star(b + 1.5, F, above=5.0, sparkle=True)
a2, b2 = hill(b + 6, 2, 5, 3, "hill4")
star(a2 + 0.5, F - 2)
star(b2 + 2.5, F - 1)
star(b2 + 6, F)
L.level_end(127)
L.write()
