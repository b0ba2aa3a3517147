// Rooms and the whole level as glTF: the rooms Room mode draws, each with its faces at its
// position, the static meshes and items placed in it where the viewer places them (items posed as
// the viewer's matrix stack poses them), the room's light on its corners (TR5's colours), the
// alternate swap, repeatable bytes, and references that lead nowhere skipped and warned. Levels
// come from the level writer.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <thread>

#include "export_fixture.h"
#include "level/level.h"
#include "model/face_rules.h"
#include "model/room_scene.h"
#include "model/sprite_rules.h"

using namespace exporttest;

namespace {

// Collects, in document order, the nodes whose text extra "kind" equals kind.
std::vector<const GltfNode*> nodesOfKind(const GltfDocument& document, const std::string& kind) {
    std::vector<const GltfNode*> nodes;
    for (const GltfNode& node : document.nodes) {
        for (const GltfExtra& extra : node.extras)
            if (extra.key == "kind" && extra.isText && extra.text == kind) nodes.push_back(&node);
    }
    return nodes;
}

// Sums the index count divided by three over the mesh's primitives; this holds only for triangle
// lists.
int32_t meshTriangles(const GltfDocument& document, int32_t mesh) {
    int32_t triangles = 0;
    for (const GltfPrimitive& primitive : document.meshes.at(size_t(mesh)).primitives)
        triangles += int32_t(document.accessors.at(size_t(primitive.indices)).count / 3);
    return triangles;
}

// Triangles the room mode draws for a room: two per quad and one per triangle it can draw.
int32_t roomTriangles(const Level& level, const Room& room) {
    // The same fault rules the viewer uses decide what counts. For example, four sound quads, one
    // quad with a missing vertex and one sound triangle give 2·4 + 0 + 1 = 9.
    int32_t triangles = 0;
    for (int32_t k = 0; k < room.quadCount; ++k)
        triangles +=
            texturedFaceFault<4>(level, room.vertexCount, room.quads[k]) == FaceSound ? 2 : 0;
    for (int32_t k = 0; k < room.triangleCount; ++k)
        triangles +=
            texturedFaceFault<3>(level, room.vertexCount, room.triangles[k]) == FaceSound ? 1 : 0;
    // And two for each sprite it can draw.
    for (int32_t k = 0; k < room.spriteCount; ++k)
        triangles += roomSpriteFault(level, room, room.sprites[k]) == SpriteSound ? 2 : 0;
    return triangles;
}

// Builds the scene that Room mode builds. For the level, wholeLevel is set, and the room index is
// passed but not used to choose rooms.
RoomScene sceneOf(const Level& level, ExportObject object, bool swapped = false) {
    RoomSceneRequest request;
    request.wholeLevel = object.kind == ExportKind::Level;
    request.room = int32_t(object.index);
    request.alternatesSwapped = swapped;
    RoomScene scene;
    buildRoomScene(&level, request, scene);
    return scene;
}

// For each demo level from TR1 to TR5, checks every room and the whole level, with and without the
// alternate swap, against the scene: room nodes in scene order, with x and z positions, triangle
// counts, the numbers of statics and items, and no faults.
TEST(RoomExport, EveryRoomAndTheLevelHoldWhatRoomModeDraws) {
    for (LevelVersion version = 1; version <= 5; ++version) {
        SCOPED_TRACE("TR" + std::to_string(version));
        const OwnedLevel level(loadDraft(makeDemoLevel(version), version));
        std::vector<ExportObject> objects;
        for (int32_t r = 0; r < level->roomCount; ++r) objects.push_back({ExportKind::Room, r});
        objects.push_back({ExportKind::Level, 0});
        for (const ExportObject& object : objects) {
            for (bool swapped : {false, true}) {
                SCOPED_TRACE(std::string(exportKindName(object.kind)) + " " +
                             std::to_string(object.index) + (swapped ? " swapped" : ""));
                ExportOptions options;
                options.alternates = swapped;
                const BuiltObject built = buildObject(*level, object, options);
                const RoomScene scene = sceneOf(*level, object, swapped);
                const auto rooms = nodesOfKind(built.document, "room");
                // The counts must match before the loop indexes both lists at once.
                ASSERT_EQ(rooms.size(), scene.rooms.size());
                for (size_t i = 0; i < rooms.size(); ++i) {
                    const Room& room = level->rooms[scene.rooms[i]];
                    EXPECT_EQ(extraOf(rooms[i]->extras, "room"), scene.rooms[i]);
                    // Only x and z are compared; a room node's y is not checked.
                    EXPECT_EQ(rooms[i]->translation[0], room.x);
                    EXPECT_EQ(rooms[i]->translation[2], room.z);
                    ASSERT_NE(rooms[i]->mesh, kGltfNone);
                    EXPECT_EQ(meshTriangles(built.document, rooms[i]->mesh),
                              roomTriangles(*level, room));
                }
                EXPECT_EQ(nodesOfKind(built.document, "static").size(), scene.statics.size());
                EXPECT_EQ(nodesOfKind(built.document, "item").size(), scene.items.size());
                EXPECT_EQ(built.result.summary.rooms, int32_t(scene.rooms.size()));
                // The demo levels have no faulty references, so no warning is expected.
                EXPECT_EQ(formatExportFaults(built.result.faults), "");
            }
        }
        // The demo's levels place statics and items, and have a pair of alternate rooms.
        const RoomScene whole = sceneOf(*level, {ExportKind::Level, 0});
        EXPECT_GT(whole.statics.size(), 0u);
        EXPECT_GT(whole.items.size(), 0u);
        // Swapping the alternates must change which rooms are drawn.
        EXPECT_NE(whole.rooms, sceneOf(*level, {ExportKind::Level, 0}, true).rooms);
    }
}

// ---- where placed objects stand
// --------------------------------------------------------------

using Matrix = std::array<double, 16>;  // column-major, as OpenGL keeps it

Matrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Returns a·b in column-major order, with element (row, column) at column·4 + row. Applied to a
// point, b acts first, which is how glMultMatrix composes.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) out[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    return out;
}

