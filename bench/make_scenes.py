#!/usr/bin/env python3
"""Writes the benchmark scenes: a small village (0) and a crowd of 500 objects and 50 labels (1)."""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "scenes"))
from scenekit import image, obj, text, ui, write as write_scene  # noqa: E402


def village():
    objs = [
        obj("settings", extra=[{"type": "RenderSettings"}], rot=(45, 30, 0)),
        obj("camera", pos=(0, 6.5, -15), rot=(16, 8, 0), tag="MainCamera", name="Main Camera",
            extra=[{"type": "Camera", "fields": {"fieldOfView": 60}}]),
        obj("minimap-camera", pos=(0, 40, 4), rot=(90, 0, 0), name="Minimap Camera",
            extra=[{"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 16}}]),
        obj("ground", "plane", "#6fa45a", scale=(40, 1, 40), casts=False),
        obj("river", "plane", "#4f8fc8c8", pos=(0, 0.03, 18), scale=(12, 1, 1.2), casts=False),
        obj("house1", "house", pos=(-6, 0, 4), rot=(0, 15, 0)),
        obj("house2", "house", "#f4e0c0", pos=(7, 0, 9), rot=(0, -20, 0)),
        obj("tree1", "tree", pos=(-10, 0, 10)),
        obj("tree2", "tree", pos=(-2, 0, 12), scale=(1.2, 1.2, 1.2)),
        obj("tree3", "tree", pos=(11, 0, 2)),
        obj("boat", "boat", pos=(3, 0.05, 17), rot=(0, 80, 0)),
        obj("player", "person", "#e0603a", pos=(0.5, 0, -3), rot=(0, 200, 0), blob=True),
        obj("neighbour", "person", "#4a7be0", pos=(-2.5, 0, 0), rot=(0, 140, 0), blob=True),
        obj("bucket1", "bucket", pos=(1.8, 0, -2)),
        obj("bucket2", "bucket", pos=(2.4, 0, -1.5)),
        obj("collector", "rain-water-collector", pos=(-5.5, 0, -1), rot=(0, 30, 0)),
        obj("panel", "solar-panel", pos=(4.5, 0, 1), rot=(0, -15, 0)),
        obj("panel2", "solar-panel", pos=(6.2, 0, 1.5), rot=(0, -15, 0)),
        obj("turbine", "wind-turbine", pos=(9, 0, 14)),
        obj("rotor", "wind-turbine-rotor", pos=(0, 8.1, -0.55), rot=(0, 0, 20), parent="turbine"),
    ]
    for i in range(6):
        objs.append(obj("flower%d" % i, "flower", ["#f06090", "#f0d040", "#c070f0"][i % 3],
                        pos=(-1.2 + 0.45 * i, 0, 3.5 + 0.3 * (i % 2))))
    objs += [
        obj("joystick", extra=[{"type": "ScreenJoystick", "fields": {"anchor": [0.1, 0.24], "radius": 80}}]),
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}]},
        ui("objective", "canvas", [0, 1], [0, 1], [0, 1], [24, -24], [560, 64],
           [image("#1a2230b0")]),
        ui("objective-text", "objective", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-32, 0],
           [text("Collect rain water in buckets", 26)]),
        ui("timer", "canvas", [1, 1], [1, 1], [1, 1], [-24, -24], [150, 64], [image("#1a2230b0")]),
        ui("timer-text", "timer", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [text("04:59", 30, align="Center")]),
        ui("minimap-frame", "canvas", [1, 1], [1, 1], [1, 1], [-24, -100], [196, 196], [image("#1a2230d0")]),
        ui("minimap", "minimap-frame", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-8, -8],
           [{"type": "CameraView", "fields": {"camera": "#minimap-camera/Camera"}}]),
        ui("banner", "canvas", [0.5, 1], [0.5, 1], [0.5, 1], [0, -110], [760, 60], []),
        ui("banner-text", "banner", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0],
           [text("স্তর ১ সম্পূর্ণ", 40, "#ffe070", "Center")]),
        ui("prompt", "canvas", [0.5, 0], [0.5, 0], [0.5, 0], [0, 150], [420, 60],
           [image("#2f7d4af0"), {"type": "Button", "fields": {"keyTarget": True}}]),
        ui("prompt-text", "prompt", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0],
           [text("WindTurbine নিন", 28, align="Center")]),
        ui("bar-back", "canvas", [0, 0], [0, 0], [0, 0], [24, 24], [320, 22], [image("#00000080")]),
        ui("bar", "bar-back", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-6, -6], [image("#4fc3f7", 0.65)]),
        ui("currency", "canvas", [1, 0], [1, 0], [1, 0], [-24, 24], [260, 50], [text("9999", 30, align="Right")]),
    ]
    return {"objects": objs}


def crowd():
    rnd = random.Random(7)
    meshes = ["box", "sphere", "cylinder", "cone", "capsule", "tree", "house", "bucket", "flower", "person"]
    colors = ["#d05050", "#50a050", "#5070d0", "#d0b040", "#a060c0", "#40b0b0"]
    objs = [obj("settings", extra=[{"type": "RenderSettings"}], rot=(45, 30, 0)),
            obj("camera", pos=(0, 14, -40), rot=(18, 0, 0), tag="MainCamera", extra=[{"type": "Camera"}]),
            obj("ground", "plane", "#6fa45a", scale=(12, 1, 12), casts=False)]
    n = 0
    while n < 497:
        x, z = rnd.uniform(-45, 45), rnd.uniform(-30, 55)
        m = meshes[n % len(meshes)]
        y = 0.5 if m in ("box", "sphere", "cylinder", "cone") else (1.0 if m == "capsule" else 0)
        objs.append(obj("o%d" % n, m, colors[n % len(colors)], pos=(round(x, 2), y, round(z, 2)),
                        rot=(0, rnd.randrange(360), 0), blob=(m == "person")))
        n += 1
    objs.append({"id": "canvas", "components": [{"type": "Canvas"}]})
    words = ["Bucket", "বালতি", "Water", "জল", "Seed", "বীজ", "Solar panel", "সৌর প্যানেল", "স্তর", "সম্পূর্ণ"]
    for i in range(50):
        col, row = i % 5, i // 5
        objs.append(ui("label%d" % i, "canvas", [0, 1], [0, 1], [0, 1], [20 + col * 250, -20 - row * 68], [240, 60],
                       [text("%s %d" % (words[i % len(words)], i), 24)]))
    return {"objects": objs}


def write(name, doc):
    write_scene(os.path.join(HERE, "content", "scenes", name), doc)


if __name__ == "__main__":
    write("0-village.json", village())
    write("1-crowd.json", crowd())
