#!/usr/bin/env python3
"""Plots the game's own frame log (splatduel --frame-log FILE) as an SVG: one bar per frame, with
lines at 16.7 ms and 33.3 ms and the median, p99 and worst frame in the title.

    python3 tools/frameplot/frameplot.py FRAMES.log [MORE.log ...] -o plot.svg [--skip N]

Several logs are drawn one above the other (before and after a change). --skip leaves out the first N
frames of each (loading).
"""
import argparse
import html


def read(path, skip):
    times = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2:
                times.append(float(parts[1]))
    return times[skip:]


def percentile(sorted_times, share):
    if not sorted_times:
        return 0.0
    return sorted_times[min(len(sorted_times) - 1, int(share * len(sorted_times)))]


def panel(name, times, top, width, height, scale_ms):
    s = sorted(times)
    title = "%s: %d frames, median %.1f ms, p99 %.1f ms, worst %.1f ms" % (
        name, len(times), percentile(s, 0.5), percentile(s, 0.99), s[-1] if s else 0)
    out = ['<text x="4" y="%d" font-size="13" font-family="sans-serif">%s</text>' % (top + 14, html.escape(title))]
    base = top + 20 + height
    bar = width / max(len(times), 1)
    for i, t in enumerate(times):
        h = min(t / scale_ms, 1.0) * height
        colour = "#d33" if t > 33.4 else ("#e90" if t > 16.8 else "#3a3")
        out.append('<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" fill="%s"/>' % (
            i * bar, base - h, max(bar, 0.5), h, colour))
    for ms in (16.7, 33.3):
        y = base - ms / scale_ms * height
        out.append('<line x1="0" x2="%d" y1="%.1f" y2="%.1f" stroke="#555" stroke-dasharray="4 3"/>' % (width, y, y))
        out.append('<text x="%d" y="%.1f" font-size="10" font-family="sans-serif">%.1f ms</text>' % (
            width - 48, y - 2, ms))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("logs", nargs="+")
    parser.add_argument("-o", "--output", required=True)
    parser.add_argument("--skip", type=int, default=0)
    parser.add_argument("--scale-ms", type=float, default=50.0, help="frame time of a full-height bar")
    args = parser.parse_args()
    width, height = 1200, 160
    parts = []
    for i, path in enumerate(args.logs):
        parts += panel(path, read(path, args.skip), i * (height + 30), width, height, args.scale_ms)
    total = len(args.logs) * (height + 30)
    with open(args.output, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">\n' % (width, total))
        f.write('<rect width="100%" height="100%" fill="white"/>\n')
        f.write("\n".join(parts))
        f.write("\n</svg>\n")


if __name__ == "__main__":
    main()
