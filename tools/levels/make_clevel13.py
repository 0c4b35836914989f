#!/usr/bin/env python3
"""Writes assets/scenes/clevel13.tmj: lifts.

Cliffs too high to jump stand in the way, each with a lift in a shaft at
its foot: the lift rests on the shaft's floor, rises a second after it
lands, stops above the cliff's top and falls back. The ball drops onto
it, rides up against the cliff's face and rolls off on top. A walker and
a guard on the way; after the checkpoint a higher lift with a star on its
way up and a walker on the ledge, then a last lift to a roller. Eleven
pickups and four stomps make the fifteen stars.

  tools/levels/make_clevel13.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(13, 160)

lv.star(6)
lv.zombie("zombie", 19, left=14.5, right=24.5, name="walker1")

# The first lift, to a ledge five metres up.
LEDGE1 = FLOOR - 5
lv.lift("lift1", 30, LEDGE1)
lv.block(33, 60, LEDGE1)
lv.star(37, LEDGE1 - 0.6)
lv.star(41, LEDGE1 - 0.6)
lv.zombie("zombie_guard", 48, surface=LEDGE1, name="guard1")
lv.star(56, LEDGE1 - 0.6, sparkle=True)
lv.star(64)

lv.checkpoint(68, respawn=71, sign=72, after=74, manager=68)

# A higher lift with a star on its way up, a walker on its ledge.
LEDGE2 = FLOOR - 6
lv.lift("lift2", 80, LEDGE2)
lv.star(82, LEDGE2 + 3.5, name="liftstar")
lv.block(83, 108, LEDGE2)
lv.star(86, LEDGE2 - 0.6)
lv.zombie("zombie_walker", 97, surface=LEDGE2, left=92.5, right=102.5, name="walker2")
lv.star(105, LEDGE2 - 0.6)
lv.star(112)

# A last lift and a roller before the level end.
LEDGE3 = FLOOR - 4
lv.lift("lift3", 118, LEDGE3)
lv.block(121, 132, LEDGE3)
lv.star(126, LEDGE3 - 0.6, sparkle=True)
lv.zombie("zombie_roller", 145, left=140.5, right=149.5, name="roller")
lv.star(152)
lv.level_end(156)
lv.write()
