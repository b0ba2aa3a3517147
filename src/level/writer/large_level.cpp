// A large, realistic level for benchmarks: 48 texture pages, 2000 meshes, 100 rooms with floors,
// walls, ceilings and sprites, moveables with mesh trees and animations, static meshes and every
// other section filled to the sizes a full level reaches. Deterministic (a fixed pseudo-random
// sequence).
// Relies on the writer's builders.
#include <cmath>

#include "level/writer/level_writer.h"

namespace {

constexpr int kLargePages = 48;
constexpr int kLargeMeshes = 2000;
constexpr int kLargeRooms = 100;
constexpr int kMoveables = 90;
constexpr int kMeshesPerMoveable = 14;

class Sequence {
public:
    uint32_t next() {
        // One linear congruential step (state * 1664525 + 1013904223, wrapping modulo 2^32).
        // Shifting away the low 8 bits drops the bits with the shortest cycles, so values span
        // 0..2^24-1.
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // Inclusive on both ends; high must not be below low. Example: between(0, 3) is next() % 4, so
    // 0..3.
    int between(int low, int high) { return low + static_cast<int>(next() % uint32_t(high - low + 1)); }

private:
    // A fixed seed makes every build of the level identical. Every draw advances this state, so
    // adding, removing or reordering any draw changes all values that follow it.
    uint32_t state_ = 12345;
};

// Fills one page of palette indices, one 64x64 block at a time. Example: tile 14 with shade 7 and
// a draw of 7 gives 1 + 224 + 7 + 7 = 239. The largest value is therefore 239 and the smallest 1,
// so index 0 appears only in the holes. The random draw happens only for non-hole pixels.
std::vector<uint8_t> noisePage(Sequence& random, int seed) {
    std::vector<uint8_t> page(kPagePixels);
    for (int y = 0; y < kPageSide; ++y) {
        for (int x = 0; x < kPageSide; ++x) {
            const int tile = (x / 64 + y / 64 * 4 + seed) % 15;
            const int shade = (x ^ y) & 7;
            // The bottom-right 7x7 texels of each 64x64 block are index 0, which addIndexedPage
            // treats as transparent.
            const bool hole = ((x % 64) > 56 && (y % 64) > 56);
            page[y * kPageSide + x] =
                hole ? 0 : static_cast<uint8_t>(1 + tile * 16 + shade + int(random.next() % 8));
        }
    }
    return page;
}

// A closed, lathed shape: rings of points round the Y axis with caps, textured from `textures`.
MeshDraft latheMesh(Sequence& random, const std::vector<uint16_t>& textures, int rings,
                    int segments, LevelVersion version) {
    std::vector<Vertex16> vertices;
    // The height runs from 100 to 700 units; the rings climb from y 0 to -height, because -Y is
    // up.
    const int height = random.between(100, 700);
    for (int r = 0; r < rings; ++r) {
        const double radius = 40 + random.between(0, 200);
        // rings must be at least 2, or this divides by zero. Example: with rings 3 and height 400,
        // the rings sit at y 0, -200 and -400.
        const int y = -height * r / (rings - 1);
        for (int s = 0; s < segments; ++s) {
            const double a = 2 * 3.141592653589793 * s / segments;
            vertices.push_back({static_cast<int16_t>(radius * std::cos(a)), static_cast<int16_t>(y),
                                static_cast<int16_t>(radius * std::sin(a))});
        }
    }
    std::vector<Quad> quads;
    std::vector<Triangle> triangles;
    auto texture = [&] { return textures[random.next() % textures.size()]; };
    // Vertex index r * segments + s. The wrap to (s + 1) % segments closes each band of quads.
    // Example: rings 3 and segments 6 give 18 vertices, 12 quads and 8 cap triangles.
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int n = (s + 1) % segments;
            quads.push_back(makeQuadFace(uint16_t(r * segments + s), uint16_t(r * segments + n),
                                         uint16_t((r + 1) * segments + n),
                                         uint16_t((r + 1) * segments + s), texture()));
        }
    }
    // Each cap is a fan of segments - 2 triangles. The bottom fan starts at vertex 0 and the top
    // fan at the last ring's first vertex. Their corner orders are reversed so that both caps wind
    // the opposite way.
    for (int s = 1; s + 1 < segments; ++s) {
        triangles.push_back(makeTriangleFace(0, uint16_t(s + 1), uint16_t(s), texture()));
        const uint16_t top = uint16_t((rings - 1) * segments);
        triangles.push_back(makeTriangleFace(top, uint16_t(top + s), uint16_t(top + s + 1), texture()));
    }
    MeshDraft mesh = makeMesh(std::move(vertices), std::move(quads), std::move(triangles));
    // The extra draw happens only when hasTr4Records is false. The random stream therefore differs
    // between versions, and so do all later values.
    if (!hasTr4Records(version) && random.next() % 4 == 0) {
        // Some faces flat-coloured, as trims are in coloured levels.
        for (int i = 0; i < 4 && !mesh.texturedQuads.empty(); ++i) {
            // Moves up to four quads off the end of the textured list into the coloured list. Each
            // moved quad gets a random palette entry from 1 to 255.
            Quad q = mesh.texturedQuads.back();
            mesh.texturedQuads.pop_back();
            q.texture = colourWord(static_cast<uint8_t>(random.between(1, 255)));
            mesh.colouredQuads.push_back(q);
        }
    }
    if (random.next() % 2) {
        litByNormals(mesh);
    } else {
        // Brightness runs from 0.30 to 0.99 in steps of 0.01.
        litByLights(mesh, lightValueFor(0.3 + (random.next() % 70) / 100.0, version));
    }
    return mesh;
}

