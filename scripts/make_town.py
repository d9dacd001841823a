#!/usr/bin/env python3
"""Builds the town of the play scene: one prefab per building or block in
assets/prefabs/town/, their placement under /Town in assets/scenes/GamePlay.json, and the
town's map and list of anchors in assets/prefabs/town/README.md.

Standard library only:  python3 scripts/make_town.py
The pictures the prefabs use come from scripts/make_town_textures.py. Edit the town here and
run this again rather than editing the generated files: they are rewritten whole. The rest of
GamePlay.json (levels, player, cars, canvas) is kept as it stands.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from town import plan  # noqa: E402
from town.scene import dumps  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PREFABS = os.path.join(ROOT, "assets", "prefabs", "town")
SCENE = os.path.join(ROOT, "assets", "scenes", "GamePlay.json")


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def flat_things_cast_no_shadow(node, y=0.0):
    """Ground-level slabs (floors, roads, pavements, kerbs, rugs, paths) and the horizon's hills
    cast no shadow: nothing lies under them to shade, and leaving them out keeps the shadow map
    to the things standing up."""
    pos = node.get("position", [0, 0, 0])
    scale = node.get("scale", [1, 1, 1])
    wy = y + pos[1]
    for c in node.get("components", []):
        if c["type"] != "MeshRenderer":
            continue
        mesh = c["fields"].get("mesh")
        flat = mesh == "box" and scale[1] <= 0.21 and wy <= 0.3 and "rotation" not in node
        if flat or mesh == "plane" or node.get("name", "").startswith("Hill"):
            c["fields"]["castShadows"] = False
    for k in node.get("children", []):
        # Children of a scaled or turned parent are left as they are.
        if "scale" not in node and "rotation" not in node:
            flat_things_cast_no_shadow(k, wy)


def main():
    os.makedirs(PREFABS, exist_ok=True)
    town = plan.build()
    for prefab in town.prefabs.values():
        flat_things_cast_no_shadow(prefab)
    for name, prefab in town.prefabs.items():
        write(os.path.join(PREFABS, name + ".json"), dumps(prefab) + "\n")
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    objects = scene["objects"]
    names = [o.get("name") for o in objects]
    node = town.placement()
    if "Town" in names:
        objects[names.index("Town")] = node
    else:
        # After the sun, before the game's own objects.
        objects.insert(1, node)
    write(SCENE, dumps(scene) + "\n")
    write(os.path.join(PREFABS, "README.md"), town.readme())
    total = sum(plan.renderers(p) for p in town.prefabs.values())
    print("town: %d prefabs, %d renderers, %d colliders" %
          (len(town.prefabs), total, sum(plan.colliders(p) for p in town.prefabs.values())))


if __name__ == "__main__":
    main()
