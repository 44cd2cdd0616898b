"""Installed collectors, solar panels and wind turbines of the village, and the spots that install them."""
import layout
from scenekit import box_collider, capsule_collider, obj

SOLAR_PANEL_IDS = ["installed-panel%d" % n for n in range(1, len(layout.SOLAR_PANELS) + 1)]
WATER_COLLECTOR_IDS = ["installed-collector%d" % n for n in range(1, len(layout.WATER_COLLECTORS) + 1)]
WIND_TURBINE_IDS = ["installed-turbine%d" % n for n in range(1, len(layout.WIND_TURBINES) + 1)]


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
                        name="Rotor" + id[-1]))
    return objs


def objects():
    return installed()
