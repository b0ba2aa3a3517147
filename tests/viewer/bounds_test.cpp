// Mesh bounds and radius, the fit of the view distance to the selected object, and the places of
// the axis labels around the current mesh.
#include <gtest/gtest.h>

#include <ostream>

#include "viewer/bounds.h"
#include "viewer/display.h"
#include "viewer/view_modes.h"
#include "viewer/viewer_state.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;
using viewertest::boxMesh;
using viewertest::meshOfRadius;

class Bounds : public ViewerTest {};

TEST_F(Bounds, OfABoxAreItsCornersAndTheRadiusUsesTheLargerSideOfEachAxis) {
    LevelDraft draft;
    // boxMesh takes the low corner, then the high corner; the radius uses 100 on X and 400 on Y.
    draft.meshes.push_back(boxMesh(-30, -400, 5, 100, -20, 12));
    useLevel(draft);
    MeshBounds b;
    // ex = 100, ey = 400, ez = 12: sqrt(10000 + 160000 + 144) = 412.48...
    EXPECT_EQ(meshBounds(b), 412);
    EXPECT_EQ(b.minX, -30);
    EXPECT_EQ(b.maxX, 100);
    EXPECT_EQ(b.minY, -400);
    EXPECT_EQ(b.maxY, -20);
    EXPECT_EQ(b.minZ, 5);
    EXPECT_EQ(b.maxZ, 12);
}

TEST_F(Bounds, OfTheLargestCoordinatesDoNotOverflow) {
    LevelDraft draft;
    // Each axis reaches 32768, so the squared sum is 3 * 2^30, about 3.2e9, which is past the
    // int32 limit of about 2.1e9.
    draft.meshes.push_back(boxMesh(-32768, -32768, -32768, 32767, 32767, 32767));
    useLevel(draft);
    MeshBounds b;
    EXPECT_EQ(meshBounds(b), 56755);  // 32768 * sqrt(3), truncated
}

TEST_F(Bounds, OfAMeshWithoutVerticesOrOutsideTheTableKeepTheStartValuesAndRadius0) {
    LevelDraft draft;
    draft.meshes.push_back(makeMesh({}));
    useLevel(draft);
    // Index 0 has no vertices, and 1, 767 and 5000 lie past the one-mesh table; in every case the
    // start values stay.
    for (int32_t mesh : {0, 1, 767, 5000}) {
        viewer.currentMesh = mesh;
        MeshBounds b;
        EXPECT_EQ(meshBounds(b), 0) << "mesh " << mesh;
        EXPECT_EQ(b.minX, 99999999);
        EXPECT_EQ(b.maxX, -99999999);
        EXPECT_EQ(b.minZ, 99999999);
        EXPECT_EQ(b.maxZ, -99999999);
    }
}

struct FitCase {
    const char* name;
    int meshes;          // moveable 0 of this many meshes of radius 100 (0: no moveable)
    int32_t viewMode;
    int16_t singleRadius;  // radius of the current mesh in the other modes (-1: no vertices)
    double expected;
};

// Names the case in test output.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitViewDistance : public ViewerTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitViewDistance, SizesTheViewToTheObject) {
    const FitCase c = GetParam();
    LevelDraft draft;
    draft.meshes.push_back(c.singleRadius < 0 ? makeMesh({}) : meshOfRadius(c.singleRadius));
    if (c.meshes > 0) {
        for (int i = 0; i < c.meshes; ++i) draft.meshes.push_back(meshOfRadius(100));
        // The moveable's meshes start at mesh 1, so mesh 0, of singleRadius, is not among them.
        viewertest::addMoveableRecord(draft, 0, uint16_t(c.meshes), 1, 0, 0, kNoAnimation);
    }
    useLevel(draft);
    viewer.viewMode = c.viewMode;
    viewer.currentMesh = 0;
    fitViewDistance();
    EXPECT_EQ(viewer.viewDistance, c.expected);
    // A moveable of several meshes moves currentMesh to its first mesh, 1.
    if (c.viewMode == ViewModeMoveable && c.meshes > 1) {
        EXPECT_EQ(viewer.currentMesh, 1);
    }
}

