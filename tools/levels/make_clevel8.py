#!/usr/bin/env python3
"""Writes assets/scenes/clevel8.tmj: hazards in quick sequence.

Spikes, pits at the bottom of gaps and a patrol zombie follow each other
closer and closer: a spike row, a pit, a walker to stomp, spikes and a pit
with just room to land between them (a star there), a star in the air, the
checkpoint, spikes right before a block and a pit a few steps beyond it, a
star in the air and last spikes. Fourteen pickups and the stomp make the
fifteen stars.

  tools/levels/make_clevel8.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import Level  # noqa: E402

lv = Level(8, 150)
# Gaps three deep whose bottoms are pits; a block.
for x0, x1 in ((24, 27), (63, 66), (106, 109)):
    lv.dig(x0, x1, 3)
lv.block(96, 100, 14)

lv.star(6)
lv.star(8)
lv.spikes(14, 17, name="spikes1")
lv.star(15.5, 13.5, sparkle=True)
lv.pit(24, 27, name="pit1")
lv.star(25.5, 13.5, sparkle=True)
lv.zombie("zombie", 38, left=32.5, right=44.5, name="walker")
lv.star(56)
lv.spikes(52, 54, name="spikes2")
lv.star(53, 13.5)
lv.pit(63, 66, name="pit2")
lv.star(64.5, 13.5, sparkle=True)
lv.star(79, 13.5)
lv.checkpoint(88, respawn=89, sign=90, after=91, manager=88)
lv.star(86)
lv.spikes(94, 96, name="spikes3")
lv.star(97.5, 12.8)
lv.pit(106, 109, name="pit3")
lv.star(107.5, 14.125, sparkle=True)
lv.star(121, 13.5)
lv.spikes(134, 136, name="spikes4")
lv.star(134.5, 13.5, sparkle=True)
lv.star(140)
lv.level_end(146)
lv.write()
