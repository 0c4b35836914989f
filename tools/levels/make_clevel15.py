#!/usr/bin/env python3
"""Writes assets/scenes/clevel15.tmj: the rolling bomber's arena.

The boss rolls across an arena between a kerb on the left and a wall on the
right (the way on, removed when the fight is won), and rests at one end at
a time. A second after each rest a bomb drops beside it, on the side the
ball comes from; the ball lights the bomb by coming near and must be clear of it when
it goes off three seconds later. Every seventeen seconds the other end sends
the boss back across: the ball jumps it, or lands on it and bounces off
(landing on it does it no harm). Six blasts win: the wall goes, and four
seconds of explosions later the boss with it, which brings fifteen stars
and unlocks ball 1 in the character selection.

  tools/levels/make_clevel15.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Arena  # noqa: E402

lv = Arena(15, 68)

KERB, WALL = 10, 42      # the arena's left kerb and the wall that closes it on the right
lv.block(KERB - 1, KERB, FLOOR - 2)

gate = lv.obj("bossgate", "fristend", WALL, FLOOR - 6, 1, 6)
bomb = lv.obj("bossbomb", "bombtemplate", 2, 19, props={"active": False})
dropper = lv.obj("bossdropper", "bossm", 26, 4)
boss = lv.obj("bossbomber", "boss", 26, FLOOR - 1.5)

# Rest markers near each end, so a resting boss slides on against the kerb
# or the wall and always rests at the same place; the start markers cover
# that place, switched on by the dropper when that side is armed.
lv.obj("markerl", "restleft", KERB + 1.25, FLOOR - 3, 0.5, 3)
lv.obj("markerr", "restright", WALL - 1.75, FLOOR - 3, 0.5, 3)
lo = lv.obj("startmarkerl", "startleft", KERB, FLOOR - 3, 4, 3, props={"active": False})
ro = lv.obj("startmarkerr", "startright", WALL - 4, FLOOR - 3, 4, 3, props={"active": False})
# Drop points just above the floor beside the resting boss, on the side the
# ball comes from: a bomb there going off reaches the boss.
t1 = lv.obj("pathpoint", "dropright", WALL - 3.4, FLOOR - 1)
t2 = lv.obj("pathpoint", "dropleft", KERB + 3.4, FLOOR - 1)

# The hits still needed, on the bar under the status row: a ring of one row
# with a bomb of the other over it, both going with each blast.
r = [lv.obj("bosstoken_ring", "mark_r%d" % i, 18 + i, 9) for i in range(1, 7)]
h = [lv.obj("bosstoken_bomb", "mark_h%d" % i, 27 + i, 9) for i in range(1, 7)]
bar = lv.obj("bossbar", "bossbar", 26, 2)
for i, mark in enumerate(r + h):
    bar.set("IndicatorBar.members.%d" % i, mark)
# The ball is across the arena at the win: the wall sinks slowly enough to be seen.
lv.obj("gateopener", "gateopener", WALL, 4, props={"OpeningGate.gate": gate, "OpeningGate.time": 5.0})

boss.set("level1bossnew.bossmanger1", dropper)
boss.set("level1bossnew.bossm", dropper)
boss.set("level1bossnew.fristend", gate)
for i in range(6):
    boss.set("level1bossnew.r%d" % (i + 1), r[i])
    boss.set("level1bossnew.h%d" % (i + 1), h[i])
for k, v in {"bossl1": boss, "bomb": bomb, "t1": t1, "t2": t2, "lo": lo, "ro": ro}.items():
    dropper.set("BossManger." + k, v)

lv.level_end(64)
lv.write()
