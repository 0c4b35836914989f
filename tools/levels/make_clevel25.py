#!/usr/bin/env python3
"""Writes assets/scenes/clevel25.tmj: rollers that read the store.

The first chapter's second half opens with the key-driven rollers: they know
the game only through the store, and while it says the ball is not on firm
ground any touch flattens them for a star. Two rollers to meet, one carrying
a green orb that its stomp sends after the ball: the orb's gate stands
between them and bursts it. After the checkpoint an area sends a waiting
orb the same way, a third roller and the level end. Eleven pickups and four
rollers make the fifteen stars.

  tools/levels/make_clevel25.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(25, 132)


def roller(name, c0, c1):
    """A key-driven roller patrolling columns c0..c1."""
    return lv.zombie("zombie_keyed", (c0 + c1) / 2, left=c0 + 0.5, right=c1 + 0.5, name=name)


lv.star(6)
lv.star(8)
roller("roller1", 13, 19)
lv.star(23)
roller("roller2", 27, 33)
lv.star(36, lv.BALL_Y - 2)
lv.star(40)
lv.block(44, 46, FLOOR - 1, bottom=FLOOR + 1)

# A carrier: its stomp sends the green orb waiting beyond the gate.
orb1 = lv.orb("green", "orb1", 70.5, 12.5, gate_x=68, gate_top=9)
lv.carrier("green", 56, orb1, left=53.5, right=59.5, name="carrier1")
lv.star(62)
lv.star(65)
lv.star(74)

lv.checkpoint(80, respawn=83, sign=84, after=86, manager=80)

# An area sends the second orb; its gate stands in the way.
orb2 = lv.orb("green", "orb2", 100.5, 11, gate_x=98, gate_top=8)
lv.orb_release(orb2, "green", "release2", 88, 89)
lv.star(93)
roller("roller3", 105, 111)
lv.star(114)
lv.star(117)
lv.level_end(124)
lv.write()
