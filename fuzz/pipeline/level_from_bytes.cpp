// The level description behind a fuzzer input: either a small level built from scratch (pages,
// object textures, meshes, moveables with mesh trees and animations, static meshes, rooms, items,
// sprites) or one of the writer's ready-made levels, and then a run of edits that point its
// references anywhere. The bytes decide everything, through FuzzBytes.
#include "level_from_bytes.h"

#include <exception>

#include "fuzz_bytes.h"

namespace {

// The span of 4096 makes FuzzBytes::range read two bytes for each coordinate.
int16_t coordinate(FuzzBytes& bytes) { return int16_t(bytes.range(-2048, 2048)); }

// Texel i is base + stride * (i / 16) in 16-bit arithmetic, so runs of 16 texels share a value;
// with base 100 and stride 3, texels 0 to 15 are 100 and texels 16 to 31 are 103. Without holes
// the top bit is forced on every texel; with holes it is set only where the sum has it.
std::vector<uint16_t> page(FuzzBytes& bytes) {
    // A pattern rather than 65536 chosen texels: the bytes pick its parameters.
    const uint16_t base = bytes.word();
    const uint16_t stride = uint16_t(bytes.range(1, 97));
    const bool holes = bytes.chance(50);
    std::vector<uint16_t> texels(kPagePixels);
    for (int i = 0; i < kPagePixels; ++i) {
        uint16_t texel = uint16_t(base + stride * (i >> 4));
        if (!holes) texel |= 0x8000;
        texels[size_t(i)] = texel;
    }
    return texels;
}

// Indices run from 0 to vertices inclusive, so an index equal to the count points one past the
// end, and with no vertices every index is 0; the texture may likewise equal the texture count.
Quad quad(FuzzBytes& bytes, int vertices, int textures) {
    Quad face{};
    for (uint16_t& v : face.vertices) v = uint16_t(bytes.range(0, vertices));  // may be one past
    face.texture = uint16_t(bytes.range(0, textures));
    return face;
}

Triangle triangle(FuzzBytes& bytes, int vertices, int textures) {
    Triangle face{};
    for (uint16_t& v : face.vertices) v = uint16_t(bytes.range(0, vertices));
    face.texture = uint16_t(bytes.range(0, textures));
    return face;
}

// A mesh has up to 8 vertices and up to 4 textured faces. When hasTr4Records is false, each face
// is followed, 30% of the time, by a coloured face whose texture is any 16-bit word.
MeshDraft mesh(FuzzBytes& bytes, LevelVersion version, int textures) {
    MeshDraft m;
    const int vertexCount = int(bytes.range(0, 8));
    for (int i = 0; i < vertexCount; ++i)
        m.vertices.push_back({coordinate(bytes), coordinate(bytes), coordinate(bytes)});
    const int faces = int(bytes.range(0, 4));
    for (int i = 0; i < faces; ++i) {
        if (bytes.chance(50)) {
            m.texturedQuads.push_back(quad(bytes, vertexCount, textures));
        } else {
            m.texturedTriangles.push_back(triangle(bytes, vertexCount, textures));
        }
        if (!hasTr4Records(version) && bytes.chance(30)) {
            if (bytes.chance(50)) {
                m.colouredQuads.push_back(quad(bytes, vertexCount, 0xFFFF));
            } else {
                m.colouredTriangles.push_back(triangle(bytes, vertexCount, 0xFFFF));
            }
        }
    }
    m.centre = {coordinate(bytes), coordinate(bytes), coordinate(bytes)};
    switch (bytes.range(0, 3)) {
        case 0: break;  // neither normals nor light values
        case 1: litByNormals(m); break;
        case 2: litByLights(m, int16_t(bytes.range(-8192, 20000))); break;
        // This case pushes vertexCount - 1 values, for example 5 for 6 vertices and none for 0 or
        // 1.
        case 3:  // fewer light values than vertices
            for (int i = 0; i + 1 < vertexCount; ++i) m.vertexLights.push_back(int16_t(bytes.word()));
            break;
    }
    return m;
}

// Case 0 leaves the rotation default-constructed, cases 1 and 2 set one axis, and case 3 sets all
// three, each from 0 to 4095; about a fifth of rotations get forceTwoWord.
FrameRotation rotation(FuzzBytes& bytes) {
    FrameRotation r;
    switch (bytes.range(0, 3)) {
        case 0: break;
        case 1: r.x = uint16_t(bytes.range(0, 4095)); break;
        case 2: r.y = uint16_t(bytes.range(0, 4095)); break;
        case 3:
            r.x = uint16_t(bytes.range(0, 4095));
            r.y = uint16_t(bytes.range(0, 4095));
            r.z = uint16_t(bytes.range(0, 4095));
            break;
    }
    r.forceTwoWord = bytes.chance(20);
    return r;
}

// Mesh 0 of each moveable has no tree node and each later mesh adds one, so n meshes give n - 1
// nodes. Each animation has 1 to 4 frames, and each frame has one rotation per mesh of that
// moveable.
void addMoveables(FuzzBytes& bytes, LevelDraft& draft, LevelVersion version, int textures) {
    const int count = int(bytes.range(0, 3));
    for (int m = 0; m < count; ++m) {
        const int meshes = int(bytes.range(1, 5));
        std::vector<MeshDraft> parts;
        std::vector<MeshTreeNode> tree;
        for (int i = 0; i < meshes; ++i) {
            parts.push_back(mesh(bytes, version, textures));
            if (i > 0) {
                tree.push_back({int32_t(bytes.range(0, 3)), coordinate(bytes), coordinate(bytes),
                                coordinate(bytes)});
            }
        }
        // Object ids the TR3, TR4 and TR5 re-mapping looks for now and then.
        const uint32_t objectId = bytes.chance(20) ? (version == 3 ? 315 : 8) : uint32_t(m);
        const uint16_t moveable = addMoveable(draft, objectId, parts, tree);
        const int animations = int(bytes.range(0, 3));
        for (int a = 0; a < animations; ++a) {
            std::vector<FrameDraft> frames(size_t(bytes.range(1, 4)));
            for (FrameDraft& frame : frames) {
                frame.offset = {coordinate(bytes), coordinate(bytes), coordinate(bytes)};
                for (int i = 0; i < meshes; ++i) frame.rotations.push_back(rotation(bytes));
            }
            // byte4 is set through the index that addAnimation returns, after the animation is
            // added.
            const uint32_t index = addAnimation(draft, version, moveable, frames);
            draft.animations[index].byte4 = uint8_t(bytes.range(0, 4));
        }
    }
}

// TR5's own room data, with decisions that only TR5 descriptions take: colours for some
// vertices, lights and fog bulbs as bytes, the faces in layers counted either way.
void tr5Room(FuzzBytes& bytes, RoomDraft& r) {
    // Between zero and the vertex count of colours are added, each made from two words read from
    // the bytes.
    for (size_t v = size_t(bytes.range(0, int64_t(r.vertices.size()))); v > 0; --v)
        r.vertexColours.push_back(uint32_t(bytes.word()) << 16 | bytes.word());
    r.tr5Lights.resize(size_t(bytes.range(0, 2)));
    for (Tr5RoomLight& light : r.tr5Lights)
        for (uint8_t& b : light.bytes) b = uint8_t(bytes.range(0, 255));
    r.tr5FogBulbs.resize(size_t(bytes.range(0, 1)));
    // This runs after room() has added its triangles, so the 1 to 3 layers split those faces too.
    splitIntoLayers(r, size_t(bytes.range(1, 3)));
    r.tr5FacesCountFromRoom = bytes.chance(50);
}

// x and z are multiples of 1024 from -4096 to 4096, and the floor uses 1 to 3 texture indices,
// each from 0 to textures inclusive.
RoomDraft room(FuzzBytes& bytes, int textures) {
    const int32_t x = int32_t(bytes.range(-4, 4)) * 1024;
    const int32_t z = int32_t(bytes.range(-4, 4)) * 1024;
    std::vector<uint16_t> floor;
    for (int i = int(bytes.range(1, 3)); i > 0; --i) floor.push_back(uint16_t(bytes.range(0, textures)));
    RoomDraft r = makeFloorRoom(x, z, int(bytes.range(1, 3)), int(bytes.range(1, 3)), floor,
                                int16_t(bytes.range(0, 16384)));
    // The count is taken before the loops, so triangles and sprites below may index one past the
    // last vertex.
    const int vertices = int(r.vertices.size());
    for (RoomVertex& v : r.vertices) {
        v.y = int16_t(bytes.range(-512, 0));
        v.lighting1 = v.lighting2 = int16_t(bytes.range(-1000, 20000));
    }
    for (int i = int(bytes.range(0, 2)); i > 0; --i) r.triangles.push_back(triangle(bytes, vertices, textures));
    for (int i = int(bytes.range(0, 2)); i > 0; --i)
        r.sprites.push_back(RoomSprite{uint16_t(bytes.range(0, vertices)), uint16_t(bytes.range(0, 3))});
    for (int i = int(bytes.range(0, 2)); i > 0; --i) {
        r.roomStaticMeshes.push_back(RoomStaticMesh{x + 512, int32_t(bytes.range(-512, 0)), z + 512,
                                                    bytes.word(), 4096, 4096,
                                                    uint16_t(bytes.range(0, 12))});
    }
    // The value ranges from -1 to 4, so it can name a room beyond the at most three that
    // fromScratch builds.
    r.alternateRoom = int16_t(bytes.range(-1, 4));
    r.flags = bytes.word();
    return r;
}

// Decisions are taken in a fixed order, so a stored input describes the same level only while
// every earlier step reads the same number of bytes. Reordering or adding a read here changes what
// every corpus input means.
LevelDraft fromScratch(FuzzBytes& bytes, LevelVersion version) {
    LevelDraft draft;
    for (int i = 0; i < 256; ++i)
        setPaletteEntry(draft, uint8_t(i), uint8_t(i % 64), uint8_t(i / 4), uint8_t(63 - i % 64));
    // At most one page: a page is most of a small level's bytes, and TR4 compresses it.
    const int pages = bytes.chance(50) ? 1 : 0;
    for (int p = 0; p < pages; ++p) addPage16(draft, page(bytes));
    const int textures = int(bytes.range(0, 6));
    for (int t = 0; t < textures; ++t) {
        // onPage runs from 0 to pages inclusive, so with no page built it is always 0.
        const uint16_t onPage = uint16_t(bytes.range(0, pages));  // may be one past the pages
        const int x = int(bytes.range(0, 255)), y = int(bytes.range(0, 255));
        // The upper bounds keep x + width and y + height at most 256; for example, x = 200 allows
        // widths from 1 to 56.
        const int width = int(bytes.range(1, 256 - x)), height = int(bytes.range(1, 256 - y));
        const uint16_t attribute = bytes.chance(30) ? 2 : 0;
        if (bytes.chance(50)) {
            addObjectTexture(draft, onPage, x, y, width, height, attribute);
        } else {
            addTriangleObjectTexture(draft, onPage, x, y, width, height, attribute);
        }
    }
    addMoveables(bytes, draft, version, textures);
    for (int s = int(bytes.range(0, 2)); s > 0; --s)
        addStaticMesh(draft, uint32_t(bytes.range(0, 12)), mesh(bytes, version, textures));
    for (int s = int(bytes.range(0, 2)); s > 0; --s) {
        SpriteTexture sprite{};
        for (uint8_t& b : sprite.bytes) b = uint8_t(bytes.range(0, 255));
        draft.spriteTextures.push_back(sprite);
    }
    // Up to three rooms; for TR5, each room's TR5 data is read right after the room itself, and
    // this order fixes which bytes each decision uses.
    for (int r = int(bytes.range(0, 3)); r > 0; --r) {
        draft.rooms.push_back(room(bytes, textures));
        if (isTr5(version)) tr5Room(bytes, draft.rooms.back());
    }
    for (int i = int(bytes.range(0, 4)); i > 0; --i) {
        addItem(draft, int16_t(bytes.range(-1, 12)), int16_t(bytes.range(-1, 4)),
                int32_t(bytes.range(-8192, 8192)), int32_t(bytes.range(-1024, 0)),
                int32_t(bytes.range(-8192, 8192)), bytes.word());
    }
    return draft;
}

// One edit that points a reference of the draft anywhere (or nearly anywhere).
void edit(FuzzBytes& bytes, LevelDraft& draft, LevelVersion version) {
    // Callers check that the container is not empty, because for size 0 range(0, -1) returns 0.
    const auto pick = [&](size_t size) { return size_t(bytes.range(0, int64_t(size) - 1)); };
    // This gives 0 to size + 2, so the last three values are past the end; for example, 5 meshes
    // give 0 to 7, where 5, 6 and 7 are out of range.
    const auto near = [&](int64_t size) { return bytes.range(0, size + 2); };
    // Twelve kinds of edit; each does nothing when the part of the draft it targets is empty.
    switch (bytes.range(0, 11)) {
        case 0:
            if (!draft.moveables.empty()) {
                Moveable& m = draft.moveables[pick(draft.moveables.size())];
                switch (bytes.range(0, 4)) {
                    case 0: m.startingMesh = uint16_t(near(int64_t(draft.meshes.size()))); break;
                    case 1: m.meshCount = uint16_t(bytes.range(0, 60)); break;
                    case 2: m.meshTreeIndex = uint32_t(near(int64_t(draft.meshTrees.size()))); break;
                    // The upper bound is twice the frame count, so the offset can point well
                    // beyond the frame table.
                    case 3: m.frameOffset = uint32_t(near(int64_t(draft.frames.size()) * 2)); break;
                    case 4:
                        m.animationIndex = bytes.chance(30) ? kNoAnimation
                                                            : uint16_t(near(int64_t(draft.animations.size())));
                        break;
                }
            }
            break;
        case 1:
            // Cases 1 and 3 are skipped for generation 1.
            if (!draft.animations.empty() && version != 1) {
                Animation& a = draft.animations[pick(draft.animations.size())];
                if (bytes.chance(50)) a.frameOffset = uint32_t(near(int64_t(draft.frames.size()) * 2));
                else a.frameSize = uint8_t(bytes.range(0, 40));
            }
            break;
        case 2:
            if (!draft.meshTrees.empty())
                draft.meshTrees[pick(draft.meshTrees.size())] = int32_t(bytes.range(-3, 3000));
            break;
        case 3:
            if (!draft.frames.empty() && version != 1) draft.frames[pick(draft.frames.size())] = bytes.word();
            break;
        case 4:
            if (!draft.staticMeshes.empty())
                draft.staticMeshes[pick(draft.staticMeshes.size())].mesh =
                    uint16_t(near(int64_t(draft.meshes.size())));
            break;
        case 5:
            if (!draft.meshes.empty()) {
                MeshDraft& m = draft.meshes[pick(draft.meshes.size())];
                if (!m.texturedQuads.empty())
                    m.texturedQuads[pick(m.texturedQuads.size())] = quad(bytes, int(m.vertices.size()) + 2, 300);
                if (!m.texturedTriangles.empty())
                    m.texturedTriangles[pick(m.texturedTriangles.size())] =
                        triangle(bytes, int(m.vertices.size()) + 2, 300);
            }
            break;
        case 6:
            if (!draft.objectTextures.empty()) {
                ObjectTexture& t = draft.objectTextures[pick(draft.objectTextures.size())];
                // The page is 0 to 5, while fromScratch builds at most one page.
                t.page = uint16_t(bytes.range(0, 5));
                t.attribute = uint16_t(bytes.range(0, 3));
                t.corners[bytes.range(0, 3)] = {uint8_t(bytes.range(0, 255)), uint8_t(bytes.range(0, 255)),
                                                uint8_t(bytes.range(0, 255)), uint8_t(bytes.range(0, 255))};
            }
            break;
        case 7:
            if (!draft.items.empty()) {
                Item& item = draft.items[pick(draft.items.size())];
                item.objectId = int16_t(bytes.word());
                // The room ranges from -2 to the room count plus 2.
                item.room = int16_t(bytes.range(-2, int64_t(draft.rooms.size()) + 2));
                item.angle = bytes.word();
            }
            break;
        case 8:
            if (!draft.rooms.empty()) {
                RoomDraft& r = draft.rooms[pick(draft.rooms.size())];
                r.alternateRoom = int16_t(bytes.range(-2, int64_t(draft.rooms.size()) + 2));
                if (!r.quads.empty())
                    r.quads[pick(r.quads.size())] = quad(bytes, int(r.vertices.size()) + 2, 300);
            }
            break;
        case 9:
            if (!draft.rooms.empty()) {
                RoomDraft& r = draft.rooms[pick(draft.rooms.size())];
                r.sprites.push_back(RoomSprite{bytes.word(), bytes.word()});
                r.roomStaticMeshes.push_back(RoomStaticMesh{0, 0, 0, bytes.word(), 0, 0, bytes.word()});
            }
            break;
        case 10:
            if (!draft.meshes.empty()) {
                MeshDraft& m = draft.meshes[pick(draft.meshes.size())];
                // Dropping one light value, or else one normal, leaves those per-vertex arrays
                // shorter than the vertex list.
                if (!m.vertexLights.empty()) m.vertexLights.pop_back();
                else if (!m.normals.empty()) m.normals.pop_back();
            }
            break;
        case 11: {
            SpriteTexture sprite{};
            for (uint8_t& b : sprite.bytes) b = uint8_t(bytes.range(0, 255));
            draft.spriteTextures.push_back(sprite);
            break;
        }
    }
}

}  // namespace

