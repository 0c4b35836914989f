#!/usr/bin/env python3
"""Writes assets/scenes/clevel24.tmj: the chapter's pieces together.

A pad throws the ball up onto a shelf; down from it the ball passes a left
side marker (`sideleft`, which writes "leftforce"), meets a roller that
reads the store and flattens at its touch, and passes the right side marker
(`sideright`, "rightforce"). A wheel rolls to and fro to be jumped. After the
checkpoint the ball pushes a red key into its gate and jumps the kerb; a
tilted pad throws it across a deadly gap onto a guard before the level end.
Thirteen pickups, the roller and the guard make the fifteen stars.

  tools/levels/make_clevel24.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(24, 160)


def side(prefab, name, x):
    """A side marker three metres high over column x."""
    return lv.obj(prefab, name, x - 0.25, FLOOR - 3, 0.5, 3)


lv.star(5)
lv.star(9)

# A pad throws the ball up onto the shelf (top row 10, six metres up).
lv.pad("pad", "pad1", 16, props={"addforceonplayer.y": 6500})
lv.block(20, 34, 10)
lv.star(24.5, 8)
lv.star(30, 9.4)
lv.star(33, 9.4)

# The roller between the side markers.
side("sideleft", "side_left", 40)
lv.zombie("zombie_keyed", 46, left=42.5, right=49.5, name="roller1")
side("sideright", "side_right", 52)
lv.star(56)

# The wheel rolls to and fro between x 62 and x 76, to be jumped.
lv.obj("markerlb", "wheel1_lb", 61.75, FLOOR - 3, 0.5, 3)
lv.obj("markerrb", "wheel1_rb", 75.75, FLOOR - 3, 0.5, 3)
lv.obj("wheel", "wheel1", 70, FLOOR - 0.6)
lv.star(66, 12.5)
lv.star(80)

lv.checkpoint(84, respawn=87, sign=88, after=90, manager=84)

# The red key pushed into its gate.
lv.colour_key("red", "key_red", 95)
lv.star(98)
lv.colour_gate("red", "gate_red", 103)
lv.star(112)


# A pad tilted forward throws the ball across the gap.
lv.pad("padangle", "pad2", 126, tilt=30, props={"addforceangle.y": 5000})
lv.dig(129, 139, 3)
lv.pit(129, 139)
lv.star(134, 10.1)
lv.zombie("zombie_guard", 142.5, name="guard1")
lv.star(152)
lv.level_end(156)
lv.write()
