// The fixture builders: rotation words as the posing decodes them, frames and animations, object
// texture corners, box winding, room winding and doorways, sprites, portals and sprite textures,
// page and light helpers, and the hooks that damage a file.
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "level/load.h"
#include "rotation_decoding.h"
#include "writer_fixtures.h"

namespace writertest {
namespace {

// Rotation angles in degrees, as the decoder returns them.
struct Angles {
    double x = 0, y = 0, z = 0;
};

// Also checks that the decoder consumed exactly the words the encoder wrote. A one-word rotation
// read as two, or the reverse, fails here.
Angles decode(const std::vector<uint16_t>& words, LevelVersion version) {
    const Rotation r = decodeRotation(words.data(), version);
    EXPECT_EQ(size_t(r.words), words.size());
    return {r.x, r.y, r.z};
}

// Each case fixes the exact words for one rotation and generation. A fourth field of true forces
// the two-word form even for a single small angle, as the TR2 and TR3 cases show.
TEST(WriterRotations, WordsMatchTheWorkedExamples) {
    const struct {
        FrameRotation rotation;
        LevelVersion version;
        std::vector<uint16_t> words;
    } cases[] = {
        {{1024, 0, 0}, 2, {0x4100}},          // 90 degrees about X
        {{256, 0, 0}, 4, {0x4100}},           // 22.5 degrees, 12-bit angle
        {{4, 0, 0, true}, 2, {0x0010, 0x0000}},
        {{0, 260, 0, true}, 3, {0x0001, 0x0400}},  // Y = 65 steps
        {{1024, 0, 0}, 1, {0x1000, 0x0000}},  // TR1 always takes two words
        {{0, 2048, 0}, 3, {0x8200}},
        {{0, 0, 4095}, 4, {0xCFFF}},
        {{0, 0, 4095}, 3, {0xC3FF}},
        {{0, 0, 0}, 2, {0x4000}},
        {{0, 0, 0}, 1, {0x0000, 0x0000}},
        {{4092, 4092, 4092}, 4, {0x3FFF, 0xFFFF}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeRotation(c.rotation, c.version), c.words)
            << c.rotation.x << " " << c.rotation.y << " " << c.rotation.z << " TR" << c.version;
    }
}

// Encodes and then decodes every rotation in generations 1 to 5, so each encoding is checked
// against the posing's decoder rather than against fixed words.
TEST(WriterRotations, PosingDecodesTheAnglesThatWereEncoded) {
    const FrameRotation rotations[] = {{0, 0, 0},       {100, 0, 0},     {0, 3000, 0},
                                       {0, 0, 4000},    {512, 1024, 2048}, {4095, 8, 12, true},
                                       {0, 7, 0, true}};
    for (LevelVersion version : {1, 2, 3, 4, 5}) {
        for (const FrameRotation& r : rotations) {
            const Angles a = decode(encodeRotation(r, version), version);
            // Two-word and TR2/TR3 one-word angles keep 10 bits, TR4/TR5 one-word angles 12.
            const bool fine =
                version >= 4 && (r.x != 0) + (r.y != 0) + (r.z != 0) <= 1 && !r.forceTwoWord;
            // The coarse mask drops the two low bits. In TR4, 4095 forced to two words becomes
            // 4092, that is 359.6484375 degrees; 3000 alone on Y keeps all 12 bits, 263.671875
            // degrees.
            const unsigned mask = fine ? 0xFFF : 0xFFC;
            EXPECT_DOUBLE_EQ(a.x, (r.x & mask) * 360.0 / 4096) << version;
            EXPECT_DOUBLE_EQ(a.y, (r.y & mask) * 360.0 / 4096) << version;
            EXPECT_DOUBLE_EQ(a.z, (r.z & mask) * 360.0 / 4096) << version;
        }
    }
}

TEST(WriterAnimations, FramesArePaddedToTheLongestAndTheMoveableFindsItsFirstAnimation) {
    LevelDraft draft;
    const MeshDraft mesh = makeBoxMesh({0, 0, 0}, {1, 1, 1}, 0);
    const uint16_t first = addMoveable(draft, 3, {mesh, mesh}, {{0, 0, 10, 0}});
    const uint16_t second = addMoveable(draft, 4, {mesh}, {});
    EXPECT_EQ(draft.moveables[first].animationIndex, kNoAnimation);
    // A frame holds the six leading words, the root offset and one rotation per mesh. oneWord's
    // rotations fit one word each; twoWord's first turns about two axes and takes two.
    const FrameDraft oneWord{{1, 2, 3, 4, 5, 6}, {7, 8, 9}, {{1024, 0, 0}, {0, 0, 0}}};
    const FrameDraft twoWord{{}, {-1, -2, -3}, {{1024, 1024, 0}, {0, 0, 0}}};
    EXPECT_EQ(addAnimation(draft, 2, first, {oneWord, twoWord}), 0u);
    EXPECT_EQ(addAnimation(draft, 2, first, {oneWord}), 1u);
    ASSERT_EQ(draft.animations.size(), 2u);
    EXPECT_EQ(draft.animations[0].frameOffset, 0u);
    EXPECT_EQ(draft.animations[0].frameSize, 12);  // 9 + two words + one word
    // frameOffset is in bytes: animation 0 holds two frames of 12 words, which is 24 words or 48
    // bytes, before animation 1.
    EXPECT_EQ(draft.animations[1].frameOffset, 2u * 24);
    // Animation 1 has only the shorter frame, so no padding is needed and its size stays 11.
    EXPECT_EQ(draft.animations[1].frameSize, 11);
    // The eleven-word frame gets one zero to reach 12. The second frame's empty leading words
    // become six zeros, and its offsets -1, -2, -3 become their two's-complement words.
    const std::vector<uint16_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x4100, 0x4000, 0,
                                            0, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFE, 0xFFFD,
                                            0x1004, 0x0000, 0x4000};
    EXPECT_EQ(std::vector<uint16_t>(draft.frames.begin(), draft.frames.begin() + 24), expected);
    EXPECT_EQ(draft.moveables[first].animationIndex, 0);
    EXPECT_EQ(uint32_t{draft.moveables[first].frameOffset}, 0u);
    EXPECT_EQ(draft.moveables[second].animationIndex, kNoAnimation);
    EXPECT_TRUE(draft.frameRotationCounts.empty());

