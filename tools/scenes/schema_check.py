"""Checks generated scene and template documents against the game's own schema (schema.json,
printed by the game from its component registry): every component type, field name, field kind,
enum name, reference, binding and asset, so a misspelt name fails here, not when a scene loads."""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMA_FILE = os.path.join(HERE, "schema.json")

# Where each asset kind lives under the content folder.
ASSET_FILES = {"template": "templates/%s.json", "sprite": "sprites/%s.png", "clip": "sounds/%s.wav",
               "dialogue": "dialogues/%s.json"}
OBJECT_KEYS = {"id", "name", "tag", "layer", "active", "parent", "transform", "components"}
COLOR = re.compile(r"^#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?$")
INT_MIN, INT_MAX = -2**31, 2**31 - 1
FLOAT_MAX = 3.4028234663852886e38


def load_schema():
    with open(SCHEMA_FILE, encoding="utf-8") as f:
        return json.load(f)


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


class Checker:
    """Collects every problem of a set of documents; `assets` are the asset names that exist or
    are being written, as "kind:name"."""

    def __init__(self, schema, assets):
        self.types = schema["types"]
        self.accepts = schema["accepts"]
        self.assets = assets
        self.errors = []

    def fail(self, where, what):
        self.errors.append("%s: %s" % (where, what))

    def document(self, name, doc):
        objects = doc.get("objects", [])
        by_id = {}
        for o in objects:
            if o["id"] in by_id:
                self.fail(name, "duplicate object id '%s'" % o["id"])
            by_id[o["id"]] = [c["type"] for c in o.get("components", [])]
        for o in objects:
            where = "%s: object '%s'" % (name, o["id"])
            for key in o:
                if key not in OBJECT_KEYS:
                    self.fail(where, "unknown object key '%s'" % key)
            if "parent" in o:
                self.object_ref(where + ": parent", o["parent"], by_id)
            for c in o.get("components", []):
                self.component(where, c, by_id)

    def component(self, where, c, by_id):
        t = self.types.get(c["type"])
        where = "%s: component '%s'" % (where, c["type"])
        if t is None:
            return self.fail(where, "unknown component type")
        for key in c:
            if key not in ("type", "fields", "enabled"):
                self.fail(where, "unknown component key '%s'" % key)
        for field, value in c.get("fields", {}).items():
            kind = t["fields"].get(field)
            if kind is None:
                self.fail(where, "unknown field '%s'" % field)
            else:
                self.value("%s: field '%s'" % (where, field), kind, value, by_id)

    def object_ref(self, where, v, by_id):
        if not isinstance(v, str) or not v.startswith("#") or v[1:].split("/")[0] not in by_id:
            self.fail(where, "unknown object reference %r" % (v,))
            return None
        return v[1:].split("/")[0]

    def component_ref(self, where, v, wanted, by_id):
        """The referenced component's type, checked against the field's class when given."""
        oid = self.object_ref(where, v, by_id)
        if oid is None:
            return None
        on_object = by_id[oid]
        allowed = self.accepts.get(wanted) if wanted else None
        if "/" in v:
            typ = v.split("/", 1)[1]
            if typ not in on_object:
                self.fail(where, "object '%s' has no component %s" % (oid, typ))
            elif allowed is not None and typ not in allowed:
                self.fail(where, "%s is not a %s" % (typ, wanted))
            return typ
        if allowed is None or not any(t in allowed for t in on_object):
            self.fail(where, "object '%s' has no %s" % (oid, wanted or "component"))
        return None

    def value(self, where, kind, v, by_id):
        k = kind["kind"]
        if v is None and k in ("object", "transform", "component", "asset"):
            return
        if k == "int":
            if not is_number(v) or v != int(v) or not INT_MIN <= v <= INT_MAX:
                self.fail(where, "expected an integer, got %r" % (v,))
        elif k == "float":
            if not is_number(v) or abs(v) > FLOAT_MAX:
                self.fail(where, "expected a number, got %r" % (v,))
        elif k == "bool":
            if not isinstance(v, bool):
                self.fail(where, "expected true or false, got %r" % (v,))
        elif k == "text":
            if not isinstance(v, str):
                self.fail(where, "expected a text, got %r" % (v,))
        elif k in ("vec2", "vec3", "vec4"):
            n = int(k[3])
            if not isinstance(v, list) or len(v) != n or not all(is_number(x) for x in v):
                self.fail(where, "expected %d numbers, got %r" % (n, v))
        elif k == "color":
            ok = (isinstance(v, str) and COLOR.match(v)) or (
                isinstance(v, list) and len(v) in (3, 4) and all(is_number(x) for x in v))
            if not ok:
                self.fail(where, "expected a colour, got %r" % (v,))
        elif k == "enum":
            names = kind["names"]
            if isinstance(v, str):
                if v not in names:
                    self.fail(where, "unknown value %r (one of %s)" % (v, ", ".join(names)))
            else:
                self.fail(where, "spell the value by name (one of %s), got %r" % (", ".join(names), v))
        elif k == "layerMask":
            ok = (isinstance(v, int) and not isinstance(v, bool) and 0 <= v < 2**32) or (
                isinstance(v, list) and all(isinstance(x, int) and 0 <= x <= 31 for x in v))
            if not ok:
                self.fail(where, "expected a layer mask, got %r" % (v,))
        elif k in ("object", "transform"):
            self.object_ref(where, v, by_id)
        elif k == "component":
            self.component_ref(where, v, kind["type"], by_id)
        elif k == "asset":
            self.asset(where, kind["asset"], v)
        elif k == "array":
            if not isinstance(v, list):
                return self.fail(where, "expected an array")
            for i, x in enumerate(v):
                self.value("%s[%d]" % (where, i), kind["of"], x, by_id)
        elif k == "record":
            if not isinstance(v, dict):
                return self.fail(where, "expected an object")
            for field, x in v.items():
                sub = kind["fields"].get(field)
                if sub is None:
                    self.fail(where, "unknown record field '%s'" % field)
                else:
                    self.value("%s.%s" % (where, field), sub, x, by_id)
        elif k == "bindings":
            self.bindings(where, v, by_id)
        else:
            self.fail(where, "the schema names an unknown kind '%s'" % k)

    def asset(self, where, asset_kind, v):
        if not isinstance(v, str) or not v.startswith(asset_kind + ":"):
            return self.fail(where, "expected \"%s:name\", got %r" % (asset_kind, v))
        if v not in self.assets:
            self.fail(where, "no %s named %r" % (asset_kind, v.split(":", 1)[1]))

    def bindings(self, where, v, by_id):
        if not isinstance(v, list):
            return self.fail(where, "expected a list of bindings")
        for i, b in enumerate(v):
            w = "%s[%d]" % (where, i)
            if not isinstance(b, dict) or set(b) - {"target", "call", "arg"} or "target" not in b or "call" not in b:
                self.fail(w, "a binding is {\"target\": \"#id/Type\", \"call\": \"Operation\"}")
                continue
            if "/" not in b["target"]:
                self.fail(w, "a binding's target names its component: \"#id/Type\"")
                continue
            typ = self.component_ref(w, b["target"], None, by_id)
            if typ is None or typ not in self.types:
                continue
            arg = self.types[typ]["operations"].get(b["call"])
            if arg is None:
                self.fail(w, "component %s has no bindable operation %s" % (typ, b["call"]))
            elif arg == "none" and "arg" in b:
                self.fail(w, "operation %s takes no argument" % b["call"])
            elif arg != "none" and not is_number(b.get("arg")):
                self.fail(w, "operation %s needs a number \"arg\"" % b["call"])


def existing_assets(content_dir):
    """Asset names of the files already under the content folder (sounds, dialogues, ...)."""
    names = set()
    for kind, pattern in ASSET_FILES.items():
        folder, ext = os.path.split(pattern)
        ext = ext.replace("%s", "")
        full = os.path.join(content_dir, folder)
        if os.path.isdir(full):
            for f in os.listdir(full):
                if f.endswith(ext):
                    names.add("%s:%s" % (kind, f[: -len(ext)]))
    return names
