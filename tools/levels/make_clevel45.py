#!/usr/bin/env python3
"""Writes assets/scenes/clevel45.tmj: the stopping boss's arena.

The boss rolls across the arena between its two start markers. Landing on
it (or touching it in the air) stops it dead: it freezes, the lock over the
arena closes, its markers go and one of its six minions drops in from
above; each stomp makes the boss flinch. The boss stays frozen until that minion is stomped; a second later
the lock opens, the markers come back and the boss rolls on the way it went,
faster. Rolling into the boss or a minion costs a heart. The seventh stomp
wins: the lock goes, the wall on the right sinks, the boss bursts, fifteen
stars come and ball 3 is unlocked in the character selection.

  tools/levels/make_clevel45.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Arena  # noqa: E402

lv = Arena(45, 60)

LEFT, RIGHT, WALL = 8, 40, 48   # the boss's start markers and the wall that closes the way on
gate = lv.obj("bossgate", "fristend", WALL, FLOOR - 6, 1, 6)
lock = lv.obj("bosslock", "lock", 24, 11.5, props={"active": False})
lb = lv.obj("startmarkerl", "startleft", LEFT - 0.25, FLOOR - 3, 0.5, 3)
rb = lv.obj("startmarkerr", "startright", RIGHT - 0.25, FLOOR - 3, 0.5, 3)
boss = lv.obj("bossstopper", "boss", 30, FLOOR - 1.2)

# The minions wait above the arena, one let out a stomp; they drop in and
# patrol the boss's stretch of floor.
minions = []
lv.obj("markerl", "minionleft", LEFT + 0.75, FLOOR - 3, 0.5, 3)
lv.obj("markerr", "minionright", RIGHT - 1.25, FLOOR - 3, 0.5, 3)
for i in range(6):
    prefab = "zombie_spike" if i % 2 == 0 else "zombie_minion"
    m = lv.obj(prefab, "minion%d" % (i + 1), 12 + 4 * i, 9, props={"active": False})
    kind = "spikezombiescript" if i % 2 == 0 else "level3zombie"
    for k, v in {"boss3": boss, "left": lb, "right": rb, "antiground": lock}.items():
        m.set(kind + "." + k, v)
    minions.append(m)

for k, v in {"left": lb, "right": rb, "antiground": lock, "heart": lock, "fristend": gate}.items():
    boss.set("bosslevel3." + k, v)
for i, m in enumerate(minions):
    boss.set("bosslevel3.z%d" % (i + 1), m)

# The wall sinks into the ground as the way opens.
lv.obj("gateopener", "gateopener", WALL, 4, props={"OpeningGate.gate": gate})

lv.level_end(56)
lv.write()
