"""The level objects, inactive (the game state manager activates the one of the stored level two
seconds after start), each with what lives only while its level runs: one module a level,
`level<N>.py`. The modules found here are the game's levels: adding one is adding its module."""
import importlib
import pkgutil
import re


def _numbered():
    found = {}
    for module in pkgutil.iter_modules(__path__):
        match = re.fullmatch(r"level(\d+)", module.name)
        if match:
            found[int(match.group(1))] = module.name
    numbers = sorted(found)
    if numbers != list(range(1, len(numbers) + 1)):
        raise SystemExit("level modules must be numbered 1 to N without a gap, found %s" % numbers)
    return [found[n] for n in numbers]


_NAMES = _numbered()
LEVELS = [importlib.import_module(__name__ + "." + name) for name in _NAMES]
LEVEL_IDS = _NAMES  # level<N> is also the id of level N's object


def objects():
    out = []
    for module in LEVELS:
        out += module.objects()
    return out
