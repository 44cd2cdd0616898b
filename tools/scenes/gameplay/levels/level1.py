"""Level 1's object and what lives only while level 1 runs: the nine buckets to find, each with its
minimap icon, the place zone with its bucket spot (shown once the buckets are found) and the
positions where the set-out buckets appear."""
import layout
from scenekit import box_collider, map_icon, obj

LEVEL = "level1"
# The buckets to find: pick-ups offered through the item prompt.
BUCKET_IDS = ["bucket%d" % n for n in range(1, len(layout.BUCKETS) + 1)]
SPAWN_IDS = ["bucket-spawn%d" % n for n in range(1, len(layout.BUCKETS_PLACED) + 1)]
PLACE_SIZE = 4.0
PLACE_ICON = "#48d060"


def level():
    fields = {
        "_LevelTime": 600, "_LevelEXP": 100,
        "_BucketsPlaceLocation": "#bucket-place", "_BucketsPlaceLocationIcon": "#bucket-place-icon",
        "_BucketsSpawnPositions": ["#" + id for id in SPAWN_IDS], "BucketSimplePrefab": "template:placed-bucket",
        "_Buckets": ["#" + id for id in BUCKET_IDS], "_BucketsIcons": ["#%s-icon" % id for id in BUCKET_IDS]}
    for field, talk in [("_SelfDialogueStart", "level1-start"), ("_SelfDialogueAterGettingBuckets", "level1-buckets-found"),
                        ("_AfterPlacingBucketsDialogue", "level1-buckets-placed")]:
        fields[field] = "dialogue:%s.en" % talk
        fields[field + "BANGLA"] = "dialogue:%s.bn" % talk
    return obj(LEVEL, name="Level1", active=False, extra=[{"type": "Level1", "fields": fields}])


def bucket_pickups():
    objs = []
    for n, (id, pos) in enumerate(zip(BUCKET_IDS, layout.BUCKETS), start=1):
        objs.append(obj(id, "bucket", pos=pos, parent=LEVEL, name="Bucket%d" % n, blob=True, extra=[
            box_collider((1.5, 2, 1.5), (0, 1, 0), trigger=True), {"type": "ItemHandler", "fields": {"_ItemName": "Bucket"}}]))
        # Goes with its bucket when it is taken.
        objs += map_icon(id + "-icon", id, "Bucket%dIcon" % n)
    return objs


def place_zone():
    """Hidden until the buckets are found; the spawn positions stand apart from it, since placing hides it."""
    objs = [obj("bucket-place", pos=layout.BUCKET_PLACE, parent=LEVEL, name="BucketsPlaceLocation", active=False, extra=[
                box_collider((PLACE_SIZE, 2, PLACE_SIZE), (0, 1, 0), trigger=True),
                {"type": "BucketsHandler", "fields": {"_Level": "#%s/Level1" % LEVEL}}]),
            obj("bucket-place-marker", "disc", PLACE_ICON + "90", pos=(0, 0.03, 0), scale=(PLACE_SIZE, 1, PLACE_SIZE),
                parent="bucket-place", name="BucketsPlaceMarker", casts=False)]
    objs += map_icon("bucket-place-icon", "bucket-place", "BucketsPlaceLocationIcon")
    objs += [obj(id, pos=pos, parent=LEVEL, name="BucketSpawn%d" % n)
             for n, (id, pos) in enumerate(zip(SPAWN_IDS, layout.BUCKETS_PLACED), start=1)]
    return objs


def objects():
    return [level()] + bucket_pickups() + place_zone()
