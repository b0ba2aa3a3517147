// The demo level in every generation: what it must show (a jointed robot of fourteen meshes with
// walk, wave, jump and idle animations that move its joints, both rotation forms, the re-mapping
// targets, placed static meshes, items, coloured, textured, transparent and glowing faces, rooms
// with floors, walls and ceilings, varying light (TR5: coloured, in layers), portals, sprites and
// an alternate room), that
// its faces only reference what exists, and, posed as the viewer poses it, that it stands upright.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "rotation_decoding.h"
#include "writer_fixtures.h"

namespace writertest {
namespace {

class DemoLevel : public testing::TestWithParam<LevelVersion> {
protected:
    // Each test gets a fresh demo level built, written and read back in the parameter's version.
    void SetUp() override { level = roundTrip(makeDemoLevel(GetParam()), GetParam()); }

    // Frames of animation a: first word, frame size, frame count (as the viewer finds them).
    struct Range {
        uint32_t first, size, count;
    };
    Range frames(uint32_t a) const {
        // Frame offsets are in bytes, so halving gives the first frame word.
        const uint32_t first = level->animations[a].frameOffset / 2;
        // A frame ends where the next animation's frames begin. For the last animation, the frame
        // data's end is used instead.
        const uint32_t end = a + 1 == level->animationCount ? level->frameCount
                                                            : level->animations[a + 1].frameOffset / 2;
        // A zero frame size is treated as 1, so the division below never divides by zero.
        const uint32_t size = level->animations[a].frameSize ? level->animations[a].frameSize : 1;
        // For example: offsets 0 and 400 bytes with size 20 give first 0, end 200 and count 10.
        return {first, size, (end - first) / size};
    }

    std::vector<Rotation> rotations(const Moveable& m, uint32_t frameWord) const {
        std::vector<Rotation> result;
        // Rotations start after the 9 header words of the frame (6 bounding-box words, then 3
        // offset words).
        const uint16_t* p = level->frames + frameWord + 9;
        for (int i = 0; i < m.meshCount; ++i) {
            result.push_back(decodeRotation(p, GetParam()));
            // decodeRotation reports how many words its rotation used (1 or 2), which positions
            // the next mesh's rotation.
            p += result.back().words;
        }
        return result;
    }

