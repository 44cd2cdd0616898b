"""The game's sprites, drawn from shapes into content/sprites/*.png. Deterministic: the same
pixels and the same bytes on every run (a test compares the committed files with a fresh run).

White shapes on transparency take the colour of the image that shows them."""
import math
import struct
import zlib

SIZE = 64
SAMPLES = 4  # per pixel side, for smooth edges


def png(width, height, rgba):
    """An RGBA PNG; rgba is a list of rows, each a list of (r, g, b, a) bytes."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rgba)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def draw(inside, colour=(255, 255, 255), size=SIZE):
    """A sprite whose coverage at (x, y) in 0..1 (y down) is inside(x, y)."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    if inside((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size):
                        hits += 1
            row.append(colour + (round(255 * hits / (SAMPLES * SAMPLES)),))
        rows.append(row)
    return png(size, size, rows)


def rounded_box(x, y, inset, radius):
    """Inside a square inset from the edges with rounded corners."""
    lo, hi = inset + radius, 1 - inset - radius
    dx = max(lo - x, 0, x - hi)
    dy = max(lo - y, 0, y - hi)
    return dx * dx + dy * dy <= radius * radius and inset <= x <= 1 - inset and inset <= y <= 1 - inset


def box_outline(x, y):
    return rounded_box(x, y, 0.08, 0.12) and not rounded_box(x, y, 0.18, 0.04)


def near_segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    t = max(0, min(1, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
    px, py = ax + t * (bx - ax), ay + t * (by - ay)
    return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2


def tick(x, y):
    return near_segment(x, y, (0.27, 0.52), (0.44, 0.70), 0.12) or near_segment(x, y, (0.44, 0.70), (0.75, 0.30), 0.12)


def circle(x, y):
    return (x - 0.5) ** 2 + (y - 0.5) ** 2 <= 0.46 ** 2


def ring(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    return 0.36 <= d <= 0.46


def arrow(x, y):
    """Pointing up: a triangle head over a shaft."""
    head = y <= 0.55 and abs(x - 0.5) <= (y - 0.1) * 0.8 and y >= 0.1
    shaft = 0.55 <= y <= 0.9 and abs(x - 0.5) <= 0.1
    return head or shaft


def files():
    """content-relative path -> PNG bytes."""
    shapes = {
        "check": lambda x, y: box_outline(x, y) or tick(x, y),
        "uncheck": box_outline,
        "panel": lambda x, y: rounded_box(x, y, 0.0, 0.18),
        "circle": circle,
        "ring": ring,
        "arrow": arrow,
    }
    return {"sprites/%s.png" % name: draw(shape) for name, shape in shapes.items()}
