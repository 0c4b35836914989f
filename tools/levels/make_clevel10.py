#!/usr/bin/env python3
"""Writes assets/scenes/clevel10.tmj: the chapter's finale.

What the chapter taught, one after the other: spikes, a pit, a walker to
stomp, spikes and a pit with a landing strip between them, the checkpoint,
then a chaser dropping from its ledge before a gap that kills both, spikes,
a chaser shut in behind a low wall before the last gap and a block to
finish on. Twelve pickups, the stomp and the two chasers make the fifteen
stars.

  tools/levels/make_clevel10.py [OUT.tmj]  (else writes the scene in place)
"""
import json
import os
import sys

W, H = 156, 20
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


def pitgap(c0, c1):
    dig(c0, c1, 3)


pitgap(24, 26)
pitgap(63, 65)
# The chaser's ledge and its stop.
fill(82, 82, 9, 10)
grid[9][82] = 1
fill(82, 93, 11, 11, 1)
pitgap(98, 100)
# The low wall with a chaser shut in behind it.
fill(118, 119, 14, 15)
grid[14][118] = grid[14][119] = 1
pitgap(128, 130)
# A block to finish on.
fill(140, 143, 14, 15)
for c in range(140, 144):
    grid[14][c] = 1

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


gm = [prop("GameManger.levelnumber", "string", "level10"), prop("GameManger.levelpoint", "string", "fail10")]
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


def gap(name, c0, c1):
    """Both deadly: a pit for the ball above spikes for a chaser."""
    obj(name + "pit", "pit", c0 * T, (FLOOR + 1.5) * T, w=(c1 - c0 + 1) * T, h=48)
    obj(name, "timercircle", c0 * T, (FLOOR + 2) * T, w=(c1 - c0 + 1) * T, h=T)


def spikes(name, c0, c1):
    obj(name, "spikes", c0 * T, FLOOR * T - 16, w=(c1 - c0 + 1) * T, h=16)


def gap(name, c0, c1, chaser=False):
    """A pit for the ball; with spikes for a chaser under it where one follows."""
    obj(name + "pit", "pit", c0 * T, (FLOOR + 1.5) * T, w=(c1 - c0 + 1) * T, h=48)
    if chaser:
        obj(name, "timercircle", c0 * T, (FLOOR + 2) * T, w=(c1 - c0 + 1) * T, h=T)


def spikes(name, c0, c1):
    obj(name, "spikes", c0 * T, FLOOR * T - 16, w=(c1 - c0 + 1) * T, h=16)


def patrol(name, typ, c0, c1, y=GROUND_Y):
    obj(name + "l", "markerl", c0 * T + 8, 416.0, w=16, h=96)
    obj(name + "r", "markerr", c1 * T + 8, 416.0, w=16, h=96)
    obj(name, typ, (c0 + c1) / 2 * T, y)


star(6)
star(8)
spikes("spikes1", 14, 16)
star(15.5, 432.0, True)
gap("gap1", 24, 26)
star(25.5, 432.0, True)
patrol("walker", "zombie", 32, 44)
spikes("spikes2", 52, 53)
star(53, 432.0)
star(56)
gap("gap2", 63, 65)
star(64.5, 432.0, True)
flag = obj("flag", "checkpointflag", 74 * T, 473.6)
obj("respawn", "respawnpoint", 77 * T, BALL_Y)
start_sign = obj("startsign", "sign", 160, 467.2,
                 [prop("SpriteRenderer.sprite", "string", "sign_go"), prop("active", "bool", False)])
obj("checkpointsign", "sign", 78 * T, 435.2,
    [prop("tag", "string", "cc1"), prop("SpriteRenderer.sprite", "string", "sign_checkpoint")])
after_sign = obj("aftersign", "sign", 80 * T, 467.2,
                 [prop("SpriteRenderer.sprite", "string", "sign_arrow"), prop("active", "bool", False)])
obj("objectmanager", "objectmanager", 74 * T, 320,
    [prop("ObjectManger.target1", "int", 1), prop("ObjectManger.F1.0", "object", start_sign),
     prop("ObjectManger.target2", "int", 1), prop("ObjectManger.F2.0", "object", after_sign)])
obj("chaser1", "chasezombie", 85 * T, 336.0)
gap("gap3", 98, 100, chaser=True)
star(99.5, 432.0, True)
spikes("spikes3", 110, 111)
star(110.5, 432.0)
obj("chaser2", "chasezombie", 120.5 * T, GROUND_Y)
star(120.5, 420.0, True)
gap("gap4", 128, 130, chaser=True)
star(129.5, 432.0, True)
star(141.5, 409.6, True)
obj("levelend", "levelend", 150 * T, 416.0, w=32, h=96)
assert n[0] == 12, n[0]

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
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "clevel10.tmj")
with open(out, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(out))
