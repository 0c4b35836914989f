#!/usr/bin/env python3
"""Opens every shipped map in the map editor and saves it again (headless:
`tiled --export-map json`), then compares what the game reads from the saved
map with the original (tools/levels/map_compare.py): objects, ids, prefabs,
properties, positions, sizes, polylines and polygons must all survive.

Exits 77 (a skip) when the editor is not installed.

  tools/levels/tiled_roundtrip.py [MAP.tmj ...]   (else every map in assets/scenes)
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from map_compare import compare  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SKIP = 77


def main():
    tiled = shutil.which("tiled")
    if not tiled:
        print("skipped: the map editor (tiled) is not installed; apt-get install tiled")
        sys.exit(SKIP)
    maps = sys.argv[1:] or sorted(glob.glob(os.path.join(ROOT, "assets", "scenes", "*.tmj")))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    faults = 0
    with tempfile.TemporaryDirectory() as tmp:
        env.setdefault("XDG_RUNTIME_DIR", tmp)
        env["HOME"] = tmp  # the editor's own settings stay out of the user's
        for path in maps:
            out = os.path.join(tmp, os.path.basename(path))
            run = subprocess.run([tiled, "--export-map", "json", path, out], env=env, capture_output=True, text=True)
            if run.returncode or not os.path.exists(out):
                print("FAIL %s: the editor could not save it: %s" % (path, run.stderr.strip()))
                faults += 1
                continue
            diffs = compare(path, out)
            for d in diffs:
                print("FAIL %s: %s" % (os.path.relpath(path, ROOT), d))
            faults += bool(diffs)
            if not diffs:
                print("ok", os.path.relpath(path, ROOT))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