RoomDraft largeRoom(Sequence& random, int index, const std::vector<uint16_t>& textures,
                    LevelVersion version) {
    const int side = 8;
    // Rooms lie on a 10 x 10 grid spaced 8192 units apart. Example: index 37 is at x 7 * 8192 =
    // 57344 and z 3 * 8192 = 24576.
    RoomDraft room = makeFloorRoom((index % 10) * side * 1024, (index / 10) * side * 1024, side,
                                   side, textures, lightValueFor(0.8, version));
    const int16_t light = lightValueFor(0.6, version);
    // Four walls of three rows each, and a ceiling of the floor's size.
    for (int wall = 0; wall < 4; ++wall) {
        // base is taken before this wall's vertices are appended, so v() indexes only this wall's
        // 4 rows of 9 vertices.
        const uint16_t base = static_cast<uint16_t>(room.vertices.size());
        for (int row = 0; row <= 3; ++row) {
            for (int i = 0; i <= side; ++i) {
                const int16_t along = static_cast<int16_t>(i * 1024);
                // Walls 0 and 1 run along x, at z 0 and z 8192. Walls 2 and 3 run along z, at x 0
                // and x 8192.
                const int16_t edge = static_cast<int16_t>(wall % 2 ? side * 1024 : 0);
                const int16_t y = static_cast<int16_t>(-row * 1024);
                room.vertices.push_back(wall < 2 ? RoomVertex{along, y, edge, light, 0, light}
                                                 : RoomVertex{edge, y, along, light, 0, light});
            }
        }
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < side; ++i) {
                const auto v = [&](int r, int c) { return uint16_t(base + r * (side + 1) + c); };
                room.quads.push_back(makeQuadFace(v(row, i), v(row + 1, i), v(row + 1, i + 1),
                                                  v(row, i + 1), textures[random.next() % textures.size()]));
            }
        }
    }
    // The ceiling sits at y -3072, the height of the walls' top row, with 81 vertices and 64
    // quads.
    const uint16_t ceiling = static_cast<uint16_t>(room.vertices.size());
    for (int j = 0; j <= side; ++j) {
        for (int i = 0; i <= side; ++i) {
            room.vertices.push_back({int16_t(i * 1024), -3072, int16_t(j * 1024), light, 0, light});
        }
    }
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const auto v = [&](int r, int c) { return uint16_t(ceiling + r * (side + 1) + c); };
            room.quads.push_back(makeQuadFace(v(j, i), v(j, i + 1), v(j + 1, i + 1), v(j + 1, i),
                                              textures[random.next() % textures.size()]));
        }
    }
    for (int t = 0; t < 12; ++t) {
        // Indices t, t+1 and t+side+1 point into the room's first vertices, the ones makeFloorRoom
        // put there.
        room.triangles.push_back(makeTriangleFace(uint16_t(t), uint16_t(t + 1), uint16_t(t + side + 1),
                                                  textures[random.next() % textures.size()]));
    }
    for (int s = 0; s < 4; ++s) room.sprites.push_back({uint16_t(random.between(0, 80)), uint16_t(s)});
    room.portals.resize(2);
    for (Portal& portal : room.portals) {
        for (uint8_t& b : portal.bytes) b = static_cast<uint8_t>(random.next());
    }
    // Overwrites the sector bytes in place, so the count of sectors stays whatever makeFloorRoom
    // sized.
    for (uint8_t& b : room.sectors) b = static_cast<uint8_t>(random.next());
    for (int l = 0; l < 3; ++l) {
        // Each room gets three lights for the TR1..TR3 table and three raw records for the TR4
        // table, so each of these generations finds its own table filled.
        RoomLight roomLight{random.between(0, 8192), -1024, random.between(0, 8192),
                            uint16_t(random.between(4000, 8000)), 0, uint32_t(random.between(2048, 8192)), 0};
        roomLight.intensity2 = roomLight.intensity1;
        roomLight.fade2 = roomLight.fade1;
        room.lights.push_back(roomLight);
        Tr4RoomLight tr4{};
        for (uint8_t& b : tr4.bytes) b = static_cast<uint8_t>(random.next());
        room.tr4Lights.push_back(tr4);
    }
    for (int s = 0; s < 5; ++s) {
        // Positions stay inside the room's 8192-unit square. Rotations are whole quarter turns
        // (16384 each). The last field is drawn from 0..299, the range of the 300 static meshes
        // added later.
        room.roomStaticMeshes.push_back({room.x + random.between(0, 8191), 0, room.z + random.between(0, 8191),
                                         uint16_t(random.between(0, 3) * 16384), 4096, 4096,
                                         uint16_t(random.between(0, 299))});
    }
    room.alternateRoom = -1;
    return room;
}

}  // namespace

