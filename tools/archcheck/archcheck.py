#!/usr/bin/env python3
"""Checks the layering rules of docs/architecture.md against the sources and the CMake module lists.

  python3 tools/archcheck/archcheck.py [REPO_ROOT]

Prints one "file:line: rule" line per broken rule and exits 1 if there is any. The rules:
  - engine/ never includes game/ or sdk/; sdk/ never includes game/;
  - only engine/drivers/ includes the third-party engine libraries (SDL, GL, Bullet, OpenAL, FreeType,
    HarfBuzz, FriBiDi);
  - a module's include of another module's header is a declared dependency, directly or through the
    dependencies it declares (the way the linker sees them), and every dependency a module declares
    directly is included somewhere in that module;
  - the declared dependencies have no cycle.
A module is a folder under engine/, game/ or sdk/ whose CMakeLists.txt calls splat_module(NAME DEPS ...).
"""
import os
import re
import sys

SOURCE_ROOTS = ("engine", "game", "sdk")
THIRD_PARTY = re.compile(
    r"^(SDL2?/|SDL[_.]|GL/|GLES\d?/|EGL/|KHR/|glad/|AL/|al\.h|alc\.h|ft2build\.h|freetype/|hb\.h|hb-|harfbuzz/|"
    r"fribidi|btBulletDynamicsCommon\.h|btBulletCollisionCommon\.h|LinearMath/|BulletCollision/|BulletDynamics/)"
)
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
MODULE_CALL = re.compile(r"splat_module\s*\(([^)]*)\)", re.S)
KEYWORDS = {"DEPS", "PUBLIC_LIBS", "PRIVATE_LIBS"}


def read_modules(root):
    """Returns {name: (folder, [deps], cmake_file, line_of_call)} for every splat_module."""
    modules = {}
    for top in SOURCE_ROOTS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            if "CMakeLists.txt" not in files:
                continue
            path = os.path.join(folder, "CMakeLists.txt")
            text = open(path, encoding="utf-8").read()
            text_no_comments = re.sub(r"#[^\n]*", "", text)
            for call in MODULE_CALL.finditer(text_no_comments):
                words = call.group(1).split()
                name, deps, section = words[0], [], None
                for word in words[1:]:
                    if word in KEYWORDS:
                        section = word
                    elif section == "DEPS":
                        deps.append(word)
                line = text_no_comments[: call.start()].count("\n") + 1
                modules[name] = (os.path.relpath(folder, root), deps, os.path.relpath(path, root), line)
    return modules


def sources_of(root, folder):
    for name in sorted(os.listdir(os.path.join(root, folder))):
        if name.endswith((".h", ".cpp", ".hpp", ".inl")):
            yield os.path.join(folder, name)


def includes_of(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def find_cycle(graph):
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, ()):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root):
    problems = []
    modules = read_modules(root)
    folder_to_module = {folder: name for name, (folder, _, _, _) in modules.items()}

    def owner_of(include):
        folder = os.path.dirname(include)
        return folder_to_module.get(folder)

    def reachable(name):
        seen, todo = set(), list(modules[name][1])
        while todo:
            dep = todo.pop()
            if dep in seen or dep not in modules:
                continue
            seen.add(dep)
            todo.extend(modules[dep][1])
        return seen

    for name, (folder, deps, cmake_file, call_line) in sorted(modules.items()):
        used = set()
        declared = reachable(name)
        for path in sources_of(root, folder):
            for number, include in includes_of(root, path):
                where = f"{path}:{number}"
                top = include.split("/", 1)[0]
                if folder.startswith("engine/") and top in ("game", "sdk"):
                    problems.append(f"{where}: engine code includes {include} (engine/ never includes game/ or sdk/)")
                if folder.startswith("sdk/") and top == "game":
                    problems.append(f"{where}: sdk code includes {include} (sdk/ never includes game/)")
                if THIRD_PARTY.match(include) and not folder.startswith("engine/drivers/"):
                    problems.append(f"{where}: {include} is a third-party engine library; only engine/drivers/ includes those")
                target = owner_of(include)
                if target is None or target == name:
                    continue
                used.add(target)
                if target not in declared:
                    problems.append(f"{where}: includes {include} of {target}, which {name} does not depend on")
        for dep in deps:
            if dep in modules and dep not in used:
                problems.append(f"{cmake_file}:{call_line}: {name} declares {dep} but never includes it")

    graph = {name: [d for d in deps if d in modules] for name, (_, deps, _, _) in modules.items()}
    cycle = find_cycle(graph)
    if cycle:
        first = modules[cycle[0]]
        problems.append(f"{first[2]}:{first[3]}: dependency cycle " + " -> ".join(cycle))
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"archcheck: {len(problems)} broken rule(s)")
        return 1
    print("archcheck: layering rules hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
