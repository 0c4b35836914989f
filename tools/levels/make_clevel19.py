#!/usr/bin/env python3
"""Writes assets/scenes/clevel19.tmj: the mechanisms together, with the
zombies of the first chapter.

A lift to a ledge where a log rolls at the ball; down again, a post that a
rolling bomb breaks before it comes on; the checkpoint; a door trap shut
with a walker; a chaser dropping from its ledge behind the ball, led into
its trench; spikes that appear ahead; a glider before the level end.
Twelve pickups and three zombies make the fifteen stars.

  tools/levels/make_clevel19.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, GRASS, Level  # noqa: E402

lv = Level(19, 170)
rolling = lv.obj("rollingbomb", "rollingbomb_left", 2, 19, props={"active": False, "bombscript.myint": 0})


def mark(prefab, name, x, props, surface=FLOOR):
    return lv.area(prefab, name, x, x + 1, surface - 4, surface, props)


lv.star(6)
lv.star(9)

# A lift to a ledge where a log rolls at the ball.
LEDGE = FLOOR - 5
lv.lift("lift", 16, LEDGE)
lv.block(19, 50, LEDGE)
log = lv.obj("log", "log", 46, LEDGE - 0.75, props={"active": False, "desit.isleft": True})
mark("spawnonce", "logmark", 22, {"insprf.insobject": log}, surface=LEDGE)
lv.star(40, LEDGE - 0.6)
lv.star(47, LEDGE - 0.6)

# A post that a rolling bomb breaks before it comes on.
mark("bombdropper", "dropper", 54, {"bombintintite.bomb": rolling,
                                   "bombintintite.t": lv.obj("pathpoint", "dropper_t", 80, lv.BALL_Y)})
lv.obj("post", "post", 74, FLOOR - 5, 0.5, 5)
lv.star(62)
lv.star(78)

lv.checkpoint(84, respawn=87, sign=88, after=90, manager=84)

# Shut in with a walker.
back, ahead = lv.door("room_back", 94), lv.door("room_ahead", 112)
lv.area("doortrap", "trap", 97, 98, FLOOR - 4, FLOOR,
        {"blockins.myopenscript1": back, "blockins.myopenscript2": ahead, "blockins.mydealy": 4})
lv.zombie("zombie", 106, left=101.5, right=110.5, name="walker")
lv.star(100)
lv.star(115)

# A chaser on its ledge, led into the trench.
lv.block(118, 119, 9, bottom=11)
lv.fill(118, 128, 11, 12, GRASS)
lv.zombie("chasezombie", 121, y=10.5, name="chaser")
lv.dig(132, 135, 2)
lv.trench(132, 135, FLOOR + 1, name="trench")
lv.star(133.5, 13.5, sparkle=True)

# Spikes that appear ahead, a glider, the end.
mark("showonce", "showspikes", 138, {"desother.myobject1": lv.spikes(146, 149).set("active", False)})
lv.star(147.5, 13)
lv.star(142)
lv.zombie("zombie_glider", 156, left=154.5, right=157.5, y=FLOOR - 2.4, name="glider")
lv.star(160)
lv.level_end(164)
lv.write()
