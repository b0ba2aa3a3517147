// The overlay's text: the status or object line, the detail lines in their formats and order, and
// the owner and placement lines of the current mesh, and the name of the object shown.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "viewer/overlay.h"
#include "viewer/viewer_state.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;
using viewertest::addMoveableRecord;
using viewertest::boxMesh;

// Fixture whose helpers build a level draft with known mesh owners and read describeCurrentMesh
// back as strings, so each test checks the owner and placement lines directly.
class Overlay : public ViewerTest {
protected:
    // Meshes 0..3 (mesh 2 a box); moveable 0 (object 7) owns meshes 1..2; static mesh 0
    // (object 30) uses mesh 3; mesh 0 belongs to nobody.
    LevelDraft ownedMeshes() {
        LevelDraft draft;
        for (int i = 0; i < 4; ++i) draft.meshes.push_back(boxMesh(-10, -20, -30, 10, 20, 30));
        // Mesh 2 gets uneven bounds on every axis and its own centre, so the MinMax and Centre
        // lines show values that differ from each other and from the plain boxes.
        draft.meshes[2] = boxMesh(-5, -600, 7, 250, -1, 9);
        draft.meshes[2].centre = {12, -300, 8};
        // By the comment above, this gives object 7 two meshes starting at mesh 1, so meshes 1 and
        // 2 are its first and second.
        addMoveableRecord(draft, 7, 2, 1, 0, 0, kNoAnimation);
        StaticMesh entry{};
        entry.objectId = 30;
        entry.mesh = 3;
        draft.staticMeshes.push_back(entry);
        return draft;
    }

    std::string owner(int line) {
        char line1[kOverlayLineSize];
        char line2[kOverlayLineSize];
        const int found = describeCurrentMesh(line1, line2);
        if (line == 0) return std::to_string(found);
        return line == 1 ? line1 : line2;
    }
};

// In Mesh mode the line numbers currentMesh (2); the StaticMesh and Moveable modes number
// selectedObject (1).
TEST_F(Overlay, FirstLineNamesTheObjectOrShowsTheStatus) {
    useLevel(ownedMeshes(), 2);
    viewer.currentMesh = 2;
    viewer.selectedObject = 1;
    viewer.viewMode = ViewModeMesh;
    EXPECT_EQ(overlayFirstLine(""), "Mesh 2");
    viewer.viewMode = ViewModeStaticMesh;
    EXPECT_EQ(overlayFirstLine(""), "StaticMesh 1");
    viewer.viewMode = ViewModeMoveable;
    EXPECT_EQ(overlayFirstLine(""), "Moveable 1");
    // Mode 7 is none of the three view modes, so the line comes out empty.
    viewer.viewMode = 7;
    EXPECT_EQ(overlayFirstLine(""), "");
    // The status text passed in is returned as the first line.
    EXPECT_EQ(overlayFirstLine("Culling OFF"), "Culling OFF");
}

// The suffix needs all three conditions: version 3 or 4, moveable 0, and a nonzero laraRemap. Each
// row breaks exactly one of them.
TEST_F(Overlay, LaraRemappedShowsForMoveable0OfTr3AndTr4WithTheSwitchOn) {
    const struct {
        LevelVersion version;
        int32_t selected;
        int32_t laraRemap;
        const char* expected;
    } cases[] = {
        {3, 0, 1, "Moveable 0 (Lara Remapped)"}, {4, 0, 1, "Moveable 0 (Lara Remapped)"},
        {2, 0, 1, "Moveable 0"},                 {1, 0, 1, "Moveable 0"},
        {3, 0, 0, "Moveable 0"},                 {3, 1, 1, "Moveable 1"},
    };
    for (const auto& c : cases) {
        // The level is loaded again for each case, because the version is set when the level is
        // loaded.
        useLevel(ownedMeshes(), c.version);
        viewer.viewMode = ViewModeMoveable;
        viewer.selectedObject = c.selected;
        viewer.laraRemap = c.laraRemap;
        EXPECT_EQ(overlayFirstLine(""), c.expected) << "TR" << c.version;
    }
}

