// A room, or the whole level, as a glTF document: the scene Room mode draws (viewer/room_scene.h),
// so that the file holds what the viewer shows. Below the top node each room is a node at its
// position holding its geometry; the static meshes and items placed in it hang under it at their
// places, a static as a node of its mesh, an item as a node whose children are the meshes of its
// moveable in the pose of its first frame. Level meshes are written once and instanced by every
// node that shows them.
#include <cmath>
#include <map>
#include <vector>

#include "export/animation_tracks.h"
#include "export/document_builder.h"
#include "level/level.h"
#include "viewer/level_access.h"
#include "viewer/room_scene.h"

namespace {

// A rigid transform: the rotation `q` (x, y, z, w), then the translation `t`.
struct Rigid {
    double q[4] = {0, 0, 0, 1};
    double t[3] = {0, 0, 0};
};

void rotateVector(const double q[4], const double v[3], double out[3]) {
    const double p[4] = {v[0], v[1], v[2], 0};
    const double conjugate[4] = {-q[0], -q[1], -q[2], q[3]};
    double qp[4], r[4];
    multiplyQuaternions(q, p, qp);
    multiplyQuaternions(qp, conjugate, r);
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}

// A turn of `degrees` about the axis (x, y, z), in glRotated's sense.
void axisAngleQuaternion(double x, double y, double z, double degrees, double out[4]) {
    const double length = std::sqrt(x * x + y * y + z * z);
    const double half = degrees * 3.14159265358979323846 / 360.0;
    const double s = length > 0 ? std::sin(half) / length : 0.0;
    out[0] = x * s;
    out[1] = y * s;
    out[2] = z * s;
    out[3] = length > 0 ? std::cos(half) : 1.0;
}

struct PosedMesh {
    int32_t mesh;
    Rigid at;
};

// Replays posing's operations on a stack of rigid transforms, as GL's matrix stack takes them:
// where each drawn mesh stands relative to the item.
std::vector<PosedMesh> posedMeshes(const std::vector<PoseOp>& ops) {
    std::vector<PosedMesh> meshes;
    std::vector<Rigid> stack;
    Rigid current;
    for (const PoseOp& op : ops) {
        switch (op.kind) {
            case PoseOp::Push: stack.push_back(current); break;
            case PoseOp::Pop:
                if (!stack.empty()) {
                    current = stack.back();
                    stack.pop_back();
                }
                break;
            case PoseOp::Translate: {
                const double v[3] = {op.x, op.y, op.z};
                double moved[3];
                rotateVector(current.q, v, moved);
                for (int c = 0; c < 3; ++c) current.t[c] += moved[c];
                break;
            }
            case PoseOp::Rotate: {
                double turn[4];
                axisAngleQuaternion(op.x, op.y, op.z, op.angle, turn);
                multiplyQuaternions(current.q, turn, current.q);
                const double length =
                    std::sqrt(current.q[0] * current.q[0] + current.q[1] * current.q[1] +
                              current.q[2] * current.q[2] + current.q[3] * current.q[3]);
                for (double& component : current.q) component /= length;
                break;
            }
            case PoseOp::Draw: meshes.push_back({op.mesh, current}); break;
        }
    }
    return meshes;
}

struct SceneWriter {
    DocumentBuilder& builder;
    std::map<int32_t, int32_t> meshOfLevelMesh;  // level mesh → glTF mesh, or kGltfNone

    // The glTF mesh of a level mesh, written the first time it is asked for.
    int32_t sharedMesh(int32_t levelMesh) {
        const auto found = meshOfLevelMesh.find(levelMesh);
        if (found != meshOfLevelMesh.end()) return found->second;
        int32_t gltfMesh = kGltfNone;
        if (const Mesh* mesh = meshAt(&builder.level, levelMesh)) {
            const double origin[3] = {0, 0, 0};
            ObjectGeometry geometry;
            MeshFaults faults;
            addMeshGeometry(builder.level, *mesh, origin, 0, geometry, faults);
            tallyMeshFaults(builder.out.faults.faces, *mesh, faults);
            reserveBinary(builder, geometry, 0);
            gltfMesh = addMesh(builder, geometry, "mesh " + std::to_string(levelMesh));
            ++builder.out.summary.meshes;
        }
        meshOfLevelMesh[levelMesh] = gltfMesh;
        return gltfMesh;
    }

