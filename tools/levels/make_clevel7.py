#!/usr/bin/env python3
"""Writes assets/scenes/clevel7.tmj: the chasing zombies in earnest.

Three traps, each a trench with spikes at its bottom ("timercircle") that a
chasing zombie cannot jump: a chaser waiting on a ledge against its stop, a
chaser shut in behind a low wall that the ball jumps over and then outruns,
and two chasers on one ledge after the checkpoint with a wider trench.
Eleven pickups and four chasers make the fifteen stars.

  tools/levels/make_clevel7.py            (writes the scene in place)
"""
import json
import os

W, H = 140, 20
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

# Trap 1: stop and ledge, trench after its end.
fill(14, 14, 9, 10)
grid[9][14] = 1
fill(14, 25, 11, 11, 1)
dig(30, 32)
# Trap 2: a low wall with a chaser shut in behind it, a long run, a trench.
fill(44, 45, 14, 15)
grid[14][44] = grid[14][45] = 1
dig(74, 76)
# Trap 3: two chasers on one ledge, a wider trench.
fill(90, 90, 9, 10)
grid[9][90] = 1
fill(90, 103, 11, 11, 1)
dig(109, 112)
# A block to finish on.
fill(124, 127, 14, 15)
for c in range(124, 128):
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


gm = [prop("GameManger.levelnumber", "string", "level7"), prop("GameManger.levelpoint", "string", "fail7")]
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


def trench(name, c0, c1):
    obj(name, "timercircle", c0 * T, (FLOOR + 1) * T, w=(c1 - c0 + 1) * T, h=T)


star(6)
star(8)
obj("chaser1", "chasezombie", 17 * T, 336.0)
trench("trap1", 30, 32)
star(31.5, 432.0, True)
star(38)
obj("chaser2", "chasezombie", 46.5 * T, GROUND_Y)
star(46.5, 420.0, True)          # over the shut-in chaser, taken in the jump
star(58)
trench("trap2", 74, 76)
star(75.5, 432.0, True)
flag = obj("flag", "checkpointflag", 82 * T, 473.6)
obj("respawn", "respawnpoint", 85 * T, BALL_Y)
start_sign = obj("startsign", "sign", 160, 467.2,
                 [prop("SpriteRenderer.sprite", "string", "sign_go"), prop("active", "bool", False)])
obj("checkpointsign", "sign", 86 * T, 435.2,
    [prop("tag", "string", "cc1"), prop("SpriteRenderer.sprite", "string", "sign_checkpoint")])
after_sign = obj("aftersign", "sign", 88 * T, 467.2,
                 [prop("SpriteRenderer.sprite", "string", "sign_arrow"), prop("active", "bool", False)])
obj("objectmanager", "objectmanager", 82 * T, 320,
    [prop("ObjectManger.target1", "int", 1), prop("ObjectManger.F1.0", "object", start_sign),
     prop("ObjectManger.target2", "int", 1), prop("ObjectManger.F2.0", "object", after_sign)])
star(87)
obj("chaser3", "chasezombie", 93 * T, 336.0)
obj("chaser4", "chasezombie", 96 * T, 336.0)
trench("trap3", 109, 112)
star(110.5, 432.0, True)
star(118)
star(125.5, 409.6, True)
obj("levelend", "levelend", 134 * T, 416.0, w=32, h=96)
assert n[0] == 11, n[0]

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
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "clevel7.tmj")
with open(out, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(out))
