# Blender's check of the exporter's files: each file named after "--" is imported into a fresh
# scene. A moveable's must hold one armature with one bone per joint and one action per animation
# (the expected counts come from the index.json beside each file); a room's must hold the room's
# mesh and one object per static and item placed in it. Run as
#   blender -b --factory-startup --python blender_check.py -- FILE.glb...
# Prints one line per file and exits 1 when any file fails.
import json
import os
import re
import sys

import numpy

# Debian's Blender 3.4 importer still uses numpy.bool, which this numpy no longer has.
numpy.bool = bool

import bpy  # noqa: E402


def index_entry(path):
    index_path = os.path.join(os.path.dirname(path), "index.json")
    with open(index_path) as index_file:
        index = json.load(index_file)
    name = os.path.basename(path)
    for entry in index["objects"]:
        if entry["file"] == name:
            return entry
    raise LookupError(name + " is not in " + index_path)


def check_room(entry):
    objects = bpy.context.scene.objects
    room = "room %d" % entry["index"]
    if not any(o.name == room and o.type == "MESH" for o in objects):
        return "no mesh object named %r" % room
    # Statics are "static N"; items are named after their object, "Wolf (item N)", or "item N".
    placed = [o for o in objects
              if o.name.startswith("static ") or re.search(r"(^|\()item \d+\)?($|\.)", o.name)]
    if len(placed) != entry["placedStatics"] + entry["placedItems"]:
        return "%d placed objects for %d statics and %d items" % (
            len(placed), entry["placedStatics"], entry["placedItems"])
    return None


def check(path):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    for action in list(bpy.data.actions):
        bpy.data.actions.remove(action)
    bpy.ops.import_scene.gltf(filepath=path)
    entry = index_entry(path)
    if entry["kind"] == "room":
        return check_room(entry)
    joints, animations = entry["joints"], len(entry["animations"])
    armatures = [o for o in bpy.context.scene.objects if o.type == "ARMATURE"]
    if len(armatures) != 1:
        return "%d armatures" % len(armatures)
    bones = len(armatures[0].data.bones)
    # A joint per mesh, and one more when the tree needed a common root.
    if bones != joints and bones != joints + 1:
        return "%d bones for %d joints" % (bones, joints)
    actions = len(bpy.data.actions)
    if actions != animations:
        return "%d actions for %d animations" % (actions, animations)
    return None


def main():
    files = sys.argv[sys.argv.index("--") + 1:]
    failed = 0
    for path in files:
        try:
            problem = check(path)
        except Exception as error:  # an importer error is a failure of the file
            problem = "import failed: %r" % error
        if problem:
            failed += 1
            print("FAIL %s: %s" % (path, problem))
        else:
            print("ok %s" % path)
    print("%d passed, %d failed" % (len(files) - failed, failed))
    sys.exit(1 if failed else 0)


main()
