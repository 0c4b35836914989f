#!/usr/bin/env python3
"""Writes assets/scenes/clevel110.tmj: the splitting boss's arena.

Eleven stars lie on the way in. The boss rolls between its two start
markers. Landing on it (or touching it in the air) stops it dead: it
freezes, a lock shows over it and a moment later a small zombie
splits off it and walks on the way the boss was going. Stomping that zombie
pays a star, and a second later the lock goes and the boss rolls on,
faster. Rolling into the boss costs a heart, and the small zombie takes one
even from a ball that has just left the ground. The fourth stomp splits it
no more: the boss bursts and is gone a second later, paying a star. Nothing
closes the way on, but the last four of the level's fifteen stars are the
fight's.

  tools/levels/make_clevel110.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Arena  # noqa: E402

STOMPS = 4
lv = Arena(110, 60)

LEFT, RIGHT = 14, 44   # the boss's start markers
for i in range(11):
    lv.star(4 + i * 0.8, name="star%d" % i)
lv.obj("startmarkerl", "startleft", LEFT - 0.25, FLOOR - 3, 0.5, 3)
lv.obj("startmarkerr", "startright", RIGHT - 0.25, FLOOR - 3, 0.5, 3)
# The small zombies walk the boss's stretch, turned at its ends.
lv.obj("markerl", "minionleft", LEFT + 0.75, FLOOR - 3, 0.5, 3)
lv.obj("markerr", "minionright", RIGHT - 1.25, FLOOR - 3, 0.5, 3)
goesleft = lv.obj("zombie_splitling", "splitleft", 2, 4, props={"active": False, "newrightleft.mn": True})
goesright = lv.obj("zombie_splitling", "splitright", 3, 4, props={"active": False, "newrightleft.mu": True})
# The boss starts on its right marker, so it has a way to take up again
# from its first stop: a boss stopped before any marker has none.
boss = lv.obj("bosssplitter", "boss", RIGHT, FLOOR - 1.2)
for k, v in {"zombieins": goesleft, "zombieins1": goesright}.items():
    boss.set("splitzombie." + k, v)
boss.set("splitzombie.counterforsplitzombie", STOMPS)
lv.level_end(56)
# Each small zombie pays a star, and so does the boss's death: the stomp that
# wins throws the ball up, and the star is paid while it is in the air.
if lv.stars + STOMPS != 15:
    raise ValueError("the stars, the small zombies and the boss make %d, not 15" % (lv.stars + STOMPS))
lv.write()
