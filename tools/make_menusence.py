#!/usr/bin/env python3
"""Generates the level select: assets/prefabs/levelselect.json (the canvas with
its nine sliding panels, 120 level buttons and 360 star marks) and
assets/scenes/menusence.tmj (the map that places it with the camera, loading
screen, lives, music and advert object).

The level button and star mark are the prefabs levelbutton.json and
starmark.json, stamped out once per level; edit those, then run

    tools/make_menusence.py [ASSETS_DIR]   (else in place)

and commit the regenerated files. The output is the same on every run.
"""
import copy
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "levels"))
from level_builder import Map, assets_out  # noqa: E402

ASSETS = pathlib.Path(__file__).resolve().parent.parent / "assets"

LEVELS = 120
PER_PAGE = 15
# Per page: the letter of its level buttons and the letter of its star marks.
PAGES = [("b", "l"), ("c", "m"), ("d", "o"), ("e", "p"), ("u", "u"), ("v", "v"), ("y", "y"), ("z", "z")]
PANELS = ["lm11", "lm22", "lm33", "lm44", "lm55", "lm66", "lm77", "lm88", "lm99"]  # page values 2..10

# Map: 22 x 12 tiles of 32 px; the canvas sits at the bottom-left corner so
# its pixels are the screen's.
MAP_W, MAP_H = 22, 12


def node(name, position=None, components=None, children=None, **extra):
    n = {"name": name}
    if position is not None:
        n["position"] = position
    n.update(extra)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def text(name, position, words, size, font, **fields):
    return node(name, position, [dict({"type": "Text", "text": words, "fontSize": font, "size": size}, **fields)])


def button(name, position, label, op, component, size, color, back=False):
    press = {"type": "Button", "size": size, "color": color, "label": label,
             "target": {"ref": "."}, "component": component, "operation": op}
    if back:
        press["back"] = True  # Escape and pad B press it
    return node(name, position, [press])


def level_button(template, star_template, level):
    page, pos = divmod(level - 1, PER_PAGE)
    letter, star_letter = PAGES[page]
    b = copy.deepcopy(template)
    b["name"] = f"{letter}{pos + 1}"
    col, row = pos % 5, pos // 5
    # Three rows above the bottom corners, where rectangle banners may stand.
    b["position"] = [-360 + col * 180, -205 + row * 105]
    press = b["components"][0]
    assert press["type"] == "Button"
    press.update({"label": str(level), "target": {"ref": "."}, "component": "menulevel",
                  "operation": f"l{level}", "pressable": level == 1})
    # One hidden mark per rating, showing that many stars over the empty slots.
    for rating in (1, 2, 3):
        stars = []
        for i in range(rating):
            s = copy.deepcopy(star_template)
            s["name"] = f"s{i + 1}"
            s["position"] = [-30 + i * 30, 0]
            stars.append(s)
        b["children"].append(node(f"{star_letter}{pos + 1}{rating}star", [0, 56], children=stars, active=False))
    return b


def panel(index, template, star_template):
    page_value = index + 2
    tween = {"type": "UITween", "side": "bottom", "distance": 800, "duration": 0.35, "startOut": True}
    background = node("back", [0, -100], [{"type": "Image", "size": [1000, 380], "color": "#d91d2b53"}])
    if index < len(PAGES):
        first = index * PER_PAGE + 1
        chapter = index // 2 + 1
        caption = text("caption", [0, -268], f"Chapter {chapter}  -  levels {first} to {first + PER_PAGE - 1}",
                       [900, 44], 30, color="#ffe9a8")
        buttons = [level_button(template, star_template, n) for n in range(first, first + PER_PAGE)]
        children = [background, caption] + buttons
    else:
        children = [
            background,
            text("caption", [0, -160], "More levels are on the way!", [900, 60], 44, color="#ffe9a8"),
            dict(text("thanks", [0, -80], "Thank you for playing every chapter.", [900, 40], 28), active=False),
            button("rate", [-170, 10], "Rate the game", "myreview", "menulevel", [320, 84], "#6fcf97"),
            button("more", [170, 10], "More games", "moregame", "menulevel", [320, 84], "#56ccf2"),
        ]
    return node(f"page{page_value}", [640, 390], [tween], children)


def level_select():
    template = json.loads((ASSETS / "prefabs" / "levelbutton.json").read_text())
    star_template = json.loads((ASSETS / "prefabs" / "starmark.json").read_text())
    panels = [panel(i, template, star_template) for i in range(len(PANELS))]

    stars, buttons = [], []
    for level in range(1, LEVELS + 1):
        page, pos = divmod(level - 1, PER_PAGE)
        path = f"page{page + 2}/{PAGES[page][0]}{pos + 1}"
        buttons.append({"ref": path})
        stars += [{"ref": f"{path}/{PAGES[page][1]}{pos + 1}{r}star"} for r in (1, 2, 3)]

    menulevel = {"type": "menulevel", "canvas": {"ref": "."}, "totalstar": {"ref": "total"}, "thanks": {"ref": "page10/thanks"},
                 "stars": stars, "buttons": buttons}
    uimanager = {"type": "UIManager", "f1": {"ref": "next"}, "f2": {"ref": "previous"}}
    uimanager.update({name: {"ref": f"page{i + 2}"} for i, name in enumerate(PANELS)})

    top = [
        # The top-left corner is left to the advert banner.
        button("back", [500, 50], "Back", "mybacknew", "UIManager", [140, 84], "#eb5757", back=True),
        text("title", [790, 50], "Choose a level", [360, 60], 44),
        node("totalicon", [1062, 50], [{"type": "Image", "sprite": "star", "size": [44, 44]}]),
        text("total", [1130, 50], "0", [90, 50], 40, color="#ffd54a"),
        text("outof", [1210, 52], "/ 360", [90, 40], 26, color="#b8c4e8"),
    ]
    arrows = [
        button("previous", [70, 390], "<", "mynewbackword", "UIManager", [90, 140], "#56ccf2"),
        button("next", [1210, 390], ">", "mynewforward", "UIManager", [90, 140], "#56ccf2"),
    ]
    # The page-change flash: two glowing edges, found by their tags.
    flash = [
        node("flashleft", [16, 390], [{"type": "Image", "size": [32, 560], "color": "#c0ffd54a"}], tag="o11"),
        node("flashright", [1264, 390], [{"type": "Image", "size": [32, 560], "color": "#c0ffd54a"}], tag="o22"),
    ]
    return {"name": "levelselect", "components": [{"type": "Canvas", "order": 1}, menulevel, uimanager],
            "children": top + panels + arrows + flash}


def menusence():
    m = Map("menusence", MAP_W, MAP_H)
    m.object_layer("menu", 1)
    corner = MAP_H  # the bottom-left corner is the canvas origin
    camera = m.obj("menucamera", "camera", MAP_W / 2, MAP_H / 2)
    select = m.obj("levelselect", "levelselect", 0, corner)
    loading = m.obj("loadingscreen", "loading", 0, corner)
    m.obj("livesdisplay", "lives", 0, corner)
    music = m.obj("selecttrack", "music", 1, 1)
    m.obj("menubackdrop", "backdrop", 3, 1)
    m.obj("adsobject", "adsobject", 2, 1)
    select.set("menulevel.cam", camera).set("menulevel.logic", loading).set("UIManager.mysoundobject", music)
    return m


def write(name, data):
    """Writes prefab `name` into the asset folder the generator writes to."""
    path = pathlib.Path(assets_out()) / "prefabs" / f"{name}.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")
    print(f"wrote {path}")


if __name__ == "__main__":
    write("levelselect", level_select())
    menusence().write()