    int32_t addNode(GltfNode node, int32_t parent) {
        std::vector<GltfNode>& nodes = builder.document.nodes;
        const int32_t index = int32_t(nodes.size());
        nodes.push_back(std::move(node));
        nodes[size_t(parent)].children.push_back(index);
        return index;
    }
};

void setRigid(GltfNode& node, const Rigid& at) {
    node.hasTranslation = true;
    for (int c = 0; c < 3; ++c) node.translation[c] = at.t[c];
    if (at.q[0] != 0 || at.q[1] != 0 || at.q[2] != 0) {
        node.hasRotation = true;
        for (int c = 0; c < 4; ++c) node.rotation[c] = at.q[c];
    }
}

// A placement relative to the room's node, which stands at the room's position.
Rigid placementIn(const Room& room, const Placement& at) {
    Rigid rigid;
    rigid.t[0] = at.position[0] - room.x;
    rigid.t[1] = at.position[1];
    rigid.t[2] = at.position[2] - room.z;
    rotationQuaternion(at.angle, 0, 0, rigid.q);
    return rigid;
}

int32_t addRoomNode(SceneWriter& writer, int32_t r) {
    const Level& level = writer.builder.level;
    const Room& room = *roomAt(&level, r);
    ObjectGeometry geometry;
    MeshFaults faults;
    addRoomGeometry(level, room, geometry, faults);
    tallyRoomFaults(writer.builder.out.faults.roomFaces, faults);
    reserveBinary(writer.builder, geometry, 0);

    GltfNode node;
    node.name = "room " + std::to_string(r);
    node.hasTranslation = true;
    node.translation[0] = room.x;
    node.translation[2] = room.z;
    node.mesh = addMesh(writer.builder, geometry, node.name);
    node.extras = {extraText("kind", "room"), extraNumber("room", r),
                   extraNumber("alternateRoom", room.alternateRoom),
                   extraNumber("flags", room.flags)};
    return writer.addNode(std::move(node), 0);
}

}  // namespace

void buildRoomDocument(DocumentBuilder& builder, ExportObject object) {
    const Level& level = builder.level;
    RoomSceneRequest request;
    request.wholeLevel = object.kind == ExportKind::Level;
    request.room = request.wholeLevel ? 0 : int32_t(object.index);
    request.alternatesSwapped = builder.options.alternates;
    request.laraRemap = builder.options.laraRemap;
    RoomScene scene;
    buildRoomScene(&level, request, scene);
    if (request.alternatesSwapped)
        builder.document.sceneExtras.push_back(extraNumber("alternatesSwapped", 1));

    SceneWriter writer{builder, {}};
    std::map<int32_t, int32_t> nodeOfRoom;
    for (int32_t r : scene.rooms) nodeOfRoom[r] = addRoomNode(writer, r);

    for (const PlacedStatic& placed : scene.statics) {
        const Room& room = *roomAt(&level, placed.room);
        const StaticMesh& record = *staticMeshAt(&level, placed.staticMesh);
        GltfNode node;
        node.name = "static " + std::to_string(placed.staticMesh);
        setRigid(node, placementIn(room, placed.at));
        node.mesh = writer.sharedMesh(placed.mesh);
        node.extras = {extraText("kind", "static"),
                       extraNumber("staticMesh", placed.staticMesh),
                       extraNumber("objectId", record.objectId),
                       extraNumber("mesh", placed.mesh),
                       extraNumber("room", placed.room),
                       extraNumber("entry", placed.entry)};
        writer.addNode(std::move(node), nodeOfRoom[placed.room]);
    }
    for (const PlacedItem& placed : scene.items) {
        const Item& item = *itemAt(&level, placed.item);
        const Room& room = *roomAt(&level, item.room);
        GltfNode node;
        node.name = "item " + std::to_string(placed.item);
        setRigid(node, placementIn(room, placed.at));
        node.extras = {extraText("kind", "item"), extraNumber("item", placed.item),
                       extraNumber("moveable", placed.moveable),
                       extraNumber("objectId", item.objectId), extraNumber("room", item.room)};
        const int32_t itemNode = writer.addNode(std::move(node), nodeOfRoom[item.room]);
        for (const PosedMesh& posed : posedMeshes(placed.pose)) {
            GltfNode part;
            part.name = "mesh " + std::to_string(posed.mesh);
            setRigid(part, posed.at);
            part.mesh = writer.sharedMesh(posed.mesh);
            writer.addNode(std::move(part), itemNode);
        }
    }

    ExportSummary& summary = builder.out.summary;
    summary.rooms = int32_t(scene.rooms.size());
    summary.placedStatics = int32_t(scene.statics.size());
    summary.placedItems = int32_t(scene.items.size());
    const SceneSkips& skips = scene.skips;
    builder.out.faults.placedLeftOut += int64_t(skips.staticsWithoutStaticMesh) +
                                        skips.staticsWithoutMesh + skips.itemsWithoutMoveable +
                                        skips.itemRoomsOutOfRange;
    builder.out.faults.itemsNotPosed += skips.itemsOverBudget;
}
