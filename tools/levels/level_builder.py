"""The level builder: every map generator writes its map through it.

Units are tiles, and a tile is a metre (32 pixels): x counts right from the
map's left edge and y down from its top, as the map editor shows them.
Ranges are edges: fill(x0, x1, y0, y1) covers the columns x0 .. x1-1 and the
rows y0 .. y1-1.

Every object has a name unique in its map, and its id is derived from that
name, so adding or removing an object leaves every other id as it was. An
object property that refers to another object takes the handle the builder
returned for it (`Obj`); the id is filled in when the map is written.

`Map` is any map: tile layers, object layers, objects. `Level` is a chapter
level: the floor and side walls, the level manager with the six balls and
their cameras, stars, zombies, hazards and the checkpoint.
"""
import json
import math
import os
import sys
import zlib

T = 32          # pixels a tile
GRASS, EARTH = 1, 2
FLOOR = 16      # top row of a level's ground
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ID_RANGE = 9_000_000  # ids are 1000000 .. 9999999
# Levels that are boss arenas. An arena stops every music player; the levels
# after it in its chapter play from the next numbered slot, since a stopped
# slot spawns nothing until the level select has opened.
BOSS_ARENAS = (15, 30, 45, 60, 75, 90, 105, 110, 120)
# The editor's pictures of the prefabs (tools/levels/make_tiled_project.py),
# as maps in assets/scenes name it.
PREFAB_TILESET = "../../tiled/prefabs.tsj"
TERRAIN_TILESET = {"firstgid": 1, "name": "terrain", "image": "terrain-tiles.png", "imagewidth": 64,
                   "imageheight": 32, "tilewidth": 32, "tileheight": 32, "tilecount": 2, "columns": 2,
                   "margin": 0, "spacing": 0}


def assets_out():
    """The asset folder a generator writes into: the one given on its command
    line, else the game's own (assets/)."""
    return sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")


def px(v):
    """Tiles to pixels, kept to the hundredth (whole numbers stay whole)."""
    p = round(v * T, 2)
    return int(p) if p == int(p) else p


def prefab_pictures():
    """prefab -> (tile id, width, height) in the prefab tileset."""
    path = os.path.join(ROOT, "tiled", "prefabs.tsj")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        tiles = json.load(f)["tiles"]
    return {t["type"]: (t["id"], t["imagewidth"], t["imageheight"]) for t in tiles}


PICTURES = prefab_pictures()


def object_id(name):
    """The id of the object named `name`: the same in every run and every map."""
    return 1_000_000 + zlib.crc32(name.encode()) % ID_RANGE


class Obj:
    """A handle on a placed object: pass it as the value of an object property."""

    def __init__(self, owner, data):
        self.owner, self.data = owner, data

    @property
    def name(self):
        return self.data["name"]

    @property
    def id(self):
        return self.data["id"]

    def set(self, name, value, kind=None):
        """Sets property `name` (a later set replaces an earlier one, in place)."""
        kind = kind or kind_of(value)
        props = self.data.setdefault("properties", [])
        for p in props:
            if p["name"] == name:
                p["type"], p["value"] = kind, value
                return self
        props.append({"name": name, "type": kind, "value": value})
        return self


def kind_of(value):
    if isinstance(value, Obj):
        return "object"
    if isinstance(value, bool):
        return "bool"
    if isinstance(value, int):
        return "int"
    if isinstance(value, float):
        return "float"
    if isinstance(value, str):
        return "string"
    raise TypeError("no property kind for %r" % (value,))


