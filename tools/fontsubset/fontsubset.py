#!/usr/bin/env python3
"""Cuts a font collection down to the characters the game's content uses, for the web page, where a 20 MB
CJK collection cannot be downloaded with the game.

    python3 tools/fontsubset/fontsubset.py --content DIR --face FILE.ttc --out OUT.ttc

The characters are every character of the content's texts (the localisation tables, *.tsv) and of every
string in its JSON files. The result is a collection with the same faces at the same indices, so the font
descriptions that name FILE.ttc and an index read it unchanged: the faces they name keep those characters
(with their layout features, for shaping), the others keep only the missing-glyph box. It fails, writing
nothing, when a face the content names loses a character it had.
"""
import argparse
import json
import os
import pathlib
import sys
import tempfile

from fontTools import subset
from fontTools.ttLib import TTCollection


def content_characters(content):
    chars = set()

    def strings(value):
        if isinstance(value, str):
            chars.update(value)
        elif isinstance(value, list):
            for v in value:
                strings(v)
        elif isinstance(value, dict):
            for k, v in value.items():
                strings(k)
                strings(v)

    for path in sorted(pathlib.Path(content).rglob("*")):
        if path.suffix == ".tsv":
            chars.update(path.read_text(encoding="utf-8"))
        elif path.suffix in (".json", ".mat", ".shader"):
            try:
                strings(json.loads(path.read_text(encoding="utf-8")))
            except (ValueError, UnicodeDecodeError):
                pass  # the content checker reports broken files; here they hold no text
    return {ord(c) for c in chars if c.isprintable() or c == " "}


def indices_named(content, face):
    """The face indices the content's font descriptions name in `face`."""
    named = set()
    for path in pathlib.Path(content).rglob("*.font.json"):
        for f in json.loads(path.read_text(encoding="utf-8")).get("faces", []):
            if f.get("path") == face:
                named.add(int(f.get("index", 0)))
    return named


def cut(font, codepoints):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.hinting = False
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", required=True)
    parser.add_argument("--face", required=True, help="the collection, as the font descriptions name it")
    parser.add_argument("--out", required=True)
    a = parser.parse_args()
    wanted = content_characters(a.content)
    named = indices_named(a.content, a.face)
    collection = TTCollection(a.face)
    missing = sorted(named - set(range(len(collection.fonts))))
    if missing:
        sys.exit(f"fontsubset: {a.face} has no face {missing[0]}")
    for index, font in enumerate(collection.fonts):
        had = set(font.getBestCmap() or {}) & wanted if index in named else set()
        cut(font, sorted(had))
        kept = set(font.getBestCmap() or {})
        if had - kept:
            sys.exit(f"fontsubset: face {index} of {a.face} lost U+{min(had - kept):04X}")
        if index in named:
            print(f"  {a.face} face {index}: {len(kept)} characters of the content kept")
    out = pathlib.Path(a.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=out.parent, delete=False, suffix=".tmp") as tmp:
        collection.save(tmp.name)
    os.chmod(tmp.name, 0o644)
    os.replace(tmp.name, out)


if __name__ == "__main__":
    main()
