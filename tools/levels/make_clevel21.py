#!/usr/bin/env python3
"""Writes assets/scenes/clevel21.tmj: movers.

Blocks and wheels pushed back and forth by a constant force between their
turn markers. A wheel rolls to and fro in a valley, to be jumped. A sliding
block carries the ball over a field of spikes: the ball waits for it at the
edge, rides and rolls off at the far side. After the checkpoint a lift in a
shaft rises and sinks between its markers: the ball rolls on at the bottom
and off at the top of the cliff. On the cliff a plank turns across the way,
to be passed between its sweeps; then a walker and the level end. Thirteen
pickups and two stomps make the fifteen stars.

  tools/levels/make_clevel21.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(21, 150)


def markers(name, x_lb, x_rb, top, bottom):
    """The turn markers of a mover: "lb" at x_lb sends it right (or up), "rb"
    at x_rb left (or down); each a column of the rows top..bottom."""
    lv.obj("markerlb", name + "_lb", x_lb - 0.25, top, 0.5, bottom - top)
    lv.obj("markerrb", name + "_rb", x_rb - 0.25, top, 0.5, bottom - top)


lv.star(6)
lv.star(9)

# The wheel rolls to and fro along the floor between x 14 and x 30, to be
# jumped; its stars hang over its way.
markers("wheel1", 14, 30, FLOOR - 3, FLOOR)
lv.obj("wheel", "wheel1", 24, FLOOR - 0.6)
lv.star(18, 12.5)
lv.star(32)
lv.star(36)
lv.star(42)

# The spike trench: the block slides along it over the spikes, its top
# level with the floor, between x 51 and x 65; the ball rides it.
lv.dig(50, 66, 1)
lv.spikes(50, 66, surface=FLOOR + 1)
markers("block1", 51, 65, FLOOR - 3, FLOOR + 1)
lv.obj("pushblock", "block1", 50.2, FLOOR, 3, 0.5)
lv.star(55, 15.4)
lv.star(61, 15.4)
lv.star(71)

lv.checkpoint(76, respawn=79, sign=80, after=82, manager=76)

# The cliff (top row 9) starts at column 91. Before it the lift rises from
# its well in the floor, its top level with the floor, to the cliff's top and
# sinks again; its counter-force leans it on the cliff as it sinks.
lv.block(91, 120, 9)
lv.dig(88, 91, 1)
lv.obj("markerlb", "lift1_lb", 88, FLOOR + 0.2, 3, 0.7)
lv.obj("markerrb", "lift1_rb", 88, 8.2, 3, 0.3)
lv.obj("pushlift", "lift1", 89, FLOOR, 2, 0.5)
lv.star(90, 11.5)
lv.star(95, 8.4)

# The turning plank on the cliff, its hub above the ball's reach.
lv.obj("paddle", "paddle1", 103, 5.3, 4, 0.4)
lv.star(110, 8.4)
lv.star(116, 8.4)

# Down from the cliff to the level end.
lv.star(126)
lv.star(134)
lv.level_end(142)
lv.write()
