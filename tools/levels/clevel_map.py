"""Shared builder for the chapter-one level maps: writes a map-editor JSON
map (1.8) with the embedded terrain tileset, the level manager, the six
balls and their cameras, and whatever the level script adds. One tile is
one metre; x and y given here are in tiles, y counted down from the top as
in the editor, and the ground surface of a plain floor is row 16."""
import json

T = 32  # pixels a tile
FLOOR = 16  # first ground row


class Level:
    def __init__(self, name, number, width=130, height=20):
        self.name, self.number, self.w, self.h = name, number, width, height
        self.tiles = [[0] * width for _ in range(height)]
        self.deco = [[0] * width for _ in range(height)]  # drawn under ground lines, not solid
        self.objects = []
        self.next_id = 1
        # Walls at both ends, floor across.
        for r in range(6, height):
            self.tiles[r][0] = self.tiles[r][width - 1] = 1 if r == 6 else 2
        for c in range(width):
            self.tiles[FLOOR][c] = 1
            for r in range(FLOOR + 1, height):
                self.tiles[r][c] = 2
        self.tiles[FLOOR][0] = 2
        self.tiles[FLOOR][width - 1] = 2
        self._header()

    # --- terrain -----------------------------------------------------------
    def gap(self, c0, c1, bottom=None):
        """Clears columns c0..c1-1 from the floor down (to `bottom`, a row left
        solid, or all the way)."""
        for c in range(c0, c1):
            for r in range(FLOOR, self.h):
                if bottom is None or r < bottom:
                    self.tiles[r][c] = 0
            if bottom is not None and bottom < self.h:
                self.tiles[bottom][c] = 1

    def block(self, c0, c1, top):
        """Solid ground from row `top` down over columns c0..c1-1."""
        for c in range(c0, c1):
            for r in range(top, self.h):
                self.tiles[r][c] = 1 if r == top else 2

    # --- objects -----------------------------------------------------------
    def obj(self, type_, name, x, y, w=0, h=0, props=None, **extra):
        o = {"id": self.next_id, "name": name, "type": type_, "rotation": 0, "visible": True,
             "x": round(x * T, 2), "y": round(y * T, 2), "width": w * T, "height": h * T}
        if not w and not h:
            o["point"] = True
        if props:
            o["properties"] = props
        o.update(extra)
        self.next_id += 1
        self.objects.append(o)
        return o["id"]

    def line(self, name, points):
        """Ground polyline through (x, y) tile points."""
        x0, y0 = points[0]
        self._under(points)
        return self.obj("groundline", name, x0, y0,
                        polyline=[{"x": (x - x0) * T, "y": (y - y0) * T} for x, y in points])

    def _under(self, points):
        """Decorative tiles under a ground line, so the slope shows: every
        cell whose centre lies below the line, grass on top."""
        for (xa, ya), (xb, yb) in zip(points, points[1:]):
            for c in range(int(xa), int(-(-xb // 1))):
                cx = c + 0.5
                if not xa <= cx <= xb or xb == xa:
                    continue
                y = ya + (yb - ya) * (cx - xa) / (xb - xa)
                top = None
                for r in range(6, self.h):
                    if r + 0.5 >= y and not self.tiles[r][c]:
                        self.deco[r][c] = 2
                        top = r if top is None else top
                if top is not None and (top == 0 or not self.tiles[top - 1][c]):
                    self.deco[top][c] = 1

    def star(self, x, surface, above=0.6, sparkle=False):
        self.stars += 1
        return self.obj("sparklestar" if sparkle else "star", "star%d" % self.stars, x, surface - above)

    def zombie(self, type_, x, surface, left=None, right=None, name=None):
        self.zombies += 1
        name = name or "zombie%d" % self.zombies
        if left is not None:
            self.obj("markerl", name + "l", left - 0.25, surface - 3, 0.5, 3)
            self.obj("markerr", name + "r", right - 0.25, surface - 3, 0.5, 3)
        dy = {"zombie_roller": 0.51, "zombie_glider": 1.4}.get(type_, 0.66)
        return self.obj(type_, name, x, surface - dy)

    def pit(self, c0, c1, bottom_row):
        return self.obj("pit", "pit%d" % c0, c0, bottom_row - 1.5, c1 - c0, 1.5)

    def spikes(self, x, w, surface):
        return self.obj("spikes", "spikes%d" % int(x), x, surface - 0.5, w, 0.5)

    def checkpoint(self, x, surface=FLOOR):
        flag = self.obj("checkpointflag", "flag", x, surface - 1.2)
        self.obj("respawnpoint", "respawn", x + 2, surface - 0.6)
        sign = self.obj("sign", "checkpointsign", x + 2.5, surface - 2.4, props=[
            {"name": "tag", "type": "string", "value": "cc1"},
            {"name": "SpriteRenderer.sprite", "type": "string", "value": "sign_checkpoint"}])
        after = self.obj("sign", "aftersign", x + 5, surface - 1.4, props=[
            {"name": "SpriteRenderer.sprite", "type": "string", "value": "sign_arrow"},
            {"name": "active", "type": "bool", "value": False}])
        self.obj("objectmanager", "objectmanager", x - 2, 10, props=[
            {"name": "ObjectManger.target1", "type": "int", "value": 1},
            {"name": "ObjectManger.F1.0", "type": "object", "value": self.startsign},
            {"name": "ObjectManger.target2", "type": "int", "value": 1},
            {"name": "ObjectManger.F2.0", "type": "object", "value": after}])

    def level_end(self, x, surface=FLOOR):
        return self.obj("levelend", "levelend", x, surface - 3, 1, 3)

    def _header(self):
        self.stars = self.zombies = 0
        props = [{"name": "GameManger.levelnumber", "type": "string", "value": "level%d" % self.number},
                 {"name": "GameManger.levelpoint", "type": "string", "value": "fail%d" % self.number}]
        props += [{"name": "GameManger.p%d" % i, "type": "object", "value": 1 + 2 * i} for i in range(1, 7)]
        props += [{"name": "GameManger.cam%d" % i, "type": "object", "value": 2 + 2 * i} for i in range(1, 7)]
        self.obj("gamemanager", "gamemanager", 0, 20, props=props)
        self.obj("fade", "fade", 2, 10)
        off = [{"name": "active", "type": "bool", "value": False}]
        for i in range(1, 7):
            self.obj("ball%d" % i, "p%d" % i, 3, 15.4, props=None if i == 1 else off)
            self.obj("ballcamera", "cam%d" % i, 3, 14, props=None if i == 1 else off)
        self.startsign = self.obj("sign", "startsign", 5, 14.6, props=[
            {"name": "SpriteRenderer.sprite", "type": "string", "value": "sign_go"},
            {"name": "active", "type": "bool", "value": False}])

    def write(self, path):
        assert self.stars + self.zombies == 15, (self.stars, self.zombies)
        m = {"compressionlevel": -1, "type": "map", "version": "1.8", "tiledversion": "1.8.2",
             "orientation": "orthogonal", "renderorder": "right-down", "width": self.w, "height": self.h,
             "tilewidth": T, "tileheight": T, "infinite": False, "nextlayerid": 4,
             "nextobjectid": self.next_id,
             "properties": [{"name": "gravity", "type": "float", "value": -9.81}],
             "tilesets": [{"firstgid": 1, "name": "terrain", "image": "terrain-tiles.png", "imagewidth": 64,
                           "imageheight": 32, "tilewidth": 32, "tileheight": 32, "tilecount": 2, "columns": 2,
                           "margin": 0, "spacing": 0}],
             "layers": [
                 {"id": 3, "type": "tilelayer", "name": "slopes", "width": self.w, "height": self.h, "x": 0,
                  "y": 0, "opacity": 1, "visible": True, "data": [t for row in self.deco for t in row],
                  "properties": [{"name": "collide", "type": "bool", "value": False}]},
                 {"id": 1, "type": "tilelayer", "name": "terrain", "width": self.w, "height": self.h, "x": 0,
                  "y": 0, "opacity": 1, "visible": True, "data": [t for row in self.tiles for t in row]},
                 {"id": 2, "type": "objectgroup", "name": "objects", "draworder": "topdown", "opacity": 1,
                  "visible": True, "x": 0, "y": 0, "objects": self.objects}]}
        with open(path, "w") as f:
            json.dump(m, f, indent=1)
            f.write("\n")
