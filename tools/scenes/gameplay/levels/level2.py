"""Level 2's object, and the garden's way in with its help panels. The way in serves every level (it
shows the help once a scene load, and gives level 2 the help's skip), so it is not under the level."""
import layout
import texts
from gameplay.hud import CLICK, UI
from scenekit import box_collider, image, labelled_button, map_icon, obj, text, ui

LEVEL = "level2"
# Across the gate in the garden's fence, so that no way in passes it by.
ENTRANCE_SIZE = (5, 2, 2)
PANELS = {"en": ("garden-help", "GardenHelp", "Skip"),
          "bn": ("garden-help-bn", "GardenHelpBangla", "এড়িয়ে যান")}


def level():
    return obj(LEVEL, name="Level2", active=False, extra=[{"type": "Level2", "fields": {
        "_StartDialogue": "dialogue:level2-start.en", "_StartDialogueBANGLA": "dialogue:level2-start.bn",
        "_Boat": "#boat", "_BoatIcon": "#boat-icon", "_LevelTime": 600, "_LevelEXP": 150}}])


def entrance():
    return [obj("garden-entrance", pos=layout.GARDEN_ENTRANCE, name="GardenEntrance", extra=[
                box_collider(ENTRANCE_SIZE, (0, 1, 0), trigger=True),
                {"type": "GardenEnterTrigger", "fields": {"_MapIcon": "#garden-entrance-icon",
                                                          "_GardenHelp": "#" + PANELS["en"][0],
                                                          "_GardenHelpBANGLA": "#" + PANELS["bn"][0]}}])
            ] + map_icon("garden-entrance-icon", "garden-entrance", "GardenEntranceIcon")


def help_panel(language):
    """One language's panel: Skip hands the task over and closes the panel, so one showing skips once.
    It is the panel's only way out: a close that skipped nothing would leave level 2 waiting for good.
    Under the display's widgets, clear of the prompts, the objective line and the minimap."""
    id, name, skip = PANELS[language]
    hide = ("#%s/ActiveSwitch" % id, "Hide")
    return ([ui(id, "garden-help-canvas", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 90], [780, 340],
                [image("#1a2230e0"), {"type": "ActiveSwitch"}, {"type": "PointerPanel"}], name=name, active=False),
             ui(id + "-text", id, [0, 0], [1, 1], [0.5, 0.5], [0, 36], [-48, -100],
                [text(texts.GARDEN_HELP[language], 23, align="Center")], name=name + "Text")] +
            labelled_button(id + "-skip", id, (0, 46), (190, 56), skip, [(UI, "SkipHelp"), hide, CLICK],
                            anchor=(0.5, 0), size_text=24, name=name + "SkipButton"))


def objects():
    return ([level()] + entrance() +
            [{"id": "garden-help-canvas", "name": "GardenHelpCanvas", "components": [{"type": "Canvas"}]}] +
            help_panel("en") + help_panel("bn"))