TEST_F(Overlay, DetailLinesInMeshModeGiveCentreBoundsCameraAndOwner) {
    useLevel(ownedMeshes(), 2);
    viewer.viewMode = ViewModeMesh;
    viewer.currentMesh = 2;
    viewer.viewDistance = 1536.0;
    // The angles are given in radians and printed in degrees with two decimals: pi/4 prints as
    // 45.00 and -0.43633 prints as -25.00.
    viewer.theta = 0.78539816339725;
    viewer.phi = -0.43633231299847225;
    // The mesh position inside its moveable is counted from 1. Mesh 2 minus starting mesh 1, plus
    // 1, gives 2 of the moveable's 2 meshes.
    const std::vector<std::string> expected = {
        "Centre: 12 -300 8",
        "MinMax: X -5/250  Y -600/-1  Z 7/9",
        "ViewDistance: 1536.00",
        "Theta: 45.00",
        "Phi: -25.00",
        "Moveable[0] Mesh 2/2 ObjectID 7",
        "Object: Lara grenade gun animation (id 7)",
    };
    EXPECT_EQ(overlayDetailLines(), expected);
}

// Moveable mode keeps Centre, the camera lines and the Object line, but drops MinMax. Mesh 0 has
// no owner, so no owner line appears either.
TEST_F(Overlay, MoveableModeLeavesTheBoundsLineOut) {
    useLevel(ownedMeshes(), 2);
    viewer.viewMode = ViewModeMoveable;
    viewer.currentMesh = 0;
    viewer.viewDistance = 15.0;
    const std::vector<std::string> expected = {
        "Centre: 0 0 0",
        "ViewDistance: 15.00",
        "Theta: 0.00",
        "Phi: 0.00",
        "Object: Lara grenade gun animation (id 7)",
    };
    EXPECT_EQ(overlayDetailLines(), expected);
}

// With no mesh 0 in the level, the Centre line is left out. Only MinMax and the three camera lines
// remain.
TEST_F(Overlay, AMeshTheLevelLacksShowsNoCentre) {
    LevelDraft draft;
    useLevel(draft, 2);
    viewer.viewMode = ViewModeMesh;
    viewer.currentMesh = 0;
    const std::vector<std::string> lines = overlayDetailLines();
    ASSERT_EQ(lines.size(), 4u);
    // With no vertices, each axis prints min 99999999 above max -99999999.
    EXPECT_EQ(lines[0], "MinMax: X 99999999/-99999999  Y 99999999/-99999999  Z 99999999/-99999999");
}

// Items are matched by the owning moveable's object id, and the first match in item order gives
// the second line.
TEST_F(Overlay, MoveableOwnerLinesNameTheFirstPlacedItem) {
    LevelDraft draft = ownedMeshes();
    // The arguments are object, room, x, y, z, angle, light and flags, in the order the expected
    // placement line shows them.
    addItem(draft, 6, 2, 100, 200, 300, 0x4000, 10, 0);         // another object
    // Angle 0xC000 has top two bits 3, and 3 × 90 = 270. Light -1 is printed as signed. Flags
    // 0x3e00 are printed in hex.
    addItem(draft, 7, 3, -1024, -512, 2048, 0xC000, -1, 0x3E00);
    addItem(draft, 7, 4, 0, 0, 0, 0, 0, 0);                      // a later one of the same object
    useLevel(draft, 2);
    viewer.currentMesh = 1;
    EXPECT_EQ(owner(0), "1");
    EXPECT_EQ(owner(1), "Moveable[0] Mesh 1/2 ObjectID 7");
    EXPECT_EQ(owner(2), "Room 3 Pos (-1024, -512, 2048) Angle 270 Light -1 Flags 0x3e00");
}

TEST_F(Overlay, AMeshOfAMoveableAndAStaticMeshIsNamedForTheMoveable) {
    LevelDraft draft = ownedMeshes();
    draft.staticMeshes[0].mesh = 2;
    useLevel(draft, 2);
    viewer.currentMesh = 2;
    EXPECT_EQ(owner(1), "Moveable[0] Mesh 2/2 ObjectID 7");
    // The first moveable whose meshes hold the mesh names it.
    addMoveableRecord(draft, 9, 3, 0, 0, 0, kNoAnimation);
    // Once it is swapped to index 0, the new moveable is found first and names the mesh.
    std::swap(draft.moveables[0], draft.moveables[1]);
    // The draft changed, so it is loaded again before the lines are read.
    useLevel(draft, 2);
    EXPECT_EQ(owner(1), "Moveable[0] Mesh 3/3 ObjectID 9");
}

