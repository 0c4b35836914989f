#!/usr/bin/env python3
"""Generates the pose sheet for whoever makes art: assets/scenes/posesheet.tmj,
every ball and every zombie prefab in each of its poses side by side, and its
captions, assets/prefabs/posesheethud.json. No menu leads there; open it with
`stompball --scene posesheet`.

The posed objects stand still: their bodies are not simulated and their
behaviour components are switched off; a posepreview object beside each holds
the animator value of its pose. Run it again when a ball or zombie prefab is
added:

    tools/make_posesheet.py [ASSETS_DIR]   (else in place)
"""
import json
import pathlib

from make_menusence import write, ASSETS, Map

MAP_W, MAP_H = 32, 18
CAMERA_HALF_HEIGHT = 9
PPU = 720 / (2 * CAMERA_HALF_HEIGHT)  # screen pixels per metre

# Engine components stay on; everything else is behaviour and is switched off.
ENGINE = {"Body", "CircleCollider", "BoxCollider", "PolygonCollider", "EdgeCollider", "HingeJoint", "SpriteRenderer",
          "Animator", "AudioSource", "ParticleSystem", "PointEffector"}

BALL_POSES = [("bounce", 0), ("normal", 1), ("pushed", 2), ("recover", 3), ("float", 4), ("fall", 5), ("dying", 6)]
ZOMBIE_POSES = [("right", "aspeed", -1, False), ("left", "aspeed", 1, False), ("stand", "aspeed", 0, False),
                ("flat", "zstate", 1, True), ("down", "zstate", 2, True)]


def screen(x, y):
    return [round((x - MAP_W / 2) * PPU + 640, 1), round(360 - (y - MAP_H / 2) * PPU, 1)]


def at(x, y):
    """Tiles from the map's bottom-left corner, y up, to the map's own tiles."""
    return x, MAP_H - y


def prefab(name):
    return json.loads((ASSETS / "prefabs" / f"{name}.json").read_text())


def frozen(m, name, kind, x, y):
    props = {"Body.simulated": False}
    props.update({f"{c['type']}.enabled": False for c in prefab(kind).get("components", [])
                  if c["type"] not in ENGINE})
    return m.obj(kind, name, *at(x, y), props=props)


def pose(m, name, target, x, y, parameter, value, whole):
    return m.obj("posepreview", name, *at(x, y), props={
        "posepreview.target": target, "posepreview.parameter": parameter,
        "posepreview.value": float(value), "posepreview.whole": whole})


def caption(name, x, y, words, font=15, color="#dfe6ff"):
    return {"name": name, "position": screen(x, y),
            "components": [{"type": "Text", "text": words, "fontSize": font, "size": [160, font + 6], "color": color}]}


def main():
    balls = [f"ball{i}" for i in range(1, 7) if (ASSETS / "prefabs" / f"ball{i}.json").exists()]
    zombies = sorted(p.stem for p in (ASSETS / "prefabs").glob("zombie*.json"))
    if (ASSETS / "prefabs" / "chasezombie.json").exists():
        zombies.append("chasezombie")

    m = Map("posesheet", MAP_W, MAP_H)
    m.object_layer("poses", 1)
    camera = m.obj("menucamera", "camera", *at(MAP_W / 2, MAP_H / 2),
                   props={"Camera.halfHeight": float(CAMERA_HALF_HEIGHT)})
    hud = m.obj("posesheethud", "posesheethud", 0, MAP_H)
    hud.set("starmenuscript.cam", camera).set("starmenuscript.logic", m.obj("loadingscreen", "loading", 0, MAP_H))
    captions = []

    def place(kind, label, x, y, parameter, value, whole):
        body = frozen(m, f"{kind}_{label}", kind, x, y)
        pose(m, f"{kind}_{label}_pose", body, x, y, parameter, value, whole)

    for col, (label, _) in enumerate(BALL_POSES):
        captions.append(caption(f"ballpose{col}", 1.5 + 1.68 * col, 15.0, label))
    for row, ball in enumerate(balls):
        for col, (label, value) in enumerate(BALL_POSES):
            place(ball, label, 1.5 + 1.68 * col, 13.6 - 2.0 * row, "pstate", value, True)

    blocks = [13.6, 22.8]
    for left in blocks:
        for col, (label, *_rest) in enumerate(ZOMBIE_POSES):
            captions.append(caption(f"zombiepose{int(left)}_{col}", left + 1.5 * col, 15.0, label))
    # Two blocks of at least seven rows, closer together when more zombies come.
    per_block = max(7, -(-len(zombies) // len(blocks)))
    gap = min(1.75, 12.2 / (per_block - 1))
    for i, kind in enumerate(zombies):
        left, row = blocks[i // per_block], i % per_block
        y = 13.6 - gap * row
        captions.append(caption(f"name_{kind}", left + 3.0, y + 0.86, kind.replace("_", " "), 13, "#ffd54a"))
        for col, (label, parameter, value, whole) in enumerate(ZOMBIE_POSES):
            place(kind, label, left + 1.5 * col, y, parameter, value, whole)

    hud_prefab = {"name": "posesheethud",
           "components": [{"type": "Canvas", "order": 1}, {"type": "starmenuscript", "canvas": {"ref": "."}}],
           "children": [
               {"name": "title", "position": [640, 36],
                "components": [{"type": "Text", "text": "Every pose", "fontSize": 40, "size": [500, 50],
                                "color": "#ffd54a"}]},
               {"name": "back", "position": [1190, 36],
                "components": [{"type": "Button", "label": "Back", "size": [150, 52], "color": "#eb5757",
                                "target": {"ref": "."}, "component": "starmenuscript",
                                "back": True, "operation": "backbutton1"}]}] + captions}

    write("posesheethud", hud_prefab)
    m.write()


if __name__ == "__main__":
    main()