LevelDraft makeLargeLevel(LevelVersion version) {
    Sequence random;
    LevelDraft draft;
    // Entry 0 stays zero. Components are masked to 6 bits. Example: entry 10 is (70 & 63, 130 &
    // 63, 290 & 63) = (6, 2, 34). The palette must be set before addIndexedPage, which converts
    // the pages through it.
    for (int i = 1; i < 256; ++i) {
        setPaletteEntry(draft, static_cast<uint8_t>(i), static_cast<uint8_t>((i * 7) & 63),
                        static_cast<uint8_t>((i * 13) & 63), static_cast<uint8_t>((i * 29) & 63));
    }
    std::vector<uint16_t> textures;
    for (int p = 0; p < kLargePages; ++p) {
        const uint16_t page = addIndexedPage(draft, noisePage(random, p));
        // Each page gets sixteen 64x64 textures in a 4x4 grid, plus four triangle textures. Only
        // the square ones go into `textures`, so faces use 768 textures.
        for (int tile = 0; tile < 16; ++tile) {
            textures.push_back(addObjectTexture(draft, page, tile % 4 * 64, tile / 4 * 64, 64, 64,
                                                tile == 15 ? 2 : 0));
        }
        for (int tile = 0; tile < 4; ++tile) {
            addTriangleObjectTexture(draft, page, tile * 64, 0, 32, 32);
        }
    }

    for (int r = 0; r < kLargeRooms; ++r) draft.rooms.push_back(largeRoom(random, r, textures, version));
    draft.floorData.resize(30000);
    for (uint16_t& word : draft.floorData) word = static_cast<uint16_t>(random.next());

    // Moveables first (their meshes consecutive), then static meshes, then loose meshes.
    for (int m = 0; m < kMoveables; ++m) {
        std::vector<MeshDraft> meshes;
        std::vector<MeshTreeNode> tree;
        for (int i = 0; i < kMeshesPerMoveable; ++i) {
            meshes.push_back(latheMesh(random, textures, 3, 6, version));
            if (i > 0) {
                // The node flags follow a four-step cycle: push at i = 1, 5, 9, 13 and pop at i =
                // 3, 7, 11.
                const int32_t flags = i % 4 == 1 ? kMeshTreePush : i % 4 == 3 ? kMeshTreePop : 0;
                tree.push_back({flags, random.between(-100, 100), random.between(-300, 0), 0});
            }
        }
        const uint16_t moveable = addMoveable(draft, static_cast<uint32_t>(m), meshes, tree);
        // Four animations of 15 frames each, added right after their moveable as addAnimation
        // requires.
        for (int a = 0; a < 4; ++a) {
            std::vector<FrameDraft> frames(15);
            for (size_t f = 0; f < frames.size(); ++f) {
                frames[f].offset = {0, int16_t(-random.between(0, 50)), 0};
                for (int i = 0; i < kMeshesPerMoveable; ++i) {
                    FrameRotation r;
                    r.x = static_cast<uint16_t>(random.next() % 4096);
                    // Meshes 0, 3, 6, 9 and 12 get two non-zero angles, which forces the two-word
                    // rotation form. The others have one angle, so they take the one-word form
                    // where the generation has it.
                    if (i % 3 == 0) r.y = static_cast<uint16_t>(random.next() % 4096);
                    frames[f].rotations.push_back(r);
                }
            }
            addAnimation(draft, version, moveable, frames);
        }
    }
    const int staticMeshes = 300;
    for (int s = 0; s < staticMeshes; ++s) {
        addStaticMesh(draft, static_cast<uint32_t>(s), latheMesh(random, textures, 4, 8, version));
    }
    while (draft.meshes.size() < kLargeMeshes) draft.meshes.push_back(latheMesh(random, textures, 4, 8, version));

    draft.stateChanges.resize(800);
    draft.animDispatches.resize(900);
    draft.animCommands.resize(3000);
    for (auto& s : draft.stateChanges) s.bytes[0] = static_cast<uint8_t>(random.next());
    for (auto& d : draft.animDispatches) d.bytes[3] = static_cast<uint8_t>(random.next());
    for (auto& c : draft.animCommands) c = static_cast<int16_t>(random.next());
    // Sprites of a quarter tile each, standing 512 high on their vertex.
    for (int t = 0; t < 200; ++t) {
        // Example: t = 77 is on page 29 at texel x 160, y 32. Each sprite is 32x32 texels.
        addSpriteTexture(draft, static_cast<uint16_t>(t % kLargePages), t % 8 * 32, t / 8 % 8 * 32,
                         32, 32, -256, -512, 256, 0);
    }
    // Thirty sequences of six sprite textures each use sprite textures 0..179.
    for (int q = 0; q < 30; ++q) addSpriteSequence(draft, 300 + q, static_cast<uint16_t>(q * 6), 6);
    draft.cameras.resize(40);
    draft.soundSources.assign(120 * size_t(soundSourceStride(version)), 3);
    draft.boxes.resize(1500);
    for (Box& box : draft.boxes) {
        for (uint8_t& e : box.extent) e = static_cast<uint8_t>(random.next());
    }
    draft.overlaps.resize(6000);
    // Every overlap is a valid index into the 1500 boxes.
    for (uint16_t& o : draft.overlaps) o = static_cast<uint16_t>(random.between(0, 1499));
    draft.zones.assign(draft.boxes.size() * zoneStride(version), 1);
    draft.animatedTextures.resize(60, 1);
    for (int i = 0; i < 300; ++i) {
        // Object ids 0..89 match the ids given to addMoveable. Positions lie within the 81920-unit
        // span of the room grid.
        addItem(draft, static_cast<int16_t>(random.between(0, kMoveables - 1)),
                static_cast<int16_t>(random.between(0, kLargeRooms - 1)), random.between(0, 80000),
                -random.between(0, 3000), random.between(0, 80000), uint16_t(random.between(0, 3) * 16384));
    }
    draft.lightMap.assign(kLightMapSize, 0);
    for (uint8_t& b : draft.lightMap) b = static_cast<uint8_t>(random.next());
    draft.cinematicFrames.assign(400 * size_t(cinematicFrameStride(version)), 2);
    draft.demoData.assign(2000, 4);
    draft.soundMap.resize(kSoundMapEntries);
    for (int16_t& s : draft.soundMap) s = static_cast<int16_t>(random.between(-1, 300));
    draft.soundDetails.resize(300);
    draft.sampleIndices.resize(400);
    // Sample offsets rise by 4000, reaching 1596000 for the last of the 400.
    for (size_t i = 0; i < draft.sampleIndices.size(); ++i) draft.sampleIndices[i] = uint32_t(i * 4000);
    return draft;
}
