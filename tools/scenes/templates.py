"""Templates: objects the game makes at run time (the inventory's cards, the garden's flowers, level 1's
placed buckets)."""
from scenekit import image, rect, text

ITEM_KINDS = ["Bucket", "Water", "Seed", "WaterCollector", "SolarPanel", "Flower", "WindTurbine"]
CARD_COLOURS = {"Bucket": "#3f6fb0", "Water": "#2f8fc0", "Seed": "#8a6a3a", "WaterCollector": "#4a7f9a",
                "SolarPanel": "#2a3f80", "Flower": "#b04a7a", "WindTurbine": "#6a7a8a"}


def slug(kind):
    out = ""
    for i, ch in enumerate(kind):
        if ch.isupper() and i:
            out += "-"
        out += ch.lower()
    return out


def inventory_card(kind):
    """A card of the inventory column: the kind's name on the left, its count on the right."""
    return {"objects": [
        {"id": "card", "name": kind + "Card", "components": [
            rect([0, 1], [0, 1], [0, 1], [0, 0], [210, 52]),
            image(CARD_COLOURS[kind] + "e0"),
            {"type": "Inventoryitem", "fields": {"_ItemName": kind, "_ItemNameRef": "#name/Text",
                                                 "_ItemNoRef": "#count/Text"}}]},
        {"id": "name", "name": "Name", "parent": "#card", "components": [
            rect([0, 0], [1, 1], [0, 0.5], [12, 0], [-70, 0]), text("", 20)]},
        {"id": "count", "name": "Count", "parent": "#card", "components": [
            rect([1, 0], [1, 1], [1, 0.5], [-12, 0], [56, 0]), text("", 26, align="Right")]},
    ]}


def garden_flower():
    """One flower grown on a garden patch."""
    return {"objects": [{"id": "flower", "name": "GardenFlower", "transform": {
        "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1.6, 1.6, 1.6]},
        "components": [{"type": "MeshRenderer", "fields": {"mesh": "flower"}}]}]}


def placed_bucket():
    """A bucket set out to catch the rain, made at each of level 1's spawn positions."""
    return {"objects": [{"id": "bucket", "name": "PlacedBucket", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "bucket", "blobShadow": True}}]}]}


def files():
    """content-relative path -> document."""
    out = {"templates/inventory-%s.json" % slug(kind): inventory_card(kind) for kind in ITEM_KINDS}
    out["templates/garden-flower.json"] = garden_flower()
    out["templates/placed-bucket.json"] = placed_bucket()
    return out
