// The skeleton of an exported moveable: one joint per mesh hung where the viewer's mesh-tree walk
// puts it (pushes, pops, a pop on an empty stack), rest translations from the tree, one skinned
// mesh at the scene root whose vertices sit in the rest pose weighted to their mesh's joint, and
// an extra common root only when more than one joint hangs under the origin.
#include <gtest/gtest.h>

#include "export_fixture.h"

using namespace exporttest;

namespace {

// Node j + 1 is joint j; returns the node whose children hold `node`, or -1.
int32_t parentNodeOf(const GltfDocument& document, int32_t node) {
    for (size_t n = 0; n < document.nodes.size(); ++n)
        for (int32_t child : document.nodes[n].children)
            if (child == node) return int32_t(n);
    return -1;
}

struct TreeCase {
    const char* what;
    std::vector<MeshTreeNode> tree;    // nodes of meshes 1..3
    std::vector<int32_t> parentNodes;  // node of each joint's parent (0 = the top node)
    bool commonRoot;
};

class ExportSkeleton : public testing::TestWithParam<TreeCase> {};

TEST_P(ExportSkeleton, JointsHangWhereTheViewersWalkPutsTheirMeshes) {
    const TreeCase& c = GetParam();
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    const MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, texture);
    addMoveable(draft, 7, {box, box, box, box}, c.tree);
    OwnedLevel level(loadDraft(draft, 4));
    const BuiltObject built = buildObject(*level, {ExportKind::Moveable, 0});
    const GltfDocument& document = built.document;
    std::vector<int32_t> parents;
    for (int32_t j = 0; j < 4; ++j) parents.push_back(parentNodeOf(document, 1 + j));
    EXPECT_EQ(parents, c.parentNodes);
    for (int32_t j = 1; j < 4; ++j) {
        const GltfNode& node = document.nodes[size_t(1 + j)];
        const MeshTreeNode& tree = c.tree[size_t(j - 1)];
        EXPECT_EQ(std::vector<double>(node.translation, node.translation + 3),
                  (std::vector<double>{double(tree.x), double(tree.y), double(tree.z)}));
    }
    ASSERT_EQ(document.skins.size(), 1u);
    EXPECT_EQ(document.skins[0].joints.size(), c.commonRoot ? 5u : 4u);
    EXPECT_EQ(built.result.summary.joints, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ExportSkeleton,
    testing::Values(
        TreeCase{"a chain", {{0, 0, -100, 0}, {0, 0, -50, 0}, {0, 10, 0, 0}}, {0, 1, 2, 3}, false},
        TreeCase{"push keeps the parent for the pop",
                 {{kMeshTreePush, 30, 0, 0}, {kMeshTreePop, -30, 0, 0}, {0, 0, 60, 0}},
                 {0, 1, 1, 3},
                 false},
        TreeCase{"pop and push together take a sibling from the same parent",
                 {{kMeshTreePush, 30, 0, 0},
                  {kMeshTreePop | kMeshTreePush, -30, 0, 0},
                  {kMeshTreePop, 0, 60, 0}},
                 {0, 1, 1, 1},
                 false},
        // The pop takes posing's own first push: mesh 2 hangs under the origin itself, beside
        // mesh 0, so the skin needs a common root (node 5, after the joints).
        TreeCase{"a pop on an empty stack returns to the origin",
                 {{0, 5, 0, 0}, {kMeshTreePop, 0, 7, 0}, {kMeshTreePop, 0, 0, 9}},
                 {5, 1, 5, 3},
                 true}),
    [](const testing::TestParamInfo<TreeCase>& info) {
        return "Tree" + std::to_string(info.index);
    });

TEST(ExportSkin, VerticesSitInTheRestPoseWeightedToTheirMeshsJoint) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    const MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, texture);
    addMoveable(draft, 7, {box, box}, {{0, 100, -200, 300}});
    OwnedLevel level(loadDraft(draft, 4));
    const BuiltObject built = buildObject(*level, {ExportKind::Moveable, 0});
    const GltfDocument& document = built.document;
    // The skinned mesh hangs at the scene root with no transform of its own.
    ASSERT_EQ(document.sceneNodes.size(), 2u);
    const GltfNode& skinned = document.nodes[size_t(document.sceneNodes[1])];
    EXPECT_EQ(skinned.skin, 0);
    EXPECT_FALSE(skinned.hasTranslation || skinned.hasRotation || skinned.hasScale);
    const GltfPrimitive& primitive = document.meshes.at(size_t(skinned.mesh)).primitives.at(0);
    const std::vector<double> positions =
        accessorValues(document, attributeOf(primitive, "POSITION"));
    const std::vector<double> joints = accessorValues(document, attributeOf(primitive, "JOINTS_0"));
    const std::vector<double> weights =
        accessorValues(document, attributeOf(primitive, "WEIGHTS_0"));
    ASSERT_EQ(positions.size() / 3, joints.size() / 4);
    for (size_t v = 0; v < positions.size() / 3; ++v) {
        const double expectedX = joints[v * 4] == 1 ? 100 : 0;
        EXPECT_NEAR(positions[v * 3], expectedX, 10.0);  // the box's own half side is 10
        EXPECT_EQ(
            std::vector<double>(weights.begin() + long(v * 4), weights.begin() + long(v * 4 + 4)),
            (std::vector<double>{1, 0, 0, 0}));
    }
    // The inverse bind matrix of joint 1 undoes its rest position.
    const std::vector<double> matrices =
        accessorValues(document, document.skins[0].inverseBindMatrices);
    EXPECT_EQ(std::vector<double>(matrices.begin() + 28, matrices.begin() + 31),
              (std::vector<double>{-100, 200, -300}));
}

TEST(ExportTopNode, TurnsYDownIntoYUpAndScales) {
    LevelDraft draft;
    draft.meshes.push_back(makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    OwnedLevel level(loadDraft(draft, 2));
    ExportOptions options;
    options.scale = 0.25;
    const BuiltObject built = buildObject(*level, {ExportKind::Mesh, 0}, options);
    const GltfNode& top = built.document.nodes.at(0);
    EXPECT_EQ(std::vector<double>(top.rotation, top.rotation + 4),
              (std::vector<double>{1, 0, 0, 0}));
    EXPECT_EQ(std::vector<double>(top.scale, top.scale + 3),
              (std::vector<double>{0.25, 0.25, 0.25}));
    EXPECT_EQ(ExportOptions{}.scale, 1.0 / 512);
}

}  // namespace
