"""The village the game is played in: ground, river, boat, houses, trees and the player with the
camera rig that follows it."""
from scenekit import box_collider, capsule_collider, obj

GROUND_LAYER = 0
PLAYER_LAYER = 8


def world_objects():
    objs = [
        obj("settings", extra=[{"type": "RenderSettings"}], rot=(45, 30, 0), name="Sun"),
        obj("ground", "plane", "#6fa45a", scale=(12, 1, 12), name="Ground", layer=GROUND_LAYER,
            extra=[box_collider((120, 1, 120), (0, -0.5, 0))]),
        obj("river", "plane", "#4f8fc8c8", pos=(0, 0.03, 22), scale=(12, 1, 1.2), name="River",
            extra=[box_collider((120, 3, 12), (0, 1.5, 0))]),
        obj("boat", "boat", pos=(3, 0.05, 21), rot=(0, 80, 0), name="Boat"),
    ]
    houses = [("house1", None, (-7, 0, 5), 15), ("house2", "#f4e0c0", (7, 0, 10), -20), ("house3", "#e8d0b0", (-14, 0, -6), 70)]
    for id, colour, pos, yaw in houses:
        objs.append(obj(id, "house", colour, pos=pos, rot=(0, yaw, 0), name=id.capitalize(),
                        extra=[box_collider((4, 3, 4), (0, 1.5, 0))]))
    for i, (pos, s) in enumerate([((-11, 0, 11), 1.0), ((-2, 0, 14), 1.2), ((12, 0, 2), 1.0), ((16, 0, -8), 1.3),
                                  ((-18, 0, 4), 1.1), ((4, 0, -14), 0.9)]):
        objs.append(obj("tree%d" % (i + 1), "tree", pos=pos, scale=(s, s, s), name="Tree%d" % (i + 1),
                        extra=[capsule_collider(0.3, 2.0, (0, 1.0, 0))]))
    objs += [
        obj("neighbour1", "person", "#4a7be0", pos=(-3.5, 0, 1), rot=(0, 140, 0), name="Neighbour1", blob=True,
            extra=[capsule_collider(0.3, 1.8, (0, 0.9, 0))]),
        obj("neighbour2", "person", "#7a4ae0", pos=(9, 0, 5), rot=(0, 220, 0), name="Neighbour2", blob=True,
            extra=[capsule_collider(0.3, 1.8, (0, 0.9, 0))]),
        obj("bucket1", "bucket", pos=(2.2, 0, -1.5), name="Bucket1"),
        obj("bucket2", "bucket", pos=(2.8, 0, -1.0), name="Bucket2"),
        obj("collector", "rain-water-collector", pos=(-6.5, 0, -1), rot=(0, 30, 0), name="RainWaterCollector",
            extra=[box_collider((2.5, 2.5, 2.5), (0, 1.25, 0))]),
        obj("panel1", "solar-panel", pos=(5.0, 0, 1), rot=(0, -15, 0), name="SolarPanel1"),
        obj("panel2", "solar-panel", pos=(6.8, 0, 1.5), rot=(0, -15, 0), name="SolarPanel2"),
        obj("turbine", "wind-turbine", pos=(10, 0, 16), name="WindTurbine", extra=[capsule_collider(0.4, 8, (0, 4, 0))]),
        obj("rotor", "wind-turbine-rotor", pos=(0, 8.1, -0.55), rot=(0, 0, 20), parent="turbine", name="Rotor"),
    ]
    colours = ["#f06090", "#f0d040", "#c070f0"]
    for i in range(9):
        objs.append(obj("flower%d" % i, "flower", colours[i % 3], pos=(-1.6 + 0.45 * (i % 5), 0, 4.0 + 0.5 * (i // 5)),
                        name="Flower%d" % i))
    return objs


def player_objects():
    return [
        obj("camera", pos=(0, 2.5, -8), tag="MainCamera", name="Main Camera",
            extra=[{"type": "Camera", "fields": {"fieldOfView": 60}}]),
        obj("rig", name="PlayerFollowCamera", extra=[{"type": "FollowCamera", "fields": {
            "target": "#cameraTarget", "camera": "#camera", "distance": 6.5, "shoulderOffset": [0.6, 0, 0]}}]),
        obj("joystick", name="Joystick", extra=[{"type": "ScreenJoystick", "fields": {
            # The movement turns both axes round, so the widget sits turned round as well.
            "anchor": [0.11, 0.2], "radius": 90, "rotation": 180}}]),
        obj("player", name="Player", tag="Player", layer=PLAYER_LAYER, pos=(0, 0, -4), extra=[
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
    ]