class Map:
    def __init__(self, name, width, height, generator=None, properties=None):
        """`generator` is the script that writes the map (its path is kept in
        the map's "generator" property); by default the running script."""
        self.name, self.w, self.h = name, width, height
        self.generator = os.path.relpath(os.path.abspath(generator or sys.argv[0]), ROOT)
        self.properties = dict(properties or {})
        self.tilesets = []
        self.layers = []
        self.names = {}
        self.ids = {}
        self.objects = None  # the object list of the last object layer added

    # --- layers -------------------------------------------------------------
    def tile_layer(self, name, layer_id, properties=None):
        """A tile layer of the map's size, all empty; returns its rows."""
        rows = [[0] * self.w for _ in range(self.h)]
        layer = {"id": layer_id, "type": "tilelayer", "name": name, "width": self.w, "height": self.h,
                 "x": 0, "y": 0, "opacity": 1, "visible": True, "rows": rows}
        if properties:
            layer["properties"] = [{"name": k, "type": kind_of(v), "value": v} for k, v in properties.items()]
        self.layers.append(layer)
        return rows

    def object_layer(self, name, layer_id):
        self.objects = []
        self.layers.append({"id": layer_id, "type": "objectgroup", "name": name, "draworder": "topdown",
                            "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": self.objects})

    # --- objects ------------------------------------------------------------
    def obj(self, prefab, name, x, y, w=0, h=0, props=None, polyline=None):
        """Places prefab `prefab` as object `name`: a point at (x, y), or a
        w x h rectangle whose top-left corner is (x, y), or a polyline through
        (x, y) tile points (its first point the object's position). `props`
        maps property names to values (an `Obj` for a reference)."""
        if not name:
            raise ValueError("every object needs a name")
        if name in self.names:
            raise ValueError("%s: two objects named %r" % (self.name, name))
        oid = object_id(name)
        if oid in self.ids:
            raise ValueError("%s: objects %r and %r get the same id %d: rename one"
                             % (self.name, self.ids[oid], name, oid))
        o = {"id": oid, "name": name, "type": prefab, "rotation": 0, "visible": True}
        if polyline:
            x, y = polyline[0]
            o.update(x=px(x), y=px(y), width=0, height=0,
                     polyline=[{"x": px(px_x - x), "y": px(px_y - y)} for px_x, px_y in polyline])
        elif not w and not h and self._as_tile(o, prefab, px(x), px(y)):
            pass
        else:
            o.update(x=px(x), y=px(y), width=px(w), height=px(h))
            if not w and not h:
                o["point"] = True
        handle = Obj(self, o)
        for k, v in (props or {}).items():
            handle.set(k, v)
        self.names[name] = handle
        self.ids[oid] = name
        self.objects.append(o)
        return handle

    def _as_tile(self, o, prefab, cx, cy):
        """Places a prefab that has a picture as a tile object centred on
        (cx, cy) pixels, so the editor shows it as the game draws it. The
        game finds the centre from the picture's bottom-left corner; where
        that sum would not give (cx, cy) to the last bit, a point it stays."""
        if prefab not in PICTURES:
            return False
        tile, w, h = PICTURES[prefab]
        x, y = cx - w / 2, cy + h / 2
        if x + w / 2 != cx or y - h / 2 != cy:
            return False
        x, y = (int(v) if v == int(v) else v for v in (x, y))
        o.update(gid=self._prefab_gid(tile), x=x, y=y, width=w, height=h)
        return True

    def _prefab_gid(self, tile):
        for ts in self.tilesets:
            if ts.get("source") == PREFAB_TILESET:
                return ts["firstgid"] + tile
        first = 1 + sum(ts.get("tilecount", 0) for ts in self.tilesets)
        self.tilesets.append({"firstgid": first, "source": PREFAB_TILESET})
        return first + tile

    # --- writing ------------------------------------------------------------
    def to_json(self):
        props = {"generator": self.generator}
        props.update(self.properties)
        layers = []
        for layer in self.layers:
            layer = dict(layer)
            if "rows" in layer:
                rows = layer.pop("rows")
                extra = layer.pop("properties", None)
                layer["data"] = Rows(rows)
                if extra:
                    layer["properties"] = extra
            if "objects" in layer:
                layer["objects"] = [resolved(o) for o in layer["objects"]]
            layers.append(layer)
        return {"compressionlevel": -1, "type": "map", "version": "1.8", "tiledversion": "1.8.2",
                "orientation": "orthogonal", "renderorder": "right-down", "width": self.w, "height": self.h,
                "tilewidth": T, "tileheight": T, "infinite": False,
                "nextlayerid": max([l["id"] for l in self.layers] + [0]) + 1,
                "nextobjectid": max(list(self.ids) + [0]) + 1,
                "properties": [{"name": k, "type": kind_of(v), "value": v} for k, v in props.items()],
                "tilesets": self.tilesets, "layers": layers}

    def text(self):
        return dumps(self.to_json()) + "\n"

    def write(self):
        """Writes the map as scenes/NAME.tmj in the asset folder (`assets_out`)."""
        path = os.path.join(assets_out(), "scenes", self.name + ".tmj")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.text())
        print("wrote", os.path.relpath(os.path.abspath(path), ROOT))


