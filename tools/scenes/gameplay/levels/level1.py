"""Level 1's object and what lives only while level 1 runs."""
import layout
from scenekit import box_collider, obj

# The buckets to find: pick-ups offered through the item prompt.
BUCKET_IDS = ["bucket%d" % n for n in range(1, len(layout.BUCKETS) + 1)]


def bucket_pickups():
    return [obj(id, "bucket", pos=pos, parent="level1", name="Bucket%d" % n, blob=True, extra=[
        box_collider((1.5, 2, 1.5), (0, 1, 0), trigger=True), {"type": "ItemHandler", "fields": {"_ItemName": "Bucket"}}])
            for n, (id, pos) in enumerate(zip(BUCKET_IDS, layout.BUCKETS), start=1)]


def objects():
    return [obj("level1", name="Level1", active=False)] + bucket_pickups()
