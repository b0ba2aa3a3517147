// The Objects window's lines over the level's moveables, meshes, static meshes, rooms and items
// (through the checked lookups) and the object names of the level's generation.
#include "viewer/object_rows.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "model/animation_rules.h"
#include "model/level_access.h"
#include "model/object_names.h"
#include "viewer/overlay_text.h"

namespace {

// For every mesh, the first moveable (in table order) whose meshes hold it, or -1. Each mesh is
// given its owner once, so a damaged level's overlapping ranges cost no more than sound ones.
std::vector<int32_t> meshOwners(const Level* level) {
    // A level without a mesh table has zero meshes, so every later vector is sized to match.
    const int64_t meshes = level->meshes != nullptr ? int64_t(level->meshCount) : 0;
    std::vector<int32_t> owner(size_t(meshes), -1);
    // next[m]: the first mesh at or after m that has no owner yet (meshes past the end: meshes).
    std::vector<int64_t> next(size_t(meshes) + 1);
    std::iota(next.begin(), next.end(), int64_t(0));
    // This follows next until an entry points at itself (a free mesh or the end), then points
    // every entry on the way straight at that root. For example, if meshes 2 and 3 are owned and 4
    // is free, firstFree(2) returns 4 and sets next[2] = 4.
    const auto firstFree = [&](int64_t m) {
        int64_t root = m;
        while (next[size_t(root)] != root) root = next[size_t(root)];
        while (next[size_t(m)] != root) m = std::exchange(next[size_t(m)], root);
        return root;
    };
    // Moveables are visited in table order and an owned mesh is never given out again, so the
    // first moveable holding a mesh keeps it.
    for (int64_t i = 0; moveableAt(level, i) != nullptr; ++i) {
        const Moveable& m = *moveableAt(level, i);
        // Both ends are clipped to the mesh count, so a range reaching past the table assigns only
        // the meshes that exist.
        const int64_t end = std::min<int64_t>(int64_t(m.startingMesh) + m.meshCount, meshes);
        for (int64_t mesh = firstFree(std::min<int64_t>(m.startingMesh, meshes)); mesh < end;
             mesh = firstFree(mesh + 1)) {
            owner[size_t(mesh)] = int32_t(i);
            // Marking the mesh taken by pointing it at the next index makes later searches skip
            // it.
            next[size_t(mesh)] = mesh + 1;
        }
    }
    return owner;
}

// The moveable owner is shown with the mesh's 1-based place in that moveable; for example,
// starting mesh 55 and mesh 57 give "mesh 3/11". Without such an owner, the first static mesh
// using the mesh is named instead, and with neither the text is empty.
std::string meshOwnerText(const Level* level, int32_t mesh, int32_t owner) {
    if (const Moveable* m = moveableAt(level, owner)) {
        const std::string name = moveableName(level, *m);
        return formattedLine("Moveable %d%s%s%s mesh %d/%d", owner, name.empty() ? "" : " (",
                             name.c_str(), name.empty() ? "" : ")", int(mesh - m->startingMesh + 1),
                             int(m->meshCount));
    }
    for (int64_t s = 0; staticMeshAt(level, s) != nullptr; ++s) {
        if (staticMeshAt(level, s)->mesh == mesh) return formattedLine("StaticMesh %d", int(s));
    }
    return std::string();
}

// A negative count adds nothing to the total.
int faceCount(const Mesh& mesh) {
    return std::max(0, int(mesh.texturedQuadCount)) + std::max(0, int(mesh.texturedTriangleCount)) +
           std::max(0, int(mesh.colouredQuadCount)) + std::max(0, int(mesh.colouredTriangleCount));
}

}  // namespace

std::string moveableName(const Level* level, const Moveable& moveable) {
    if (level == nullptr) return std::string();
    const ObjectName* name = objectNameOf(level->generation, moveable.objectId);
    return name != nullptr ? name->name : std::string();
}