    addAnimation(draft, 2, second, {oneWord});
    EXPECT_EQ(draft.moveables[second].animationIndex, 2);
    // The second moveable's first animation, index 2, starts after 24 + 11 = 35 words, that is 70
    // bytes. The moveable takes the same offset.
    EXPECT_EQ(uint32_t{draft.moveables[second].frameOffset}, 2u * 35);
    // The first moveable can take no further animation once the second moveable's animation
    // follows its own.
    EXPECT_THROW(addAnimation(draft, 2, first, {oneWord}), std::logic_error);
}

TEST(WriterAnimations, Tr1FramesCarryTheirRotationCountsAndRepeatTheLastHighWord) {
    LevelDraft draft;
    const MeshDraft mesh = makeBoxMesh({0, 0, 0}, {1, 1, 1}, 0);
    const uint16_t robot = addMoveable(draft, 0, {mesh, mesh}, {{0, 0, 10, 0}});
    addAnimation(draft, 1, robot, {FrameDraft{{}, {1, 2, 3}, {{1024, 0, 0}, {0, 4, 0}}}});
    // Here 14 words: the nine leading words, two words for each of the two rotations, and one more
    // word.
    EXPECT_EQ(draft.animations[0].frameSize, 14);
    // The single frame's rotation count, 2.
    EXPECT_EQ(draft.frameRotationCounts, std::vector<uint16_t>{2});
    const std::vector<uint16_t> expected = {0, 0, 0, 0, 0, 0, 1, 2, 3, 0x1000, 0, 0, 0x0400, 0};
    EXPECT_EQ(draft.frames, expected);
    // Writing and reading back as TR1 keeps the frame size and every frame word.
    OwnedLevel level = roundTrip(draft, 1);
    EXPECT_EQ(level->animations[0].frameSize, 14);
    EXPECT_EQ(std::vector<uint16_t>(level->frames, level->frames + level->frameCount), expected);
}

TEST(WriterTextures, ObjectTextureCornersRunClockwiseFromTopLeft) {
    LevelDraft draft;
    EXPECT_EQ(addObjectTexture(draft, 2, 64, 128, 32, 16, 2), 0);
    EXPECT_EQ(addTriangleObjectTexture(draft, 1, 0, 0, 256, 256), 1);
    const ObjectTexture& quad = draft.objectTextures[0];
    EXPECT_EQ(quad.attribute, 2);
    EXPECT_EQ(quad.page, 2);
    // Clockwise from top left for the 32 by 16 rectangle at (64, 128). The far edges are at 64 +
    // 32 - 1 = 95 and 128 + 16 - 1 = 143, and each edge's flag is 1 on the low side and 255 on the
    // high side.
    const uint8_t corners[4][4] = {{1, 64, 1, 128}, {255, 95, 1, 128}, {255, 95, 255, 143},
                                   {1, 64, 255, 143}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(quad.corners[c].xFlag, corners[c][0]) << c;
        EXPECT_EQ(quad.corners[c].xPixel, corners[c][1]) << c;
        EXPECT_EQ(quad.corners[c].yFlag, corners[c][2]) << c;
        EXPECT_EQ(quad.corners[c].yPixel, corners[c][3]) << c;
    }
    const ObjectTexture& triangle = draft.objectTextures[1];
    EXPECT_EQ(triangle.corners[2].yPixel, 255);
    EXPECT_EQ(triangle.corners[2].xPixel, 0);
    EXPECT_EQ(triangle.corners[3].xPixel | triangle.corners[3].yPixel, 0);
    // x 200 plus a width of 64 reaches 264, beyond the 256 columns that the full-page triangle
    // spans.
    EXPECT_THROW(addObjectTexture(draft, 0, 200, 0, 64, 64), std::out_of_range);
}

TEST(WriterTextures, PagesKeepBothTablesInStep) {
    LevelDraft draft;
    // Entries given in 6-bit steps appear in palette32 multiplied by four: 63 gives 252 and 32
    // gives 128.
    setPaletteEntry(draft, 7, 63, 32, 1);
    EXPECT_EQ(draft.palette32[7][0], 252);
    EXPECT_EQ(draft.palette32[7][1], 128);
    // A page added to either table also grows the other by one page, so both stay kPagePixels
    // times the page count. The one-pixel 16-bit page is padded with zeros, and its 8-bit twin is
    // zero.
    EXPECT_EQ(addPage16(draft, {0x1234}), 0);
    EXPECT_EQ(addIndexedPage(draft, std::vector<uint8_t>(kPagePixels, 7)), 1);
    ASSERT_EQ(draft.pages8.size(), 2u * kPagePixels);
    ASSERT_EQ(draft.pages16.size(), 2u * kPagePixels);
    EXPECT_EQ(draft.pages16[0], 0x1234);
    EXPECT_EQ(draft.pages16[1], 0);
    EXPECT_EQ(draft.pages8[0], 0);
    // The indexed page's 16-bit copy comes from palette entry 7: the top bit is set, and 63, 32, 1
    // become 31, 15, 0.
    EXPECT_EQ(draft.pages16[kPagePixels], 0x8000 | 31 << 10 | 15 << 5 | 0);
}

TEST(WriterTextures, PaletteConversionAndLightValuesFollowTheGenerationRules) {
    LevelDraft draft;
    draft.palette[0] = {63, 0, 0};
    draft.palette[1] = {63, 63, 63};
    draft.palette[2] = {0xFF, 3, 2};
    // Index 0 yields no top bit, while indices 1, 2 and 3 carry it. A channel of 0xFF gives 31,
    // the same as 63.
    EXPECT_EQ(pixel16FromPalette(draft, 0), 0x7C00);
    EXPECT_EQ(pixel16FromPalette(draft, 1), 0xFFFF);
    EXPECT_EQ(pixel16FromPalette(draft, 2), 0x8000 | 31 << 10 | 1 << 5);
    EXPECT_EQ(pixel16FromPalette(draft, 3), 0x8000);
    // The same light level becomes a different number in each generation. TR4's value stops at
    // 16384, so 7.0 gives the same as 1.0.
    EXPECT_EQ(lightValueFor(1.0, 1), 0);
    EXPECT_EQ(lightValueFor(0.5, 2), 4096);
    EXPECT_EQ(lightValueFor(0.25, 3), 4096);
    EXPECT_EQ(lightValueFor(1.0, 4), 16384);
    EXPECT_EQ(lightValueFor(7.0, 4), 16384);
    EXPECT_EQ(colourWord(18), 0x1212);
}

TEST(WriterMeshes, BoxFacesAreClockwiseSeenFromOutsideAndNormalsPointOutwards) {
    // The box is centred on the origin, so each face's middle and each corner point away from the
    // centre.
    const MeshDraft box = makeBoxMesh({-10, -20, -30}, {10, 20, 30}, 5);
    ASSERT_EQ(box.texturedQuads.size(), 6u);
    EXPECT_EQ(box.centre, (std::array<int16_t, 3>{0, 0, 0}));
    for (const Quad& q : box.texturedQuads) {
        const Vertex16& a = box.vertices[q.vertices[0]];
        const Vertex16& b = box.vertices[q.vertices[1]];
        const Vertex16& d = box.vertices[q.vertices[3]];
        const double u[3] = {double(b.x - a.x), double(b.y - a.y), double(b.z - a.z)};
        const double v[3] = {double(d.x - a.x), double(d.y - a.y), double(d.z - a.z)};
        const double cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                 u[0] * v[1] - u[1] * v[0]};
        double middle[3] = {0, 0, 0};
        for (uint16_t i : q.vertices) {
            middle[0] += box.vertices[i].x / 4.0;
            middle[1] += box.vertices[i].y / 4.0;
            middle[2] += box.vertices[i].z / 4.0;
        }
        // Clockwise on screen means the right-handed normal of the corner order points inwards.
        EXPECT_LT(cross[0] * middle[0] + cross[1] * middle[1] + cross[2] * middle[2], 0);
        EXPECT_EQ(q.texture, 5);
    }
    ASSERT_EQ(box.normals.size(), 8u);
    // Each of the eight normals lies on the same side as its corner, since the dot product with
    // the corner's position is positive. Each has length 16384 within 2.
    for (size_t i = 0; i < 8; ++i) {
        const Vertex16& n = box.normals[i];
        const Vertex16& p = box.vertices[i];
        EXPECT_GT(n.x * p.x + n.y * p.y + n.z * p.z, 0) << i;
        EXPECT_NEAR(std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z), 16384, 2);
    }
    // With the last argument true, the faces are coloured instead of textured.
    const MeshDraft coloured = makeBoxMesh({0, 0, 0}, {1, 1, 1}, colourWord(3), true);
    EXPECT_TRUE(coloured.texturedQuads.empty());
    EXPECT_EQ(coloured.colouredQuads.size(), 6u);
}