    OwnedLevel level;
};

INSTANTIATE_TEST_SUITE_P(Writer, DemoLevel, testing::Values(1, 2, 3, 4, 5),
                         [](const testing::TestParamInfo<LevelVersion>& info) {
                             // Names the instances TR1 to TR5 instead of by index.
                             return "TR" + std::to_string(info.param);
                         });

TEST_P(DemoLevel, RobotIsAJointedFigureWhoseTreePushesAndPopsInBalance) {
    const Moveable& robot = level->moveables[0];
    EXPECT_GE(robot.meshCount, 10);
    int pushes = 0, pops = 0;
    for (int i = 1; i < robot.meshCount; ++i) {
        // Each mesh after the first has a 4-word tree node. Its first word is the flags: 1 pops
        // the saved transform, 2 pushes the current one (pose below uses the same bits).
        const int32_t flags = level->meshTrees[robot.meshTreeIndex + 4 * (i - 1)];
        pushes += (flags & 2) != 0;
        pops += (flags & 1) != 0;
    }
    EXPECT_GT(pushes, 0);
    EXPECT_GT(pops, 0);
    // Equal counts mean every push is matched by a pop.
    EXPECT_EQ(pushes, pops);
}

TEST_P(DemoLevel, RobotHasAtLeastThreeLongAnimationsThatMoveItsJoints) {
    const Moveable& robot = level->moveables[0];
    ASSERT_EQ(robot.animationIndex, 0);
    ASSERT_NE(level->moveables[1].animationIndex, kNoAnimation);
    // The robot's animations are those up to where the next moveable's animations begin.
    const uint32_t count = level->moveables[1].animationIndex - robot.animationIndex;
    ASSERT_GE(count, 3u);
    for (uint32_t a = 0; a < count; ++a) {
        SCOPED_TRACE(a);
        const Range range = frames(a);
        EXPECT_GE(range.count, 20u);
        // Some joint turns by at least 20 degrees over the animation.
        double largest = 0;
        const std::vector<Rotation> first = rotations(robot, range.first);
        for (uint32_t f = 1; f < range.count; ++f) {
            const std::vector<Rotation> now = rotations(robot, range.first + f * range.size);
            for (size_t i = 0; i < now.size(); ++i) {
                for (double d : {now[i].x - first[i].x, now[i].y - first[i].y, now[i].z - first[i].z}) {
                    // remainder wraps each change into [-180, 180], so a turn from 10 to 350
                    // degrees counts as 20, not 340.
                    largest = std::max(largest, std::fabs(std::remainder(d, 360.0)));
                }
            }
        }
        EXPECT_GE(largest, 20.0);
    }
}

TEST_P(DemoLevel, RotationsComeInBothFormsExceptInTr1) {
    const Moveable& robot = level->moveables[0];
    int oneWord = 0, twoWord = 0;
    // Only the robot's first three animations are counted.
    for (uint32_t a = 0; a < 3; ++a) {
        const Range range = frames(a);
        for (uint32_t f = 0; f < range.count; ++f) {
            for (const Rotation& r : rotations(robot, range.first + f * range.size)) {
                (r.words == 1 ? oneWord : twoWord)++;
            }
        }
    }
    EXPECT_GT(twoWord, 0);
    // TR1 frames use the two-word form only.
    if (GetParam() == 1) {
        EXPECT_EQ(oneWord, 0);
    } else {
        EXPECT_GT(oneWord, 0);
    }
}

TEST_P(DemoLevel, ALaterMoveableIsTheReMappingTargetWithTheRobotsSkeleton) {
    // The object id sought differs from TR4 on.
    const uint32_t target = GetParam() >= 4 ? 8 : 315;
    uint32_t found = 0;
    // Found 0 doubles as "not found"; the search starts after the robot, so the robot itself never
    // matches.
    for (uint32_t m = 1; m < level->moveableCount && !found; ++m) {
        if (level->moveables[m].objectId == target) found = m;
    }
    ASSERT_NE(found, 0u);
    EXPECT_GE(level->moveableCount, 4u);
    const Moveable& remap = level->moveables[found];
    const Moveable& robot = level->moveables[0];
    EXPECT_EQ(remap.meshCount, robot.meshCount);
    // The target has its own meshes but must share the robot's joint layout, compared word by word
    // below.
    EXPECT_NE(remap.startingMesh, robot.startingMesh);
    for (uint32_t u = 0; u < (robot.meshCount - 1) * 4u; ++u) {
        EXPECT_EQ(level->meshTrees[remap.meshTreeIndex + u], level->meshTrees[robot.meshTreeIndex + u]);
    }
}

TEST_P(DemoLevel, StaticMeshesArePlacedInRoomsAndItemsPlaceTheMoveables) {
    std::set<uint32_t> staticIds;
    for (uint32_t s = 0; s < level->staticMeshCount; ++s) staticIds.insert(level->staticMeshes[s].objectId);
    int placed = 0;
    for (int r = 0; r < level->roomCount; ++r) {
        for (int s = 0; s < level->rooms[r].roomStaticMeshCount; ++s) {
            // Every placed static mesh names an id that exists in the static mesh list.
            EXPECT_EQ(staticIds.count(level->rooms[r].roomStaticMeshes[s].objectId), 1u);
            ++placed;
        }
    }
    EXPECT_GE(placed, 3);
    EXPECT_GE(level->staticMeshCount, 3u);
    std::set<int32_t> itemIds;
    for (int i = 0; i < level->itemCount; ++i) {
        itemIds.insert(level->items[i].objectId);
        EXPECT_LT(level->items[i].room, level->roomCount);
    }
    for (uint32_t m = 0; m < level->moveableCount; ++m) {
        // Each moveable must have at least one item, since the set holds each id once.
        EXPECT_EQ(itemIds.count(int32_t(level->moveables[m].objectId)), 1u) << m;
    }
}

TEST_P(DemoLevel, FacesReferenceOnlyWhatExists) {
    for (uint32_t m = 0; m < level->meshCount; ++m) {
        const Mesh& mesh = level->meshes[m];
        SCOPED_TRACE(m);
        ASSERT_GT(mesh.vertexCount, 0);
        // Checks corner indices against the mesh's vertex count. For textured faces it also checks
        // the texture index and that texture's page.
        auto check = [&](const uint16_t* corners, int n, uint16_t texture, bool textured) {
            for (int i = 0; i < n; ++i) EXPECT_LT(corners[i], mesh.vertexCount);
            if (textured) {
                ASSERT_LT(texture, level->objectTextureCount);
                EXPECT_LT(level->objectTextures[texture].page, level->pageCount);
            }
        };
        for (int i = 0; i < mesh.texturedQuadCount; ++i)
            check(mesh.texturedQuads[i].vertices, 4, mesh.texturedQuads[i].texture, true);
        for (int i = 0; i < mesh.texturedTriangleCount; ++i)
            check(mesh.texturedTriangles[i].vertices, 3, mesh.texturedTriangles[i].texture, true);
        for (int i = 0; i < mesh.colouredQuadCount; ++i)
            check(mesh.colouredQuads[i].vertices, 4, 0, false);
        for (int i = 0; i < mesh.colouredTriangleCount; ++i)
            check(mesh.colouredTriangles[i].vertices, 3, 0, false);
        // A mesh with light values or normals must have one per vertex.
        if (mesh.vertexLights || mesh.normals) {
            EXPECT_EQ(mesh.normalCount, mesh.vertexCount);
        }
    }
}

TEST_P(DemoLevel, SurfacesAreColouredTexturedTransparentGlowingAndLitBothWays) {
    int coloured = 0, lights = 0, normals = 0;
    std::set<uint16_t> used;
    for (uint32_t m = 0; m < level->meshCount; ++m) {
        const Mesh& mesh = level->meshes[m];
        coloured += mesh.colouredQuadCount + mesh.colouredTriangleCount;
        lights += mesh.vertexLights != nullptr;
        normals += mesh.normals != nullptr;
        for (int i = 0; i < mesh.texturedQuadCount; ++i) used.insert(mesh.texturedQuads[i].texture);
        for (int i = 0; i < mesh.texturedTriangleCount; ++i) used.insert(mesh.texturedTriangles[i].texture);
    }
    EXPECT_GT(lights, 0);
    EXPECT_GT(normals, 0);
    if (GetParam() >= 4) {
        // From TR4 on, meshes have no coloured faces.
        EXPECT_EQ(coloured, 0);
    } else {
        EXPECT_GT(coloured, 0);
    }
    // Used textures with transparent texels, and (TR3, TR4) attribute-2 areas that blend.
    int transparent = 0, glowing = 0;
    for (uint16_t t : used) {
        const ObjectTexture& texture = level->objectTextures[t];
        // A texture's area runs from corner 0 to corner 2, both inclusive.
        const int x0 = texture.corners[0].xPixel, y0 = texture.corners[0].yPixel;
        const int x1 = texture.corners[2].xPixel, y1 = texture.corners[2].yPixel;
        bool clear = false;
        for (int y = y0; y <= y1 && !clear; ++y) {
            for (int x = x0; x <= x1 && !clear; ++x) {
                // A texel is transparent when bit 15 of its 16-bit colour is clear. It is found at
                // page * kPagePixels + y * kPageSide + x.
                clear = (level->pages16[texture.page * kPagePixels + y * kPageSide + x] & 0x8000) == 0;
            }
        }
        transparent += clear;
        // Attribute 2 marks a blending (glowing) area.
        glowing += texture.attribute == 2;
    }
    EXPECT_GE(transparent, 3);
    EXPECT_GE(glowing, 3);
    EXPECT_GE(level->pageCount, 3);
}

// ---- rooms ----------------------------------------------------------------------------------------

// The room a portal leads to (its first word).
int portalRoom(const Portal& portal) { return portal.bytes[0] | portal.bytes[1] << 8; }

// Greys of the generation's light-value rule for a room's vertices (TR5: the mean of each
// vertex colour's channels): lowest and highest.
std::pair<double, double> greyRange(const Room& room, LevelVersion version) {
    // Starts inverted, so a room without vertices returns (1, 0). Worked greys: TR1 light 2048 → 1
    // - 0.25 = 0.75 (a higher value is darker). TR3 light 8192 → 0.5 (a higher value is brighter).
    // TR5 colour 0x00FF8000 → (255 + 128 + 0) / 765 ≈ 0.50.
    double low = 1, high = 0;
    for (int v = 0; v < room.vertexCount; ++v) {
        const int16_t light = room.vertices[v].lighting1;
        const uint32_t c = room.vertexColours ? room.vertexColours[v] : 0;
        const double grey = room.vertexColours
                                ? ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) / (3 * 255.0)
                            : version >= 3 ? light / 16384.0
                                           : 1 - light / 8192.0;
        low = std::min(low, grey);
        high = std::max(high, grey);
    }
    return {low, high};
}

TEST_P(DemoLevel, RoomsAreConnectedTexturedLitAndOneHasAnAlternate) {
    ASSERT_GE(level->roomCount, 4);
    int alternates = 0, connected = 0;
    for (int r = 0; r < level->roomCount; ++r) {
        SCOPED_TRACE(r);
        const Room& room = level->rooms[r];
        // Floors, walls and ceilings, each textured from what the level has.
        int floors = 0, ceilings = 0, walls = 0;
        std::set<uint16_t> textures;
        for (int q = 0; q < room.quadCount; ++q) {
            const Quad& quad = room.quads[q];
            // Out-of-range start values, so that any real y replaces them.
            int low = 1 << 20, high = -(1 << 20), sum = 0;
            for (uint16_t v : quad.vertices) {
                ASSERT_LT(v, room.vertexCount);
                low = std::min<int>(low, room.vertices[v].y);
                high = std::max<int>(high, room.vertices[v].y);
                sum += room.vertices[v].y;
            }
            ASSERT_LT(quad.texture, level->objectTextureCount);
            EXPECT_LT(level->objectTextures[quad.texture].page, level->pageCount);
            textures.insert(quad.texture);
            // A quad with unequal corner heights is a wall. A flat one at the room's info4 height
            // counts as a ceiling, and any other flat one as a floor. Since all four ys are equal
            // there, sum / 4 is exact.
            if (low != high) ++walls;
            else if (sum / 4 == room.info4) ++ceilings;
            else ++floors;
        }
        EXPECT_GT(floors, 0);
        EXPECT_GT(walls, 0);
        EXPECT_GT(ceilings, 0);
        // Lighting that visibly varies within the room.
        const auto [low, high] = greyRange(room, GetParam());
        // At least a quarter of the grey scale between the room's darkest and brightest vertex.
        EXPECT_GE(high - low, 0.25);
        for (int s = 0; s < room.spriteCount; ++s) {
            EXPECT_LT(room.sprites[s].vertex, room.vertexCount);
            EXPECT_LT(room.sprites[s].texture, level->spriteTextureCount);
        }
        for (int p = 0; p < room.portalCount; ++p) {
            const int to = portalRoom(room.portals[p]);
            ASSERT_LT(to, level->roomCount);
            // Portals lead both ways, or from an alternate to its room's neighbour.
            bool back = false;
            // A portal counts as answered if the target room has a portal back to r, or a portal
            // to a room whose alternate is r.
            for (int q = 0; q < level->rooms[to].portalCount; ++q)
                back = back || portalRoom(level->rooms[to].portals[q]) == r ||
                       level->rooms[portalRoom(level->rooms[to].portals[q])].alternateRoom == r;
            EXPECT_TRUE(back) << "portal to " << to;
            ++connected;
        }
        // -1 marks a room without an alternate.
        if (room.alternateRoom == -1) continue;
        ++alternates;
        ASSERT_LT(room.alternateRoom, level->roomCount);
        ASSERT_NE(room.alternateRoom, r);
        // The alternate looks different: other textures on its surfaces.
        const Room& other = level->rooms[room.alternateRoom];
        std::set<uint16_t> otherTextures;
        for (int q = 0; q < other.quadCount; ++q) otherTextures.insert(other.quads[q].texture);
        EXPECT_NE(textures, otherTextures);
        // An alternate occupies the same place as its room.
        EXPECT_EQ(other.x, room.x);
        EXPECT_EQ(other.z, room.z);
    }
    // Exactly one room in the level has an alternate.
    EXPECT_EQ(alternates, 1);
    EXPECT_GE(connected, 4);
    // The hall's lamp pool: bright in the middle, dark in the corners.
    const auto [low, high] = greyRange(level->rooms[0], GetParam());
    EXPECT_LT(low, 0.3);
    EXPECT_GT(high, 0.7);
}

TEST(Tr5DemoLevel, RoomsComeInLayersWithColouredLight) {
    OwnedLevel level = roundTrip(makeDemoLevel(5), 5);
    for (int r = 0; r < level->roomCount; ++r) {
        const Room& room = level->rooms[r];
        SCOPED_TRACE(r);
        // Every TR5 room is built from three layers.
        EXPECT_EQ(room.layerCount, 3);
        ASSERT_NE(room.vertexColours, nullptr);
        // Tinted: some vertex whose red and blue differ clearly.
        bool tinted = false;
        for (int v = 0; v < room.vertexCount && !tinted; ++v) {
            const uint32_t c = room.vertexColours[v];
            // Compares the red (bits 16–23) and blue (bits 0–7) channels.
            tinted = std::abs(int(c >> 16 & 0xFF) - int(c & 0xFF)) > 20;
        }
        EXPECT_TRUE(tinted);
    }
    EXPECT_EQ(level->rooms[0].lightCount, 1);
    // Both kinds of faces: the hall's pyramid is four triangles.
    EXPECT_EQ(level->rooms[0].triangleCount, 4);
}

TEST_P(DemoLevel, SpritesAndItemsFillSeveralRooms) {
    int roomsWithSprites = 0;
    for (int r = 0; r < level->roomCount; ++r) roomsWithSprites += level->rooms[r].spriteCount > 0;
    // TR5 rooms have no sprites.
    EXPECT_GE(roomsWithSprites, GetParam() == 5 ? 0 : 3);
    EXPECT_GE(level->spriteSequenceCount, 1u);
    std::set<int> itemRooms, staticRooms;
    for (int i = 0; i < level->itemCount; ++i) itemRooms.insert(level->items[i].room);
    for (int r = 0; r < level->roomCount; ++r)
        if (level->rooms[r].roomStaticMeshCount > 0) staticRooms.insert(r);
    EXPECT_GE(itemRooms.size(), 3u);
    // Every room holds at least one placed static mesh.
    EXPECT_EQ(staticRooms.size(), size_t(level->roomCount));
}

// ---- posing as the viewer does it -----------------------------------------------------------------

struct Matrix {
    // A 3×4 affine transform whose fourth column is the translation; the bottom row is taken as 0
    // 0 0 1.
    double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    Matrix times(const Matrix& b) const {
        Matrix r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Only the translation column adds this matrix's own offset, as the implicit
                // bottom row 0 0 0 1 of b requires.
                r.m[i][j] = (j == 3 ? m[i][3] : 0.0);
                for (int k = 0; k < 3; ++k) r.m[i][j] += m[i][k] * b.m[k][j];
            }
        }
        return r;
    }
    static Matrix translation(double x, double y, double z) {
        Matrix r;
        r.m[0][3] = x;
        r.m[1][3] = y;
        r.m[2][3] = z;
        return r;
    }
    // glRotated about one axis (0 X, 1 Y, 2 Z), degrees.
    static Matrix rotation(int axis, double degrees) {
        // u and v are the other two axes in cyclic order. For axis 1 (Y), u is Z and v is X, which
        // gives the usual rotation about Y.
        const double a = degrees * 3.141592653589793 / 180, c = std::cos(a), s = std::sin(a);
        Matrix r;
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        r.m[u][u] = c;
        r.m[u][v] = -s;
        r.m[v][u] = s;
        r.m[v][v] = c;
        return r;
    }
    std::array<double, 3> apply(double x, double y, double z) const {
        return {m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3],
                m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3],
                m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3]};
    }
};

