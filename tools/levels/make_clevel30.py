#!/usr/bin/env python3
"""Writes assets/scenes/clevel30.tmj: the colour boss's arena, the end of
the first chapter.

Six colour targets stand across the arena, each a pillar of one colour that
kills the ball touching it; a wall beyond the last closes the way on. Once
the ball is in the arena the boss drops in behind it: a big zombie in blue,
red and yellow that cannot be stomped and chases the ball. The ball jumps
each target and the chaser runs into it: a target takes its colour from a
zombie that wears it, and a second later a zombie of the colours left
stands there and chases on; a one-coloured zombie dies at its own colour
and the next of the chain (blue, red and yellow again) takes its place.
Each broken target bursts and takes its mark off the bar under the status
row; the sixth sinks the wall, brings fifteen stars and unlocks ball 2.

  tools/levels/make_clevel30.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Arena  # noqa: E402

lv = Arena(30, 104)

KERB, WALL = 10, 96     # the arena's left kerb and the wall that closes it on the right
lv.block(KERB - 1, KERB, FLOOR - 1)
gate = lv.obj("bossgate", "fristend", WALL, FLOOR - 6, 1, 6)
lv.obj("colourwatcher", "colorbosscontroller", 50, 4, props={"colorbosscontroller.fristend": gate})

# The chain, last first: each zombie is a hidden template its forerunner
# copies where it falls. The boss, then the zombie of the colours it keeps.
TEMPLATE_Y = 3
blue = lv.obj("zombie_colour_blue", "chain6_blue", 2, TEMPLATE_Y, props={"active": False})
blueyellow = lv.obj("zombie_blueyellow", "chain5_blueyellow", 4, TEMPLATE_Y,
                    props={"active": False, "blueyellowjump.bluez": blue})
bry = lv.obj("zombie_blueredyellow", "chain4_blueredyellow", 6, TEMPLATE_Y,
             props={"active": False, "blueredyellowzombie.yellowblue": blueyellow})
yellow = lv.obj("zombie_colour_yellow", "chain3_yellow", 8, TEMPLATE_Y,
                props={"active": False, "colorboss2new.nextzombie": bry})
redyellow = lv.obj("zombie_redyellow", "chain2_redyellow", 10, TEMPLATE_Y,
                   props={"active": False, "redyellow.yellowz": yellow})
# The boss drops in behind the ball as it passes the mark.
boss = lv.obj("zombie_colourboss", "colourboss", KERB + 2, FLOOR - 6,
              props={"active": False, "bosslevel2.redyellow": redyellow})
lv.area("spawnonce", "bossmark", KERB + 6, KERB + 7, FLOOR - 4, FLOOR, {"insprf.insobject": boss})

# The targets in the order the chain meets them, each with its mark on the
# bar and the burst it leaves.
TARGETS = ("blue", "red", "yellow", "red", "yellow", "blue")
bar = lv.obj("bossbar", "bossbar", 50, 2)
for i, colour in enumerate(TARGETS, 1):
    x = KERB + 2 + 13 * i
    mark = lv.obj("bosstoken_" + colour, "mark%d" % i, 48 + i, 3)
    bar.set("IndicatorBar.members.%d" % (i - 1), mark)
    burst = lv.obj("targetburst", "burst%d" % i, x + 0.5, FLOOR - 1, props={"active": False})
    lv.obj("colourtarget_" + colour, "target%d" % i, x, FLOOR - 2, 1, 2,
           props={"tirgger4.heart": mark, "tirgger4.nextObject": burst})
lv.obj("gateopener", "gateopener", WALL, 4, props={"OpeningGate.gate": gate})

lv.level_end(100)
lv.write()