FuzzedLevel levelFromBytes(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    FuzzedLevel level;
    // The first byte names the generation: TR1 to TR4 by its value modulo 4, and TR5 for the
    // values that are 4 modulo 16. No input of the corpus began with one of those before TR5
    // was written, so every older input still describes the level it described.
    const int64_t first = bytes.range(0, 255);
    // For example, 0 gives TR1, 4 and 20 give TR5 (4 modulo 16), 8 gives TR1 and 7 gives TR4.
    level.version = first % 16 == 4 ? 5 : LevelVersion(first % 4 + 1);
    // Now and then the writer's demo level, whose robot and rooms are richer than the small ones.
    const bool demo = bytes.chance(4);
    try {
        LevelDraft draft;
        if (demo) {
            // One demo draft per generation is kept for the life of the process. It is built on
            // first use, with empty moveables marking it as not yet built, and is then copied, so
            // edits change only the copy; index 0 stays unused.
            static LevelDraft demos[6];
            if (demos[level.version].moveables.empty()) demos[level.version] = makeDemoLevel(level.version);
            draft = demos[level.version];
        } else {
            draft = fromScratch(bytes, level.version);
        }
        // Zero to six edits apply after either start.
        for (int edits = int(bytes.range(0, 6)); edits > 0; --edits) edit(bytes, draft, level.version);
        // A std::exception thrown while building, editing or writing leaves the file empty, which
        // the callers treat as no level.
        level.file = writeLevel(draft, level.version);
    } catch (const std::exception&) {
        level.file.clear();  // a description the writer cannot write (a frame too long, say)
    }
    return level;
}
