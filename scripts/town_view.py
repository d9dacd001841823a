#!/usr/bin/env python3
"""Takes a picture of the town from any point, for level developers and for the town's map:

    python3 scripts/town_view.py shot.png --eye -100 12 45 --at -120 3 80 [--fov 60]
    python3 scripts/town_view.py assets/prefabs/town/map.png --map

It builds a scene of the play scene's sun, town and parked cars with a free camera in a
temporary asset folder and has the game draw it under Xvfb (build/onduty and xvfb-run needed).
Standard library only.
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")


def scene(eye, at, fov):
    with open(os.path.join(ASSETS, "scenes", "GamePlay.json"), encoding="utf-8") as f:
        play = json.load(f)
    objects = []
    for o in play["objects"]:
        if o["name"] in ("Sun", "Town"):
            objects.append(o)
        elif o["name"] == "Vehicles":
            # The cars as they wait, without their cameras or engines.
            for car in o["children"]:
                car["active"] = True
                car["children"] = [k for k in car["children"] if k["name"] != "CarCamera"]
                car["components"] = [c for c in car["components"]
                                     if c["type"] not in ("VehicleController", "Rigidbody")]
            objects.append(o)
    dx, dy, dz = (at[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    objects.append({"name": "ViewCamera", "tag": "MainCamera", "position": eye,
                    "rotation": [pitch, yaw, 0], "components": [{"type": "Camera", "fields": {
                        "fieldOfView": fov, "farClipPlane": 1500,
                        "clearColor": [0.53, 0.74, 0.92, 1]}}]})
    return {"objects": objects}


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("out")
    p.add_argument("--eye", nargs=3, type=float, default=[0, 560, -1])
    p.add_argument("--at", nargs=3, type=float, default=[0, 0, 0])
    p.add_argument("--fov", type=float, default=60)
    p.add_argument("--map", action="store_true", help="straight down over the whole town")
    p.add_argument("--game", default=os.path.join(ROOT, "build", "onduty"))
    a = p.parse_args()
    if a.map:
        a.eye, a.at, a.fov = [0, 620, -0.01], [0, 0, 0], 40
    tmp = tempfile.mkdtemp(prefix="town-view-")
    try:
        assets = os.path.join(tmp, "assets")
        os.makedirs(os.path.join(assets, "scenes"))
        for name in os.listdir(ASSETS):
            if name != "scenes":
                os.symlink(os.path.join(ASSETS, name), os.path.join(assets, name))
        with open(os.path.join(ASSETS, "scenes", "build.json"), encoding="utf-8") as f:
            build = json.load(f)
        build["scenes"].append("TownView")
        with open(os.path.join(assets, "scenes", "build.json"), "w", encoding="utf-8") as f:
            json.dump(build, f)
        with open(os.path.join(assets, "scenes", "TownView.json"), "w", encoding="utf-8") as f:
            json.dump(scene(a.eye, a.at, a.fov), f)
        out = os.path.abspath(a.out)
        r = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", a.game,
                            "--data-dir", os.path.join(tmp, "data"), "--assets", assets,
                            "--scene", "TownView", "--frames", "3", "--screenshot", out],
                           capture_output=True, text=True)
        if r.returncode != 0 or not os.path.exists(out):
            sys.stderr.write(r.stdout + r.stderr)
            return 1
        print(out)
        return 0
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
