"""Installed collectors, solar panels and wind turbines of the village, and the spots that install them.

Five of each kind: one for the level that installs the first, four for the level that installs four.
Models and spots start inactive. A spot's `_Transform` names the model with its number, so the model
shown at the installation is the one shown for that count after a reload. Each model stands beside
its spot, never under it: installing hides the spot."""
from scenekit import box_collider, capsule_collider, obj

# (kind, spot component, model mesh, spot colour, model collider, model places (x, z, yaw))
KINDS = [
    ("WaterCollector", "WaterCollectorInstallationTrigger", "rain-water-collector", "#3c8fd8",
     box_collider((3.2, 3.2, 2.4), (0, 1.6, 0)),
     [(-11, 0.5, 0), (-2, 9, 0), (-16, -12, 30), (-21, -3, 90), (-8, -10, 0)]),
    ("SolarPanel", "SolarPanelInstallationTrigger", "solar-panel", "#f0a030",
     None,
     [(3, 6, 0), (13, 8, -20), (12.5, 12.5, -20), (15.5, 5, -20), (16, 10, -20)]),
    ("WindTurbine", "WindTurbineInstallTrigger", "wind-turbine", "#e8e8e8",
     capsule_collider(0.45, 8, (0, 4, 0)),
     [(20, 14, 0), (22, 7, 0), (-24, 12, 0), (24, -4, 0), (-26, -14, 0)]),
]
SPOT_OFFSET = 3.0  # the spot stands this far south of its model, on the village side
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


def objects():
    objs = []
    for kind, component, mesh, colour, collider, places in KINDS:
        for n, (x, z, yaw) in enumerate(places, start=1):
            model = model_id(kind, n)
            objs.append(obj(model, mesh, pos=(x, 0, z), rot=(0, yaw, 0), name="Installed%s%d" % (kind, n),
                            active=False, blob=True, extra=[collider] if collider else None))
            if kind == "WindTurbine":
                objs.append(obj(model + "-rotor", "wind-turbine-rotor", pos=(0, 8.1, -0.55), parent=model,
                                name="Installed%s%dRotor" % (kind, n),
                                extra=[{"type": "TurbineRotator", "fields": {"axis": ROTOR_AXIS}}]))
            spot = spot_id(kind, n)
            objs.append(obj(spot, pos=(x, 0, z - SPOT_OFFSET), name="%sSpot%d" % (kind, n), active=False, extra=[
                box_collider((SPOT_SIZE, 2, SPOT_SIZE), (0, 1, 0), trigger=True),
                {"type": component, "fields": {"_Transform": "#" + model}}]))
            objs.append(obj(spot + "-marker", "disc", colour + "b0", pos=(0, 0.03, 0), scale=(SPOT_SIZE, 1, SPOT_SIZE),
                            parent=spot, name="%sSpot%dMarker" % (kind, n)))
    return objs
