#!/usr/bin/env python3
"""Writes the map editor's project for the game's maps, from the game itself:

  tiled/stompball.tiled-project   property types: a class per component (its
                                  fields with kind and value at creation), an
                                  enum of the physics layers and one for each
                                  field that takes one of a set of names
  tiled/objecttypes.json          an object type per prefab, with the fields
                                  of its components and the prefab's values
  tiled/prefabs.tsj, tiled/prefabs/NAME.png
                                  a tileset of every prefab that shows a
                                  sprite, drawn by the game (`--draw-prefabs`)

  tools/levels/make_tiled_project.py --binary build/test/stompball [--out DIR]
  tools/levels/make_tiled_project.py --binary ... --check   # exit 1 when stale

Open tiled/stompball.tiled-project in the editor (File > Open File or
Project): an object's Type list names the prefabs, its properties show the
fields with their values, and a property of a component's class type lists
every field of that component.
"""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Field kinds the editor has a property type for; the rest (points, lists,
# layer masks) are set as the map notes say: "Comp.field.0", ... or as text.
KINDS = {"bool": "bool", "int": "int", "float": "float", "string": "string", "enum": "string", "color": "color",
         "object": "object", "component": "object"}
DEFAULTS = {"bool": False, "int": 0, "float": 0, "string": "", "color": "", "object": 0}
# Object type colours by the prefab's physics layer.
COLOURS = {"zombie": "#ff3c9a3c", "pickup": "#ffe8b818", "hazard": "#ffd83030", "trigger": "#ff3070d0",
           "player": "#ffe07020", "ground": "#ff806040", None: "#ff808080"}


def value_of(kind, v):
    if kind == "object":
        return 0
    if v is None:
        return DEFAULTS[kind]
    if kind == "float":
        return float("%.7g" % v)  # the game's floats, without the digits of their double form
    return v


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def member(f, enums, owner):
    """The editor's property for field `f` of component `owner`, or None for
    kinds it has no type for; a field with a fixed set of names gets an enum
    of them, named after the first field that takes them."""
    kind = KINDS.get(f["kind"])
    if not kind:
        return None
    m = {"name": f["name"], "type": kind, "value": value_of(kind, f.get("default"))}
    if f.get("names") and kind == "string":
        m["propertytype"] = enums.setdefault(tuple(f["names"]), "%s.%s" % (owner, f["name"]))
    return m


def property_types(registry):
    """The layers' enum, an enum for each set of allowed names, and a class
    per component whose members are its fields at their values at creation."""
    enums, classes = {}, []
    for name, comp in sorted(registry["components"].items()):
        members = [m for m in (member(f, enums, name) for f in comp["fields"]) if m]
        classes.append({"name": name, "type": "class", "color": "#ffa0a0a4", "members": members})
    types = [{"name": "layer", "type": "enum", "storageType": "string",
              "values": [l for l in registry["layers"] if l], "valuesAsFlags": False}]
    types += [{"name": enum, "type": "enum", "storageType": "string", "values": list(values), "valuesAsFlags": False}
              for values, enum in sorted(enums.items(), key=lambda e: e[1])]
    types += classes
    for i, t in enumerate(types, 1):
        t["id"] = i
    return types


def prefab_types(registry):
    """An object type per prefab: the fields of its top object's components
    with the prefab's values, and a colour by its physics layer."""
    out, enums = [], {}
    for name, prefab in sorted(registry["prefabs"].items()):
        top = prefab["objects"][0]
        props = []
        for comp in top["components"]:
            desc = registry["components"].get(comp["type"])
            for f in desc["fields"] if desc else []:
                m = member(f, enums, comp["type"])
                if not m:
                    continue
                v = comp["values"].get(f["name"], f.get("default"))
                if m["type"] != "object" and isinstance(v, (dict, list)):
                    v = None  # a value the editor cannot show
                m["name"] = "%s.%s" % (comp["type"], f["name"])
                m["value"] = value_of(m["type"], v)
                m.pop("propertytype", None)
                props.append(m)
        out.append({"name": name, "color": COLOURS.get(top.get("layer"), COLOURS[None]), "properties": props})
    return out


def tile_ids(names, committed):
    """A prefab keeps the tile id it has in the committed tileset, so maps
    keep their tile numbers when prefabs come and go; a new one takes the
    next free id."""
    ids = {}
    if os.path.exists(committed):
        with open(committed) as f:
            ids = {t["type"]: t["id"] for t in json.load(f).get("tiles", []) if t["type"] in names}
    for name in names:
        if name not in ids:
            ids[name] = max(list(ids.values()) + [-1]) + 1
    return ids


def tileset(pictures_dir, names, committed):
    tiles, tw, th = [], 1, 1
    ids = tile_ids(names, committed)
    for name in sorted(names, key=lambda n: ids[n]):
        w, h = png_size(os.path.join(pictures_dir, name + ".png"))
        tw, th = max(tw, w), max(th, h)
        tiles.append({"id": ids[name], "image": "prefabs/%s.png" % name, "imagewidth": w, "imageheight": h,
                      "type": name})
    return {"type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": "prefabs",
            "tilewidth": tw, "tileheight": th, "tilecount": max([t["id"] for t in tiles] + [-1]) + 1, "columns": 0, "margin": 0, "spacing": 0,
            "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "tiles": tiles}


def dump(v):
    return json.dumps(v, indent=1, sort_keys=False) + "\n"


def generate(binary, assets, out, committed):
    """Writes the project into `out`; returns {relative path: text} of the
    text files (pictures are written beside them)."""
    reg = json.loads(subprocess.run([binary, "--describe-components", "--assets", assets], check=True,
                                    capture_output=True, text=True).stdout)
    pictures = os.path.join(out, "prefabs")
    shutil.rmtree(pictures, ignore_errors=True)
    subprocess.run([binary, "--draw-prefabs", pictures, "--assets", assets], check=True, capture_output=True)
    names = sorted(os.path.splitext(n)[0] for n in os.listdir(pictures) if n.endswith(".png"))
    project = {"automappingRulesFile": "", "commands": [], "extensionsPath": "extensions",
               "folders": ["../assets/scenes"], "objectTypesFile": "objecttypes.json",
               "propertyTypes": property_types(reg)}
    files = {"stompball.tiled-project": dump(project), "objecttypes.json": dump(prefab_types(reg)),
             "prefabs.tsj": dump(tileset(pictures, names, committed))}
    for rel, text in files.items():
        with open(os.path.join(out, rel), "w") as f:
            f.write(text)
    return files, names


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", required=True)
    p.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    p.add_argument("--out", default=os.path.join(ROOT, "tiled"))
    p.add_argument("--check", action="store_true", help="compare with --out instead of writing it")
    a = p.parse_args()
    if not a.check:
        os.makedirs(a.out, exist_ok=True)
        files, names = generate(a.binary, a.assets, a.out, os.path.join(a.out, "prefabs.tsj"))
        print("wrote %s: %d property types files, %d prefab pictures" % (os.path.relpath(a.out), len(files), len(names)))
        return
    with tempfile.TemporaryDirectory() as tmp:
        files, names = generate(a.binary, a.assets, tmp, os.path.join(a.out, "prefabs.tsj"))
        faults = []
        for rel, text in files.items():
            path = os.path.join(a.out, rel)
            if not os.path.exists(path) or open(path).read() != text:
                faults.append("%s is not what the game gives today" % rel)
        held = os.path.join(a.out, "prefabs")
        committed = sorted(os.path.splitext(n)[0] for n in os.listdir(held)) if os.path.isdir(held) else []
        if committed != names:
            faults.append("tiled/prefabs/ holds pictures of %s, the game draws %s"
                          % (sorted(set(committed) - set(names)) or "no others",
                             sorted(set(names) - set(committed)) or "no others"))
    for f in faults:
        print("FAIL", f)
    if faults:
        print("run tools/levels/make_tiled_project.py --binary build/test/stompball and commit tiled/")
        sys.exit(1)
    print("ok: the editor's project matches the component registry and the prefabs")


if __name__ == "__main__":
    main()