// Each mesh's transform for the frame at `frameWord`, with the root offset taken relative to the
// animation's first frame, the mesh tree's pops and pushes, and the rotations in Y, X, Z order.
std::vector<Matrix> pose(const Level& level, const Moveable& m, uint32_t frameWord, uint32_t reference) {
    // The stack holds transforms saved by push flags. A pop restores the most recent one before
    // this mesh's offset is applied.
    std::vector<Matrix> result;
    std::vector<Matrix> stack;
    Matrix current;
    const uint16_t* p = level.frames + frameWord + 9;
    for (int i = 0; i < m.meshCount; ++i) {
        // Decodes with the level's generation, read back from the file.
        const Rotation r = decodeRotation(p, level.generation);
        p += r.words;
        double offset[3];
        if (i == 0) {
            for (int k = 0; k < 3; ++k) {
                // The root's offset is relative to the reference frame, so the first frame of an
                // animation poses at the origin.
                offset[k] = int16_t(level.frames[frameWord + 6 + k]) - int16_t(level.frames[reference + 6 + k]);
            }
        } else {
            const int32_t* node = level.meshTrees + m.meshTreeIndex + 4 * (i - 1);
            if (node[0] & 1) {
                current = stack.back();
                stack.pop_back();
            }
            if (node[0] & 2) stack.push_back(current);
            // Joint offsets come from the tree node's words 1 to 3.
            for (int k = 0; k < 3; ++k) offset[k] = node[1 + k];
        }
        // Translate first, then rotate about Y, X and Z in that order; each mesh's transform
        // builds on its parent's.
        current = current.times(Matrix::translation(offset[0], offset[1], offset[2]))
                      .times(Matrix::rotation(1, r.y))
                      .times(Matrix::rotation(0, r.x))
                      .times(Matrix::rotation(2, r.z));
        result.push_back(current);
    }
    return result;
}