// An item's object id 0xFFFF is -1, which no moveable's (unsigned) object id equals.
TEST_F(Overlay, ItemObjectIdsCompareAsSigned16BitValues) {
    LevelDraft draft = ownedMeshes();
    draft.moveables[0].objectId = 0xFFFF;
    addItem(draft, -1, 5, 1, 2, 3, 0, 0, 0);
    useLevel(draft, 2);
    viewer.currentMesh = 1;
    EXPECT_EQ(owner(1), "Moveable[0] Mesh 1/2 ObjectID 65535");
    EXPECT_EQ(owner(2), "");
    // This edits the loaded level in place, so no reload is needed.
    level->moveables[0].objectId = 0xFFFFFFFF;  // printed with %d, but still not -1
    EXPECT_EQ(owner(1), "Moveable[0] Mesh 1/2 ObjectID -1");
    EXPECT_EQ(owner(2), "");
}

// Only angle bits 14 and 15 count, in steps of 90 degrees. The 16-bit flags are sign-extended
// before they are printed in hex: 0x8000 becomes 0xffff8000, and -1 becomes 0xffffffff.
TEST_F(Overlay, ItemAnglesCountOnlyTheirTopTwoBitsAndFlagsAreSignExtended) {
    const struct {
        uint16_t angle;
        int16_t flags;
        const char* line;
    } cases[] = {
        {0x0000, 0x0001, "Room 0 Pos (0, 0, 0) Angle 0 Light 0 Flags 0x0001"},
        {0x3FFF, 0x7FFF, "Room 0 Pos (0, 0, 0) Angle 0 Light 0 Flags 0x7fff"},
        {0x4000, int16_t(0x8000), "Room 0 Pos (0, 0, 0) Angle 90 Light 0 Flags 0xffff8000"},
        {0x8000, -1, "Room 0 Pos (0, 0, 0) Angle 180 Light 0 Flags 0xffffffff"},
        {0xC000, 0, "Room 0 Pos (0, 0, 0) Angle 270 Light 0 Flags 0x0000"},
    };
    for (const auto& c : cases) {
        LevelDraft draft = ownedMeshes();
        addItem(draft, 7, 0, 0, 0, 0, c.angle, 0, c.flags);
        useLevel(draft, 2);
        viewer.currentMesh = 2;
        EXPECT_EQ(owner(2), c.line);
    }
}

// Rooms are searched in order for a placement whose last field equals the static's object id.
TEST_F(Overlay, StaticMeshOwnerLinesNameTheFirstRoomPlacement) {
    LevelDraft draft = ownedMeshes();
    for (int r = 0; r < 3; ++r) draft.rooms.push_back(RoomDraft{});
    // Object 31 does not match 30, so this placement is skipped even though it comes first.
    draft.rooms[1].roomStaticMeshes.push_back(RoomStaticMesh{1, 2, 3, 0x4000, 100, 100, 31});
    draft.rooms[1].roomStaticMeshes.push_back(
        RoomStaticMesh{500, -60, 70, 0x8001, 40000, 40000, 30});
    draft.rooms[2].roomStaticMeshes.push_back(RoomStaticMesh{9, 9, 9, 0, 1, 1, 30});
    useLevel(draft, 2);
    viewer.currentMesh = 3;
    EXPECT_EQ(owner(0), "1");
    EXPECT_EQ(owner(1), "StaticMesh[0] ObjectID 30");
    EXPECT_EQ(owner(2), "Room 1 Pos (500, -60, 70) Angle 180 Light 40000");
}

// An owner with no placement yields an empty second line. An unowned mesh yields count 0 and empty
// lines.
TEST_F(Overlay, AnOwnedMeshWithoutPlacementHasOneLineAndAnUnownedMeshNone) {
    useLevel(ownedMeshes(), 2);
    viewer.currentMesh = 3;
    EXPECT_EQ(owner(1), "StaticMesh[0] ObjectID 30");
    EXPECT_EQ(owner(2), "");
    viewer.currentMesh = 0;
    EXPECT_EQ(owner(0), "0");
    EXPECT_EQ(owner(1), "");
    viewer.viewMode = ViewModeMesh;
    // Mesh mode with an unowned mesh puts no owner line among the detail lines.
    for (const std::string& line : overlayDetailLines()) {
        EXPECT_EQ(line.find("Moveable["), std::string::npos);
        EXPECT_EQ(line.find("StaticMesh["), std::string::npos);
    }
}

