#!/usr/bin/env python3
"""Writes assets/scenes/clevel26.tmj: orbs of three colours.

Each orb bursts only at the gate of its own colour. A green carrier, then a
yellow one whose orb waits beyond a green gate and a yellow one: it passes
the first and bursts at the second. A pit to jump, the checkpoint; an area
sends a blue orb down from above, and a blue carrier guards the way to the
level end, its orb behind a blue gate. Eleven pickups and four rollers make
the fifteen stars.

  tools/levels/make_clevel26.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(26, 150)

lv.star(6)
lv.star(8)
green = lv.orb("green", "orbgreen", 30.5, 12.5, gate_x=28, gate_top=9)
lv.carrier("green", 18, green, left=15.5, right=21.5, name="carriergreen")
lv.star(24)
lv.star(34)

# The yellow orb passes a green gate (nothing to it) and bursts at the yellow one.
yellow = lv.orb("yellow", "orbyellow", 56.5, 12.5, gate_x=53, gate_top=9)
lv.area("orbgate_green", "greengate2", 55, 56, 9, FLOOR)
lv.carrier("yellow", 42, yellow, left=39.5, right=45.5, name="carrieryellow")
lv.star(48)
lv.star(60, lv.BALL_Y - 2)

lv.dig(66, 70, 3)
lv.pit(66, 70)
lv.star(68, lv.BALL_Y - 2.5)
lv.zombie("zombie_keyed", 76, left=73.5, right=79.5, name="roller1")

lv.checkpoint(84, respawn=87, sign=88, after=90, manager=84)

# An area sends a blue orb from high up; its gate lies across its way down.
blue = lv.orb("blue", "orbblue", 104.5, 6.5, gate_x=103, gate_top=4, gate_bottom=11)
lv.orb_release(blue, "blue", "releaseblue", 95, 96)
lv.star(99)
lv.star(108)

blue2 = lv.orb("blue", "orbblue2", 131.5, 12.5, gate_x=129, gate_top=9)
lv.carrier("blue", 118, blue2, left=115.5, right=121.5, name="carrierblue")
lv.star(125)
lv.star(135)
lv.level_end(142)
lv.write()
