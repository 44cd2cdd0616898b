"""The village the game is played in: ground, river, boat, houses, trees and the player with the
camera rig that follows it."""
import layout
from scenekit import box_collider, capsule_collider, map_icon, obj

GROUND_LAYER = 0
PLAYER_LAYER = 8


def world_objects():
    objs = [
        obj("settings", extra=[{"type": "RenderSettings"}], rot=(45, 30, 0), name="Sun"),
        obj("ground", "plane", "#6fa45a", scale=(12, 1, 12), name="Ground", layer=GROUND_LAYER, casts=False,
            extra=[box_collider((10, 1, 10), (0, -0.5, 0))]),  # sized in the scaled plane's own space
        obj("river", "plane", "#4f8fc8c8", pos=(0, 0.03, layout.RIVER_Z), scale=(12, 1, 1.2), name="River", casts=False,
            extra=[box_collider((10, 3, 10), (0, 1.5, 0))]),
        # Landing stages on either bank, where the boat comes in.
        obj("dock-village", "box", "#8a6a48", pos=(3, 0.05, layout.RIVER_SOUTH_BANK - 1), scale=(3, 0.1, 2),
            name="VillageDock"),
        obj("dock-garden", "box", "#8a6a48", pos=(3, 0.05, layout.RIVER_NORTH_BANK + 1), scale=(3, 0.1, 2),
            name="GardenDock"),
    ]
    for id, (pos, yaw, colour) in layout.HOUSES.items():
        objs.append(obj(id, "house", colour, pos=pos, rot=(0, yaw, 0), name=id.capitalize(),
                        extra=[box_collider((4, 3, 4), (0, 1.5, 0))]))
    for i, (pos, s) in enumerate(layout.TREES):
        objs.append(obj("tree%d" % (i + 1), "tree", pos=pos, scale=(s, s, s), name="Tree%d" % (i + 1),
                        extra=[capsule_collider(0.3, 2.0, (0, 1.0, 0))]))
    return objs + garden_plot()


def garden_plot():
    """The garden's ground and its fence, open at the way in on the south side."""
    cx, _, cz = layout.GARDEN_CENTRE
    half_x, half_z = 14, 10
    objs = [obj("garden-ground", "plane", "#7fae4e", pos=(cx, 0.02, cz), scale=(2 * half_x / 10, 1, 2 * half_z / 10),
                name="GardenGround", casts=False)]
    gate_x, gap = layout.GARDEN_ENTRANCE[0], 4
    rails = [("fence-north", (cx, cz + half_z), (2 * half_x, 0.15)), ("fence-west", (cx - half_x, cz), (0.15, 2 * half_z)),
             ("fence-east", (cx + half_x, cz), (0.15, 2 * half_z))]
    west_len = gate_x - gap / 2 - (cx - half_x)
    east_len = (cx + half_x) - (gate_x + gap / 2)
    rails.append(("fence-south-west", (cx - half_x + west_len / 2, cz - half_z), (west_len, 0.15)))
    rails.append(("fence-south-east", (gate_x + gap / 2 + east_len / 2, cz - half_z), (east_len, 0.15)))
    for id, (x, z), (sx, sz) in rails:
        objs.append(obj(id, "box", "#9a7a50", pos=(x, 0.45, z), scale=(sx, 0.9, sz), name=id,
                        extra=[box_collider((1, 1, 1))]))
    return objs


def player_objects():
    return [
        obj("camera", pos=(0, 2.5, -8), tag="MainCamera", name="Main Camera",
            extra=[{"type": "Camera", "fields": {"fieldOfView": 60}}]),
        obj("rig", name="PlayerFollowCamera", extra=[{"type": "FollowCamera", "fields": {
            "target": "#cameraTarget", "camera": "#camera", "distance": 6.5, "shoulderOffset": [0.6, 0, 0]}}]),
        obj("joystick", name="Joystick", extra=[{"type": "ScreenJoystick", "fields": {
            "anchor": [0.11, 0.2], "radius": 90}}]),
        obj("player", name="Player", tag="Player", layer=PLAYER_LAYER, pos=layout.PLAYER_START, extra=[
            {"type": "CharacterMover", "fields": {"radius": 0.28, "height": 1.8, "center": [0, 0.93, 0], "stepOffset": 0.3}},
            {"type": "Animator"},
            {"type": "PlayerInput"},
            {"type": "PlayerInputs"},
            {"type": "CharacterControllerCustom", "fields": {
                "GroundLayers": [GROUND_LAYER], "CameraTarget": "#cameraTarget", "joystick": "#joystick",
                "CameraAngleOverride": 12.0,
                "FootstepAudioClips": ["clip:footstep1", "clip:footstep2", "clip:footstep3"],
                "LandingAudioClip": "clip:land"}}]),
        obj("body", "person", "#e0603a", parent="player", name="Geometry", blob=True),
        obj("cameraTarget", parent="player", pos=(0, 1.375, 0), name="PlayerCameraRoot"),
    ] + map_icon("player-icon", "player", "PlayerMapIcon", size=3.5, color="#ffffff")
