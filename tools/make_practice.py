#!/usr/bin/env python3
"""Generates the practice ground behind the main menu's practice button:
assets/scenes/TestScene.tmj, a short course to roll and jump on (a hill,
steps, a dip, a ramp up to a ledge) with nothing that hurts, and its screen,
assets/prefabs/practicehud.json: a button for each of the six balls (those
still locked greyed, with their locks), the touch controls and Back.

    tools/make_practice.py [ASSETS_DIR]   (else in place)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels"))
from level_builder import EARTH, GRASS, Map  # noqa: E402
from make_menusence import write  # noqa: E402

WIDTH, HEIGHT, FLOOR = 96, 20, 16
BALL_Y = 15.4
BUTTON_X0, BUTTON_STEP, BUTTON_Y = 500, 96, 52  # clear of the top-left banner


def practice_hud():
    # The marker first, so it is drawn behind the buttons.
    buttons = [{"name": "marker", "position": [BUTTON_X0, BUTTON_Y],
                "components": [{"type": "Image", "size": [96, 96], "color": "#ffd54a"}]}]
    for k in range(1, 7):
        x = BUTTON_X0 + BUTTON_STEP * (k - 1)
        buttons.append({"name": f"ball{k}", "position": [x, BUTTON_Y],
                        "components": [{"type": "Button", "sprite": f"ball{k}", "size": [84, 84],
                                        "target": {"ref": "."}, "component": "practiceground",
                                        "operation": f"ball{k}"}]})
        if k >= 4:
            buttons.append({"name": f"lock{k}", "position": [x + 28, BUTTON_Y + 28],
                            "components": [{"type": "Image", "sprite": "lock", "size": [36, 36]}]})
    return {"name": "practicehud",
            "components": [
                {"type": "Canvas", "order": 1},
                {"type": "practiceground", **{f"b{k}": {"ref": f"ball{k}"} for k in range(1, 7)},
                 **{f"lock{k}": {"ref": f"lock{k}"} for k in range(4, 7)}, "marker": {"ref": "marker"}},
                {"type": "starmenuscript", "canvas": {"ref": "."}},
                {"type": "TouchControls"}],
            "children": buttons + [
                {"name": "title", "position": [740, 124],
                 "components": [{"type": "Text", "text": "Practice ground", "fontSize": 34, "size": [420, 44],
                                 "color": "#ffd54a"}]},
                {"name": "hint", "position": [740, 162],
                 "components": [{"type": "Text", "text": "Pick a ball and try it out", "fontSize": 24,
                                 "size": [420, 30]}]},
                {"name": "back", "position": [1170, BUTTON_Y],
                 "components": [{"type": "Button", "label": "Back", "size": [170, 84], "color": "#eb5757",
                                 "target": {"ref": "."}, "component": "starmenuscript",
                                 "back": True, "operation": "backbutton1"}]}]}


def course():
    m = Map("TestScene", WIDTH, HEIGHT, properties={"gravity": -9.81})
    m.tilesets = [{"firstgid": 1, "name": "terrain", "image": "terrain-tiles.png", "imagewidth": 64,
                   "imageheight": 32, "tilewidth": 32, "tileheight": 32, "tilecount": 2, "columns": 2,
                   "margin": 0, "spacing": 0}]
    grid = m.tile_layer("terrain", 1)
    m.object_layer("objects", 2)

    def fill(x0, x1, y0, y1, tile=EARTH):
        for r in range(y0, y1):
            for c in range(x0, x1):
                grid[r][c] = tile

    def block(x0, x1, top):
        fill(x0, x1, top, FLOOR)
        fill(x0, x1, top, top + 1, GRASS)

    fill(0, WIDTH, FLOOR, HEIGHT)
    fill(0, WIDTH, FLOOR, FLOOR + 1, GRASS)
    for c in (0, WIDTH - 1):  # walls at both ends
        fill(c, c + 1, 4, FLOOR + 1)
        grid[4][c] = GRASS
    block(20, 26, 13)                                   # a hill with a flat top
    m.obj("groundline", "hillup", 0, 0, polyline=[(15, FLOOR), (20, 13), (26, 13), (31, FLOOR)])
    for i, x in enumerate((38, 40, 42)):                # steps to hop up
        block(x, x + 2, FLOOR - 1 - i)
    fill(50, 57, FLOOR, FLOOR + 2, 0)                   # a dip, safe to roll through
    fill(50, 57, FLOOR + 2, FLOOR + 3, GRASS)
    m.obj("groundline", "ramp", 0, 0, polyline=[(62, FLOOR), (74, 11), (82, 11)])
    block(74, 82, 11)                                   # the ledge at the top of the ramp

    m.obj("backdrop1", "backdrop", 1, 3)
    camera = m.obj("ballcamera", "camera", 4, 14)
    balls = [m.obj(f"ball{k}", f"ball{k}", 4, BALL_Y, props={} if k == 1 else {"active": False})
             for k in range(1, 7)]
    m.obj("sign", "startsign", 7, 14.6, props={"SpriteRenderer.sprite": "sign_go"})
    hud = m.obj("practicehud", "practicehud", 0, HEIGHT)
    for k, ball in enumerate(balls, 1):
        hud.set(f"practiceground.p{k}", ball)
    hud.set("starmenuscript.cam", camera).set("starmenuscript.logic", m.obj("loadingscreen", "loading", 0, HEIGHT))
    return m


if __name__ == "__main__":
    write("practicehud", practice_hud())
    course().write()