// The right-handed normal of a quad's corner order (b − a) × (d − a), and the quad's middle.
void quadNormalAndMiddle(const RoomDraft& room, const Quad& q, double normal[3], double middle[3]) {
    // Only corners 0, 1 and 3 are used: the two edges leaving corner 0 give the normal.
    const RoomVertex& a = room.vertices[q.vertices[0]];
    const RoomVertex& b = room.vertices[q.vertices[1]];
    const RoomVertex& d = room.vertices[q.vertices[3]];
    const double u[3] = {double(b.x - a.x), double(b.y - a.y), double(b.z - a.z)};
    const double v[3] = {double(d.x - a.x), double(d.y - a.y), double(d.z - a.z)};
    normal[0] = u[1] * v[2] - u[2] * v[1];
    normal[1] = u[2] * v[0] - u[0] * v[2];
    normal[2] = u[0] * v[1] - u[1] * v[0];
    middle[0] = middle[1] = middle[2] = 0;
    for (uint16_t i : q.vertices) {
        middle[0] += room.vertices[i].x / 4.0;
        middle[1] += room.vertices[i].y / 4.0;
        middle[2] += room.vertices[i].z / 4.0;
    }
}

TEST(WriterRooms, BoxRoomFacesAreClockwiseSeenFromInsideAndDoorwaysAreOpen) {
    BoxRoomShape shape;
    shape.x = 4096;
    shape.sectorsX = 3;
    shape.sectorsZ = 2;
    shape.height = 2048;
    shape.floorCell = 512;
    shape.floorTextures = {1};
    shape.wallTextures = {2, 3};
    shape.ceilingTextures = {4};
    shape.doorways = {{0, 0}, {3, 1}};
    // The callback receives each vertex position, which lets the loop at the end check every
    // vertex's lighting.
    const RoomDraft room = makeBoxRoom(shape, [](int32_t x, int32_t y, int32_t z) {
        return int16_t(x / 8 + z / 8 - y);
    });
    EXPECT_EQ(room.x, 4096);
    EXPECT_EQ(room.info3, 0);
    // info4 is the ceiling at minus the height; the floor's quads have middle y 0 and the
    // ceiling's -2048.
    EXPECT_EQ(room.info4, -2048);
    EXPECT_EQ(room.sectors.size(), size_t(3 * 2 * kSectorSize));
    // Sectors are 1024 wide, so three by two sectors put the middle at x 1536, z 1024, with y
    // halfway to the ceiling. Vertices are local, as room.x carries the 4096.
    const double centre[3] = {1536, -1024, 1024};
    int floors = 0, ceilings = 0, walls = 0;
    for (const Quad& q : room.quads) {
        double normal[3], middle[3];
        quadNormalAndMiddle(room, q, normal, middle);
        // Clockwise seen from inside: the right-handed normal points out of the room.
        EXPECT_GT(normal[0] * (middle[0] - centre[0]) + normal[1] * (middle[1] - centre[1]) +
                      normal[2] * (middle[2] - centre[2]), 0);
        if (middle[1] == 0) {
            ++floors;
            EXPECT_EQ(q.texture, 1);
        } else if (middle[1] == -2048) {
            ++ceilings;
            EXPECT_EQ(q.texture, 4);
        } else {
            ++walls;
            EXPECT_TRUE(q.texture == 2 || q.texture == 3);
        }
    }
    // floorCell 512 splits each of the six floor sectors into four quads; the ceiling keeps one
    // quad per sector.
    EXPECT_EQ(floors, 6 * 4);
    EXPECT_EQ(ceilings, 6);
    // 10 wall sectors two rows high, less the two rows of each doorway.
    EXPECT_EQ(walls, 10 * 2 - 2 * 2);
    // The -Z wall's doorway is its sector at the low x end; the -X wall's its second from low z.
    for (const Quad& q : room.quads) {
        double normal[3], middle[3];
        quadNormalAndMiddle(room, q, normal, middle);
        // A quad in the -Z wall (z 0) with middle x 512, or in the -X wall (x 0) with middle z
        // 1536, lying below the ceiling, would fill a doorway.
        EXPECT_FALSE(middle[2] == 0 && middle[0] == 512 && middle[1] > -2048) << "-Z doorway";
        EXPECT_FALSE(middle[0] == 0 && middle[2] == 1536 && middle[1] > -2048) << "-X doorway";
    }
    for (const RoomVertex& v : room.vertices) {
        EXPECT_EQ(v.lighting1, int16_t(v.x / 8 + v.z / 8 - v.y));
        EXPECT_EQ(v.lighting2, v.lighting1);
    }
}

