"""A neighbour of levels 4 and 7, under the level's object and hidden until the level shows them: a
person with the talk spot on them and their map icon under them (both go when the level hides the
neighbour), and for the conversation a model of the player facing them and a camera framing the two."""
import math

import layout
from scenekit import box_collider, capsule_collider, map_icon, obj

PLAYER_COLOUR = "#e0603a"  # the player's own model's
TALK_SPOT = (4, 2, 4)      # the volume around the neighbour that offers "Talk"
FACING = 1.6               # between the neighbour and the player's model during the talk
CAMERA_SIDE = 4.4          # the talk camera's distance to the side of the two


def forward(yaw):
    return math.sin(math.radians(yaw)), math.cos(math.radians(yaw))


def talk_camera_placement(place):
    """Beside the two, on the side away from the nearest house, looking a little down at their middle
    from below eye height, so that they stand in the upper part of the view, above the dialogue box."""
    (x, _, z), yaw = place
    fx, fz = forward(yaw)
    mx, my, mz = x + fx * FACING / 2, 0.7, z + fz * FACING / 2
    sides = [(mx + fz * CAMERA_SIDE * s, mz - fx * CAMERA_SIDE * s) for s in (1, -1)]
    houses = [(hx, hz) for (hx, _, hz), _, _ in layout.HOUSES.values()]
    cx, cz = max(sides, key=lambda c: min(math.hypot(c[0] - hx, c[1] - hz) for hx, hz in houses))
    cy = 1.6
    dx, dy, dz = mx - cx, my - cy, mz - cz
    heading = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return (round(cx, 2), cy, round(cz, 2)), (round(pitch, 1), round(heading, 1), 0)


def neighbour(id, level, place, colour, name):
    """Objects: `id` (the neighbour), id-icon, id-talk-model, id-talk-camera."""
    (x, y, z), yaw = place
    fx, fz = forward(yaw)
    camera_pos, camera_rot = talk_camera_placement(place)
    return ([obj(id, "person", colour, pos=(x, y, z), rot=(0, yaw, 0), parent=level, name=name, active=False, blob=True,
                 extra=[box_collider(TALK_SPOT, (0, 1, 0), trigger=True), {"type": "TalkToNeighbor1"}]),
             # The player stops at the neighbour rather than walking through them.
             obj(id + "-body", parent=id, name=name + "Body", extra=[capsule_collider(0.3, 1.8, (0, 0.9, 0))])] +
            map_icon(id + "-icon", id, name + "MapIcon") +
            [obj(id + "-talk-model", "person", PLAYER_COLOUR, pos=(round(x + fx * FACING, 2), y, round(z + fz * FACING, 2)),
                 rot=(0, (yaw + 180) % 360, 0), parent=level, name=name + "TalkModel", active=False, blob=True),
             obj(id + "-talk-camera", pos=camera_pos, rot=camera_rot, parent=level, name=name + "TalkCamera", active=False,
                 extra=[{"type": "Camera", "fields": {"fieldOfView": 45}}])])
