#!/usr/bin/env python3
"""Writes assets/scenes/clevel28.tmj: cube zombies.

Cubes that take more than one stomp. A green cube shrinks and speeds up
with each of its first three stomps and goes at the fourth; a grey one
cracks at the first and goes at the fourth; both are worth a star to a
patient player but block nothing. The purple cube guards a door: its stomp
turns its pip green and its kill lifts the door. The white cube changes
colour at its stomp and goes in a green blast. The purple and white cubes pay two
stars of their own besides the stomp reward: nine pickups and the two make
the fifteen stars.

  tools/levels/make_clevel28.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

DOOR_H = 4

lv = Level(28, 140)


def cube(prefab, name, c0, c1, stars, props=None):
    """A cube zombie patrolling columns c0..c1."""
    return lv.zombie(prefab, (c0 + c1) / 2, left=c0 + 0.5, right=c1 + 0.5, name=name, props=props, stars=stars)


lv.star(6)
lv.star(8)
cube("zombie_cube1", "cube1", 14, 22, 0)
lv.star(26)
cube("zombie_cube2", "cube2", 32, 40, 0)
lv.star(44, lv.BALL_Y - 2)

# The door: shut on the floor (t1), lifted its own height (t2) by the kill.
top = FLOOR - DOOR_H
shut = lv.obj("pathpoint", "door_shut", 66.5, top + DOOR_H / 2)
lifted = lv.obj("pathpoint", "door_up", 66.5, top - DOOR_H / 2)
door = lv.obj("door2", "door", 66, top, 1, DOOR_H, {"open2.t1": shut, "open2.t2": lifted})
cube("zombie_cube3", "cube3", 54, 62, 3, {"cubezombie3.jumpcounter": 1, "cubezombie3.myopenscript": door})
lv.star(72)

lv.checkpoint(78, respawn=81, sign=82, after=84, manager=78)

lv.star(90)
cube("zombie_cube4", "cube4", 96, 104, 3, {"cubezombie4.jumpcounter": 1})
lv.star(108, lv.BALL_Y - 2)
lv.star(114)
lv.star(120)
lv.level_end(130)
lv.write()
