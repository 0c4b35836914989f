"""Shared part of the chapter-one level generators: a tile grid with its floor
and side walls, placed objects, the level manager with the six balls and their
cameras, numbered stars, and the map file written in place."""
import json
import os
import sys

H = 20               # rows of every map
FLOOR = 16           # top row of the ground
T = 32               # pixels a tile
BALL_Y = 492.8       # a ball or star resting on the floor
GROUND_Y = 490.88    # a zombie resting on the floor


def prop(name, typ, value):
    return {"name": name, "type": typ, "value": value}


class Level:
    def __init__(self, number, width):
        self.number, self.W = number, width
        self.grid = [[0] * width for _ in range(H)]
        self.objects = []
        self.n = [0]  # stars placed
        # Ground, side walls.
        self.fill(0, width - 1, FLOOR, H - 1)
        for c in range(width):
            self.grid[FLOOR][c] = 1
        self.fill(0, 0, 7, FLOOR)
        self.fill(width - 1, width - 1, 7, FLOOR)
        self.grid[6][0] = self.grid[6][width - 1] = 1
        # The level manager, the fade and the six balls with their cameras
        # (ball 1 on, the others waiting for the player's choice).
        gm = [prop("GameManger.levelnumber", "string", "level%d" % number),
              prop("GameManger.levelpoint", "string", "fail%d" % number)]
        for i in range(1, 7):
            gm.append(prop("GameManger.p%d" % i, "object", 1 + 2 * i))
        for i in range(1, 7):
            gm.append(prop("GameManger.cam%d" % i, "object", 2 + 2 * i))
        self.obj("gamemanager", "gamemanager", 0, 640, gm)
        self.obj("fade", "fade", 64, 320)
        off = [prop("active", "bool", False)]
        for i in range(1, 7):
            self.obj("p%d" % i, "ball%d" % i, 96, BALL_Y, None if i == 1 else off)
            self.obj("cam%d" % i, "ballcamera", 96, 448, None if i == 1 else off)

    def fill(self, c0, c1, r0, r1, v=2):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.grid[r][c] = v

    def dig(self, c0, c1, depth=2):
        for r in range(FLOOR, FLOOR + depth):
            for c in range(c0, c1 + 1):
                self.grid[r][c] = 0
        for c in range(c0, c1 + 1):
            self.grid[FLOOR + depth][c] = 1

    def obj(self, name, typ, x, y, props=None, w=0, h=0):
        o = {"id": len(self.objects) + 1, "name": name, "type": typ, "rotation": 0, "visible": True,
             "x": x, "y": y, "width": w, "height": h}
        if not w:
            o["point"] = True
        if props:
            o["properties"] = props
        self.objects.append(o)
        return o["id"]

    def star(self, col, y=BALL_Y, sparkle=False):
        self.n[0] += 1
        self.obj("star%d" % self.n[0], "sparklestar" if sparkle else "star", col * T, y)

    def spikes(self, name, c0, c1, surface=FLOOR):
        self.obj(name, "spikes", c0 * T, surface * T - 16, w=(c1 - c0 + 1) * T, h=16)

    def patrol(self, name, typ, c0, c1, y=None, surface=FLOOR):
        """A walker between its two turn markers, on the ground whose top row
        is `surface` (a ledge, or the floor's level over a gap for a glider)."""
        top = (surface - 3.0) * T
        self.obj(name + "l", "markerl", c0 * T + 8, top, w=16, h=96)
        self.obj(name + "r", "markerr", c1 * T + 8, top, w=16, h=96)
        self.obj(name, typ, (c0 + c1) / 2 * T, GROUND_Y - (FLOOR - surface) * T if y is None else y)

    def checkpoint(self, col, respawn, sign, after):
        """The flag at `col`, its respawn point, the "cc1" sign shown on a
        restart there, and the object manager swapping the start sign for the
        one after the flag."""
        self.obj("flag", "checkpointflag", col * T, 473.6)
        self.obj("respawn", "respawnpoint", respawn * T, BALL_Y)
        start_sign = self.obj("startsign", "sign", 160, 467.2,
                              [prop("SpriteRenderer.sprite", "string", "sign_go"), prop("active", "bool", False)])
        self.obj("checkpointsign", "sign", sign * T, 435.2,
                 [prop("tag", "string", "cc1"), prop("SpriteRenderer.sprite", "string", "sign_checkpoint")])
        after_sign = self.obj("aftersign", "sign", after * T, 467.2,
                              [prop("SpriteRenderer.sprite", "string", "sign_arrow"), prop("active", "bool", False)])
        self.obj("objectmanager", "objectmanager", col * T, 320,
                 [prop("ObjectManger.target1", "int", 1), prop("ObjectManger.F1.0", "object", start_sign),
                  prop("ObjectManger.target2", "int", 1), prop("ObjectManger.F2.0", "object", after_sign)])

    def mover(self, name, typ, points, props=None, w=0, h=0):
        """A mover on a path of its own through (x, y) points in pixels; it
        stands on the first one. A rectangle mover (w, h) is centred there."""
        ids = [self.obj("%s_p%d" % (name, i), "pathpoint", x, y) for i, (x, y) in enumerate(points)]
        path = [prop("MovementPath.PathSequence.%d" % i, "object", pid) for i, pid in enumerate(ids)]
        x, y = points[0]
        return self.obj(name, typ, x - w / 2, y - h / 2, path + (props or []), w=w, h=h)

    def area(self, name, typ, c0, c1, r0, r1, props=None):
        """A trigger area over columns c0..c1 and rows r0..r1 (tile edges)."""
        return self.obj(name, typ, c0 * T, r0 * T, props, w=(c1 - c0) * T, h=(r1 - r0) * T)

    def write(self):
        """Writes the map to the path given on the command line, else in place."""
        scene = {
            "compressionlevel": -1, "type": "map", "version": "1.8", "tiledversion": "1.8.2",
            "orientation": "orthogonal", "renderorder": "right-down", "width": self.W, "height": H,
            "tilewidth": T, "tileheight": T, "infinite": False, "nextlayerid": 3,
            "nextobjectid": len(self.objects) + 1,
            "properties": [prop("gravity", "float", -9.81)],
            "tilesets": [{"firstgid": 1, "name": "terrain", "image": "terrain-tiles.png", "imagewidth": 64,
                          "imageheight": 32, "tilewidth": 32, "tileheight": 32, "tilecount": 2, "columns": 2,
                          "margin": 0, "spacing": 0}],
            "layers": [
                {"id": 1, "type": "tilelayer", "name": "terrain", "width": self.W, "height": H, "x": 0, "y": 0,
                 "opacity": 1, "visible": True, "data": [v for row in self.grid for v in row]},
                {"id": 2, "type": "objectgroup", "name": "objects", "draworder": "topdown", "opacity": 1,
                 "visible": True, "x": 0, "y": 0, "objects": self.objects},
            ],
        }
        out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
            os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "clevel%d.tmj" % self.number)
        with open(out, "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
        print("wrote", os.path.normpath(out))
