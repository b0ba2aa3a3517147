// The build of one room's render data: its quads and triangles as a `RenderMesh` in level
// coordinates with a grey per corner from the room shading rule, and its drawable sprites as quads
// whose corners the drawing turns to the camera. Faces go through the build shared with meshes
// (render/face_build.h); sprites through the sprite rules. Relies on the level of the render
// settings.
#include <algorithm>
#include <numeric>
#include <vector>

#include "level/level.h"
#include "render/face_build.h"
#include "render/room_render.h"

namespace {

// A vertex in level coordinates: the room's position added to it, wide enough not to overflow.
void levelPosition(const Room& room, const RoomVertex& v, float* out) {
    out[0] = float(double(room.x) + v.x);
    out[1] = float(v.y);
    out[2] = float(double(room.z) + v.z);
}

void greyColour(float grey, float* out) {
    out[0] = out[1] = out[2] = grey;
    out[3] = 1.0f;
}

// N is the corner count of each face, 4 for quads and 3 for triangles as the calls below pass it.
// The callback writes each corner's position in level coordinates and its grey from the room
// shading rule, and leaves the third array it is handed untouched.
template <int N, typename Face>
void buildRoomGroup(const RenderSettings& settings, const Room& room, const Face* faces,
                    int32_t count, TexturedFaceGroup& group, MeshFaults& faults) {
    const Level& level = *settings.level;
    buildTexturedFaces<N>(settings, room.vertexCount, faces, count, CornerArrays{true, false},
                          group, faults, [&](uint16_t v, float* position, float* colour, float*) {
                              const RoomVertex& vertex = room.vertices[v];
                              levelPosition(room, vertex, position);
                              greyColour(roomVertexGrey(level.generation, vertex), colour);
                          });
}

// The room is taken as non-const because its quads and triangles are sorted by page in place
// before the two groups are built. Both groups share one MeshFaults, which is tallied into
// roomBuildFaults.
RenderMesh* buildGeometry(const RenderSettings& settings, Room& room) {
    const Level& level = *settings.level;
    sortFacesByPage(level, room.quads, room.quadCount);
    sortFacesByPage(level, room.triangles, room.triangleCount);
    MeshFaults faults;
    RenderMesh geometry{};
    buildRoomGroup<4>(settings, room, room.quads, room.quadCount, geometry.texturedQuadGroup,
                      faults);
    buildRoomGroup<3>(settings, room, room.triangles, room.triangleCount,
                      geometry.texturedTriangleGroup, faults);
    tallyRoomFaults(roomBuildFaults, faults);
    // A room none of whose faces could be drawn gets no record, so its geometry stays null.
    if (faults.drawnTexturedFaces == 0) return nullptr;
    // The record is zero-filled, then the whole stack mesh is copied in. The arrays the group
    // build made now belong to the record, and releaseRenderMesh frees them.
    RenderMesh* record = static_cast<RenderMesh*>(allocZeroed(sizeof(RenderMesh)));
    *record = geometry;
    return record;
}

// A room adds its number of faulty sprites to faces and one to meshes, which the warning reports
// as rooms: 3 bad sprites in one room give faces 3 and meshes 1. A count of zero leaves the tally
// as it is, so rooms without that fault are not counted.
void addSpriteFault(RenderFaultCount& count, int32_t sprites) {
    if (sprites <= 0) return;
    count.faces += sprites;
    count.meshes += 1;
}

// The sprites that can be drawn, in page order; the others are tallied by their fault.
void buildSprites(const RenderSettings& settings, const Room& room, RoomRender& out) {
    const Level& level = *settings.level;
    if (room.sprites == nullptr || room.spriteCount <= 0) return;
    // One counter for each SpriteFault value, indexed by that value. The SpriteSound count is kept
    // here but never reported.
    int32_t missing[4] = {};
    std::vector<SpriteArea> areas;
    std::vector<uint16_t> vertices;
    for (int32_t s = 0; s < room.spriteCount; ++s) {
        const RoomSprite& sprite = room.sprites[s];
        const SpriteFault fault = roomSpriteFault(level, room, sprite);
        ++missing[fault];
        // Only sound sprites go on. areas and vertices grow in step, so index i of both is the
        // same sprite.
        if (fault != SpriteSound) continue;
        areas.push_back(spriteAreaOf(level.spriteTextures[sprite.texture]));
        vertices.push_back(sprite.vertex);
    }
    addSpriteFault(roomSpriteFaults.missingVertices, missing[SpriteMissingVertex]);
    addSpriteFault(roomSpriteFaults.missingTextures, missing[SpriteMissingTexture]);
    addSpriteFault(roomSpriteFaults.missingPages, missing[SpriteMissingPage]);
    const int32_t drawn = int32_t(areas.size());
    // With no drawable sprite nothing is allocated, and out.sprites stays null.
    if (drawn == 0) return;

    // The indices are stable-sorted by page, so sprites on the same page keep their room order:
    // pages 2, 0, 2 give the order 1, 0, 2.
    std::vector<int32_t> order(areas.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return areas[a].page < areas[b].page; });