TEST_P(DemoLevel, PosedRobotStandsUprightJumpsUpAndWavesAboveItsHead) {
    const Moveable& robot = level->moveables[0];
    const Range walk = frames(0), wave = frames(1), jump = frames(2);
    // Mesh indices of the robot used as landmarks.
    enum { Pelvis = 0, Head = 2, ForearmR = 5, FootR = 10, FootL = 13 };

    // -Y is up: the head is above the pelvis, the feet below, a robot's height apart.
    const std::vector<Matrix> standing = pose(*level, robot, walk.first, walk.first);
    // -170 * 0.75 and 46 * 0.75 are points along each mesh's local Y axis, measured from its
    // origin.
    const double headY = standing[Head].apply(0, -170 * 0.75, 0)[1];
    const double footY = standing[FootR].apply(0, 46 * 0.75, 0)[1];
    EXPECT_LT(headY, standing[Pelvis].apply(0, 0, 0)[1]);
    // With -Y up, a larger Y is lower: the foot ends more than 250 below the root.
    EXPECT_GT(footY, 250);
    EXPECT_GT(footY - headY, 600);
    EXPECT_LT(footY - headY, 1000);
    // The walk puts one foot in front of the other, then the other way round.
    const std::vector<Matrix> stride = pose(*level, robot, walk.first + 8 * walk.size, walk.first);
    const std::vector<Matrix> stride2 = pose(*level, robot, walk.first + 24 * walk.size, walk.first);
    // Frame 8 of the walk has the right foot over 100 ahead of the left in Z; frame 24 has it over
    // 100 behind.
    EXPECT_GT(stride[FootR].apply(0, 0, 0)[2] - stride[FootL].apply(0, 0, 0)[2], 100);
    EXPECT_LT(stride2[FootR].apply(0, 0, 0)[2] - stride2[FootL].apply(0, 0, 0)[2], -100);

    // At the top of the jump the whole robot is well above where it started.
    const std::vector<Matrix> top = pose(*level, robot, jump.first + 17 * jump.size, jump.first);
    // At jump frame 17 the right foot is more than 200 higher (smaller Y) than when standing.
    EXPECT_LT(top[FootR].apply(0, 0, 0)[1], standing[FootR].apply(0, 0, 0)[1] - 200);

    // Mid-wave the right hand is above the head and out to the robot's right.
    const std::vector<Matrix> waving = pose(*level, robot, wave.first + 12 * wave.size, wave.first);
    // A point 150 along the forearm's local Y stands in for the hand.
    const std::array<double, 3> hand = waving[ForearmR].apply(0, 200 * 0.75, 0);
    EXPECT_LT(hand[1], waving[Head].apply(0, -170 * 0.75, 0)[1]);
    // X greater than 100 is the robot's right side.
    EXPECT_GT(hand[0], 100);
}

}  // namespace
}  // namespace writertest