// Column-major keeps the translation in elements 12 to 14.
Matrix translation(double x, double y, double z) {
    Matrix m = identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// glRotate's matrix.
Matrix rotation(double degrees, double x, double y, double z) {
    // The axis is normalised, as glRotate does, before the rotation formula is used.
    const double length = std::sqrt(x * x + y * y + z * z);
    x /= length;
    y /= length;
    z /= length;
    // Degrees become radians for cos and sin.
    const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
    return {x * x * (1 - c) + c,
            y * x * (1 - c) + z * s,
            x * z * (1 - c) - y * s,
            0,
            x * y * (1 - c) - z * s,
            y * y * (1 - c) + c,
            y * z * (1 - c) + x * s,
            0,
            x * z * (1 - c) + y * s,
            y * z * (1 - c) - x * s,
            z * z * (1 - c) + c,
            0,
            0,
            0,
            0,
            1};
}

// A node's own matrix: translation, then rotation (the quaternion as a turn about its axis).
Matrix nodeMatrix(const GltfNode& node) {
    // Translation times rotation, with no scale. The angle is 2·acos(w), with w clamped to [-1, 1]
    // against rounding. For example, q = (0, 0.7071, 0, 0.7071) gives acos ≈ 45°, so a turn of 90°
    // about +Y.
    Matrix m = translation(node.translation[0], node.translation[1], node.translation[2]);
    if (node.hasRotation) {
        const double* q = node.rotation;
        const double angle = 2 * std::acos(std::max(-1.0, std::min(1.0, q[3]))) * 180 / M_PI;
        // When sin(angle/2) is near zero the turn is none, and the quaternion's axis part is near
        // zero length; normalising it would divide by almost nothing, so the rotation is skipped.
        if (std::abs(std::sin(angle * M_PI / 360)) > 1e-12)
            m = multiply(m, rotation(angle, q[0], q[1], q[2]));
    }
    return m;
}

// The matrices the viewer's matrix stack gives each mesh of a placed item, relative to the level.
std::vector<Matrix> viewerMatrices(const PlacedItem& item) {
    // Replays the item's pose. It starts at the item's position turned about Y by its angle. Push
    // saves the current matrix and Pop restores it. Translate and Rotate multiply on the right, so
    // they act in the current local frame as glTranslate and glRotate do. Each Draw records the
    // matrix for the next mesh drawn.
    std::vector<Matrix> drawn, stack;
    Matrix current =
        multiply(translation(item.at.position[0], item.at.position[1], item.at.position[2]),
                 rotation(item.at.angle, 0, 1, 0));
    for (const PoseOp& op : item.pose) {
        switch (op.kind) {
            case PoseOp::Push: stack.push_back(current); break;
            case PoseOp::Pop:
                current = stack.back();
                stack.pop_back();
                break;
            case PoseOp::Translate:
                current = multiply(current, translation(op.x, op.y, op.z));
                break;
            case PoseOp::Rotate:
                current = multiply(current, rotation(op.angle, op.x, op.y, op.z));
                break;
            case PoseOp::Draw: drawn.push_back(current); break;
        }
    }
    return drawn;
}

TEST(RoomExport, ItemsAndStaticsStandWhereTheViewerDrawsThem) {
    for (LevelVersion version = 1; version <= 5; ++version) {
        SCOPED_TRACE("TR" + std::to_string(version));
        const OwnedLevel level(loadDraft(makeDemoLevel(version), version));
        const BuiltObject built = buildObject(*level, {ExportKind::Level, 0});
        const RoomScene scene = sceneOf(*level, {ExportKind::Level, 0});
        const GltfDocument& document = built.document;
        // Each node's parent, to compose matrices up to the top node.
        std::vector<int32_t> parent(document.nodes.size(), -1);
        for (size_t n = 0; n < document.nodes.size(); ++n)
            for (int32_t child : document.nodes[n].children) parent[size_t(child)] = int32_t(n);
        // Multiplies each node's matrix onto the left while walking up to the parent. The walk
        // stops on reaching node 0 (or -1), so node 0's own matrix is never included.
        const auto levelMatrix = [&](int32_t node) {
            Matrix m = identity();
            for (; node > 0; node = parent[size_t(node)])
                m = multiply(nodeMatrix(document.nodes[size_t(node)]), m);
            return m;
        };
        const auto expectNear = [](const Matrix& a, const Matrix& b) {
            // The tolerance grows with the size of the value; for a translation of 4096 it is
            // about 0.0041.
            for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], 1e-6 * (1 + std::abs(b[i]))) << i;
        };
        size_t items = 0;
        for (size_t n = 0; n < document.nodes.size(); ++n) {
            const GltfNode& node = document.nodes[n];
            // Takes the first extra to be the node's kind.
            if (node.extras.empty() || node.extras[0].text != "item") continue;
            const int64_t item = extraOf(node.extras, "item");
            const PlacedItem* placed = nullptr;
            // If an item number appears more than once, the last match is used.
            for (const PlacedItem& candidate : scene.items)
                if (candidate.item == item) placed = &candidate;
            ASSERT_NE(placed, nullptr);
            const std::vector<Matrix> expected = viewerMatrices(*placed);
            // An item node has one child per mesh drawn, in the order the pose draws them.
            ASSERT_EQ(node.children.size(), expected.size());
            for (size_t k = 0; k < expected.size(); ++k)
                expectNear(levelMatrix(node.children[k]), expected[k]);
            ++items;
        }
        // Every item in the scene must have been found as a node.
        EXPECT_EQ(items, scene.items.size());
        // A static's expected matrix is its position times a turn about Y. Its node is found by
        // its room and entry extras, and every node that matches is checked.
        for (const PlacedStatic& placed : scene.statics) {
            const Matrix expected = multiply(
                translation(placed.at.position[0], placed.at.position[1], placed.at.position[2]),
                rotation(placed.at.angle, 0, 1, 0));
            bool found = false;
            for (size_t n = 0; n < document.nodes.size(); ++n) {
                const GltfNode& node = document.nodes[n];
                if (node.extras.empty() || node.extras[0].text != "static" ||
                    extraOf(node.extras, "room") != placed.room ||
                    extraOf(node.extras, "entry") != placed.entry)
                    continue;
                expectNear(levelMatrix(int32_t(n)), expected);
                found = true;
            }
            EXPECT_TRUE(found) << "static " << placed.entry << " of room " << placed.room;
        }
    }
}

