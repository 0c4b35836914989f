#!/usr/bin/env python3
"""Writes assets/scenes/clevel23.tmj: colour gates and keys.

A gate's bars go when a key of its colour reaches it; keys of another
colour, and the ball, do nothing to it. Red is round, blue square and orange
three-cornered, on the keys and on the locks of the gates alike. The ball
pushes each key along the floor into its gate; through the gate the key
is stopped by a kerb, and the ball jumps key and kerb. First the
red key and gate; then the blue key, with a walker on the way; the
checkpoint; a pad throws the ball over a wall behind which the orange key
waits for it, and the orange gate; last the blue gate again, whose key lies
beyond a pit. Fourteen pickups and a stomp make the fifteen stars.

  tools/levels/make_clevel23.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import Level  # noqa: E402

lv = Level(23, 150)

lv.star(5)

lv.colour_key("red", "key_red", 9)
lv.star(12)
lv.colour_gate("red", "gate_red", 18)
lv.star(24)

lv.colour_key("blue", "key_blue", 32)
lv.star(36)
lv.colour_gate("blue", "gate_blue", 42)
lv.zombie("zombie", 56, left=51.5, right=60.5, name="walker1")
lv.star(64)

lv.checkpoint(68, respawn=71, sign=72, after=74, manager=68)

# A wall four metres high: a pad throws the ball over it onto the orange key's side.
lv.pad("pad", "pad1", 80, props={"addforceonplayer.y": 4500})
lv.block(84, 85, 12)
lv.star(84.5, 10)
lv.star(92)
lv.colour_key("orange", "key_orange", 95)
lv.colour_gate("orange", "gate_orange", 101)

# The last blue key beyond a pit, then its gate.
lv.dig(111, 116, 3)
lv.pit(111, 116)
lv.star(113.5, 12.5)
lv.colour_key("blue", "key_blue2", 120)
lv.star(123)
lv.colour_gate("blue", "gate_blue2", 129)
lv.star(136)
lv.level_end(143)
lv.write()
