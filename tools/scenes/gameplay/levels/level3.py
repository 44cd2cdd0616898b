"""Level 3's object and what lives only while level 3 runs: the rain-water collector shown in its six
parts, with the volume around them that opens the lesson and a volume at each part that explains
it, and the icons of the collector and of the install spot of the free collector."""
import layout
from gameplay import installations
from scenekit import box_collider, map_icon, obj

LEVEL = "level3"
# The free collector installs at the first collector spot, revealing the first installed collector.
INSTALL_SPOT = installations.spot_ids("WaterCollector")[0]
# By part kind: its name, its model, and the model's centre in the frame the six models share.
PARTS = [("Catcher", "collector-catcher", (0, 0)), ("RawWaterDrums", "collector-first-flush", (-1.35, -1.15)),
         ("Pipes", "collector-pipes", (0, -1.05)), ("Filter", "collector-filter", (-1.0, -1.15)),
         ("FilteredWaterContainer", "collector-tank", (0.7, 0.2)), ("Platform", "collector-platform", (0, 0))]
# The volume at each part: room to stand beside it; the parts' volumes keep apart.
PART_VOLUME = (3.8, 2, 3.2)
LESSON_MARGIN = 2.5
LESSON_ICON = "#f0c030"


def level():
    return obj(LEVEL, name="Level3", active=False, extra=[{"type": "Level3", "fields": {
        "_StartDialogue": "dialogue:level3-start.en", "_StartDialogueBANGLA": "dialogue:level3-start.bn",
        "_LevelTime": 600, "_LevelEXP": 200, "_DisassembledWaterCollector": "#collector-lesson",
        "_DisassembledWaterCollectorIcon": "#collector-lesson-icon", "_WaterCollectorPosTrigger": "#" + INSTALL_SPOT,
        "_WaterCollectorPosTriggerIcon": "#%s-icon" % INSTALL_SPOT, "_MainTrigger": "#collector-lesson-volume"}}])


def lesson():
    """Hidden until the level starts the lesson, and again once the collector is handed out."""
    cx, _, cz = layout.COLLECTOR_LESSON
    xs = [x for x, _, _ in layout.COLLECTOR_PARTS]
    zs = [z for _, _, z in layout.COLLECTOR_PARTS]
    # Round all six parts and the room to stand by them.
    size = (max(xs) - min(xs) + 2 * LESSON_MARGIN, 2, max(zs) - min(zs) + 2 * LESSON_MARGIN)
    objs = [obj("collector-lesson", pos=layout.COLLECTOR_LESSON, parent=LEVEL, name="DisassembledWaterCollector",
                active=False),
            obj("collector-lesson-volume", parent="collector-lesson", name="WaterCollectorLearningMainTrigger", extra=[
                box_collider(size, (0, 1, 0), trigger=True), {"type": "WaterCollectorLearningMainTrigger"}])]
    objs += map_icon("collector-lesson-icon", "collector-lesson", "DisassembledWaterCollectorIcon")
    for (kind, model, (mx, mz)), (x, _, z) in zip(PARTS, layout.COLLECTOR_PARTS):
        part = "collector-part-" + model[len("collector-"):]
        objs += [obj(part, pos=(x - cx, 0, z - cz), parent="collector-lesson", name=kind, extra=[
                     box_collider(PART_VOLUME, (0, 1, 0), trigger=True),
                     {"type": "WaterCollectorLearningTrigger", "fields": {"_Type": kind}}]),
                 obj(part + "-model", model, pos=(-mx, 0, -mz), parent=part, name=kind + "Model"),
                 obj(part + "-marker", "disc", LESSON_ICON + "70", pos=(0, 0.03, 0), scale=(2.4, 1, 2.4), parent=part,
                     name=kind + "Marker", casts=False)]
    return objs


def objects():
    # The install spot's icon goes with the spot, shown when level 3 shows the spot.
    return [level()] + lesson() + map_icon("%s-icon" % INSTALL_SPOT, INSTALL_SPOT, "WaterCollectorSpot1Icon")
