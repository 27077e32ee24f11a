#!/usr/bin/env python3
"""contrastcheck: do the paint colours read against each arena?

usage: contrastcheck.py [--min DELTA_E] SHOT.png [SHOT.png ...]

Each screenshot is one level before play (540x960, no interface). The arena's colours are measured on
the picture: the floor is the median of the bottom rows, the backdrop the most common colours of the
upper part beside the enemy. Every paint colour (the throwables' CollisionPainter colours, read from
content/templates/Throwables) is compared with each of them by CIE76 colour difference; a pair below
--min (default 40) is printed as a fault and the exit code is 1. Needs ImageMagick's `convert`."""
import json, os, subprocess, sys
from collections import Counter

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def pixels(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    parts, pos = [], 0
    while len(parts) < 4:  # P6 width height maxval, white space separated
        while ppm[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not ppm[end:end + 1].isspace():
            end += 1
        parts.append(ppm[pos:end])
        pos = end
    w, h = int(parts[1]), int(parts[2])
    data = ppm[pos + 1:]
    return w, h, lambda x, y: tuple(c / 255 for c in data[(y * w + x) * 3:(y * w + x) * 3 + 3])


def lab(c):
    lin = [v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in c]
    r, g, b = lin
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def delta_e(a, b):
    return sum((p - q) ** 2 for p, q in zip(lab(a), lab(b))) ** 0.5


def arena_colours(path):
    w, h, px = pixels(path)
    floor = sorted(px(x, y) for y in range(int(h * 0.94), int(h * 0.99), 4) for x in range(0, w, 4))
    colours = {"floor": floor[len(floor) // 2]}
    upper = Counter()
    for y in range(int(h * 0.1), int(h * 0.58), 6):
        for x in list(range(0, int(w * 0.22), 6)) + list(range(int(w * 0.78), w, 6)):
            upper[tuple(round(c * 20) / 20 for c in px(x, y))] += 1
    for i, (colour, _) in enumerate(upper.most_common(2)):
        colours[f"backdrop{i + 1}"] = colour
    return colours


def paint_colours():
    folder = os.path.join(ROOT, "templates", "Throwables")
    out = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        root = json.load(open(os.path.join(folder, name)))["root"]
        for c in root.get("components", []):
            if c["class"] == "CollisionPainter":
                out[name[:-5]] = tuple(c["fields"]["paintColor"][:3])
    return out


def main(argv):
    minimum = 40.0
    if len(argv) > 2 and argv[1] == "--min":
        minimum, argv = float(argv[2]), [argv[0]] + argv[3:]
    if len(argv) < 2:
        print(__doc__)
        return 2
    paints, faults = paint_colours(), 0
    for shot in argv[1:]:
        arena = arena_colours(shot)
        worst = min((delta_e(p, a), pn, an) for pn, p in paints.items() for an, a in arena.items())
        line = "  ".join(f"{an} #{''.join(f'{round(v * 255):02x}' for v in a)}" for an, a in arena.items())
        print(f"{os.path.basename(shot)}: {line}  lowest {worst[0]:.0f} ({worst[1]} on {worst[2]})")
        for pn, p in paints.items():
            for an, a in arena.items():
                if delta_e(p, a) < minimum:
                    faults += 1
                    print(f"  fault: {pn} on {an}: delta E {delta_e(p, a):.0f} < {minimum:.0f}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
