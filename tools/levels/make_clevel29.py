#!/usr/bin/env python3
"""Writes assets/scenes/clevel29.tmj: everything so far.

The new zombies among the first chapter's pieces: a roller before a row of
spikes, a switch that opens a door for good, a green carrier whose orb
waits behind its gate past the door, a signal-light walker on the far side
of a pit, the checkpoint, and a white cube guarding the way to the level end
(one stomp ends it, for three stars). Nine pickups, the roller, the carrier,
the walker and the cube's three make the fifteen stars.

  tools/levels/make_clevel29.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

DOOR_H = 4

lv = Level(29, 160)

lv.star(6)
lv.zombie("zombie_keyed", 15, left=12.5, right=18.5, name="roller1")
lv.spikes(24, 26)
lv.star(25, lv.BALL_Y - 2.5)

# A switch that opens its door for good.
top = FLOOR - DOOR_H
up = lv.obj("pathpoint", "door1_open", 40.5, top - DOOR_H / 2)
down = lv.obj("pathpoint", "door1_shut", 40.5, top + DOOR_H / 2)
door1 = lv.obj("door", "door1", 40, top, 1, DOOR_H, {"open.t1": up, "open.t2": down})
lv.obj("switch3", "switch1", 31, FLOOR - 0.5, 1.5, 0.5, {"passvarible3.myopenscript": door1})
lv.star(35)

orb = lv.orb("green", "orb1", 60.5, 12.5, gate_x=58, gate_top=9)
lv.carrier("green", 48, orb, left=45.5, right=51.5, name="carrier1")
lv.star(54)
lv.star(64)

lv.dig(70, 73, 3)
lv.pit(70, 73)
lv.star(71.5, lv.BALL_Y - 2.5)
lv.zombie("zombie_signal", 82, left=78.5, right=86.5, name="signal1")

lv.checkpoint(94, respawn=97, sign=98, after=100, manager=94)

lv.star(104)
lv.zombie("zombie_cube4", 114, left=110.5, right=118.5, name="cube4", stars=3,
          props={"cubezombie4.jumpcounter": 1})
lv.star(124)
lv.star(136)
lv.level_end(150)
lv.write()
