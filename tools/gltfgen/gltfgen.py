#!/usr/bin/env python3
"""gltfgen: writes the small glTF files the mesh importer's tests load (tests/engine/render/gltf) and the
game's props made of several parts (content/meshes).

Each file is glTF text built from a few lists of numbers, so what a test expects can be read off this
script: the tests' files with their one buffer inlined as base64, the game's with it in a .bin file beside.
Run: python3 tools/gltfgen/gltfgen.py [TEST_DIR [CONTENT_MESH_DIR]]
"""
import base64
import json
import math
import os
import struct
import sys
import zlib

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
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        fmt = {FLOAT: "f", UBYTE: "B", USHORT: "H", UINT: "I"}[component]
        raw = struct.pack("<%d%s" % (len(values), fmt), *values)
        a = {"bufferView": self.view(raw), "componentType": component, "type": kind,
             "count": count if count is not None else len(values) // width}
        if kind == "VEC3" and component == FLOAT and values and count is None and all(map(math.isfinite, values)):
            a["min"] = [min(values[i::3]) for i in range(3)]
            a["max"] = [max(values[i::3]) for i in range(3)]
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

    def text(self, buffer_uri=None):
        """The file's JSON; its buffer inlined as base64, or named by `buffer_uri` (a file written apart)."""
        uri = buffer_uri or "data:application/octet-stream;base64," + base64.b64encode(self.data).decode()
        self.doc["buffers"] = [{"byteLength": len(self.data), "uri": uri}]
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


def png(pixels):
    """A PNG of one row of RGBA pixels, left to right."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    row = b"\0" + bytes(c for p in pixels for c in p)
    header = struct.pack(">IIBBBBB", len(pixels), 1, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(row)) + chunk(b"IEND", b"")


TEXTURE = [(255, 0, 0, 255), (0, 0, 255, 255)]  # red then blue


def textured(image):
    # One quad whose material's base colour texture is `image` (a glTF image entry), tinted by a factor.
    g = Gltf()
    quad = [0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0]
    g.mesh({"attributes": {"POSITION": g.accessor(quad), "TEXCOORD_0": g.accessor([0, 1, 1, 1, 1, 0, 0, 0], "VEC2")},
            "indices": g.accessor([0, 1, 2, 0, 2, 3], "SCALAR", USHORT), "material": 0})
    g.doc["materials"] = [{"name": "Painted", "pbrMetallicRoughness": {
        "baseColorFactor": [1, 0.5, 0.25, 1], "baseColorTexture": {"index": 0}}}]
    g.doc["textures"] = [{"source": 0}]
    g.doc["images"] = [image(g) if callable(image) else image]
    return g


def sampled(g):
    # Nearest magnification and clamped edges.
    g.doc["samplers"] = [{"magFilter": 9728, "wrapS": 33071, "wrapT": 33071}]
    g.doc["textures"][0]["sampler"] = 0
    return g


def data_uri(raw, kind="image/png"):
    return "data:%s;base64,%s" % (kind, base64.b64encode(raw).decode())


def matrices():
    # Nodes placed by matrices (column-major): one moved, turned 90 degrees about z and scaled, one mirrored.
    g = Gltf()
    g.triangle_mesh()
    turned = [0, 2, 0, 0, -3, 0, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1]
    mirror = [-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]
    g.doc["nodes"] = [{"name": "Turned", "mesh": 0, "matrix": turned}, {"name": "Mirror", "mesh": 0, "matrix": mirror}]
    return g


def texcoord_gap():
    # A second set of texture coordinates without the first.
    g = Gltf()
    g.mesh({"attributes": {"POSITION": g.accessor(TRIANGLE), "TEXCOORD_1": g.accessor([0, 0, 1, 0, 0, 1], "VEC2")}})
    return g


def negative_texture_index():
    g = textured({"uri": data_uri(png(TEXTURE))})
    g.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = -1
    return g


def version_number():
    # glTF 1.0 wrote its version as a number, and "asset" could be left out altogether.
    g = Gltf()
    g.doc["asset"]["version"] = 1
    return g


def nested(depth):
    # A list of lists `depth` deep: no glTF member nests so far.
    value = []
    for _ in range(depth):
        value = [value]
    return value


def skinned():
    # A strip two units tall bent by two joints: Root at the origin, Tip one unit up as its child. The
    # bottom corners follow Root, the top ones Tip; Body (the skinned node) stands beside them.
    g = Gltf()
    quad = [0, 0, 0, 1, 0, 0, 1, 2, 0, 0, 2, 0]
    g.mesh({"attributes": {"POSITION": g.accessor(quad),
                           "JOINTS_0": g.accessor([0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0], "VEC4", UBYTE),
                           "WEIGHTS_0": g.accessor([1, 0, 0, 0] * 2 + [1, 0, 0, 0] * 2, "VEC4")},
            "indices": g.accessor([0, 1, 2, 0, 2, 3], "SCALAR", USHORT)})
    identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]
    down_one = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1]  # the inverse of Tip's place
    g.doc["skins"] = [{"joints": [1, 2], "inverseBindMatrices": g.accessor(identity + down_one, "MAT4")}]
    g.doc["nodes"] = [{"name": "Body", "mesh": 0, "skin": 0}, {"name": "Root", "children": [2]},
                      {"name": "Tip", "translation": [0, 1, 0]}]
    g.doc["scenes"] = [{"nodes": [0, 1]}]
    return g


def vertex_colours():
    # Two triangles sharing one material, the first with colours of its own (red, green, blue corners).
    g = Gltf()
    g.doc["materials"] = [{"name": "Tinted"}]
    g.mesh({"attributes": {"POSITION": g.accessor(TRIANGLE), "COLOR_0": g.accessor([1, 0, 0, 0, 1, 0, 0, 0, 1])},
            "material": 0},
           {"attributes": {"POSITION": g.accessor(TRIANGLE)}, "material": 0})
    return g


def binary_version_one():
    # The 12-byte header of a glTF 1.0 binary file (version 1) and nothing else.
    return struct.pack("<4sII", b"glTF", 1, 12)


def sphere(rings=12, segments=16):
    """A sphere of diameter 1 around the origin: positions, normals, texture coordinates, indices.
    Triangles turn counter-clockwise seen from outside (glTF's front faces)."""
    pos, nrm, uv, idx = [], [], [], []
    for r in range(rings + 1):
        theta = math.pi * r / rings
        for k in range(segments + 1):
            phi = 2 * math.pi * k / segments
            n = [math.sin(theta) * math.cos(phi), math.cos(theta), -math.sin(theta) * math.sin(phi)]
            nrm += n
            pos += [0.5 * c for c in n]
            uv += [k / segments, r / rings]
    for r in range(rings):
        for k in range(segments):
            a, b = r * (segments + 1) + k, (r + 1) * (segments + 1) + k
            idx += [a, b, a + 1, a + 1, b, b + 1]
    return pos, nrm, uv, idx


def cube():
    """A unit cube around the origin, four corners a face so every face keeps its own normal."""
    pos, nrm, uv, idx = [], [], [], []
    for axis in range(3):
        for sign in (1, -1):
            n = [0, 0, 0]
            n[axis] = sign
            u, v = [0, 0, 0], [0, 0, 0]
            u[(axis + 1) % 3] = 1
            v[(axis + 2) % 3] = 1
            if sign < 0:
                u, v = v, u  # keep the corners counter-clockwise seen from outside
            base = len(pos) // 3
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                pos += [0.5 * (n[i] + du * u[i] + dv * v[i]) for i in range(3)]
                nrm += n
                uv += [(du + 1) / 2, (dv + 1) / 2]
            idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    return pos, nrm, uv, idx


def lit_mesh(g, shape, material):
    pos, nrm, uv, idx = shape
    return g.mesh({"attributes": {"POSITION": g.accessor(pos), "NORMAL": g.accessor(nrm),
                                  "TEXCOORD_0": g.accessor(uv, "VEC2")},
                   "indices": g.accessor(idx, "SCALAR", USHORT), "material": material})


def y_turn(degrees):
    # A turn about y as the game shows it; glTF's z runs the other way, so the file holds the opposite turn.
    half = math.radians(-degrees) / 2
    return [0, math.sin(half), 0, math.cos(half)]


def tomato():
    # The tomato throwable: two halves of one sphere mesh, a leaf and a stalk sharing a cube mesh,
    # in the colours of materials/Tomato.mat and materials/Leaf.mat.
    g = Gltf()
    g.doc["materials"] = [{"name": "TomatoSkin", "pbrMetallicRoughness": {"baseColorFactor": [0.92, 0.12, 0.1, 1]}},
                          {"name": "Leaf", "pbrMetallicRoughness": {"baseColorFactor": [0.2, 0.62, 0.18, 1]}}]
    round_part = lit_mesh(g, sphere(), 0)
    box_part = lit_mesh(g, cube(), 1)
    g.doc["meshes"][round_part]["name"] = "TomatoHalf"
    g.doc["meshes"][box_part]["name"] = "LeafBox"
    g.doc["nodes"] = [
        {"name": "Left", "mesh": round_part, "translation": [-0.08, 0, 0], "scale": [0.22, 0.34, 0.36]},
        {"name": "Right", "mesh": round_part, "translation": [0.08, 0, 0], "scale": [0.22, 0.34, 0.36]},
        {"name": "Leaf", "mesh": box_part, "translation": [0, 0.18, 0], "rotation": y_turn(45),
         "scale": [0.16, 0.04, 0.16]},
        {"name": "Stalk", "mesh": box_part, "translation": [0, 0.22, 0], "scale": [0.04, 0.08, 0.04]},
    ]
    g.doc["scenes"] = [{"nodes": [0, 1, 2, 3]}]
    g.doc["scene"] = 0
    return g


PROPS = {"Tomato.gltf": tomato}

FILES = {
    "Mirrored.gltf": mirrored,
    "MultiPart.gltf": multi_part, "Strip.gltf": strip, "Fan.gltf": fan, "Sparse.gltf": sparse,
    "Version1.gltf": version_one, "Draco.gltf": lambda: required("KHR_draco_mesh_compression"),
    "Meshopt.gltf": lambda: required("EXT_meshopt_compression"),
    "RequiredExtension.gltf": lambda: required("KHR_texture_transform"),
    "DeepNesting.gltf": lambda: (lambda g: g.doc.update({"scenes": [{"nodes": [], "list": nested(40)}]}) or g)(mode(4)), "Points.gltf": lambda: mode(0),
    "Lines.gltf": lambda: mode(1), "IndexOutOfRange.gltf": index_out_of_range, "NotFinite.gltf": not_finite,
    "PastItsView.gltf": past_its_view, "SparseOutOfRange.gltf": lambda: sparse(7),
    "Matrices.gltf": matrices, "Skinned.gltf": skinned, "VertexColours.gltf": vertex_colours, "TexcoordGap.gltf": texcoord_gap, "NegativeIndex.gltf": negative_texture_index,
    "Version1Number.gltf": version_number, "NoAsset.gltf": lambda: (lambda g: g.doc.pop("asset") and g)(Gltf()),
    "EmbeddedTexture.gltf": lambda: textured({"uri": data_uri(png(TEXTURE))}),
    "ViewTexture.gltf": lambda: sampled(textured(lambda g: {"bufferView": g.view(png(TEXTURE)), "mimeType": "image/png"})),
    "ExternalTexture.gltf": lambda: textured({"uri": "Texture.png"}),
    "OutsideTexture.gltf": lambda: textured({"uri": "../Texture.png"}),
    "MissingTexture.gltf": lambda: textured({"uri": "Nowhere.png"}),
    "BrokenTexture.gltf": lambda: textured({"uri": data_uri(b"GIF89a not really")}),
    "CutTexture.gltf": lambda: textured({"uri": data_uri(png(TEXTURE)[:-30])}),
}


def write(folder, files, buffer_beside=False):
    """Writes each file; with `buffer_beside`, its buffer goes into a binary file of the same name
    (Tomato.gltf, Tomato.bin), which a start reads as it is instead of decoding base64 out of JSON."""
    os.makedirs(folder, exist_ok=True)
    for name, make in sorted(files.items()):
        g = make()
        buffer_name = os.path.splitext(name)[0] + ".bin" if buffer_beside else None
        if buffer_name:
            with open(os.path.join(folder, buffer_name), "wb") as f:
                f.write(g.data)
        with open(os.path.join(folder, name), "w") as f:
            f.write(g.text(buffer_name))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "tests", "engine", "render", "gltf")
    props = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "content", "meshes")
    write(out, FILES)
    write(props, PROPS, buffer_beside=True)
    with open(os.path.join(out, "Texture.png"), "wb") as f:
        f.write(png(TEXTURE))
    with open(os.path.join(out, "Version1.glb"), "wb") as f:
        f.write(binary_version_one())


if __name__ == "__main__":
    main()