// Counts the nodes that carry a mesh, leaving out rooms, and the distinct level meshes named "mesh
// N". Having more nodes than meshes shows that nodes share meshes rather than copy them.
TEST(RoomExport, MeshesAreWrittenOnceAndInstanced) {
    const OwnedLevel level(loadDraft(makeDemoLevel(4), 4));
    const BuiltObject built = buildObject(*level, {ExportKind::Level, 0});
    std::set<int64_t> levelMeshes;
    size_t meshNodes = 0;
    for (const GltfNode& node : built.document.nodes) {
        if (node.mesh == kGltfNone || (!node.extras.empty() && node.extras[0].text == "room"))
            continue;
        ++meshNodes;
    }
    for (const GltfMesh& mesh : built.document.meshes)
        if (mesh.name.rfind("mesh ", 0) == 0) levelMeshes.insert(std::stoll(mesh.name.substr(5)));
    EXPECT_GT(meshNodes, levelMeshes.size());
    EXPECT_EQ(int32_t(levelMeshes.size()), built.result.summary.meshes);
    // One atlas for the file, and one material per kind of face, however many rooms and meshes
    // use it.
    EXPECT_EQ(built.document.images.size(), 1u);
    std::set<std::string> materials;
    for (const GltfMaterial& material : built.document.materials)
        EXPECT_TRUE(materials.insert(material.name).second) << material.name;
}