TEST(WriterRooms, SpritesPortalsAndSpriteTexturesHoldTheirFieldsLittleEndian) {
    // A 1 by 1 floor room has four vertices, so the sprite's vertex is appended at index 4 and
    // carries the sprite's lighting.
    RoomDraft room = makeFloorRoom(0, 0, 1, 1, {});
    addRoomSprite(room, 100, -200, 300, 7, 1234);
    ASSERT_EQ(room.vertices.size(), 5u);
    EXPECT_EQ(room.sprites.size(), 1u);
    EXPECT_EQ(room.sprites[0].vertex, 4);
    EXPECT_EQ(room.sprites[0].texture, 7);
    EXPECT_EQ(room.vertices[4].x, 100);
    EXPECT_EQ(room.vertices[4].lighting1, 1234);

    const Portal portal = makePortal(3, {0, 0, -1}, {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}});
    // Room 3 as two bytes, low first, then the normal's three words with -1 as 0xFF 0xFF, then the
    // first corner's x. The last corner's last word starts at byte 30, after 2 + 6 + 4·6 - 2
    // bytes.
    EXPECT_EQ(std::vector<uint8_t>(portal.bytes, portal.bytes + 10),
              (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0xFF, 0xFF, 1, 0}));
    EXPECT_EQ(portal.bytes[30], 12);

    LevelDraft draft;
    // Fields are little-endian 16-bit words, with negatives in two's complement: -10 is F6 FF and
    // -20 is EC FF.
    EXPECT_EQ(addSpriteTexture(draft, 2, 64, 128, 32, 16, -10, -20, 30, 40), 0);
    EXPECT_EQ(std::vector<uint8_t>(draft.spriteTextures[0].bytes, draft.spriteTextures[0].bytes + 16),
              (std::vector<uint8_t>{2, 0, 64, 128, 0xFF, 31, 0xFF, 15, 0xF6, 0xFF, 0xEC, 0xFF, 30, 0,
                                    40, 0}));
    // A width of 0 is refused.
    EXPECT_THROW(addSpriteTexture(draft, 0, 0, 0, 0, 16, 0, 0, 0, 0), std::out_of_range);
    addSpriteSequence(draft, 300, 5, 6);
    // 300 is written low byte first, as 44, 1.
    EXPECT_EQ(std::vector<uint8_t>(draft.spriteSequences[0].bytes, draft.spriteSequences[0].bytes + 8),
              (std::vector<uint8_t>{44, 1, 0, 0, 0xFA, 0xFF, 5, 0}));
}