// The demo levels' moveables carry object ids 0, 20, 30 and 315 (8 in TR4); each generation's
// table names them its own way, and 315 has no TR1 or TR2 name.
TEST_F(Overlay, ObjectLineNamesTheMoveableShownInItsGeneration) {
    const struct {
        LevelVersion version;
        int32_t moveable;
        const char* line;  // null: no name line
    } cases[] = {
        {1, 0, "Object: Lara (id 0)"},
        {1, 1, "Object: Mutant (id 20)"},
        {2, 1, "Object: Shotgun goon (id 20)"},
        {3, 2, "Object: Assault-course target (id 30)"},
        {4, 1, "Object: Lara Speech Head 4 (id 20)"},
        {4, 3, "Object: Lara Skin (id 8)"},
        {3, 3, "Object: Lara skin (id 315)"},
        {1, 3, nullptr},
        {2, 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("TR" + std::to_string(c.version) + " moveable " + std::to_string(c.moveable));
        // Each case loads that generation's demo level, so object ids are looked up in that
        // generation's name table.
        useLevel(makeDemoLevel(c.version), c.version);
        viewer.viewMode = ViewModeMoveable;
        viewer.selectedObject = c.moveable;
        // The current mesh is placed on the selected moveable's first mesh, as it would be when
        // that moveable is shown.
        viewer.currentMesh = level->moveables[c.moveable].startingMesh;
        const std::vector<std::string> lines = overlayDetailLines();
        ASSERT_FALSE(lines.empty());
        if (c.line == nullptr) {
            for (const std::string& line : lines)
                EXPECT_EQ(line.rfind("Object:", 0), std::string::npos);
        } else {
            EXPECT_EQ(lines.back(), c.line);
        }
        // The lines above it stay where they were.
        EXPECT_EQ(lines[0].rfind("Centre: ", 0), 0u);
        EXPECT_EQ(lines[1].rfind("ViewDistance: ", 0), 0u);
    }
}

TEST_F(Overlay, ObjectLineInTheMeshModesNamesTheMoveableThatOwnsTheMesh) {
    useLevel(makeDemoLevel(1), 1);
    viewer.viewMode = ViewModeMesh;
    // The second mesh of the drone (moveable 1, object 20): its owner's name under the owner lines.
    viewer.currentMesh = level->moveables[1].startingMesh + 1;
    std::vector<std::string> lines = overlayDetailLines();
    ASSERT_GE(lines.size(), 2u);
    // The placement line of the owning moveable's first item comes directly before the Object
    // line.
    EXPECT_EQ(lines[lines.size() - 2].rfind("Room 0 Pos", 0), 0u) << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), "Object: Mutant (id 20)");

    // A static mesh's mesh: static meshes have no common names.
    viewer.viewMode = ViewModeStaticMesh;
    viewer.selectedObject = 0;
    // The current mesh is placed on the first static mesh's own mesh, so the owner lines name a
    // static mesh.
    viewer.currentMesh = level->staticMeshes[0].mesh;
    lines = overlayDetailLines();
    ASSERT_FALSE(lines.empty());
    // None of the lines begins with "Object:", since static meshes get no name line.
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("Object:", 0), std::string::npos);
}

// An object without a common name, and no moveable at all: no line.
TEST_F(Overlay, NoObjectLineWithoutAName) {
    LevelDraft draft = ownedMeshes();
    // Object id 67 has no TR1 name, so no Object line is shown.
    draft.moveables[0].objectId = 67;  // a gap in TR1's ids
    useLevel(draft, 1);
    viewer.viewMode = ViewModeMoveable;
    viewer.selectedObject = 0;
    for (const std::string& line : overlayDetailLines()) {
        EXPECT_EQ(line.rfind("Object:", 0), std::string::npos) << line;
    }
    // An index past the last moveable still yields detail lines, but none of them begins with
    // "Object:".
    viewer.selectedObject = 5;  // no such moveable
    for (const std::string& line : overlayDetailLines()) {
        EXPECT_EQ(line.rfind("Object:", 0), std::string::npos) << line;
    }
}

}  // namespace
