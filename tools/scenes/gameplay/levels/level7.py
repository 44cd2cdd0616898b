"""Level 7's object and what lives only while level 7 runs: the two neighbours with their talks' models
and cameras, and the map icon of the free wind turbine's spot (under the spot, shown with it)."""
import layout
from gameplay import installations
from gameplay.levels.neighbours import neighbour
from scenekit import map_icon, obj

SPOT = installations.spot_ids("WindTurbine")[0]


def objects():
    fields = {
        "_StartDialogue": "dialogue:level7-start.en", "_StartDialogueBANGLA": "dialogue:level7-start.bn",
        "_Neighbor1Dialogue": "dialogue:level7-neighbor1.en", "_Neighbor1DialogueBANGLA": "dialogue:level7-neighbor1.bn",
        "_Neighbor2Dialogue": "dialogue:level7-neighbor2.en", "_Neighbor2DialogueBANGLA": "dialogue:level7-neighbor2.bn",
        "_Player": "#player", "_MainCamera": "#camera", "_LevelTime": 600, "_LevelEXP": 400,
        "_WindTurbinePosTrigger": "#" + SPOT, "_WindTurbinePosTriggerIcon": "#level7-spot-icon"}
    for n in (1, 2):
        id = "level7-neighbour%d" % n
        fields.update({"_Neighbor%dPlayer" % n: "#%s-talk-model" % id, "_Neighbor%dCamera" % n: "#%s-talk-camera" % id,
                       "_Neighbor%d" % n: "#" + id, "_Neighbor%dMapIcon" % n: "#%s-icon" % id})
    return ([obj("level7", name="Level7", active=False, extra=[{"type": "Level7", "fields": fields}])] +
            neighbour("level7-neighbour1", "level7", layout.NEIGHBOUR1_LEVEL7, "#8f4fa8", "Neighbour1") +
            neighbour("level7-neighbour2", "level7", layout.NEIGHBOUR2_LEVEL7, "#4f9f5f", "Neighbour2") +
            map_icon("level7-spot-icon", SPOT, "Level7SpotIcon"))