def resolved(o):
    if "properties" not in o:
        return o
    o = dict(o)
    o["properties"] = [dict(p, value=p["value"].id) if isinstance(p["value"], Obj) else p for p in o["properties"]]
    return o


class Rows(list):
    """Tile data, written a map row a line."""


def dumps(v, pad=""):
    """JSON in the map editor's layout, one space a level, with flat objects
    (no nested list or object) on one line and tile data a row a line."""
    inner = pad + " "
    if isinstance(v, Rows):
        if not v:
            return "[]"
        return "[\n" + ",\n".join(inner + ",".join(str(t) for t in row) for row in v) + "\n" + pad + "]"
    if isinstance(v, dict):
        if all(not isinstance(x, (dict, list)) for x in v.values()):
            return json.dumps(v)
        return "{\n" + ",\n".join(inner + json.dumps(k) + ": " + dumps(x, inner) for k, x in v.items()) + "\n" + pad + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        return "[\n" + ",\n".join(inner + dumps(x, inner) for x in v) + "\n" + pad + "]"
    return json.dumps(v)


class Level(Map):
    """A chapter level `number`: a floor across at row FLOOR, walls at both
    ends, the level manager, the fade and the six balls with their cameras
    (ball 1 on, the others waiting for the player's choice). Fifteen stars a
    level: pickups and zombies together (`write` checks the count)."""

    BALL_Y = 15.4     # a ball or star resting on the floor
    ZOMBIE_ABOVE = {"zombie_roller": 0.51, "zombie_glider": 1.4, "zombie_hanging": 0.95, "zombie_keyed": 0.51,
                    "zombie_carrier": 0.51, "zombie_carrier1": 0.51, "zombie_carrier2": 0.51,
                    "zombie_cube1": 0.51, "zombie_cube2": 0.51, "zombie_cube3": 0.51, "zombie_cube4": 0.51,
                    "zombie_legminion": 0.51, "zombie_bombcarrier": 0.51}


    def __init__(self, number, width, height=20, slopes_layer=False, generator=None):
        super().__init__("clevel%d" % number, width, height, generator, {"gravity": -9.81})
        self.number = number
        self.tilesets = [dict(TERRAIN_TILESET)]
        # Slope decoration (drawn, not solid) under the terrain, when asked for.
        self.deco = self.tile_layer("slopes", 3, {"collide": False}) if slopes_layer else None
        self.grid = self.tile_layer("terrain", 1)
        self.object_layer("objects", 2)
        self.stars = self.zombies = 0
        # Floor across, walls at both ends.
        self.fill(0, width, FLOOR, height)
        self.fill(0, width, FLOOR, FLOOR + 1, GRASS)
        for c in (0, width - 1):
            self.fill(c, c + 1, 6, FLOOR + 1)
            self.grid[6][c] = GRASS
        self.manager = self.obj("gamemanager", "gamemanager", 0, 20, props={
            "GameManger.levelnumber": "level%d" % number, "GameManger.levelpoint": "fail%d" % number})
        self.obj("fade", "fade", 2, 10)
        self.balls, self.cameras = [], []
        for i in range(1, 7):
            off = None if i == 1 else {"active": False}
            # newX: the rate the backdrop's clouds drift at.
            self.balls.append(self.obj("ball%d" % i, "p%d" % i, 3, self.BALL_Y, props=dict(off or {}, **{"CatControl.newX": 1.0})))
            self.cameras.append(self.obj("ballcamera", "cam%d" % i, 3, 14, props=off))
        for i, (ball, cam) in enumerate(zip(self.balls, self.cameras), 1):
            self.manager.set("GameManger.p%d" % i, ball)
            self.manager.set("GameManger.cam%d" % i, cam)
        self.startsign = None
        # A backdrop for each ten levels, four in turn; music for each chapter of thirty.
        self.obj("backdrop%d" % ((number - 1) // 10 % 4 + 1), "backdrop", 1, 3)
        music = self.obj(self.music(), "music", 1, 2)
        if music.data["type"].startswith("levelmusicslot"):
            music.set("track/AudioSource.clip", "chapter%d_music" % ((number - 1) // 30 % 4 + 1))

    def music(self):
        """The prefab that plays this level's music: the chapter's track in
        slot 0, or after the chapter's boss arenas in the next free slot (with
        the chapter's track set on it)."""
        chapter = (self.number - 1) // 30
        before = [n for n in BOSS_ARENAS if (n - 1) // 30 == chapter and n < self.number]
        if before:
            return "levelmusicslot%d" % len(before)
        return "levelmusic%d" % (chapter % 4 + 1)

    # --- terrain --------------------------------------------------------------
    def fill(self, x0, x1, y0, y1, tile=EARTH):
        """Sets the tiles of columns x0..x1-1, rows y0..y1-1 (0 clears them)."""
        for r in range(y0, y1):
            for c in range(x0, x1):
                self.grid[r][c] = tile

    def block(self, x0, x1, top, bottom=None):
        """Solid ground over columns x0..x1-1 from row `top` down to `bottom`
        (the floor by default, else the map's foot), grass on top."""
        bottom = bottom if bottom is not None else (FLOOR if top < FLOOR else self.h)
        self.fill(x0, x1, top, bottom)
        self.fill(x0, x1, top, top + 1, GRASS)

    def dig(self, x0, x1, depth):
        """A gap `depth` rows into the floor over columns x0..x1-1, with grass on
        its bottom."""
        self.fill(x0, x1, FLOOR, FLOOR + depth, 0)
        self.fill(x0, x1, FLOOR + depth, FLOOR + depth + 1, GRASS)

    def line(self, name, points, under=None):
        """A ground polyline through (x, y) tile points. With a slopes layer
        the cells under it are drawn (grass on top), so the slope shows."""
        if under is None:
            under = self.deco is not None
        if under:
            self._under(points)
        return self.obj("groundline", name, 0, 0, polyline=points)

    def _under(self, points):
        for (xa, ya), (xb, yb) in zip(points, points[1:]):
            for c in range(int(xa), int(-(-xb // 1))):
                cx = c + 0.5
                if not xa <= cx <= xb or xb == xa:
                    continue
                y = ya + (yb - ya) * (cx - xa) / (xb - xa)
                top = None
                for r in range(6, self.h):
                    if r + 0.5 >= y and not self.grid[r][c]:
                        self.deco[r][c] = EARTH
                        top = r if top is None else top
                if top is not None and (top == 0 or not self.grid[top - 1][c]):
                    self.deco[top][c] = GRASS

    # --- pickups, zombies, hazards ---------------------------------------------
    def star(self, x, y=None, sparkle=False, name=None):
        """A star centred at (x, y), resting on the floor by default."""
        self.stars += 1
        return self.obj("sparklestar" if sparkle else "star", name or "star%g" % x,
                        x, self.BALL_Y if y is None else y)

    def zombie(self, prefab, x, surface=FLOOR, left=None, right=None, y=None, name=None, above=None, props=None,
               stars=1):
        """A zombie standing on the ground whose top is `surface` (or centred at
        y), walking between turn markers centred at `left` and `right` when
        given. Each zombie counts the stars its kill pays (`stars`: one, three
        for the cube zombies that pay two of their own, none for one the
        level does not count on)."""
        self.zombies += stars
        name = name or "%s%g" % (prefab, x)
        if left is not None:
            self.obj("markerl", name + "l", left - 0.25, surface - 3, 0.5, 3)
            self.obj("markerr", name + "r", right - 0.25, surface - 3, 0.5, 3)
        if y is None:
            y = surface - (above if above is not None else self.ZOMBIE_ABOVE.get(prefab, 0.66))
        return self.obj(prefab, name, x, y, props=props)

    def orb(self, colour, name, x, y, gate_x, gate_top, gate_bottom=FLOOR):
        """A homing orb of `colour` waiting centred at (x, y), and the gate of
        its colour standing over column gate_x from row gate_top down to
        gate_bottom, which bursts it on its way through."""
        self.area("orbgate_" + colour, name + "_gate", gate_x, gate_x + 1, gate_top, gate_bottom)
        return self.obj("orb_" + colour, name, x, y)

    def carrier(self, colour, x, orb, left=None, right=None, name=None):
        """A key-driven roller carrying `orb` (of its `colour`), which its
        stomp sends after the ball. Its stomp pays a star."""
        prefab = "zombie_carrier" + {"green": "", "yellow": "1", "blue": "2"}[colour]
        return self.zombie(prefab, x, left=left, right=right, name=name, props={
            {"green": "fallowbomby", "yellow": "fallowbomby1", "blue": "fallowbomby2"}[colour] + ".myfallow": orb})

    def orb_release(self, orb, colour, name, x0, x1, top=FLOOR - 4):
        """The area over x0..x1 that sends `orb` after the ball as it enters."""
        return self.area("orbrelease_" + colour, name, x0, x1, top, FLOOR, {
            {"green": "fallowo", "yellow": "fallowr", "blue": "fallowb"}[colour] + ".myfallow": orb})

    def spikes(self, x0, x1, surface=FLOOR, name=None):
        """A spike row over x0..x1 lying on the ground whose top is `surface`."""
        return self.obj("spikes", name or "spikes%g" % x0, x0, surface - 0.5, x1 - x0, 0.5)

    def pit(self, x0, x1, bottom=FLOOR + 3, name=None):
        """The deadly area at the bottom of a gap over x0..x1 (bottom: the row
        the gap's floor is on)."""
        return self.obj("pit", name or "pit%g" % x0, x0, bottom - 1.5, x1 - x0, 1.5)

    def trench(self, x0, x1, top, name=None):
        """The spikes that kill a chaser ("timercircle"), one tile deep from row `top`."""
        return self.obj("timercircle", name or "trench%g" % x0, x0, top, x1 - x0, 1)

    def area(self, prefab, name, x0, x1, y0, y1, props=None):
        """A trigger area over x0..x1, y0..y1."""
        return self.obj(prefab, name, x0, y0, x1 - x0, y1 - y0, props)

    # --- colour keys and gates ------------------------------------------------
    def colour_key(self, colour, name, x):
        """A key of `colour` resting on the floor at x, for the ball to push."""
        return self.obj("key" + colour, name, x, FLOOR - 0.45)

    def colour_gate(self, colour, name, x):
        """A gate of `colour` whose bars stand over column x (four metres high),
        and a kerb a metre high three steps beyond it that stops its key; the
        ball jumps both, taking the star over them."""
        self.block(x + 3, x + 4, FLOOR - 1)
        self.star(x + 3.5, 12.5, name="star_" + name)
        return self.obj("gate" + colour, name, x - 0.7, FLOOR - 4, 2.4, 4)

    def level_end(self, x, surface=FLOOR, name="levelend"):
        return self.obj("levelend", name, x, surface - 3, 1, 3)

    def pad(self, prefab, name, x, surface=FLOOR, w=1.5, h=0.6, tilt=0, props=None):
        """A force pad w x h standing half sunk in the ground whose top is
        `surface`, centred on column x. `tilt` turns it that many degrees clockwise about
        its centre, as the editor shows it: a pad that throws along its own up
        (`padangle`) then throws to the right."""
        a = math.radians(tilt)
        cx, cy = x, surface
        x0 = cx - (w / 2 * math.cos(a) - h / 2 * math.sin(a))
        y0 = cy - (w / 2 * math.sin(a) + h / 2 * math.cos(a))
        o = self.obj(prefab, name, round(x0, 3), round(y0, 3), w, h, props)
        o.data["rotation"] = tilt
        return o

    # --- movers -----------------------------------------------------------------
    def mover(self, prefab, name, points, props=None, w=0, h=0):
        """A mover on a path of its own through (x, y) points; it stands on the
        first one. A rectangle mover (w, h) is centred there."""
        path = [self.obj("pathpoint", "%s_p%d" % (name, i), x, y) for i, (x, y) in enumerate(points)]
        x, y = points[0]
        m = self.obj(prefab, name, x - w / 2, y - h / 2, w, h)
        for i, p in enumerate(path):
            m.set("MovementPath.PathSequence.%d" % i, p)
        for k, v in (props or {}).items():
            m.set(k, v)
        return m

    # --- doors ------------------------------------------------------------------
    def door(self, name, x, shut=False, height=4, surface=FLOOR, prefab="door"):
        """A door over column x, standing on the ground whose top is `surface`
        when shut and lifted its own height when open: `isopen` 1 lifts it
        (t1), 2 lowers it (t2). It starts open unless `shut`."""
        top = surface - height
        comp = {"door": "open", "door1": "open1", "door2": "open2"}[prefab]
        up = self.obj("pathpoint", name + "_open", x + 0.5, top - height / 2)
        down = self.obj("pathpoint", name + "_shut", x + 0.5, top + height / 2)
        y = top if shut else top - height
        return self.obj(prefab, name, x, y, 1, height, {comp + ".t1": up, comp + ".t2": down})

    # --- lifts ------------------------------------------------------------------
    def lift(self, name, x0, top, w=3, hole=1):
        """A lift (`news`) w wide in a shaft dug `hole` rows into the floor at
        columns x0..x0+w-1, beside a ledge whose top is row `top`. It rests
        on the shaft's floor, rises 1 s after it lands, stops a little above
        the ledge and falls back. Its bottom marker reaches 1.5 m up the
        shaft, so a lift that lands on a ball still rises again."""
        self.dig(x0, x0 + w, hole)
        bottom = FLOOR + hole
        stop = self.obj("pathpoint", name + "_top", x0 + w / 2, top - 0.85)
        self.area("liftbottom", name + "_e1", x0, x0 + w, bottom - 1.5, bottom)
        self.area("lifttop", name + "_e2", x0, x0 + w, top - 1.6, top - 0.8)
        # A hand's breadth narrower than the shaft, so it never rests on the ledge's corner.
        return self.obj("lift", name, x0 + 0.1, bottom - 0.5, w - 0.2, 0.5, {"news.t1": stop})

    # --- the checkpoint -----------------------------------------------------------
    def start_sign(self, x=5, y=14.6):
        """The sign shown at the start, hidden once the checkpoint is raised."""
        self.startsign = self.obj("sign", "startsign", x, y, props={
            "SpriteRenderer.sprite": "sign_go", "active": False})
        return self.startsign

    def checkpoint(self, x, surface=FLOOR, respawn=None, sign=None, after=None, manager=None):
        """The flag at x, its respawn point (x + 2 by default), the "cc1" sign
        shown on a restart there (x + 2.5), and the object manager (at x - 2)
        swapping the start sign for the one after the flag (x + 5)."""
        flag = self.obj("checkpointflag", "flag", x, surface - 1.2)
        self.obj("respawnpoint", "respawn", x + 2 if respawn is None else respawn, surface - 0.6)
        start = self.startsign or self.start_sign()
        self.obj("sign", "checkpointsign", x + 2.5 if sign is None else sign, surface - 2.4,
                 props={"tag": "cc1", "SpriteRenderer.sprite": "sign_checkpoint"})
        after_sign = self.obj("sign", "aftersign", x + 5 if after is None else after, surface - 1.4,
                              props={"SpriteRenderer.sprite": "sign_arrow", "active": False})
        self.obj("objectmanager", "objectmanager", x - 2 if manager is None else manager, 10, props={
            "ObjectManger.target1": 1, "ObjectManger.F1.0": start,
            "ObjectManger.target2": 1, "ObjectManger.F2.0": after_sign})
        return flag

    def write(self):
        if self.stars + self.zombies != 15:
            raise ValueError("%s: %d stars and %d zombies make %d, not 15"
                             % (self.name, self.stars, self.zombies, self.stars + self.zombies))
        super().write()


class Arena(Level):
    """A boss arena: a chapter level with the arena's own music, whose fight
    gives the stars (a won fight adds fifteen), so it needs no pickups."""

    def music(self):
        return "bossmusic"

    def write(self):
        Map.write(self)
