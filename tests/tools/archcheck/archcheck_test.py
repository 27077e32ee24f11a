#!/usr/bin/env python3
"""Builds a small tree that breaks each layering rule once and checks archcheck names every break."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "..", "tools", "archcheck", "archcheck.py")

TREE = {
    "engine/core/CMakeLists.txt": "splat_module(engine_core)\n",
    "engine/core/Math.h": "#pragma once\n",
    "engine/render/CMakeLists.txt": "splat_module(engine_render DEPS engine_core engine_audio)\n",
    "engine/render/Mesh.h": '#pragma once\n#include "engine/core/Math.h"\n#include "game/ui/Panel.h"\n#include <GL/gl.h>\n',
    "engine/audio/CMakeLists.txt": "splat_module(engine_audio DEPS engine_render)\n",
    "engine/audio/Clip.cpp": '#include "engine/render/Mesh.h"\n',
    "engine/physics/CMakeLists.txt": "splat_module(engine_physics DEPS engine_core)\n",
    "engine/physics/Body.cpp": '#include "engine/core/Math.h"\n#include "engine/ui/Canvas.h"\n',
    "engine/ui/CMakeLists.txt": "splat_module(engine_ui DEPS engine_core)\n",
    "engine/ui/Canvas.h": '#pragma once\n#include "engine/core/Math.h"\n',
    "engine/drivers/gl/CMakeLists.txt": "splat_module(engine_drivers_gl DEPS engine_core)\n",
    "engine/drivers/gl/Gl.cpp": '#include <GL/gl.h>\n#include "engine/core/Math.h"\n',
    "sdk/ads/CMakeLists.txt": "splat_module(sdk_ads DEPS engine_core)\n",
    "sdk/ads/Ads.cpp": '#include "engine/core/Math.h"\n#include "game/ui/Panel.h"\n',
    "game/ui/CMakeLists.txt": "splat_module(game_ui DEPS engine_core)\n",
    "game/ui/Panel.h": '#pragma once\n#include "engine/core/Math.h"\n',
}

EXPECTED = [
    "engine/render/Mesh.h:3: engine code includes game/ui/Panel.h",
    "engine/render/Mesh.h:4: GL/gl.h is a third-party engine library",
    "engine/render/Mesh.h:3: includes game/ui/Panel.h of game_ui, which engine_render does not depend on",
    "engine/physics/Body.cpp:2: includes engine/ui/Canvas.h of engine_ui, which engine_physics does not depend on",
    "sdk/ads/Ads.cpp:2: sdk code includes game/ui/Panel.h",
    "engine/render/CMakeLists.txt:1: engine_render declares engine_audio but never includes it",
    "dependency cycle",
]


def main():
    with tempfile.TemporaryDirectory() as root:
        for path, text in TREE.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        missing = [line for line in EXPECTED if line not in run.stdout]
        clean_files = ("engine/drivers/gl/", "engine/ui/", "game/ui/", "engine/core/")
        unexpected = [line for line in run.stdout.splitlines() if line.startswith(clean_files)]
        if run.returncode != 1 or missing or unexpected:
            print(run.stdout)
            print("exit:", run.returncode, "missing:", missing, "unexpected:", unexpected)
            return 1
        print("archcheck reported every broken rule and nothing else")
        return 0


if __name__ == "__main__":
    sys.exit(main())
