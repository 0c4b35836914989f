#!/usr/bin/env python3
"""Compares two maps by what the game reads from them: the map's size and
properties, every layer in order (its kind, name, visibility, properties and
tiles) and every object in order (id, name, prefab, position, size, rotation,
shape, polyline and polygon points, properties). Editor-only parts (tilesets,
draw order, opacity, version fields) and the layout of the text are ignored.

  tools/levels/map_compare.py A.tmj B.tmj            # the same ids on both sides
  tools/levels/map_compare.py --by-order A.tmj B.tmj # ids may differ: objects and
                                                     # references by their place

Prints each difference and exits non-zero when there is any.
"""
import argparse
import json
import sys

OBJECT_DEFAULTS = {"name": "", "type": "", "x": 0, "y": 0, "width": 0, "height": 0, "rotation": 0,
                   "visible": True, "point": False, "ellipse": False}


def number(v):
    return round(float(v), 6) if isinstance(v, (int, float)) and not isinstance(v, bool) else v


def properties(thing, ref):
    """Name -> (kind, value); object references mapped through `ref`."""
    out = {}
    for p in thing.get("properties", []):
        kind = p.get("type", "string")
        value = p.get("value")
        out[p["name"]] = (kind, ref(value) if kind == "object" else number(value))
    return out


def objects_of(layers):
    for layer in layers:
        if layer.get("type") == "group":
            yield from objects_of(layer.get("layers", []))
        for o in layer.get("objects", []):
            yield o


def canonical(m, by_order=False):
    """The map as the game sees it, as plain comparable data."""
    order = {o.get("id"): i for i, o in enumerate(objects_of(m.get("layers", [])))}

    def ref(v):
        if not by_order or v in (0, None):
            return v
        return ("object #", order.get(v, "missing %r" % (v,)))

    def obj(o):
        c = {k: number(o.get(k, d)) for k, d in OBJECT_DEFAULTS.items()}
        if o.get("class") and not o.get("type"):
            c["type"] = o["class"]
        if not by_order:
            c["id"] = o.get("id")
        for shape in ("polyline", "polygon"):
            if shape in o:
                c[shape] = [(number(p["x"]), number(p["y"])) for p in o[shape]]
        for k in ("gid", "template", "text"):
            if k in o:
                c[k] = o[k]
        c["properties"] = properties(o, ref)
        return c

    def layer(l):
        c = {"type": l.get("type"), "name": l.get("name", ""), "visible": l.get("visible", True),
             "properties": properties(l, ref)}
        if "data" in l or l.get("type") == "tilelayer":
            c.update(width=l.get("width"), height=l.get("height"), data=l.get("data"),
                     x=l.get("x", 0), y=l.get("y", 0))
        if "objects" in l:
            c["objects"] = [obj(o) for o in l["objects"]]
        if "layers" in l:
            c["layers"] = [layer(x) for x in l["layers"]]
        return c

    return {"map": {k: m.get(k) for k in ("width", "height", "tilewidth", "tileheight", "infinite", "orientation")},
            "properties": properties(m, ref), "layers": [layer(l) for l in m.get("layers", [])]}


def differences(a, b, where="map"):
    """Human-readable differences between two canonical maps."""
    if isinstance(a, dict) and isinstance(b, dict):
        out = []
        for k in list(a) + [k for k in b if k not in a]:
            if k not in b:
                out.append("%s: %s lost (was %r)" % (where, k, a[k]))
            elif k not in a:
                out.append("%s: %s added (%r)" % (where, k, b[k]))
            else:
                name = a.get("name") if isinstance(a.get("name"), str) else None
                out += differences(a[k], b[k], "%s.%s" % (where, k) if not name or k == "name"
                                   else "%s %r.%s" % (where, name, k))
        return out
    if isinstance(a, list) and isinstance(b, list) and a and isinstance(a[0], dict):
        out = []
        if len(a) != len(b):
            out.append("%s: %d entries, now %d" % (where, len(a), len(b)))
        for i, (x, y) in enumerate(zip(a, b)):
            out += differences(x, y, "%s[%d]" % (where, i))
        return out
    return [] if a == b else ["%s: %r, now %r" % (where, a, b)]


def compare(path_a, path_b, by_order=False):
    with open(path_a) as f:
        a = canonical(json.load(f), by_order)
    with open(path_b) as f:
        b = canonical(json.load(f), by_order)
    return differences(a, b)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--by-order", action="store_true")
    p.add_argument("a")
    p.add_argument("b")
    a = p.parse_args()
    diffs = compare(a.a, a.b, a.by_order)
    for d in diffs:
        print(d)
    sys.exit(1 if diffs else 0)


if __name__ == "__main__":
    main()
