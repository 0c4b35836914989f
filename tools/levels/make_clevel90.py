#!/usr/bin/env python3
"""Writes assets/scenes/clevel90.tmj: the leg boss's arena, the end of the
third chapter.

A big wheel of a boss with six legs round its rim rolls to and fro between
two marks; a wall beyond the right mark closes the way on. The ball can hurt
it only while it rolls: landing on it stops it and it flinches, one leg
breaks off, one of the seven marks on the bar under the status row goes and
a minion drops in at the left end. While the boss rests, landing on it costs
a heart and rolling into it too. The minion rolls right into the arena and
turns at the marks like the boss; stomping it (a star) sets the boss rolling
again. The seventh stomp kills the boss: a second later it goes, the wall
sinks into the ground, and the ball collects the stars behind it (seven from
the fight, eight there).

The level end lies in a pit under a steel lid. A bomb carrier rolls to and
fro on the lid, dragging its bomb on a short arm: touching the bomb kills
the ball. Stomped, the carrier lets go of the bomb, which blows up on the
lid and breaks it, and the ball drops to the level end.

  tools/levels/make_clevel90.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Arena  # noqa: E402

lv = Arena(90, 72)

LEFT, RIGHT, WALL = 14, 44, 50   # the boss's turn marks and the wall that closes the way on
gate = lv.obj("bossgate", "wayblock", WALL, FLOOR - 7, 1, 7)
boss = lv.obj("legboss", "legboss", 30, FLOOR - 1.76)
lv.obj("markerl", "bossturnleft", LEFT - 0.25, FLOOR - 4, 0.5, 4)
lv.obj("markerr", "bossturnright", RIGHT - 0.25, FLOOR - 4, 0.5, 4)
boss.set("bossno1.wayblock", gate)

# The minions wait, switched off, high over the left end and drop in one at
# a time, each linked back to the boss it wakes.
for i in range(1, 7):
    z = lv.obj("zombie_legminion", "minion%d" % i, 6 + i * 0.01, FLOOR - 6,
               props={"active": False, "zboss1.myboss": boss})
    boss.set("bossno1.z%d" % i, z)

# The stomps still needed, on the bar under the status row: a mark goes with
# each. The wall sinks into the ground as it goes.
bar = lv.obj("bossbar", "bossbar", 30, 2, props={"IndicatorBar.columns": 7})
for i in range(1, 8):
    mark = lv.obj("bossheart", "mark%d" % i, 25 + 1.2 * i, 10.5)
    boss.set("bossno1.f%d" % i, mark)
    bar.set("IndicatorBar.members.%d" % (i - 1), mark)
lv.obj("gateopener", "gateopener", WALL, 4, props={"OpeningGate.gate": gate})

# The fight pays seven stars (six minions and the boss); the rest lie on
# the way out.
for i in range(8):
    lv.star(WALL + 1.5 + 0.8 * i)

# The pit with the level end, its lid and the carrier patrolling the lid,
# its bomb hinged to the carrier's centre a metre to its right (the
# prefab's arm).
PIT = (58, 68)
lv.dig(PIT[0], PIT[1], 3)
lid = lv.obj("breakblock", "lid", PIT[0], FLOOR, PIT[1] - PIT[0], 1)
lv.obj("levelend", "levelend", 62.5, FLOOR + 1, 1, 2)  # under the lid, not touching it
lv.obj("markerl", "carrierturnleft", 60.25, FLOOR - 3, 0.5, 3)
lv.obj("markerr", "carrierturnright", 65.25, FLOOR - 3, 0.5, 3)
carrier = lv.zombie("zombie_bombcarrier", 62, name="carrier")
bomb = lv.obj("carriedbomb", "carriedbomb", 63, FLOOR - 0.36,
              props={"HingeJoint.connectedBody": carrier})
carrier.set("bombzombiescript.mybomb", bomb)
carrier.set("bombzombiescript.dong", lid)
lv.write()
