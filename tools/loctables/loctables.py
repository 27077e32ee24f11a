#!/usr/bin/env python3
"""loctables: keep every localization table on the same languages.

usage: loctables.py check [FOLDER]    list the languages each table lacks (exit 1 when any)
       loctables.py fill [FOLDER]     add every language some table has to each table that lacks it,
                                      filled with the table's first-language (English) text
       loctables.py add NAME [FOLDER] add the language NAME to every table, filled the same way

The game keeps only the languages every table has, so a table without a column removes that language from
the whole game; a filled column keeps the language (showing English until it is translated). FOLDER is
content/resources/Localization by default. Columns keep their order; new ones go to the right."""
import glob, os, sys

DEFAULT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "resources", "Localization")


def read(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\r\n").split("\t") for line in f if line.strip()]


def write(path, rows):
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join("\t".join(r) + "\n" for r in rows))


def add(path, rows, names):
    header = rows[0]
    width = len(header)
    for r in rows[1:]:
        r.extend([""] * (width - len(r)))  # short lines: the missing cells become empty
        first = r[1] if len(r) > 1 else ""
        r.extend([first] * len(names))
    header.extend(names)
    write(path, rows)
    print(f"{os.path.basename(path)}: added {', '.join(names)}")


def main(argv):
    if len(argv) < 2 or argv[1] not in ("check", "fill", "add") or (argv[1] == "add" and len(argv) < 3):
        print(__doc__)
        return 2
    folder = argv[3] if argv[1] == "add" and len(argv) > 3 else (argv[2] if argv[1] != "add" and len(argv) > 2 else DEFAULT)
    tables = {p: read(p) for p in sorted(glob.glob(os.path.join(folder, "*.tsv")))}
    every = []
    for rows in tables.values():
        for name in rows[0][1:] if rows else []:
            if name not in every:
                every.append(name)
    lacking = 0
    for path, rows in tables.items():
        have = rows[0][1:] if rows else []
        wanted = [argv[2]] if argv[1] == "add" else every
        missing = [n for n in wanted if n not in have]
        if not missing:
            continue
        if argv[1] == "check":
            lacking += 1
            print(f"{os.path.basename(path)}: lacks {', '.join(missing)}")
        elif rows:
            add(path, rows, missing)
    return 1 if lacking else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
