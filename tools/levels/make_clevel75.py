#!/usr/bin/env python3
"""Writes assets/scenes/clevel75.tmj: the hand boss's arena.

The boss rolls between two markers with a hand on either side. Every touch
of the ball is a hit: the ball is thrown up and earns a star, and a heart
over the arena goes. The left hand breaks off at the third hit and the right
one at the fifth; half a second after the sixth the boss is beaten, and
soon after it goes with the wall beyond the arena. Nine stars lie on the
way to the level end.

  tools/levels/make_clevel75.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Arena  # noqa: E402

lv = Arena(75, 62)

boss = lv.obj("bosshands", "boss2", 22, FLOOR - 1.5)
lv.obj("markerl", "boss2_l", 11.75, FLOOR - 3, 0.5, 3)
lv.obj("markerr", "boss2_r", 32.75, FLOOR - 3, 0.5, 3)
boss.set("boss2.player", lv.balls[0])
# The hits still needed, on the bar under the status row: the boss's row
# goes from its end, f6 first.
bar = lv.obj("bossbar", "bossbar", 30, 2)
for i in range(1, 7):
    mark = lv.obj("bossheart", "boss2_f%d" % i, 18 + i, 10.5)
    boss.set("boss2.f%d" % i, mark)
    bar.set("IndicatorBar.members.%d" % (i - 1), mark)
wall = lv.obj("bossgate", "wall", 36, 2, 1, FLOOR - 2)
boss.set("boss2.mylevelcontrol", wall)
lv.obj("gateopener", "wallopener", 36, 4, props={"OpeningGate.gate": wall})

for x in range(42, 51):
    lv.star(x)
lv.level_end(56)
lv.write()
