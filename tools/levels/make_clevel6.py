#!/usr/bin/env python3
"""Writes assets/scenes/clevel6.tmj: riding.

Moving platforms carry the ball over gaps too wide to jump, each with a pit
at its bottom. A walker to stomp first; then a platform waits at the edge of
the first gap and sets off, rising, once the ball is on it (the ball floats
while it rides) to a high ledge, from which the ball drops (falling) to the
checkpoint. The long second gap has an island in its middle: a waiting
platform takes the ball there, one that never stops takes it on; on that
last ride the camera stops with the island, the ride and the far side in
view, and it follows again on the far side. A saw runs along the landing
strip, a second walker follows, and a block with two stars stands before
the level end. Thirteen pickups and two stomps make the fifteen stars.

  tools/levels/make_clevel6.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

LEDGE = 13             # top row of the high ledge after the first gap
RIDE_Y = FLOOR + 0.25  # a platform's centre with its top at the floor's level

lv = Level(6, 140)


def pitgap(name, x0, x1):
    """A gap three rows deep with a pit at its bottom."""
    lv.dig(x0, x1, 3)
    lv.pit(x0, x1, name=name)


def platform(name, points, speed, props=None):
    """A 4 m platform through centres at (x, y) points."""
    return lv.mover("movingplatform", name, points, dict({"FollowPath.Speed": float(speed)}, **(props or {})),
                    w=4, h=0.5)


def waiting_platform(name, points):
    """A platform at 3 m/s that waits until the ball is on it: the area that
    sets it off lies over its first place."""
    ride = platform(name, points, 3, {"FollowPath.enabled": False})
    x = points[0][0]
    lv.area("pathstart", name + "start", x - 1.5, x + 1.5, FLOOR - 3, FLOOR, {"followactive.mypath": ride})


# Terrain: the first gap rises to a high ledge; the second gap has a four-metre
# island, against whose left side the second ride ends.
pitgap("pit1", 32, 46)
lv.block(46, 57, LEDGE)
pitgap("pit2", 70, 94)
lv.block(80, 84, FLOOR, bottom=FLOOR + 3)
lv.block(125, 129, 14)

lv.star(5)
lv.star(7)
lv.star(9)
lv.zombie("zombie", 17, left=13.5, right=21.5, name="walker1")

# The first ride: waits at the edge until the ball is on it, then rises to
# the ledge and comes back.
waiting_platform("ride1", [(34, RIDE_Y), (44, LEDGE + 0.25)])
lv.area("posearea1", "floating", 32.5, 35.5, FLOOR - 3, FLOOR)
for f in (0.35, 0.7):
    lv.star(34 + 10 * f, lv.BALL_Y - 3 * f - 0.25)
lv.star(50, lv.BALL_Y - (FLOOR - LEDGE))
lv.area("posearea2", "falling", 57, 59, LEDGE - 3, FLOOR)
lv.star(59, LEDGE + 0.5)

lv.checkpoint(64, respawn=67, sign=68, after=69, manager=64)

# The second gap: a platform that waits for the ball to the island, and one
# that never stops, to be boarded in time, from there to the far side.
waiting_platform("ride2", [(72, RIDE_Y), (78, RIDE_Y)])
lv.star(76)
lv.star(82)
# On the last ride the camera stops, with the island, the ride and the far
# side in view, and follows again once the ball is across.
platform("ride3", [(86, RIDE_Y), (92, RIDE_Y)], 2.5)
lv.area("camerastop", "camerastop", 86, 87, FLOOR - 6, FLOOR)
lv.star(89)
lv.area("camerafollow", "camerafollow", 94, 95, FLOOR - 6, FLOOR)

# The landing strip: a saw running along it, a second walker, the block.
lv.mover("saw", "saw", [(98, 15.35), (105, 15.35)], {"FollowPath.Speed": 2.5})
lv.star(101.5, 13.5, sparkle=True)
lv.zombie("zombie", 115.5, left=112.5, right=119.5, name="walker2")
lv.star(125.8, 12.8)
lv.star(127.8, 12.8, sparkle=True)
lv.level_end(134)
lv.write()
