#!/usr/bin/env python3
"""Writes assets/scenes/clevel120.tmj: the bomb-counting boss's arena, the
last level.

The boss rolls between its two start markers. Landing on it (or touching it
in the air) stops it dead: it freezes, a lock shows over it, its
markers are taken away and 0.8 s later a lit bomb drops at its side. The
ball gets clear: two seconds later the bomb goes off, its blast takes one
mark off the bar under the status row and, a second later, the bomb puts out a
fresh pair of markers and wakes the boss, faster. Rolling into the boss
costs a heart, and the blast kills a ball within reach. Six blasts taken,
the next stomp wins: the big heart goes, the wall sinks, four bursts, and the
boss is gone 3.3 s after that stomp with fifteen stars.

  tools/levels/make_clevel120.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Arena  # noqa: E402

lv = Arena(120, 60)

LEFT, RIGHT, WALL = 8, 40, 48   # the boss's start markers (the marker pair's span) and the wall on the right
gate = lv.obj("bossgate", "fristend", WALL, FLOOR - 6, 1, 6)
heart = lv.obj("bossheart", "bigheart", 24, 9.5)
lv.obj("startmarkerl", "startleft", LEFT - 0.25, FLOOR - 3, 0.5, 3)
lv.obj("startmarkerr", "startright", RIGHT - 0.25, FLOOR - 3, 0.5, 3)
# The fresh markers each bomb puts out, laid where the first ones stand.
pair = lv.obj("bossmarkerpair", "markerpair", (LEFT + RIGHT) / 2, FLOOR - 1.5, props={"active": False})
bomb = lv.obj("bossbombminion", "bombtemplate", 2, 4, props={"active": False, "forboss4bomb.leftright": pair})
# The boss starts on its right marker, so it has a way to take up again
# from its first stop: a boss stopped before any marker has none.
boss = lv.obj("bossstopper4", "boss", RIGHT, FLOOR - 1.2)

# The blast hits still needed, on the bar under the status row.
marks = [lv.obj("bosstoken_bomb", "mark_z%d" % i, 20.5 + i, 12.3) for i in range(1, 7)]
bar = lv.obj("bossbar", "bossbar", 24, 2)
for i, mark in enumerate(marks):
    bar.set("IndicatorBar.members.%d" % i, mark)
lv.obj("gateopener", "gateopener", WALL, 4, props={"OpeningGate.gate": gate})

for k, v in {"heart": heart, "fristend": gate, "zombieins": bomb, "zombieins1": bomb}.items():
    boss.set("bosslevel4." + k, v)
for i, mark in enumerate(marks):
    boss.set("bosslevel4.z%d" % (i + 1), mark)

lv.level_end(56)
lv.write()
