"""The garden across the river: six flower patches, each with its trigger volume, a status marker
with its three icons (available, waiting, done) and the empty places where flowers grow."""
import layout
from scenekit import box_collider, obj

# Patch n (1..6) is index n - 1 of the garden's arrays and keeps its status under "Plantable<n>".
PATCH_SIZE = 3.0
FLOWER_PLACES = [(-0.75, -0.75), (0.75, -0.75), (-0.75, 0.75), (0.75, 0.75)]
GROW_SECONDS = 30


def patch_objects(n, pos):
    p = "garden-patch%d" % n
    name = "GardenPatch%d" % n
    objs = [
        obj(p, pos=pos, name=name, extra=[
            box_collider((PATCH_SIZE, 2, PATCH_SIZE), (0, 1, 0), trigger=True),
            {"type": "GardenTrigger", "fields": {"_PatchNumber": n - 1}}]),
        obj(p + "-soil", "plane", "#6b4a2b", pos=(0, 0.03, 0), scale=(PATCH_SIZE / 10, 1, PATCH_SIZE / 10), parent=p,
            name=name + "Soil"),
        # The marker floats above the patch; the garden shows the icon of the patch's status.
        obj(p + "-icon", pos=(0, 2.4, 0), parent=p, name=name + "Icon"),
        obj(p + "-available", "cone", "#4cc24c", scale=(0.45, 0.6, 0.45), parent=p + "-icon", name=name + "Available"),
        obj(p + "-waiting", "cylinder", "#f0c030", scale=(0.45, 0.6, 0.45), parent=p + "-icon", name=name + "Waiting",
            active=False),
        obj(p + "-done", "sphere", "#f06090", scale=(0.55, 0.55, 0.55), parent=p + "-icon", name=name + "Done",
            active=False),
    ]
    for i, (dx, dz) in enumerate(FLOWER_PLACES):
        objs.append(obj("%s-place%d" % (p, i + 1), pos=(dx, 0, dz), parent=p, name="%sPlace%d" % (name, i + 1)))
    return objs


def objects():
    objs = []
    plantables, flower_patches = [], []
    for n, pos in enumerate(layout.PATCHES, start=1):
        objs += patch_objects(n, pos)
        p = "garden-patch%d" % n
        plantables.append({"ID": n, "TimeRequired": GROW_SECONDS, "StatusIcon": "#%s-icon" % p})
        flower_patches.append({"Positions": ["#%s-place%d" % (p, i + 1) for i in range(len(FLOWER_PLACES))]})
    objs.append(obj("garden-manager", name="GardenManager", extra=[{"type": "GardenManager", "fields": {
        "_FlowerPositionPatches": flower_patches, "_Plantables": plantables, "_FlowerPrefab": "template:garden-flower"}}]))
    return objs
