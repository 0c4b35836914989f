#!/usr/bin/env python3
"""Writes assets/scenes/clevel105.tmj: the bump-counter arena.

The ball drops from a ledge into a pit where a big rolling boss waits. Every
touch of the boss counts, from above or the side, and bounces the ball high:
the first stops the boss for good and breaks off a leg. A row of hearts over
the boss counts its twelve bumps two by two; a row over the gate at the
pit's right end counts the six that open it, one by one. Walkers come down
onto the ledge behind the ball a few seconds after the first, third and
fifth bumps. At five the lock over the rolling head beyond the gate goes and
arrows point the way; at six the gate opens and the head can be hurt: one
touch kills it (a star), and two seconds later the wall before the level end
goes with it. The twelfth bump kills the boss. Stars hang over the pit,
reached by the bounces, and along the way.

  tools/levels/make_clevel105.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Arena  # noqa: E402

PIT_L, PIT_R, PIT_DEPTH = 14, 34, 2   # the boss's pit, two rows below the floor
GATE_B = 62                           # the wall the head takes with it

lv = Arena(105, 72)
pit_floor = FLOOR + PIT_DEPTH
lv.dig(PIT_L, PIT_R, PIT_DEPTH)

# Stars on the ledge, over the pit (the bounces reach them) and beyond the gate.
for x in (5, 8, 11):
    lv.star(x)
for x, y in ((20.5, 12), (22.5, 11), (24.5, 10.5), (26.5, 10.2), (28.5, 10.5), (30.5, 11), (32.5, 12), (26.5, 8)):
    lv.star(x, y, name="star%g_%g" % (x, y))
for x in (38, 41, 58):
    lv.star(x)

# The boss rolls across the pit between its markers until the first bump.
boss = lv.obj("bossbumper", "boss", 18, pit_floor - 1.6)
lv.obj("markerl", "boss_l", PIT_L + 0.5, pit_floor - 3, 0.5, 3)
lv.obj("markerr", "boss_r", PIT_R - 1, pit_floor - 3, 0.5, 3)

# The gate at the pit's right end: the watcher's way on.
gate_a = lv.obj("bossgate", "gate_a", PIT_R, FLOOR - 6, 1, 6 + PIT_DEPTH)

# Two rows of hearts: over the pit the boss's twelve bumps (a heart every
# second one), and down the gate's face the six that open it.
boss_row = [lv.obj("bossheart", "boss_f%d" % i, 20.5 + i, 12.8) for i in range(1, 7)]
gate_row = [lv.obj("bossheart", "gate_f%d" % i, PIT_R + 0.5, FLOOR - 5.5 + i) for i in range(1, 7)]
for i, heart in enumerate(boss_row, 1):
    boss.set("boss3.f%d" % i, heart)
boss.set("boss3.playerbody", lv.balls[0])

# The rolling head beyond the gate, unhurt (and locked) until the count
# passes five; its wall before the level end goes with it.
head = lv.obj("bosshead", "head", 52, FLOOR - 0.9)
lv.obj("markerl", "head_l", 44, FLOOR - 3, 0.5, 3)
lv.obj("markerr", "head_r", GATE_B - 1, FLOOR - 3, 0.5, 3)
gate_b = lv.obj("bossgate", "gate_b", GATE_B, FLOOR - 6, 1, 6)
lock = lv.obj("sign", "head_lock", 52, FLOOR - 3.2, props={"SpriteRenderer.sprite": "lock"})
arrows = [lv.obj("sign", "arrow%d" % i, x, FLOOR - 5, props={"SpriteRenderer.sprite": "sign_arrow"})
          for i, x in ((1, PIT_R - 3.5), (2, 48))]
head.set("zomhead.t1", gate_b)

# The walkers let in behind the ball, on the ledge left of the pit.
minions = [lv.zombie("zombie_walker", x, left=2.5, right=PIT_L - 1.5, name="minion%d" % n, stars=0,
                     props={"active": False})
           for n, x in ((2, 4), (3, 9), (4, 6), (5, 11), (6, 7))]

watcher = lv.obj("bosswatcher", "watcher", 36, 3)
for i, heart in enumerate(gate_row, 1):
    watcher.set("bosscontrollevel4.f%d" % i, heart)
for n, z in zip(range(2, 7), minions):
    watcher.set("bosscontrollevel4.z%d" % n, z)
watcher.set("bosscontrollevel4.myobject", gate_a)
watcher.set("bosscontrollevel4.t1", lock)
watcher.set("bosscontrollevel4.t2", arrows[0])
watcher.set("bosscontrollevel4.t3", arrows[1])

lv.level_end(66)
lv.write()
