#!/usr/bin/env python3
"""Checks that every generated map is what its generator writes today.

Every map in assets/scenes names its maker in the map property "generator":
a script (run again here into a scratch folder, and everything it writes
must be byte for byte the committed file) or "hand-made". Exits non-zero on
a stale or unmarked map.

  tools/levels/check_generated.py [ASSETS_DIR]
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HAND_MADE = "hand-made"


def generator_of(path):
    with open(path) as f:
        m = json.load(f)
    for p in m.get("properties", []):
        if p.get("name") == "generator":
            return p.get("value")
    return None


def first_difference(a, b):
    la, lb = a.splitlines(), b.splitlines()
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return "line %d: %r, generated %r" % (i + 1, x[:120], y[:120])
    return "%d lines, generated %d" % (len(la), len(lb))


def main():
    assets = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets"))
    scenes = os.path.join(assets, "scenes")
    faults, generators = [], {}
    for name in sorted(os.listdir(scenes)):
        if not name.endswith(".tmj"):
            continue
        gen = generator_of(os.path.join(scenes, name))
        if gen is None:
            faults.append("%s: no \"generator\" map property (a script, or %r)" % (name, HAND_MADE))
        elif gen != HAND_MADE:
            if not os.path.isfile(os.path.join(ROOT, gen)):
                faults.append("%s: its generator %s does not exist" % (name, gen))
            else:
                generators.setdefault(gen, []).append(name)
    for gen, maps in sorted(generators.items()):
        with tempfile.TemporaryDirectory() as out:
            run = subprocess.run([sys.executable, os.path.join(ROOT, gen), out], capture_output=True, text=True)
            if run.returncode:
                faults.append("%s failed:\n%s" % (gen, run.stderr))
                continue
            written = []
            for sub in sorted(os.listdir(out)):
                for name in sorted(os.listdir(os.path.join(out, sub))):
                    written.append(os.path.join(sub, name))
            for m in maps:
                if os.path.join("scenes", m) not in written:
                    faults.append("%s: %s did not write it" % (m, gen))
            for rel in written:
                with open(os.path.join(out, rel)) as f:
                    fresh = f.read()
                committed_path = os.path.join(assets, rel)
                if not os.path.exists(committed_path):
                    faults.append("%s: written by %s but not committed" % (rel, gen))
                    continue
                with open(committed_path) as f:
                    committed = f.read()
                if fresh != committed:
                    faults.append("%s: not what %s writes (%s); run it and commit the result"
                                  % (rel, gen, first_difference(committed, fresh)))
                else:
                    print("ok", rel, "from", gen)
    for f in faults:
        print("FAIL", f)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
