#!/usr/bin/env python3
"""Writes assets/scenes/clevel18.tmj: marks that change the way ahead.

Each mark acts as the ball passes it. A bridge over a pit is hidden until
the ball reaches the mark before it (`listenarea`); spikes appear on the
floor ahead (`showonce`), to be jumped; a walker drops in from the sky
(`spawnonce`). After the checkpoint a bridge falls away a second after the
ball sets out on it (`removearea`): keep rolling; a star shows on a block
once the ball comes near (`showarea`); and past a warning sign two rolling
bombs set off at the ball (`firearea`), one behind the other. A glider
before the level end. Thirteen pickups and two stomps make the fifteen
stars.

  tools/levels/make_clevel18.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(18, 186)
rolling = lv.obj("rollingbomb", "rollingbomb_left", 2, 19, props={"active": False, "bombscript.myint": 0})


def bridge(name, x0, x1):
    """A still platform level with the floor over x0..x1."""
    return lv.mover("movingplatform", name, [((x0 + x1) / 2, FLOOR + 0.25)], w=x1 - x0, h=0.5)


def mark(prefab, name, x, props):
    return lv.area(prefab, name, x, x + 1, FLOOR - 4, FLOOR, props)


lv.star(6)
lv.star(9)

# A bridge that is there only once the ball comes.
lv.dig(20, 26, 3)
lv.pit(20, 26)
mark("listenarea", "showbridge", 14, {"lestineffect.mylisten": bridge("bridge1", 20, 26)})
lv.star(23)
lv.star(30)

# Spikes that appear ahead.
mark("showonce", "showspikes", 32, {"desother.myobject1": lv.spikes(40, 43).set("active", False)})
lv.star(41.5, 13)

# A walker that drops in.
walker = lv.zombie("zombie", 58, left=53.5, right=62.5, y=9, name="walker").set("active", False)
mark("spawnonce", "dropwalker", 46, {"insprf.insobject": walker})
lv.star(50)
lv.star(64)

lv.checkpoint(68, respawn=71, sign=72, after=74, manager=68)

# A bridge that falls away behind the ball.
lv.dig(78, 86, 3)
lv.pit(78, 86)
mark("removearea", "dropbridge", 77, {"destroyother.myobject": bridge("bridge2", 78, 86), "destroyother.dealy": 1.0})
lv.star(82)

# A star that shows as the ball comes near.
lv.block(100, 103, FLOOR - 3)
mark("showarea", "showstar", 92, {"appearother.myobject": lv.star(101.5, FLOOR - 3.6).set("active", False)})

# Past the warning sign two rolling bombs come at the ball.
sign = lv.obj("sign", "warning", 107, FLOOR - 1.4, props={"SpriteRenderer.sprite": "sign_arrow"})
lv.area("firearea", "bombs", 109, 110, FLOOR - 4, FLOOR, {
    "firecircle.fire1": rolling, "firecircle.fire2": rolling, "firecircle.signboard": sign,
    "firecircle.t1": lv.obj("pathpoint", "bombs_t1", 128, lv.BALL_Y),
    "firecircle.t2": lv.obj("pathpoint", "bombs_t2", 138, lv.BALL_Y)})
lv.star(115)
lv.star(131)
lv.star(140)

lv.zombie("zombie_glider", 148, left=146.5, right=149.5, y=FLOOR - 2.4, name="glider")
lv.star(144)
lv.level_end(178)
lv.write()
