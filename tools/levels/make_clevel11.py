#!/usr/bin/env python3
"""Writes assets/scenes/clevel11.tmj: switches and doors.

Doors block the way until a switch opens them. First a switch that opens
its door for good as the ball rolls over it; a walker to stomp; then a
switch at the bottom of a pit that holds its door open only while
something rests on it: the ball pushes a crate onto it and jumps out. After the checkpoint a door trap: passing its mark shuts the
doors on both sides for three seconds; then a last switch and a last
walker before the level end. Thirteen pickups and two stomps make the
fifteen stars.

  tools/levels/make_clevel11.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

DOOR_H = 4  # a door shuts the way to four metres, higher than a jump

lv = Level(11, 162)


def door(name, x, shut=False):
    return lv.door(name, x, shut, DOOR_H)


def switch(prefab, name, x, door_, surface=FLOOR, w=1.5):
    """A switch lying on the ground whose top is `surface`, driving `door_`."""
    comp = {"switch": "passvarible", "switch3": "passvarible3"}[prefab]
    return lv.obj(prefab, name, x, surface - 0.5, w, 0.5, {comp + ".myopenscript": door_})


lv.star(6)
lv.star(8)

# A switch that opens its door for good.
d1 = door("door1", 30, shut=True)
switch("switch3", "switch1", 12, d1)
lv.star(15, sparkle=True)
lv.star(20)
lv.zombie("zombie", 41, left=37.5, right=46.5, name="walker1")

# The pit: a switch lies in its right half and holds the door open while
# something rests on it. The ball drops in behind the crate, pushes it onto
# the switch against the far wall and jumps out; the crate stays.
lv.star(56)
lv.star(59)
lv.dig(64, 68, 1)
d2 = door("door2", 76, shut=True)
switch("switch", "switch2", 66.5, d2, surface=FLOOR + 1, w=1.5)
lv.obj("crate", "crate", 65.1, FLOOR + 0.1, 0.9, 0.9)
lv.star(80)

lv.checkpoint(84, respawn=87, sign=88, after=90, manager=84)

# The door trap: both doors come down behind and ahead of the ball for three
# seconds, and the ball waits in the room with its stars.
back, ahead = door("trap1_back", 94), door("trap1_ahead", 114)
lv.area("doortrap", "trap1", 97, 98, FLOOR - 4, FLOOR,
        {"blockins.myopenscript1": back, "blockins.myopenscript2": ahead, "blockins.mydealy": 3})
lv.star(101)
lv.star(104)
lv.star(108)
lv.star(118)

# A switch to open the last door, and a walker in front of the level end.
d3 = door("door3", 134, shut=True)
switch("switch3", "switch3", 122, d3, w=4)
lv.star(128, sparkle=True)
lv.zombie("zombie", 144, left=139.5, right=149.5, name="walker3")
lv.star(152)
lv.level_end(156)
lv.write()
