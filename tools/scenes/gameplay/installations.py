"""Installed collectors, solar panels and wind turbines of the village, and the spots that install them."""
import math

import layout
from scenekit import box_collider, capsule_collider, obj

SOLAR_PANEL_IDS = ["installed-panel%d" % n for n in range(1, len(layout.SOLAR_PANELS) + 1)]
WATER_COLLECTOR_IDS = ["installed-collector%d" % n for n in range(1, len(layout.WATER_COLLECTORS) + 1)]
WIND_TURBINE_IDS = ["installed-turbine%d" % n for n in range(1, len(layout.WIND_TURBINES) + 1)]
ROTOR_AXIS = [0, 0, 1]  # the rotor's blades turn in its own x-y plane


def installed():
    """Hidden until installed: the game state manager shows as many of each, in this order, as the
    store counts."""
    objs = []
    for id, pos in zip(SOLAR_PANEL_IDS, layout.SOLAR_PANELS):
        objs.append(obj(id, "solar-panel", pos=pos, rot=(0, -15, 0), name="SolarPanel" + id[-1], active=False))
    for id, pos in zip(WATER_COLLECTOR_IDS, layout.WATER_COLLECTORS):
        objs.append(obj(id, "rain-water-collector", pos=pos, rot=(0, 30, 0), name="WaterCollector" + id[-1],
                        active=False, extra=[box_collider((2.5, 2.5, 2.5), (0, 1.25, 0))]))
    for id, pos in zip(WIND_TURBINE_IDS, layout.WIND_TURBINES):
        objs.append(obj(id, "wind-turbine", pos=pos, name="WindTurbine" + id[-1], active=False,
                        extra=[capsule_collider(0.4, 8, (0, 4, 0))]))
        objs.append(obj(id + "-rotor", "wind-turbine-rotor", pos=(0, 8.1, -0.55), rot=(0, 0, 20), parent=id,
                        name="Rotor" + id[-1], extra=[{"type": "TurbineRotator", "fields": {"axis": ROTOR_AXIS}}]))
    return objs


# Spots, one per installed object, each revealing the object of its number, so the object shown at
# the installation is the one shown for that count after a reload. Inactive until a level activates
# them. A spot stands beside its object, never around it: installing hides the spot.
SPOT_SIZE = 2.0
SPOT_DISTANCE = 3.0
SPOT_KINDS = [  # (kind, component, marker colour, installed ids)
    ("WaterCollector", "WaterCollectorInstallationTrigger", "#3c8fd8", WATER_COLLECTOR_IDS),
    ("SolarPanel", "SolarPanelInstallationTrigger", "#f0a030", SOLAR_PANEL_IDS),
    ("WindTurbine", "WindTurbineInstallTrigger", "#e8e8e8", WIND_TURBINE_IDS),
]
PLACES = {"WaterCollector": layout.WATER_COLLECTORS, "SolarPanel": layout.SOLAR_PANELS,
          "WindTurbine": layout.WIND_TURBINES}


def spot_ids(kind):
    """The ids of a kind's spots, in the order of the objects they install."""
    return ["%s-spot%d" % (kind.lower(), n) for n in range(1, len(PLACES[kind]) + 1)]


def spot_place(kind, pos):
    """On the side away from the house the object stands by; north of a turbine in the fields,
    towards the village."""
    x, y, z = pos
    if kind == "WindTurbine":
        return (x, y, z + SPOT_DISTANCE)
    hx, _, hz = min((p for p, _, _ in layout.HOUSES.values()), key=lambda p: math.hypot(p[0] - x, p[2] - z))
    d = math.hypot(x - hx, z - hz)
    return (round(x + (x - hx) / d * SPOT_DISTANCE, 2), y, round(z + (z - hz) / d * SPOT_DISTANCE, 2))


def spots():
    objs = []
    for kind, component, colour, installed_ids in SPOT_KINDS:
        for n, (spot, target, pos) in enumerate(zip(spot_ids(kind), installed_ids, PLACES[kind]), start=1):
            objs.append(obj(spot, pos=spot_place(kind, pos), name="%sSpot%d" % (kind, n), active=False, extra=[
                box_collider((SPOT_SIZE, 2, SPOT_SIZE), (0, 1, 0), trigger=True),
                {"type": component, "fields": {"_Transform": "#" + target}}]))
            objs.append(obj(spot + "-marker", "disc", colour + "b0", pos=(0, 0.03, 0), scale=(SPOT_SIZE, 1, SPOT_SIZE),
                            parent=spot, name="%sSpot%dMarker" % (kind, n)))
    return objs


def objects():
    return installed() + spots()
