// A room, or the whole level, as a glTF document: the scene Room mode draws (model/room_scene.h),
// so that the file holds what the viewer shows. Below the top node each room is a node at its
// position holding its geometry; the static meshes and items placed in it hang under it at their
// places, a static as a node of its mesh, an item as a node whose children are the meshes of its
// moveable in the pose of its first frame, or a quad of its sprite. Room sprites are quads of the
// room's geometry. Level meshes and sprites are written once and instanced by every node that
// shows them; one texture layout serves the whole file.
#include <cmath>
#include <map>
#include <vector>

#include "export/document_builder.h"
#include "level/level.h"
#include "model/angles.h"
#include "model/level_access.h"
#include "model/object_names.h"
#include "model/quaternion.h"
#include "model/room_scene.h"
#include "model/sprite_rules.h"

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
    double sine = 0, cosine = 1;
    if (length > 0) sinCosDegrees(degrees / 2, sine, cosine);
    const double s = length > 0 ? sine / length : 0.0;
    out[0] = x * s;
    out[1] = y * s;
    out[2] = z * s;
    out[3] = cosine;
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
    // Geometry made before anything is added, so that the binary buffer is reserved once; each
    // is released once its mesh is written.
    std::vector<ObjectGeometry> roomGeometry;             // in the order of the scene's rooms
    std::map<int32_t, ObjectGeometry> levelMeshGeometry;  // level meshes the scene shows
    std::map<int32_t, int32_t> meshOfLevelMesh;           // level mesh → glTF mesh, or kGltfNone
    std::map<int32_t, ObjectGeometry> spriteGeometry;     // sprite texture → its quad
    std::map<int32_t, int32_t> meshOfSprite;               // sprite texture → glTF mesh

    ObjectGeometry newGeometry() const {
        ObjectGeometry geometry;
        geometry.batchByPage = builder.options.wholePages;
        return geometry;
    }

    // The room's drawable sprites, as quads facing +Z at their vertices.
    void addRoomSprites(const Room& room, ObjectGeometry& geometry) {
        const Level& level = builder.level;
        for (int32_t s = 0; room.sprites != nullptr && s < room.spriteCount; ++s) {
            const RoomSprite& sprite = room.sprites[s];
            if (roomSpriteFault(level, room, sprite) != SpriteSound) {
                ++builder.out.faults.spritesLeftOut;
                continue;
            }
            const RoomVertex& vertex = room.vertices[sprite.vertex];
            const float position[3] = {float(vertex.x), float(vertex.y), float(vertex.z)};
            addSpriteGeometry(spriteAreaOf(level.spriteTextures[sprite.texture]), position,
                              roomVertexGrey(level.generation, vertex), geometry);
        }
    }

    // Makes the geometry of the rooms and of every level mesh placed or posed in them, tallies
    // their faults, and reserves the binary buffer for all of it.
    void prepare(const RoomScene& scene, const std::vector<std::vector<PosedMesh>>& posed) {
        const Level& level = builder.level;
        for (int32_t r : scene.rooms) {
            roomGeometry.push_back(newGeometry());
            MeshFaults faults;
            addRoomGeometry(level, *roomAt(&level, r), roomGeometry.back(), faults);
            addRoomSprites(*roomAt(&level, r), roomGeometry.back());
            tallyRoomFaults(builder.out.faults.roomFaces, faults);
        }
        for (const PlacedSprite& placed : scene.sprites) {
            if (spriteGeometry.count(placed.spriteTexture) != 0) continue;
            const float origin[3] = {0, 0, 0};
            addSpriteGeometry(spriteAreaOf(level.spriteTextures[placed.spriteTexture]), origin,
                              1.0f, spriteGeometry.emplace(placed.spriteTexture, newGeometry())
                                        .first->second);
        }
        const auto prepareMesh = [&](int32_t levelMesh) {
            const Mesh* mesh = meshAt(&level, levelMesh);
            if (mesh == nullptr || levelMeshGeometry.count(levelMesh) != 0) return;
            const double origin[3] = {0, 0, 0};
            MeshFaults faults;
            ObjectGeometry& geometry =
                levelMeshGeometry.emplace(levelMesh, newGeometry()).first->second;
            addMeshGeometry(level, *mesh, origin, 0, geometry, faults);
            tallyMeshFaults(builder.out.faults.faces, *mesh, faults);
            ++builder.out.summary.meshes;
        };
        for (const PlacedStatic& placed : scene.statics) prepareMesh(placed.mesh);
        for (const std::vector<PosedMesh>& meshes : posed)
            for (const PosedMesh& mesh : meshes) prepareMesh(mesh.mesh);

        std::vector<const ObjectGeometry*> all;
        for (const ObjectGeometry& geometry : roomGeometry) all.push_back(&geometry);
        for (const auto& [mesh, geometry] : levelMeshGeometry) all.push_back(&geometry);
        for (const auto& [sprite, geometry] : spriteGeometry) all.push_back(&geometry);
        reserveBinary(builder, all, 0);
        layOutTextures(builder, all);
    }

    // The glTF mesh of an item's sprite, written the first time it is asked for.
    int32_t spriteMesh(int32_t spriteTexture) {
        const auto found = meshOfSprite.find(spriteTexture);
        if (found != meshOfSprite.end()) return found->second;
        const int32_t gltfMesh = addMesh(builder, spriteGeometry[spriteTexture],
                                         "sprite " + std::to_string(spriteTexture));
        meshOfSprite[spriteTexture] = gltfMesh;
        return gltfMesh;
    }

    // The glTF mesh of a level mesh, written the first time it is asked for.
    int32_t sharedMesh(int32_t levelMesh) {
        const auto found = meshOfLevelMesh.find(levelMesh);
        if (found != meshOfLevelMesh.end()) return found->second;
        int32_t gltfMesh = kGltfNone;
        const auto geometry = levelMeshGeometry.find(levelMesh);
        if (geometry != levelMeshGeometry.end()) {
            gltfMesh = addMesh(builder, geometry->second, "mesh " + std::to_string(levelMesh));
            levelMeshGeometry.erase(geometry);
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

// An item's node is named after its object: "Wolf (item 12)", or "item 12" without a name.
std::string itemNodeName(const Level& level, int32_t index, const Item& item) {
    const std::string number = "item " + std::to_string(index);
    const ObjectName* name = objectNameOf(level.generation, item.objectId);
    return name != nullptr ? std::string(name->name) + " (" + number + ")" : number;
}

// The room's node, holding the geometry made for it (the scene's `order`th room).
int32_t addRoomNode(SceneWriter& writer, int32_t r, size_t order) {
    const Room& room = *roomAt(&writer.builder.level, r);
    GltfNode node;
    node.name = "room " + std::to_string(r);
    node.hasTranslation = true;
    node.translation[0] = room.x;
    node.translation[2] = room.z;
    node.mesh = addMesh(writer.builder, writer.roomGeometry[order], node.name);
    writer.roomGeometry[order] = ObjectGeometry{};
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

    std::vector<std::vector<PosedMesh>> posed;
    for (const PlacedItem& placed : scene.items) posed.push_back(posedMeshes(placed.pose));
    SceneWriter writer{builder, {}, {}, {}, {}, {}};
    writer.prepare(scene, posed);
    std::map<int32_t, int32_t> nodeOfRoom;
    for (size_t i = 0; i < scene.rooms.size(); ++i)
        nodeOfRoom[scene.rooms[i]] = addRoomNode(writer, scene.rooms[i], i);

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
    for (size_t i = 0; i < scene.items.size(); ++i) {
        const PlacedItem& placed = scene.items[i];
        const Item& item = *itemAt(&level, placed.item);
        const Room& room = *roomAt(&level, item.room);
        GltfNode node;
        node.name = itemNodeName(level, placed.item, item);
        setRigid(node, placementIn(room, placed.at));
        node.extras = {extraText("kind", "item"), extraNumber("item", placed.item),
                       extraNumber("moveable", placed.moveable),
                       extraNumber("objectId", item.objectId), extraNumber("room", item.room)};
        const int32_t itemNode = writer.addNode(std::move(node), nodeOfRoom[item.room]);
        for (const PosedMesh& mesh : posed[i]) {
            GltfNode part;
            part.name = "mesh " + std::to_string(mesh.mesh);
            setRigid(part, mesh.at);
            part.mesh = writer.sharedMesh(mesh.mesh);
            writer.addNode(std::move(part), itemNode);
        }
    }

    for (const PlacedSprite& placed : scene.sprites) {
        const Item& item = *itemAt(&level, placed.item);
        const Room& room = *roomAt(&level, item.room);
        GltfNode node;
        node.name = itemNodeName(level, placed.item, item);
        setRigid(node, placementIn(room, placed.at));
        node.mesh = writer.spriteMesh(placed.spriteTexture);
        node.extras = {extraText("kind", "item"), extraNumber("item", placed.item),
                       extraNumber("spriteTexture", placed.spriteTexture),
                       extraNumber("objectId", item.objectId), extraNumber("room", item.room)};
        writer.addNode(std::move(node), nodeOfRoom[item.room]);
    }

    ExportSummary& summary = builder.out.summary;
    summary.rooms = int32_t(scene.rooms.size());
    summary.placedStatics = int32_t(scene.statics.size());
    summary.placedItems = int32_t(scene.items.size() + scene.sprites.size());
    const SceneSkips& skips = scene.skips;
    builder.out.faults.placedLeftOut += int64_t(skips.staticsWithoutStaticMesh) +
                                        skips.staticsWithoutMesh + skips.itemsWithoutMoveable +
                                        skips.itemRoomsOutOfRange;
    builder.out.faults.itemsNotPosed += skips.itemsOverBudget;
}
