"""What levels 5, 6 and 8 hold alike: their script with the start dialogue, and the four spots of their
item that they show once four are bought, each with a map icon under the spot, so that the icon goes
with the spot when it installs."""
from gameplay import installations
from scenekit import map_icon, obj


def buy_level(number, kind, spots_field, time, exp):
    level = "level%d" % number
    spots = installations.spot_ids(kind)[1:]  # the first is the free one of an earlier level
    icons = []
    for n, spot in enumerate(spots, start=1):
        icons += map_icon("%s-spot-icon%d" % (level, n), spot, "Level%dSpotIcon%d" % (number, n))
    fields = {"_StartDialogue": "dialogue:%s-start.en" % level, "_StartDialogueBANGLA": "dialogue:%s-start.bn" % level,
              "_LevelTime": time, "_LevelEXP": exp, spots_field: ["#" + s for s in spots],
              spots_field + "Icons": ["#%s-spot-icon%d" % (level, n) for n in range(1, len(spots) + 1)]}
    return [obj(level, name="Level%d" % number, active=False,
                extra=[{"type": "Level%d" % number, "fields": fields}])] + icons
