"""Installed collectors, solar panels and wind turbines of the village, and the spots that install them.

Five of each kind: one for the level that installs the first, four for the level that installs four.
Models and spots start inactive. A spot's `_Transform` names the model with its number, so the model
shown at the installation is the one shown for that count after a reload. Each model stands beside
its spot, never under it: installing hides the spot."""
import math

import layout
from scenekit import box_collider, capsule_collider, obj

# (kind, spot component, model mesh, spot colour, model collider, model places, spot distance)
KINDS = [
    ("WaterCollector", "WaterCollectorInstallationTrigger", "rain-water-collector", "#3c8fd8",
     box_collider((3.2, 3.2, 2.4), (0, 1.6, 0)), layout.WATER_COLLECTORS, 3.0),
    ("SolarPanel", "SolarPanelInstallationTrigger", "solar-panel", "#f0a030", None, layout.SOLAR_PANELS, 2.5),
    ("WindTurbine", "WindTurbineInstallTrigger", "wind-turbine", "#e8e8e8",
     capsule_collider(0.45, 8, (0, 4, 0)), layout.WIND_TURBINES, 3.0),
]
SPOT_SIZE = 2.0
ROTOR_AXIS = [0, 0, 1]  # the rotor's blades turn in its own x-y plane


def slug(kind):
    return {"WaterCollector": "water-collector", "SolarPanel": "solar-panel", "WindTurbine": "wind-turbine"}[kind]


def model_id(kind, n):
    return "installed-%s%d" % (slug(kind), n)


def spot_id(kind, n):
    return "%s-spot%d" % (slug(kind), n)


def models(kind):
    """The ids of a kind's installed models, in the order the game shows them."""
    return ["#" + model_id(kind, n) for n in range(1, 6)]


def spots(kind):
    return ["#" + spot_id(kind, n) for n in range(1, 6)]


def spot_place(kind, pos, distance):
    """Beside the model, on the side away from the house it stands by; north of a turbine in the
    fields, towards the village."""
    x, y, z = pos
    if kind == "WindTurbine":
        return (x, y, z + distance)
    hx, _, hz = min((p for p, _, _ in layout.HOUSES.values()), key=lambda p: math.hypot(p[0] - x, p[2] - z))
    d = math.hypot(x - hx, z - hz)
    return (round(x + (x - hx) / d * distance, 2), y, round(z + (z - hz) / d * distance, 2))


def objects():
    objs = []
    for kind, component, mesh, colour, collider, places, distance in KINDS:
        for n, pos in enumerate(places, start=1):
            model = model_id(kind, n)
            objs.append(obj(model, mesh, pos=pos, name="Installed%s%d" % (kind, n),
                            active=False, blob=True, extra=[collider] if collider else None))
            if kind == "WindTurbine":
                objs.append(obj(model + "-rotor", "wind-turbine-rotor", pos=(0, 8.1, -0.55), parent=model,
                                name="Installed%s%dRotor" % (kind, n),
                                extra=[{"type": "TurbineRotator", "fields": {"axis": ROTOR_AXIS}}]))
            spot = spot_id(kind, n)
            objs.append(obj(spot, pos=spot_place(kind, pos, distance), name="%sSpot%d" % (kind, n), active=False, extra=[
                box_collider((SPOT_SIZE, 2, SPOT_SIZE), (0, 1, 0), trigger=True),
                {"type": component, "fields": {"_Transform": "#" + model}}]))
            objs.append(obj(spot + "-marker", "disc", colour + "b0", pos=(0, 0.03, 0), scale=(SPOT_SIZE, 1, SPOT_SIZE),
                            parent=spot, name="%sSpot%dMarker" % (kind, n)))
    return objs
