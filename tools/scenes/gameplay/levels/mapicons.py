"""A target's map icon: an empty the minimap puts where its target stands, carrying a pin that points
down at the target from above head height, seen from the minimap's camera above and in the world."""
from scenekit import obj

PIN_HEIGHT = 2.6


def map_icon(id, parent, colour, name, pos=(0, 0, 0)):
    return [obj(id, pos=pos, parent=parent, name=name),
            obj(id + "-pin", "cone", colour, pos=(0, PIN_HEIGHT, 0), rot=(180, 0, 0), scale=(0.7, 0.9, 0.7),
                parent=id, name=name + "Pin")]