TEST(RoomExport, RoomCornersCarryTheRoomsLightAsColoursInTr5AndAsGreysBefore) {
    for (LevelVersion version : {4, 5}) {
        SCOPED_TRACE(version);
        LevelDraft draft;
        RoomDraft room;
        room.vertices = {
            {0, 0, 0, 4096, 0, 4096}, {1024, 0, 0, 4096, 0, 4096}, {1024, 0, 1024, 4096, 0, 4096}};
        // The expected results show the channels: TR5 reads the bytes FF, 80 and 00 below the top
        // byte as 1, 128/255 and 0. TR4 ignores the colours and gives a grey of 0.25 from the
        // vertices' light.
        room.vertexColours = {0xFFFF8000, 0xFFFF8000, 0xFFFF8000};  // TR5 only
        room.triangles = {makeTriangleFace(0, 1, 2, addWhiteTexture(draft))};
        draft.rooms = {room};
        const OwnedLevel level(loadDraft(draft, version));
        const BuiltObject built = buildObject(*level, {ExportKind::Room, 0});
        const GltfPrimitive& primitive = built.document.meshes.at(0).primitives.at(0);
        const std::vector<double> colours =
            accessorValues(built.document, attributeOf(primitive, "COLOR_0"));
        // At least one corner's three channels must exist before they are indexed.
        ASSERT_GE(colours.size(), 3u);
        const std::vector<double> expected = version == 5
                                                 ? std::vector<double>{1.0, 128 / 255.0, 0.0}
                                                 : std::vector<double>{0.25, 0.25, 0.25};
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(colours[size_t(c)], expected[size_t(c)], 1e-6) << c;
    }
}

// Two exports of the same room, and of the whole level, must give identical bytes.
TEST(RoomExport, RepeatsGiveTheSameBytes) {
    const OwnedLevel level(loadDraft(makeDemoLevel(3), 3));
    for (const ExportObject object :
         {ExportObject{ExportKind::Room, 1}, ExportObject{ExportKind::Level, 0}}) {
        ObjectExport first, second;
        ASSERT_TRUE(exportObject(*level, object, {}, first));
        ASSERT_TRUE(exportObject(*level, object, {}, second));
        EXPECT_EQ(first.glb, second.glb);
    }
}

TEST(RoomExport, ReferencesThatLeadNowhereAreSkippedAndWarned) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    draft.meshes.push_back(makeBoxMesh({-10, -10, -10}, {10, 10, 10}, texture));
    draft.staticMeshes.push_back(StaticMesh{7, 0, {}});
    draft.staticMeshes.push_back(StaticMesh{8, 99, {}});  // a mesh the level lacks
    RoomDraft room = makeFloorRoom(0, 0, 2, 2, {texture});
    // Vertex 999 is missing; the triangle below names texture 0xFFFF, which the level lacks.
    room.quads.push_back(Quad{{0, 1, 2, 999}, texture});
    room.triangles.push_back(Triangle{{0, 1, 2}, 0xFFFF});
    room.roomStaticMeshes.push_back(RoomStaticMesh{100, 0, 100, 0, 0, 0, 7});
    room.roomStaticMeshes.push_back(RoomStaticMesh{100, 0, 100, 0, 0, 0, 8});
    room.roomStaticMeshes.push_back(RoomStaticMesh{100, 0, 100, 0, 0, 0, 55});
    draft.rooms.push_back(room);
    draft.items.push_back(Item{3, 0, 0, 0, 0, 0, 0, 0, 0});   // no moveable has object id 3
    draft.items.push_back(Item{3, 40, 0, 0, 0, 0, 0, 0, 0});  // in a room the level lacks
    const OwnedLevel level(loadDraft(draft, 4));
    const BuiltObject built = buildObject(*level, {ExportKind::Room, 0});
    EXPECT_EQ(nodesOfKind(built.document, "static").size(), 1u);
    EXPECT_EQ(built.result.faults.placedLeftOut, 4);
    EXPECT_EQ(built.result.faults.roomFaces.missingVertices.faces, 1);
    EXPECT_EQ(built.result.faults.roomFaces.missingObjectTextures.faces, 1);
    EXPECT_EQ(formatExportFaults(built.result.faults),
              "warning: 1 face in 1 room refers to vertices it does not have; it is not drawn\n"
              "warning: 1 face in 1 room refers to an object texture the level does not have; "
              "it is not drawn\n"
              "warning: 4 placed objects name a static mesh, moveable, mesh or room the level "
              "lacks; they are left out\n");

    ObjectExport out;
    // Room 1 is past the single room, so the export fails and the message names the range.
    EXPECT_FALSE(exportObject(*level, {ExportKind::Room, 1}, {}, out));
    EXPECT_EQ(objectRangeMessage(*level, {ExportKind::Room, 1}),
              "room 1 is out of range (the level has room 0 only)");
    // A level without rooms has an empty scene, and no room to name.
    const OwnedLevel bare(loadDraft(LevelDraft{}, 2));
    // A level with no rooms still exports as a whole level, with an empty scene.
    EXPECT_TRUE(exportObject(*bare, {ExportKind::Level, 0}, {}, out));
    EXPECT_EQ(objectRangeMessage(*bare, {ExportKind::Room, 0}),
              "room 0 is out of range (the level has no rooms)");
}

