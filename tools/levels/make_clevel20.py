#!/usr/bin/env python3
"""Writes assets/scenes/clevel20.tmj: force pads.

Pads throw the ball when it rolls onto them; the arrow over each shows
where. A pad throws the ball over a first rise with a star above it; a
stronger one throws it up onto a high shelf it could never jump to. A
walker waits below the shelf. A tilted pad throws the ball forward across a
deadly gap. After the checkpoint, a pad against a tall wall grows stronger
with every press: the ball bounces higher each time, past three stars, until
it clears the wall. Last the red and the blue launcher, which throw the ball
as it rolls in, each under a star, and a second walker. Twelve pickups and
two stomps... and one more star on the far side make the fifteen stars.

  tools/levels/make_clevel20.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(20, 178)

lv.star(6)

# A pad and the star it throws the ball to.
lv.pad("pad", "pad1", 15, props={"addforceonplayer.y": 4200})
lv.star(17, 10.3)

# A stronger pad throws the ball onto the high shelf (top row 10, six metres up).
lv.pad("pad", "pad2", 32, props={"addforceonplayer.y": 6500})
lv.block(36, 50, 10)
lv.star(39, 7.8)
lv.star(46, 9.4)
lv.star(52, 10)
lv.zombie("zombie_guard", 61.5, name="guard1")

# A pad tilted forward throws the ball across the gap.
lv.pad("padangle", "pad3", 74, tilt=30, props={"addforceangle.y": 5000})
lv.dig(77, 87, 3)
lv.pit(77, 87)
lv.star(82, 10.1)
lv.star(90)

lv.checkpoint(94, respawn=97, sign=98, after=100, manager=94)

# The growing pad: three metres wide against a wall eight metres high; every
# press throws the ball higher than the one before.
lv.pad("pad", "pad4", 106, w=3, props={"addforceonplayer.y": 3000, "addforceonplayer.Iy": 1500})
lv.block(108, 110, 8)
lv.star(107.4, 12)
lv.star(107.4, 10, name="star107.4b")
lv.star(107.4, 8.2, name="star107.4c")

# The red and the blue launcher throw the ball as it rolls in.
lv.obj("padred", "launcher_red", 123.25, FLOOR - 1, 1.5, 1, {"addforceonplayer2.y": 4500})
lv.star(127.5, 12.3)
lv.zombie("zombie_guard", 137.5, name="guard2")
lv.obj("padblue", "launcher_blue", 150.25, FLOOR - 1, 1.5, 1, {"addforceonplayer3.y": 4500})
lv.star(155, 10.9)
lv.star(168)
lv.level_end(172)
lv.write()
