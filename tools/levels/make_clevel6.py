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

  tools/levels/make_clevel6.py [OUT.tmj]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chapter_level import BALL_Y, FLOOR, GROUND_Y, H, T, Level, prop  # noqa: E402,F401

W = 140
LEDGE = 13                   # top row of the high ledge after the first gap
RIDE_Y = (FLOOR + 0.25) * T  # a platform's centre with its top at the floor's level

lv = Level(6, W)
grid, fill, dig = lv.grid, lv.fill, lv.dig
obj, star, n = lv.obj, lv.star, lv.n


def pitgap(name, c0, c1):
    """A gap three rows deep with a pit at its bottom."""
    dig(c0, c1, 3)
    obj(name, "pit", c0 * T, (FLOOR + 1.5) * T, w=(c1 - c0 + 1) * T, h=48)


def platform(name, cols, rows, speed, props=()):
    """A 4 m platform through centres at (col, row) tile points."""
    return lv.mover(name, "movingplatform", [(c * T, r * T) for c, r in zip(cols, rows)],
                    [prop("FollowPath.Speed", "float", speed)] + list(props), w=4 * T, h=T / 2)


def waiting_platform(name, cols, rows):
    """A platform at 3 m/s that waits until the ball is on it: the area that
    sets it off lies over its first place."""
    pid = platform(name, cols, rows, 3, [prop("FollowPath.enabled", "bool", False)])
    lv.area(name + "start", "pathstart", cols[0] - 1.5, cols[0] + 1.5, FLOOR - 3, FLOOR,
            [prop("followactive.mypath", "object", pid)])


# Terrain: the first gap rises to a high ledge; the second gap has a four-metre
# island, against whose left side the second ride ends.
pitgap("pit1", 32, 45)
fill(46, 56, LEDGE, FLOOR - 1)
for c in range(46, 57):
    grid[LEDGE][c] = 1
pitgap("pit2", 70, 93)
fill(80, 83, FLOOR, FLOOR + 2)
for c in range(80, 84):
    grid[FLOOR][c] = 1
fill(125, 128, 14, 15)
for c in range(125, 129):
    grid[14][c] = 1

star(5)
star(7)
star(9)
lv.patrol("walker1", "zombie", 13, 21)

# The first ride: waits at the edge until the ball is on it, then rises to
# the ledge and comes back.
waiting_platform("ride1", (34, 44), (FLOOR + 0.25, LEDGE + 0.25))
lv.area("floating", "posearea1", 32.5, 35.5, FLOOR - 3, FLOOR)
for f in (0.35, 0.7):
    star(34 + 10 * f, BALL_Y - 3 * T * f - 8)
star(50, BALL_Y - (FLOOR - LEDGE) * T)
lv.area("falling", "posearea2", 57, 59, LEDGE - 3, FLOOR)
star(59, (LEDGE + 0.5) * T)

lv.checkpoint(64, 67, 68, 69)

# The second gap: a platform that waits for the ball to the island, and one
# that never stops, to be boarded in time, from there to the far side.
waiting_platform("ride2", (72, 78), (FLOOR + 0.25, FLOOR + 0.25))
star(76)
star(82)
# On the last ride the camera stops, with the island, the ride and the far
# side in view, and follows again once the ball is across.
platform("ride3", (86, 92), (FLOOR + 0.25, FLOOR + 0.25), 2.5)
lv.area("camerastop", "camerastop", 86, 87, FLOOR - 6, FLOOR)
star(89)
lv.area("camerafollow", "camerafollow", 94, 95, FLOOR - 6, FLOOR)

# The landing strip: a saw running along it, a second walker, the block.
lv.mover("saw", "saw", [(98 * T, 491.2), (105 * T, 491.2)], [prop("FollowPath.Speed", "float", 2.5)])
star(101.5, 432.0, True)
lv.patrol("walker2", "zombie", 112, 119)
star(125.8, 409.6)
star(127.8, 409.6, True)
obj("levelend", "levelend", 134 * T, 416.0, w=32, h=96)
assert n[0] == 13, n[0]

lv.write()
