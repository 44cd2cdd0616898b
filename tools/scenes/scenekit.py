"""Helpers that write scene files: objects with transforms and components, canvas widgets."""
import json


def obj(id, mesh=None, color=None, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), parent=None, extra=None, **kw):
    """A scene object; `mesh` adds a MeshRenderer, `extra` further components."""
    o = {"id": id, "name": kw.get("name", id)}
    if parent:
        o["parent"] = "#" + parent
    for key in ("tag", "layer", "active"):
        if key in kw:
            o[key] = kw[key]
    o["transform"] = {"position": list(pos), "rotation": list(rot), "scale": list(scale)}
    comps = []
    if mesh:
        fields = {"mesh": mesh}
        if color:
            fields["color"] = color
        if kw.get("blob"):
            fields["blobShadow"] = True
        if not kw.get("casts", True):  # receives shadows only: the ground, water
            fields["castShadows"] = False
        comps.append({"type": "MeshRenderer", "fields": fields})
    if extra:
        comps.extend(extra)
    if comps:
        o["components"] = comps
    return o


# The minimap's icons are drawn in the minimap's view only (its camera view keeps this layer), and
# float high above what they mark, so that no roof hides them from the camera looking down.
MAP_ICON_LAYER = 9
MAP_ICON_HEIGHT = 25


# Every place the minimap sends the player to looks the same, whatever it marks.
MAP_TARGET = "#f0a030"


def map_icon(id, parent, name, pos=(0, 0, 0), size=5.0, color=MAP_TARGET):
    """A minimap icon: a disc seen from above, `pos` from its parent until the minimap moves it; a
    target unless another colour is given (the player's own)."""
    return [obj(id, pos=pos, parent=parent, name=name),
            obj(id + "-disc", "disc", color, pos=(0, MAP_ICON_HEIGHT, 0), scale=(size, 1, size), parent=id,
                name=name + "Disc", layer=MAP_ICON_LAYER, casts=False)]


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
                                                "anchoredPosition": pos, "sizeDelta": size}}


def ui(id, parent, anchor_min, anchor_max, pivot, pos, size, comps, **kw):
    o = {"id": id}
    if "name" in kw:
        o["name"] = kw["name"]
    o["parent"] = "#" + parent
    if "active" in kw:
        o["active"] = kw["active"]
    o["components"] = [rect(anchor_min, anchor_max, pivot, pos, size)] + comps
    return o


def text(t, size=28, color="#ffffff", align="Left", valign="Middle", outline=False, grow=False):
    """`outline`: a dark edge around the letters, for text drawn straight over the world; `grow`: the
    widget grows about its pivot to hold its wrapped text."""
    fields = {"text": t, "fontSize": size, "color": color, "alignment": align, "verticalAlignment": valign}
    if outline:
        fields["outline"] = True
    if grow:
        fields["growToFit"] = True
    return {"type": "Text", "fields": fields}


def caption(english, bangla, size=28, color="#ffffff", align="Center", valign="Middle", outline=False):
    """A static label in both languages: it shows the stored language's text."""
    return [text(english, size, color, align, valign, outline),
            {"type": "LanguageText", "fields": {"_English": english, "_Bangla": bangla}}]


def button(bindings, key_target=False):
    """A button running the bindings, each (target "#id/Type", operation[, argument])."""
    calls = []
    for b in bindings:
        call = {"target": b[0], "call": b[1]}
        if len(b) > 2:
            call["arg"] = b[2]
        calls.append(call)
    fields = {"onClick": calls}
    if key_target:
        fields["keyTarget"] = True
    return {"type": "Button", "fields": fields}


def labelled_button(id, parent, pos, size, label, bindings, color="#2f7d4f", anchor=(0.5, 0.5), size_text=28,
                    **kw):
    """A button with its caption: `label` is an (English, Bengali) pair, or one text for both."""
    words = caption(*label, size=size_text) if isinstance(label, tuple) else [text(label, size_text, align="Center")]
    return [ui(id, parent, list(anchor), list(anchor), [0.5, 0.5], list(pos), list(size),
               [image(color), button(bindings, kw.pop("key_target", False))], **kw),
            {"id": id + "-caption", "parent": "#" + id, "components": words}]


def image(color, fill=None, sprite=None):
    f = {"color": color}
    if sprite:
        f["sprite"] = "sprite:" + sprite
    if fill is not None:
        f["fillAmount"] = fill
    return {"type": "Image", "fields": f}


def box_collider(size, center=(0, 0, 0), trigger=False):
    fields = {"size": list(size), "center": list(center)}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


def capsule_collider(radius, height, center):
    return {"type": "CapsuleCollider", "fields": {"radius": radius, "height": height, "center": list(center)}}


def dumps(doc):
    """One object a line: short files that still read well in a diff."""
    lines = [json.dumps(o, ensure_ascii=False) for o in doc["objects"]]
    # Any other top-level key is written too, for the loader to judge, never dropped.
    rest = "".join(", %s: %s" % (json.dumps(k), json.dumps(v, ensure_ascii=False)) for k, v in doc.items() if k != "objects")
    return '{"objects": [\n  ' + ",\n  ".join(lines) + "\n]" + rest + "}\n"


def write(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(doc))
