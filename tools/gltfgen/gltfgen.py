#!/usr/bin/env python3
"""gltfgen: writes the small glTF files the mesh importer's tests load (tests/engine/render/gltf).

Each file is glTF text with its one buffer inlined as base64, built from a few lists of numbers, so
what a test expects can be read off this script. Run: python3 tools/gltfgen/gltfgen.py [OUT_DIR]
"""
import base64
import json
import math
import os
import struct
import sys

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125
TRIANGLE = [0, 0, 0, 1, 0, 0, 0, 1, 0]


class Gltf:
    """One file being written: a buffer that views and accessors are appended to."""

    def __init__(self):
        self.doc = {"asset": {"version": "2.0", "generator": "gltfgen"},
                    "bufferViews": [], "accessors": [], "meshes": []}
        self.data = b""

    def view(self, raw):
        while len(self.data) % 4:
            self.data += b"\0"
        self.doc["bufferViews"].append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(raw)})
        self.data += raw
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind="VEC3", component=FLOAT, count=None, **extra):
        width = {"SCALAR": 1, "VEC3": 3}[kind]
        fmt = {FLOAT: "f", UBYTE: "B", USHORT: "H", UINT: "I"}[component]
        raw = struct.pack("<%d%s" % (len(values), fmt), *values)
        a = {"bufferView": self.view(raw), "componentType": component, "type": kind,
             "count": count if count is not None else len(values) // width}
        a.update(extra)
        self.doc["accessors"].append(a)
        return len(self.doc["accessors"]) - 1

    def mesh(self, *primitives):
        self.doc["meshes"].append({"primitives": list(primitives)})
        return len(self.doc["meshes"]) - 1

    def triangle_mesh(self, positions=TRIANGLE, indices=None, mode=4):
        prim = {"attributes": {"POSITION": self.accessor(positions)}, "mode": mode}
        if indices is not None:
            prim["indices"] = self.accessor(indices, "SCALAR", UINT)
        return self.mesh(prim)

    def text(self):
        self.doc["buffers"] = [{"byteLength": len(self.data), "uri": "data:application/octet-stream;base64," +
                                base64.b64encode(self.data).decode()}]
        return json.dumps(self.doc, indent=1) + "\n"


def multi_part():
    # Two meshes placed by a small hierarchy: a root, a part moved along x, a part scaled by 2 with its
    # own child moved up (so that child lands at y = 2), and a second mesh of two primitives.
    g = Gltf()
    tri = g.triangle_mesh()
    pair = g.mesh({"attributes": {"POSITION": g.accessor(TRIANGLE)}},
                  {"attributes": {"POSITION": g.accessor([0, 0, 1, 1, 0, 1, 0, 1, 1])}})
    g.doc["nodes"] = [{"name": "Root", "children": [1, 2]},
                      {"name": "Right", "mesh": tri, "translation": [2, 0, 0]},
                      {"name": "Big", "mesh": pair, "scale": [2, 2, 2], "children": [3]},
                      {"name": "Top", "mesh": tri, "translation": [0, 1, 0],
                       "rotation": [0, 0, math.sin(math.pi / 4), math.cos(math.pi / 4)]}]
    g.doc["scenes"] = [{"nodes": [0]}]
    g.doc["scene"] = 0
    return g


def mirrored():
    # A part mirrored by a negative scale: its triangle must come out facing the same way as before.
    g = Gltf()
    g.triangle_mesh(indices=[0, 1, 2])
    g.doc["nodes"] = [{"name": "Mirror", "mesh": 0, "scale": [-1, 1, 1]}]
    return g


def strip():
    g = Gltf()
    g.triangle_mesh([0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 2, 0, 0], mode=5)
    return g


def fan():
    g = Gltf()
    g.triangle_mesh([0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, -1, 1, 0], indices=[0, 1, 2, 3, 4], mode=6)
    return g


def sparse(index=2):
    # Four points at the origin, the one at `index` moved to (5, 5, 5) by a sparse substitution.
    g = Gltf()
    positions = g.accessor([0.0] * 12)
    g.doc["accessors"][positions]["sparse"] = {
        "count": 1,
        "indices": {"bufferView": g.view(struct.pack("<H", index)), "componentType": USHORT},
        "values": {"bufferView": g.view(struct.pack("<3f", 5, 5, 5))}}
    g.mesh({"attributes": {"POSITION": positions}, "indices": g.accessor([0, 1, 2, 1, 3, 2], "SCALAR", UINT)})
    return g


def required(extension):
    g = Gltf()
    g.triangle_mesh()
    g.doc["extensionsUsed"] = g.doc["extensionsRequired"] = [extension]
    return g


def version_one():
    g = Gltf()
    g.doc["asset"]["version"] = "1.0"
    return g


def mode(number):
    g = Gltf()
    g.triangle_mesh(mode=number)
    return g


def index_out_of_range():
    g = Gltf()
    g.triangle_mesh(indices=[0, 1, 9])
    return g


def not_finite():
    g = Gltf()
    g.triangle_mesh([0, 0, 0, float("nan"), 0, 0, 0, 1, 0])
    return g


def past_its_view():
    g = Gltf()
    g.triangle_mesh()
    g.doc["accessors"][0]["count"] = 30
    return g


def binary_version_one():
    # The 12-byte header of a glTF 1.0 binary file (version 1) and nothing else.
    return struct.pack("<4sII", b"glTF", 1, 12)


FILES = {
    "Mirrored.gltf": mirrored,
    "MultiPart.gltf": multi_part, "Strip.gltf": strip, "Fan.gltf": fan, "Sparse.gltf": sparse,
    "Version1.gltf": version_one, "Draco.gltf": lambda: required("KHR_draco_mesh_compression"),
    "Meshopt.gltf": lambda: required("EXT_meshopt_compression"), "Points.gltf": lambda: mode(0),
    "Lines.gltf": lambda: mode(1), "IndexOutOfRange.gltf": index_out_of_range, "NotFinite.gltf": not_finite,
    "PastItsView.gltf": past_its_view, "SparseOutOfRange.gltf": lambda: sparse(7),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "tests", "engine", "render", "gltf")
    os.makedirs(out, exist_ok=True)
    for name, make in sorted(FILES.items()):
        with open(os.path.join(out, name), "w") as f:
            f.write(make().text())
    with open(os.path.join(out, "Version1.glb"), "wb") as f:
        f.write(binary_version_one())


if __name__ == "__main__":
    main()
