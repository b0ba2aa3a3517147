// The lines of the Objects window, one per object of a kind, as plain functions of the level:
// moveables with their names, meshes with their owners, static meshes, rooms. Each line is laid
// out in columns for a fixed-width font; each row also keeps what a filter looks at (its index,
// object id and name). Relies on the level's tables and the object names (model/object_names.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Level;
struct Moveable;

struct ObjectRow {
    int32_t index = 0;      // the object's index in its table
    int64_t objectId = -1;  // the object id it carries; -1 for objects without one (meshes, rooms)
    std::string name;       // its common name (a mesh: its owner's); empty when it has none
    std::string text;       // the line as the list shows it
};

// "   7  Wolf       id    7  meshes  11  anims  19": index, name, object id, mesh count and
// animation count (0 for a moveable without animations).
std::vector<ObjectRow> moveableRows(const Level* level);
// "  57  verts   24 faces   20  Moveable 12 (Wolf) mesh 3/11": index, vertex and face counts
// and the owner (the first moveable whose meshes hold it, else the first static mesh using it).
std::vector<ObjectRow> meshRows(const Level* level);
// "   4  id   12  mesh   57": index, object id and mesh. Static meshes carry ids of their own
// numbering, which the name tables do not cover: they have no names.
std::vector<ObjectRow> staticMeshRows(const Level* level);
// "  12  X  1024 Z  2048  quads  120 tris   8  items  3 statics  2  alternate of 5": index,
// position, face counts, the items and static meshes placed in it, and the rooms it is the
// alternate of.
std::vector<ObjectRow> roomRows(const Level* level);

// The common name of a moveable's object in the level's generation; empty when it has none.
std::string moveableName(const Level* level, const Moveable& moveable);
