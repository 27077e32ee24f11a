#!/usr/bin/env python3
"""Measures start-up to the first frame of splatduel from the game's own frame log (its first line counts
from the start of main), headless and windowed, for one build or several side by side. What comes before
main (the kernel starting the program, the dynamic linker loading and binding its shared libraries) is
measured apart, as the wall time of `GAME --version`, which does little more than that and exit.

    python3 tools/startup/startup.py GAME [GAME ...] [--runs N] [--windowed] [--content DIR]

Runs are interleaved (A, B, A, B, ...) so a machine that gets busier or quieter affects every build
alike; the report gives each build's median, lowest and highest. Windowed runs use SDL's offscreen
driver on Mesa's llvmpipe with LP_NUM_THREADS=2 at 720x1280 and keep one data folder per build, so the
program cache is warm after the first run (that first run is reported apart).
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def first_frame_ms(game, windowed, content, data_dir):
    with tempfile.NamedTemporaryFile(suffix=".log") as log:
        args = [game, "--frames", "1", "--frame-log", log.name, "--data-dir", data_dir]
        env = dict(os.environ, ALSOFT_DRIVERS="null")
        if content:
            env["SPLAT_CONTENT_DIR"] = content
        if windowed:
            args += ["--size", "720x1280"]
            env.update(SDL_VIDEODRIVER="offscreen", LIBGL_ALWAYS_SOFTWARE="1", LP_NUM_THREADS="2")
        else:
            args.append("--headless")
        subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(log.name) as f:
            return float(f.readline().split()[1])


def before_main_ms(game):
    start = time.perf_counter()
    subprocess.run([game, "--version"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("games", nargs="+", help="splatduel programs to compare")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--windowed", action="store_true")
    parser.add_argument("--content", help="content folder for every build (default: each build's own)")
    a = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        data = [os.path.join(scratch, "data%d" % i) for i in range(len(a.games))]
        first = [first_frame_ms(g, a.windowed, a.content, d) for g, d in zip(a.games, data)]
        times = [[] for _ in a.games]
        loader = [[] for _ in a.games]
        for _ in range(a.runs):
            for i, game in enumerate(a.games):
                times[i].append(first_frame_ms(game, a.windowed, a.content, data[i]))
                loader[i].append(before_main_ms(game))
    kind = "windowed (llvmpipe, 2 threads, 720x1280)" if a.windowed else "headless"
    print("start-up to the first frame, %s, %d runs each, interleaved" % (kind, a.runs))
    for game, cold, t, pre in zip(a.games, first, times, loader):
        print("  %s: median %.1f ms (lowest %.1f, highest %.1f); first run with fresh data %.1f ms" % (
            game, statistics.median(t), min(t), max(t), cold))
        print("    before main (--version, exec to exit): median %.1f ms (lowest %.1f)" % (
            statistics.median(pre), min(pre)))


if __name__ == "__main__":
    main()
