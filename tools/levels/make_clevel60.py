#!/usr/bin/env python3
"""Writes assets/scenes/clevel60.tmj: the arena of the two bosses behind the
red and green lights.

Two pits, each with a boss and a ledge before it holding a red and a green
light switch. Rolling through a switch turns that boss's light off a little
under a second later; only while both are off does landing on the boss
count, and each counted stomp turns both back on 0.7 s later. So the ball
bounces off the boss back onto the ledge, through the switches, waits for
the lights to go off and drops onto the boss again.

The first pit holds the rolling boss: seven stomps, and it goes with the
wall beyond its pit. Past the wall the standing boss appears in the second
pit, flush with its ledge and as wide as the pit: six stomps, each a star,
and it goes with the wall beyond it, leaving the pit to jump. Nine stars lie
on the way to the level end.

  tools/levels/make_clevel60.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Arena  # noqa: E402

DEPTH = 3                  # the pits' depth below the ledges
PIT = FLOOR + DEPTH        # the pits' floor row
lv = Arena(60, 68, height=PIT + 3)


def switches(name, x, boss, component):
    """A red and a green switch side by side over x .. x+3 on a ledge, wired
    to `boss` (its `component`), with its two lights above them."""
    lv.area("lightswitchred", name + "_redswitch", x, x + 1.5, FLOOR - 2, FLOOR,
            {"redoff.boss1script": boss})
    lv.area("lightswitchgreen", name + "_greenswitch", x + 1.5, x + 3, FLOOR - 2, FLOOR,
            {"greenoff.boss1script": boss})
    red = lv.obj("lightred", name + "_redlight", x + 4.5, 14.0)
    green = lv.obj("lightgreen", name + "_greenlight", x + 6, 14.0)
    boss.set(component + ".rscript", red)
    boss.set(component + ".gscript", green)


# The hits still needed, on the bar under the status row: the rolling boss's
# seven marks, and under them the standing boss's six; one goes a hit.
bar = lv.obj("bossbar", "bossbar", 30, 2, props={"IndicatorBar.columns": 7, "IndicatorBar.lineGap": 60.0})
marks = []


def row(name, x, n, boss, component):
    """The hits still needed: n marks, one gone a hit."""
    for i in range(1, n + 1):
        mark = lv.obj("bossheart", "%s_f%d" % (name, i), x + i, 10.5)
        boss.set("%s.f%d" % (component, i), mark)
        bar.set("IndicatorBar.members.%d" % len(marks), mark)
        marks.append(mark)


# --- the rolling boss --------------------------------------------------------
# The start is its ledge; the pit beyond it, with a step out on either side.
PIT1 = (12, 27)
lv.dig(PIT1[0], PIT1[1], DEPTH)
lv.block(12, 13, PIT - 2, PIT)
lv.block(25, 27, PIT - 2, PIT)
roller = lv.obj("bossguarded", "boss4", 19, PIT - 1.5)
lv.obj("markerl", "boss4_l", 14.25, PIT - 3, 0.5, 3)
lv.obj("markerr", "boss4_r", 23.75, PIT - 3, 0.5, 3)
switches("boss4", 5, roller, "boss4")
row("boss4", 14, 7, roller, "boss4")
lastend = lv.obj("bossgate", "lastend", 28, 2, 1, FLOOR - 2)
roller.set("boss4.lastend", lastend)
lv.obj("gateopener", "lastend_opener", 28, 4, props={"OpeningGate.gate": lastend})

# --- the standing boss -------------------------------------------------------
# Hidden until the ball is past the first wall: both bosses keep their hits
# in one counter.
PIT2 = (44, 47)            # as wide as the boss, so the ball cannot fall past it
lv.dig(PIT2[0], PIT2[1], DEPTH)
stander = lv.obj("bossstanding", "boss1", 45.5, PIT - 1.5, props={"active": False})
lv.area("showonce", "boss1_appear", 29, 30, FLOOR - 4, FLOOR, {"desother.myobject1": stander})
switches("boss1", 31, stander, "boss1")
row("boss1", 39, 6, stander, "boss1")
menuobject = lv.obj("bossgate", "menuobject", 47, 2, 1, FLOOR - 2)
stander.set("boss1.menuobject", menuobject)
lv.obj("gateopener", "menuobject_opener", 47, 4, props={"OpeningGate.gate": menuobject})
# The ball shows its bounce on the standing boss.
for ball in lv.balls:
    ball.set("forboss1.rgoff", 1)

for x in range(51, 60):
    lv.star(x)
lv.level_end(64)
lv.write()
