"""The eight level objects and what lives only while their level runs."""
import layout
from scenekit import box_collider, obj

# Inactive: the game state manager activates the one of the stored level two seconds after start.
LEVEL_IDS = ["level%d" % n for n in range(1, 9)]
# Level 1's buckets to find: pick-ups offered through the item prompt, shown while level 1 runs.
BUCKET_IDS = ["bucket%d" % n for n in range(1, len(layout.BUCKETS) + 1)]


def bucket_pickups():
    return [obj(id, "bucket", pos=pos, parent=LEVEL_IDS[0], name="Bucket%d" % n, blob=True, extra=[
        box_collider((1.5, 2, 1.5), (0, 1, 0), trigger=True), {"type": "ItemHandler", "fields": {"_ItemName": "Bucket"}}])
            for n, (id, pos) in enumerate(zip(BUCKET_IDS, layout.BUCKETS), start=1)]


def objects():
    return [obj(id, name="Level%d" % (i + 1), active=False) for i, id in enumerate(LEVEL_IDS)] + bucket_pickups()
