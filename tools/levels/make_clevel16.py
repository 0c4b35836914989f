#!/usr/bin/env python3
"""Writes assets/scenes/clevel16.tmj: posts that bombs break.

Tall posts (`post`) bar the way, higher than a jump; only a bomb breaks
one. Passing a dropper's mark sends a rolling bomb at the first post from
beyond it: the post breaks and the bomb rolls on at the ball, to be
jumped. At the second post a dropper lets a bomb with a burning fuse fall
on its top: the post breaks under it, the bomb bounces back behind the
ball and goes off three seconds after it was dropped. After
the checkpoint a dropper sends two rolling bombs one behind the other, and
a last post with a rolling bomb before a guard, a glider and a roller.
Eleven pickups and four stomps make the fifteen stars.

  tools/levels/make_clevel16.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

POST_H = 5  # higher than a jump

lv = Level(16, 180)

# The bombs the droppers copy, kept hidden under the map's floor.
rolling = lv.obj("rollingbomb", "rollingbomb_left", 2, 19, props={"active": False, "bombscript.myint": 0})
falling = lv.obj("timebomb", "timebomb", 4, 19, props={"active": False})


def post(name, x):
    return lv.obj("post", name, x, FLOOR - POST_H, 0.5, POST_H)


def dropper(name, x, at, bomb=rolling):
    """A dropper area over column x that sends `bomb` from the point `at`."""
    point = lv.obj("pathpoint", name + "_t", at[0], at[1])
    return lv.area("bombdropper", name, x, x + 1, FLOOR - 4, FLOOR,
                   {"bombintintite.bomb": bomb, "bombintintite.t": point})


lv.star(6)
lv.star(9)
lv.zombie("zombie", 17, left=13.5, right=21.5, name="walker")

# A rolling bomb breaks the post from beyond and comes on at the ball.
dropper("dropper1", 24, (50, lv.BALL_Y))
post("post1", 44)
lv.star(48)
lv.star(52)
lv.star(30)

# A bomb falls on the post's top, breaks it and goes off at its foot.
dropper("dropper2", 58, (68.25, FLOOR - POST_H - 0.6), bomb=falling)
post("post2", 68)
lv.star(74)

lv.checkpoint(78, respawn=81, sign=82, after=84, manager=78)

# Two rolling bombs, one behind the other.
lv.area("bombdropper1", "dropper3", 88, 89, FLOOR - 4, FLOOR, {
    "bombintintite1.bomb1": rolling, "bombintintite1.bomb2": rolling,
    "bombintintite1.t1": lv.obj("pathpoint", "dropper3_t1", 104, lv.BALL_Y),
    "bombintintite1.t2": lv.obj("pathpoint", "dropper3_t2", 112, lv.BALL_Y)})
lv.star(100)
lv.star(110)
lv.star(116)

# A last post, then the zombies.
dropper("dropper4", 114, (140, lv.BALL_Y))
post("post3", 134)
lv.star(144)
lv.zombie("zombie_guard", 154, name="guard")
lv.zombie("zombie_glider", 161, left=159.5, right=162.5, y=FLOOR - 2.4, name="glider")
lv.zombie("zombie_roller", 167, left=164.5, right=170.5, name="roller")
lv.star(172, 12.5, sparkle=True)
lv.level_end(174)
lv.write()
