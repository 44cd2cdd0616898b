"""Level 4's object and what lives only while level 4 runs: the neighbour to find, the talk's model and
camera, and the map icon of the free solar panel's spot (under the spot, shown with it)."""
import layout
from gameplay import installations
from gameplay.levels.neighbours import neighbour
from scenekit import map_icon, obj

SPOT = installations.spot_ids("SolarPanel")[0]


def objects():
    fields = {
        "_LevelPlayer": "#level4-neighbour-talk-model", "_Player": "#player", "_Neighbor": "#level4-neighbour",
        "_NeighborMapIcon": "#level4-neighbour-icon", "_LevelCamera": "#level4-neighbour-talk-camera",
        "_MainCamera": "#camera", "_NeighborDialogue": "dialogue:level4-neighbor.en",
        "_NeighborDialogueBANGLA": "dialogue:level4-neighbor.bn", "_LevelTime": 480, "_LevelEXP": 250,
        "_SolarPanelPosTrigger": "#" + SPOT, "_SolarPanelMapIcon": "#level4-spot-icon"}
    return ([obj("level4", name="Level4", active=False, extra=[{"type": "Level4", "fields": fields}])] +
            neighbour("level4-neighbour", "level4", layout.NEIGHBOUR_LEVEL4, "#3f7fbf", "Neighbour") +
            map_icon("level4-spot-icon", SPOT, "Level4SpotIcon"))
