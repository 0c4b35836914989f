#!/usr/bin/env python3
"""Writes assets/scenes/clevel27.tmj: the signal light.

Walkers carrying a lamp that is red for their first four seconds and then
green and red by turns, three seconds each. Green, they are stomped like any
walker; red, a touch throws the ball back and leaves them standing as an
invisible block to jump over (its outline shows where), until a green
stomp from above ends them. Three of them on open ground, a pit between
the last two. Fifteen pickups make the fifteen stars; each walker stomped
green is a star more.

  tools/levels/make_clevel27.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(27, 140)


def signal(name, c0, c1):
    """A signal-light walker patrolling columns c0..c1: a bonus star when
    stomped green, not counted among the fifteen."""
    return lv.zombie("zombie_signal", (c0 + c1) / 2, left=c0 + 0.5, right=c1 + 0.5, name=name, stars=0)


lv.star(6)
lv.star(8)
lv.star(12, lv.BALL_Y - 2)
signal("signal1", 18, 26)
lv.star(30)
lv.star(31.5)
lv.star(33)
lv.star(44, lv.BALL_Y - 2)
signal("signal2", 50, 58)
lv.star(62)
lv.star(64)

lv.checkpoint(68, respawn=71, sign=72, after=74, manager=68)

lv.dig(80, 84, 3)
lv.pit(80, 84)
lv.star(82, lv.BALL_Y - 2.5)
lv.star(88)
signal("signal3", 96, 104)
lv.star(108)
lv.star(112, lv.BALL_Y - 2)
lv.star(118)
lv.star(121)
lv.level_end(130)
lv.write()
