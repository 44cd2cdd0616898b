"""The start-up scene (build index 0): the loading bar that stores the starting currency and opens
the menu once it has filled."""
from scenekit import caption, image, ui

# Seconds the bar takes to fill: long enough to read the title, short enough not to wait for.
WAIT_TIME = 3.0


def scene():
    return {"objects": [
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}]},
        ui("background", "canvas", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [image("#1d3b2a")], name="Background"),
        ui("title", "canvas", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 90], [900, 120],
           caption("Monsoon Village", "বর্ষার গ্রাম", 72), name="Title"),
        ui("frame", "canvas", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -60], [640, 28], [image("#0c1a12")],
           name="BarFrame"),
        ui("bar", "frame", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [-6, -6], [
            image("#f2c14e", fill=0),
            {"type": "LoadingBar", "fields": {"Bar_Img": "#bar/Image", "waitTime": WAIT_TIME}}], name="LoadingBar"),
        ui("loading", "canvas", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -110], [640, 40],
           caption("Loading...", "লোড হচ্ছে...", 26), name="LoadingText"),
    ]}