// Rooms full of posed items, exported on several threads at once, give the bytes they give on
// one: nothing the posing keeps between calls is shared between threads.
TEST(RoomExport, RoomsExportedOnSeveralThreadsGiveTheBytesOfOne) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    // Two models of different sizes, each posed with its own turns.
    for (const int count : {5, 40}) {
        std::vector<MeshDraft> meshes;
        std::vector<MeshTreeNode> tree;
        std::vector<FrameRotation> turns;
        for (int i = 0; i < count; ++i) {
            meshes.push_back(makeBoxMesh({-10, -10, -10}, {10, 10, 10}, texture));
            if (i > 0) tree.push_back({i % 3 == 0 ? kMeshTreePush : 0, 0, -20 - i, 0});
            turns.push_back({uint16_t(count * 37 + i * 101), uint16_t(i * 53), 0});
        }
        const uint16_t model = addMoveable(draft, uint32_t(count), meshes, tree);
        addAnimation(draft, 4, model, {FrameDraft{{}, {0, 0, 0}, turns}});
    }
    for (int16_t r = 0; r < 12; ++r) {
        draft.rooms.push_back(makeFloorRoom(r * 4096, 0, 3, 3, {texture}));
        for (int i = 0; i < 40; ++i)
            addItem(draft, int16_t((i + r) % 2 == 0 ? 5 : 40), r, r * 4096 + 100 * i, 0, 512,
                    uint16_t(i * 999));
    }
    OwnedLevel level(loadDraft(draft, 4));
    // The bytes each room gives when exported on one thread, as the reference.
    std::vector<std::vector<uint8_t>> one;
    for (int r = 0; r < 12; ++r) {
        ObjectExport out;
        ASSERT_TRUE(exportObject(*level, {ExportKind::Room, r}, {}, out));
        one.push_back(out.glb);
    }
    for (int round = 0; round < 3; ++round) {
        std::vector<std::vector<uint8_t>> many(12);
        std::vector<std::thread> threads;
        // Thread t takes rooms t, t + 4 and t + 8, so each slot of many is written by one thread
        // only. Three rounds give more interleavings a chance to show up.
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int r = t; r < 12; r += 4) {
                    ObjectExport out;
                    // The return value is not checked here; a failed export shows up in the byte
                    // comparison.
                    exportObject(*level, {ExportKind::Room, r}, {}, out);
                    many[size_t(r)] = out.glb;
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (int r = 0; r < 12; ++r) EXPECT_TRUE(many[size_t(r)] == one[size_t(r)]) << "room " << r;
    }
}

TEST(RoomExport, FileNamesNameTheRoomOrTheLevel) {
    ExportOptions swapped;
    swapped.alternates = true;
    EXPECT_EQ(objectFileStem({ExportKind::Room, 3}, {}), "room3");
    EXPECT_EQ(objectFileStem({ExportKind::Level, 0}, {}), "level");
    EXPECT_EQ(objectFileStem({ExportKind::Level, 0}, swapped), "level-alternates");
    // The directory and the file's extension are dropped, and the stem "city" is joined with
    // "-level" and the extension given.
    EXPECT_EQ(exportFileName("/levels/city.tr4", ExportKind::Level, 0, ".glb"), "city-level.glb");
}

}  // namespace