// The first pass finds the widest name, so that %-*s in the second pass pads every name to one
// column. The two-space gap after the name column appears only when at least one name exists.
std::vector<ObjectRow> moveableRows(const Level* level) {
    std::vector<ObjectRow> rows;
    size_t nameWidth = 0;
    for (int64_t i = 0; moveableAt(level, i) != nullptr; ++i) {
        const Moveable& m = *moveableAt(level, i);
        ObjectRow row;
        row.index = int32_t(i);
        row.objectId = m.objectId;
        row.name = moveableName(level, m);
        nameWidth = std::max(nameWidth, row.name.size());
        rows.push_back(std::move(row));
    }
    for (ObjectRow& row : rows) {
        const Moveable& m = *moveableAt(level, row.index);
        // A moveable without animations shows 0, and a negative animation count is shown as 0.
        const int32_t animations = m.animationIndex == kNoAnimation
                                       ? 0
                                       : std::max(0, moveableAnimationCount(level, row.index));
        row.text =
            formattedLine("%4d  %-*s%sid %4lld  meshes %3d  anims %3d", row.index, int(nameWidth),
                          row.name.c_str(), nameWidth > 0 ? "  " : "",
                          static_cast<long long>(row.objectId), int(m.meshCount), animations);
    }
    return rows;
}

std::vector<ObjectRow> meshRows(const Level* level) {
    std::vector<ObjectRow> rows;
    if (level == nullptr) return rows;
    // Owners are worked out once for all meshes rather than once per row.
    const std::vector<int32_t> owners = meshOwners(level);
    for (int64_t i = 0; meshAt(level, i) != nullptr; ++i) {
        const Mesh& mesh = *meshAt(level, i);
        ObjectRow row;
        row.index = int32_t(i);
        // Only a moveable owner gives the row a name; a mesh owned by a static mesh stays
        // nameless.
        if (const Moveable* owner = moveableAt(level, owners[size_t(i)])) {
            row.name = moveableName(level, *owner);
        }
        const std::string owner = meshOwnerText(level, row.index, owners[size_t(i)]);
        row.text = formattedLine("%4d  verts %4d faces %4d%s%s", row.index,
                                 std::max(0, int(mesh.vertexCount)), faceCount(mesh),
                                 owner.empty() ? "" : "  ", owner.c_str());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ObjectRow> staticMeshRows(const Level* level) {
    std::vector<ObjectRow> rows;
    for (int64_t i = 0; staticMeshAt(level, i) != nullptr; ++i) {
        const StaticMesh& s = *staticMeshAt(level, i);
        ObjectRow row;
        row.index = int32_t(i);
        row.objectId = s.objectId;
        row.text = formattedLine("%4d  id %4lld  mesh %4d", row.index,
                                 static_cast<long long>(row.objectId), int(s.mesh));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ObjectRow> roomRows(const Level* level) {
    std::vector<ObjectRow> rows;
    // Without a room 0 the level is treated as having no rooms, so the room table is read only
    // when that lookup succeeds.
    const int32_t count = roomAt(level, 0) != nullptr ? level->roomCount : 0;
    std::vector<int32_t> items(size_t(count), 0);
    for (int64_t i = 0; itemAt(level, i) != nullptr; ++i) {
        const int16_t room = itemAt(level, i)->room;
        // Items whose room lies outside the table are not counted.
        if (room >= 0 && room < count) ++items[size_t(room)];
    }
    // alternateOf[r]: the rooms whose alternate r is.
    std::vector<std::vector<int32_t>> alternateOf;
    alternateOf.resize(size_t(count));
    for (int32_t r = 0; r < count; ++r) {
        const int16_t alternate = level->rooms[r].alternateRoom;
        if (alternate >= 0 && alternate < count) alternateOf[size_t(alternate)].push_back(r);
    }
    for (int32_t r = 0; r < count; ++r) {
        const Room& room = level->rooms[r];
        ObjectRow row;
        row.index = r;
        std::string alternates;
        for (int32_t of : alternateOf[size_t(r)]) {
            // The first entry carries the "alternate of" prefix, and each later entry gets a ", "
            // separator.
            alternates += formattedLine("%s%d", alternates.empty() ? "  alternate of " : ", ", of);
        }
        row.text = formattedLine("%4d  X %5d Z %5d  quads %4d tris %3d  items %2d statics %2d%s", r,
                                 room.x, room.z, std::max(0, int(room.quadCount)),
                                 std::max(0, int(room.triangleCount)), items[size_t(r)],
                                 int(room.roomStaticMeshCount), alternates.c_str());
        rows.push_back(std::move(row));
    }
    return rows;
}