TEST(WriterMeshes, MoveablesAppendTheirMeshesAndTreeNodes) {
    LevelDraft draft;
    // The three meshes already in the draft push the moveable's meshes to indices 3 to 5.
    draft.meshes.resize(3);
    const MeshDraft mesh = makeBoxMesh({0, 0, 0}, {1, 1, 1}, 0);
    const uint16_t m = addMoveable(draft, 77, {mesh, mesh, mesh},
                                   {{kMeshTreePush, 1, 2, 3}, {kMeshTreePop, -4, -5, -6}});
    EXPECT_EQ(uint32_t{draft.moveables[m].objectId}, 77u);
    EXPECT_EQ(draft.moveables[m].startingMesh, 3);
    EXPECT_EQ(draft.moveables[m].meshCount, 3);
    EXPECT_EQ(uint32_t{draft.moveables[m].meshTreeIndex}, 0u);
    // Tree nodes are flattened at four integers each, flag first, starting at index 0 for the
    // first moveable.
    EXPECT_EQ(draft.meshTrees, (std::vector<int32_t>{2, 1, 2, 3, 1, -4, -5, -6}));
    EXPECT_EQ(addStaticMesh(draft, 12, mesh), 0);
    EXPECT_EQ(draft.staticMeshes[0].mesh, 6);
    // Two meshes with no tree node are refused; in these tests a moveable has one node fewer than
    // it has meshes.
    EXPECT_THROW(addMoveable(draft, 1, {mesh, mesh}, {}), std::invalid_argument);
}

