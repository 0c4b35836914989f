#!/usr/bin/env python3
"""Writes assets/scenes/clevel8.tmj: hazards in quick sequence.

Spikes, pits at the bottom of gaps and a patrol zombie follow each other
closer and closer: a spike row, a pit, a walker to stomp, spikes and a pit
with just room to land between them (a star there), a star in the air, the
checkpoint, spikes right before a block and a pit a few steps beyond it, a
star in the air and last spikes. Fourteen pickups and the stomp make the
fifteen stars.

  tools/levels/make_clevel8.py [OUT.tmj]  (else writes the scene in place)
"""
import json
import os
import sys

W, H = 150, 20
FLOOR = 16           # top row of the ground
T = 32               # pixels a tile
BALL_Y = 492.8       # a ball or star resting on the floor
GROUND_Y = 490.88    # a zombie resting on the floor

grid = [[0] * W for _ in range(H)]


def fill(c0, c1, r0, r1, v=2):
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            grid[r][c] = v


def dig(c0, c1, depth=2):
    for r in range(FLOOR, FLOOR + depth):
        for c in range(c0, c1 + 1):
            grid[r][c] = 0
    for c in range(c0, c1 + 1):
        grid[FLOOR + depth][c] = 1


# Ground, side walls.
fill(0, W - 1, FLOOR, H - 1)
for c in range(W):
    grid[FLOOR][c] = 1
fill(0, 0, 7, FLOOR)
fill(W - 1, W - 1, 7, FLOOR)
grid[6][0] = grid[6][W - 1] = 1


def gap(c0, c1):
    """A gap three deep whose bottom is a pit."""
    dig(c0, c1, 3)


def block(c0, c1, top):
    fill(c0, c1, top, FLOOR - 1)
    for c in range(c0, c1 + 1):
        grid[top][c] = 1


gap(24, 26)
gap(63, 65)
block(96, 99, 14)
gap(106, 108)

objects = []


def obj(name, typ, x, y, props=None, w=0, h=0):
    o = {"id": len(objects) + 1, "name": name, "type": typ, "rotation": 0, "visible": True,
         "x": x, "y": y, "width": w, "height": h}
    if not w:
        o["point"] = True
    if props:
        o["properties"] = props
    objects.append(o)
    return o["id"]


def prop(name, typ, value):
    return {"name": name, "type": typ, "value": value}


gm = [prop("GameManger.levelnumber", "string", "level8"), prop("GameManger.levelpoint", "string", "fail8")]
for i in range(1, 7):
    gm.append(prop("GameManger.p%d" % i, "object", 1 + 2 * i))
for i in range(1, 7):
    gm.append(prop("GameManger.cam%d" % i, "object", 2 + 2 * i))
obj("gamemanager", "gamemanager", 0, 640, gm)
obj("fade", "fade", 64, 320)
off = [prop("active", "bool", False)]
for i in range(1, 7):
    obj("p%d" % i, "ball%d" % i, 96, BALL_Y, None if i == 1 else off)
    obj("cam%d" % i, "ballcamera", 96, 448, None if i == 1 else off)

n = [0]


def star(col, y=BALL_Y, sparkle=False):
    n[0] += 1
    obj("star%d" % n[0], "sparklestar" if sparkle else "star", col * T, y)


def spikes(name, c0, c1):
    obj(name, "spikes", c0 * T, FLOOR * T - 16, w=(c1 - c0 + 1) * T, h=16)


def pit(name, c0, c1):
    obj(name, "pit", c0 * T, (FLOOR + 1.5) * T, w=(c1 - c0 + 1) * T, h=48)


def patrol(name, typ, c0, c1, y=GROUND_Y):
    obj(name + "l", "markerl", c0 * T + 8, 416.0, w=16, h=96)
    obj(name + "r", "markerr", c1 * T + 8, 416.0, w=16, h=96)
    obj(name, typ, (c0 + c1) / 2 * T, y)


star(6)
star(8)
spikes("spikes1", 14, 16)
star(15.5, 432.0, True)
pit("pit1", 24, 26)
star(25.5, 432.0, True)
patrol("walker", "zombie", 32, 44)
star(56)
spikes("spikes2", 52, 53)
star(53, 432.0)
pit("pit2", 63, 65)
star(64.5, 432.0, True)
star(79, 432.0)
flag = obj("flag", "checkpointflag", 88 * T, 473.6)
obj("respawn", "respawnpoint", 89 * T, BALL_Y)
start_sign = obj("startsign", "sign", 160, 467.2,
                 [prop("SpriteRenderer.sprite", "string", "sign_go"), prop("active", "bool", False)])
obj("checkpointsign", "sign", 90 * T, 435.2,
    [prop("tag", "string", "cc1"), prop("SpriteRenderer.sprite", "string", "sign_checkpoint")])
after_sign = obj("aftersign", "sign", 91 * T, 467.2,
                 [prop("SpriteRenderer.sprite", "string", "sign_arrow"), prop("active", "bool", False)])
obj("objectmanager", "objectmanager", 88 * T, 320,
    [prop("ObjectManger.target1", "int", 1), prop("ObjectManger.F1.0", "object", start_sign),
     prop("ObjectManger.target2", "int", 1), prop("ObjectManger.F2.0", "object", after_sign)])
star(86)
spikes("spikes3", 94, 95)
star(97.5, 409.6)
pit("pit3", 106, 108)
star(107.5, 452.0, True)
star(121, 432.0)
spikes("spikes4", 134, 135)
star(134.5, 432.0, True)
star(140)
obj("levelend", "levelend", 146 * T, 416.0, w=32, h=96)
assert n[0] == 14, n[0]

scene = {
    "compressionlevel": -1, "type": "map", "version": "1.8", "tiledversion": "1.8.2",
    "orientation": "orthogonal", "renderorder": "right-down", "width": W, "height": H,
    "tilewidth": T, "tileheight": T, "infinite": False, "nextlayerid": 3,
    "nextobjectid": len(objects) + 1,
    "properties": [prop("gravity", "float", -9.81)],
    "tilesets": [{"firstgid": 1, "name": "terrain", "image": "terrain-tiles.png", "imagewidth": 64,
                  "imageheight": 32, "tilewidth": 32, "tileheight": 32, "tilecount": 2, "columns": 2,
                  "margin": 0, "spacing": 0}],
    "layers": [
        {"id": 1, "type": "tilelayer", "name": "terrain", "width": W, "height": H, "x": 0, "y": 0,
         "opacity": 1, "visible": True, "data": [v for row in grid for v in row]},
        {"id": 2, "type": "objectgroup", "name": "objects", "draworder": "topdown", "opacity": 1,
         "visible": True, "x": 0, "y": 0, "objects": objects},
    ],
}
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "clevel8.tmj")
with open(out, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(out))