// Moveable mode sums its meshes' radii: five give 500, and six give 600 * 0.8 = 480. The other
// cases take three times one mesh's radius, as 200 to 600, and both 3 * 3 = 9 and an empty mesh's
// 0 rise to 15.
INSTANTIATE_TEST_SUITE_P(
    Objects, FitViewDistance,
    ::testing::Values(FitCase{"SixMeshesScaledBy08", 6, ViewModeMoveable, 7, 480.0},
                      FitCase{"FiveMeshesSummed", 5, ViewModeMoveable, 7, 500.0},
                      FitCase{"OneMeshMoveableUsesTheCurrentMesh", 1, ViewModeMoveable, 100, 300.0},
                      FitCase{"MeshModeThreeRadii", 6, ViewModeMesh, 200, 600.0},
                      FitCase{"SmallStaticMeshFloorsAt15", 0, ViewModeStaticMesh, 3, 15.0},
                      FitCase{"MeshWithoutVerticesFloorsAt15", 0, ViewModeMesh, -1, 15.0},
                      FitCase{"NoMoveableUsesTheCurrentMesh", 0, ViewModeMoveable, 50, 150.0}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// Meshes 700 to 703 lie past the one-mesh table and add no radius, so the distance falls to the
// floor of 15 while currentMesh still moves to 700.
TEST_F(Bounds, FitOfAMoveableWhoseMeshesLieOutsideTheTableFloorsAt15) {
    LevelDraft draft;
    draft.meshes.push_back(meshOfRadius(100));
    viewertest::addMoveableRecord(draft, 0, 4, 700, 0, 0, kNoAnimation);
    useLevel(draft);
    fitViewDistance();
    EXPECT_EQ(viewer.viewDistance, 15.0);
    EXPECT_EQ(viewer.currentMesh, 700);
}

// The four values fit 90 + floor(distance * 60 / 1536): 1536 gives 150, and 20000 gives 90 + 781 =
// 871.
TEST(AxisLabels, GapGrowsWithTheDistance) {
    EXPECT_EQ(axisLabelGap(1536.0), 150);
    EXPECT_EQ(axisLabelGap(15.0), 90);
    EXPECT_EQ(axisLabelGap(1000.0), 129);  // 90 + floor(39.06)
    EXPECT_EQ(axisLabelGap(20000.0), 871);
}

TEST(AxisLabels, SitBeyondTheBoxAndEachOnItsOwnSideOfTheOrigin) {
    // Fields run minX, maxX, minY, maxY, minZ, maxZ: the box lies wholly on +X, wholly on -Y, and
    // crosses 0 on Z.
    const MeshBounds positiveX{10, 300, -200, -5, -40, 40};
    AxisLabel labels[6];
    // At distance 1536 the gap is 150. Where the box reaches a label's side, the label goes gap
    // beyond the box's bound, as -40 - 150 on -Z; where it does not, the label goes gap beyond 50,
    // as -50 - 150 on -X.
    axisLabels(positiveX, 1536.0, labels);
    const char expected[6][2] = {{'-', 'X'}, {'+', 'X'}, {'-', 'Y'},
                                 {'+', 'Y'}, {'-', 'Z'}, {'+', 'Z'}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(labels[i].sign, expected[i][0]);
        EXPECT_EQ(labels[i].axis, expected[i][1]);
    }
    EXPECT_EQ(labels[0].x, -50 - 150);  // the box lies on +X only
    EXPECT_EQ(labels[1].x, 300 + 150);
    EXPECT_EQ(labels[2].y, -200 - 150);
    EXPECT_EQ(labels[3].y, 50 + 150);  // the box lies on -Y only
    EXPECT_EQ(labels[4].z, -40 - 150);
    EXPECT_EQ(labels[5].z, 40 + 150);
    EXPECT_EQ(labels[0].y, 0);
    EXPECT_EQ(labels[0].z, 0);
}

TEST(AxisLabels, OfAnEmptyBoxSit50BeyondTheGap) {
    // These are the start values meshBounds leaves for an empty mesh: no side is reached, so each
    // label sits at 50 + 150 from the origin.
    const MeshBounds empty{99999999, -99999999, 99999999, -99999999, 99999999, -99999999};
    AxisLabel labels[6];
    axisLabels(empty, 1536.0, labels);
    EXPECT_EQ(labels[0].x, -200);
    EXPECT_EQ(labels[1].x, 200);
    EXPECT_EQ(labels[2].y, -200);
    EXPECT_EQ(labels[3].y, 200);
    EXPECT_EQ(labels[4].z, -200);
    EXPECT_EQ(labels[5].z, 200);
}

}  // namespace