TEST(WriterHooks, ANegativeSectionCountIsStoredAndNothingReadForIt) {
    // Cameras are emptied so that the patched count has no camera data behind it.
    LevelDraft draft = richDraft(2);
    draft.cameras.clear();
    WriteHooks hooks;
    hooks.patchLevelData = [](std::vector<uint8_t>& data, const SectionOffsets& offsets) {
        // The count is overwritten after the level data is laid out, at the offset the writer
        // recorded for it.
        putU32(data, offsets.at("cameraCount"), static_cast<uint32_t>(-5));
    };
    const std::vector<uint8_t> bytes = writeLevel(draft, 2, hooks);
    LoadOutcome outcome = tryLoadLevelFromMemory(bytes.data(), bytes.size(), "negative");
    ASSERT_EQ(outcome.status, LoadOutcome::Status::loaded) << outcome.message;
    OwnedLevel level(outcome.level);
    // The loader keeps the negative count as read and leaves cameras null. Everything else matches
    // the draft as TR2 reads it.
    EXPECT_EQ(level->cameraCount, -5);
    EXPECT_EQ(level->cameras, nullptr);
    EXPECT_EQ(draftDifference(draftAsRead(draft, 2), draftFromLevel(*level)), "");
}

TEST(WriterHooks, DamagedFilesAreRefusedAndLoadDraftSaysSo) {
    LevelDraft draft = richDraft(4);
    // A mesh pointer far past the mesh data makes loadDraft throw instead of returning a level.
    draft.meshPointers = {0, 0xFFFFFF00};
    EXPECT_THROW(loadDraft(draft, 4), std::runtime_error);

    WriteHooks cut;
    cut.patchFile = [](std::vector<uint8_t>& file, const SectionOffsets& offsets) {
        file.resize(offsets.at("chunk4") + 20);
    };
    const std::vector<uint8_t> bytes = writeLevel(richDraft(4), 4, cut);
    LoadOutcome outcome = tryLoadLevelFromMemory(bytes.data(), bytes.size(), "cut");
    EXPECT_EQ(outcome.status, LoadOutcome::Status::failed);
    // A cut file fails with exit code 2, and the outcome's level is still handed to freeLevel.
    EXPECT_EQ(outcome.exitCode, 2);
    freeLevel(outcome.level);
}

}  // namespace
}  // namespace writertest