    out.sprites = static_cast<RenderMesh*>(allocZeroed(sizeof(RenderMesh)));
    TexturedFaceGroup& quads = out.sprites->texturedQuadGroup;
    // Each quad has 4 corners, with 3 position floats, 4 colour floats and 2 texture floats per
    // corner. Five sprites give 20 corners, so 60, 80 and 40 floats. The vertex array is only
    // allocated here; drawRoomSprites writes it for each frame.
    const size_t corners = size_t(drawn) * 4;
    quads.faceCount = drawn;
    quads.vertexArray = allocFloats(corners * 3);
    quads.colourArray = allocFloats(corners * 4);
    quads.texCoordArray = allocFloats(corners * 2);
    quads.faceTextures = static_cast<GLuint*>(allocZeroed(sizeof(GLuint) * size_t(drawn)));
    // These two arrays hold one entry per sprite, not per corner: 3 floats for the position and 4
    // for the offsets.
    out.spritePositions = allocFloats(size_t(drawn) * 3);
    out.spriteOffsets = allocFloats(size_t(drawn) * 4);
    for (int32_t k = 0; k < drawn; ++k) {
        const SpriteArea& area = areas[order[k]];
        const RoomVertex& vertex = room.vertices[vertices[order[k]]];
        levelPosition(room, vertex, out.spritePositions + k * 3);
        std::copy(area.offsets, area.offsets + 4, out.spriteOffsets + k * 4);
        // One texture per quad, found by page through the replaceable lookup.
        quads.faceTextures[k] = pageTextureLookup(settings, area.page);
        // Corners top-left, top-right, bottom-right, bottom-left, as spriteCorners lays them.
        const float* t = area.texCoords;
        // From the corner order above, t[0] and t[2] are the left and right u values, and t[1] and
        // t[3] are the top and bottom v values.
        const float texCoords[8] = {t[0], t[1], t[2], t[1], t[2], t[3], t[0], t[3]};
        std::copy(texCoords, texCoords + 8, quads.texCoordArray + k * 8);
        // All four corners take the grey of the sprite's single vertex.
        const float grey = roomVertexGrey(level.generation, vertex);
        for (int c = 0; c < 4; ++c) greyColour(grey, quads.colourArray + (k * 4 + c) * 4);
    }
}

}  // namespace

RoomRender buildRoomRender(const RenderSettings& settings, int32_t roomIndex) {
    RoomRender record{};
    const Level* level = settings.level;
    // A missing level, a missing room array or an out-of-range index gives the all-null record,
    // which releaseRoomRender accepts.
    if (level == nullptr || level->rooms == nullptr || roomIndex < 0 ||
        roomIndex >= level->roomCount) {
        return record;
    }
    Room& room = level->rooms[roomIndex];
    record.geometry = buildGeometry(settings, room);
    buildSprites(settings, room, record);
    return record;
}

// releaseRenderMesh nulls both mesh slots, and the reset below clears the rest, so releasing the
// same record twice does nothing.
void releaseRoomRender(RoomRender& room) {
    releaseRenderMesh(&room.geometry);
    releaseRenderMesh(&room.sprites);
    freeIfSet(room.spritePositions);
    freeIfSet(room.spriteOffsets);
    room = RoomRender{};
}
