#!/usr/bin/env python3
"""Writes assets/scenes/clevel1.tmj: rolling, jumping and the checkpoint.

A flat start with three stars, a hill up onto a block whose top star needs a
jump, a row of spikes to jump with a star above it, the checkpoint flag, a
pit with a star over it, a raised block with a star on top, and the level
end. Fifteen pickups.

  tools/levels/make_clevel1.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(1, 130)
lv.block(26, 36, 14, bottom=FLOOR + 1)
lv.block(98, 106, 14, bottom=FLOOR + 1)
lv.dig(80, 86, 3)

lv.line("hill", [(20, FLOOR), (26, 14), (36, 14), (42, FLOOR)])
for x in (8, 11, 14):
    lv.star(x)
# Up the hill and over the block.
lv.star(22.5, 14.6)
lv.star(25, 13.8)
lv.star(29, 13.4)
lv.star(33, 11.4, sparkle=True)
lv.star(47)
# The spikes, a star over them.
lv.star(53.5, 12.6, sparkle=True)
lv.star(60)
lv.star(74)
lv.star(83, 13.2, sparkle=True)   # over the pit
lv.star(90)
lv.star(102, 13.4)                # on the raised block
lv.star(112)
lv.spikes(52, 55, name="spikes")
lv.start_sign()
lv.checkpoint(66)
lv.pit(80, 86, name="pit")
lv.level_end(120)
lv.write()
