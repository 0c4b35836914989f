#!/usr/bin/env python3
"""Writes assets/scenes/clevel17.tmj: door traps.

Rooms whose doors come down behind and ahead of the ball. In the first
(`doortrap`) a walker is shut in with the ball for four seconds: stomp it
before it reaches you. In the second (`doortimer`) the doors stay down
until the door-keeper (`zombie_keeper`) is stomped: three seconds after
its bomb drops they open. After the checkpoint a dropper room
(`bombdropper2`) shuts the ball in with a bomb that falls behind a kerb by
the far door and goes off three seconds later; the ball waits at the
kerb, out of the blast, until the doors open. A walker before the level
end. Twelve pickups and three stomps make the fifteen stars.

  tools/levels/make_clevel17.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(17, 130)
falling = lv.obj("timebomb", "timebomb", 4, 19, props={"active": False})

lv.star(6)
lv.star(9)

# Shut in with a walker for four seconds.
back, ahead = lv.door("roomA_back", 20), lv.door("roomA_ahead", 38)
lv.area("doortrap", "trapA", 23, 24, FLOOR - 4, FLOOR,
        {"blockins.myopenscript1": back, "blockins.myopenscript2": ahead, "blockins.mydealy": 4})
lv.star(26)
lv.zombie("zombie", 32, left=27.5, right=36.5, name="walkerA")
lv.star(35)

# Shut in until the door-keeper is stomped.
back, ahead = lv.door("roomB_back", 46), lv.door("roomB_ahead", 64)
keeper_doors = lv.area("doortimer", "trapB", 49, 50, FLOOR - 4, FLOOR,
                       {"blockins1.myopenscript1": back, "blockins1.myopenscript2": ahead})
lv.star(52)
lv.zombie("zombie_keeper", 58, left=53.5, right=62.5, name="keeper").set("clonezom4.myblock", keeper_doors)
lv.star(68)

lv.checkpoint(72, respawn=75, sign=76, after=78, manager=72)

# Shut in with a bomb: it falls behind the kerb by the far door.
back, ahead = lv.door("roomC_back", 82), lv.door("roomC_ahead", 100)
lv.block(94, 95, FLOOR - 1)
lv.area("bombdropper2", "trapC", 85, 86, FLOOR - 4, FLOOR, {
    "bombintintite2.bomb": falling, "bombintintite2.t": lv.obj("pathpoint", "trapC_t", 98, FLOOR - 4),
    "bombintintite2.mydealy": 4, "bombintintite2.myopenscript1": back, "bombintintite2.myopenscript2": ahead})
lv.star(88)
lv.star(91)
lv.star(108)
lv.star(104)

lv.star(110)
lv.zombie("zombie_walker", 118, left=114.5, right=122.5, name="walker")
lv.star(124, 12.5, sparkle=True)
lv.level_end(126)
lv.write()
