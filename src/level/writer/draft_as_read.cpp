// What the reader gives back for a written draft: the draft with the reader's documented
// conversions applied, so round trips can compare whole levels. Relies on the writer's own file
// layouts (writer_internal.h) for the two conversions that depend on the file's bytes: TR1 frame
// sizes and the TR1 frame rewrite.
#include "level/writer/writer_internal.h"

namespace {

// The reader's TR1 frame rewrite, on the file's frame words: from word 0, each frame's rotation
// pairs move down one word (high word first), the frame keeping its 10 + 2n words. Stops where a
// frame would run past the table, as the reader refuses such files anyway.
void rewriteTr1Frames(std::vector<uint16_t>& words) {
    size_t j = 0;
    while (j + 9 < words.size()) {
        const size_t n = words[j + 9];
        if (j + 10 + 2 * n > words.size()) break;
        for (size_t t = 0; t < n; ++t) words[j + 9 + 2 * t] = words[j + 11 + 2 * t];
        j += 10 + 2 * n;
    }
}

void clearBit15(uint16_t& word) { word &= 0x7FFF; }

// A TR5 room: vertices with their colours and without light values, its layers (one of
// everything unless the draft gives them), faces counting from the room's first vertex, and none
// of the records TR5 rooms lack.
void tr5RoomAsRead(RoomDraft& room) {
    std::vector<uint32_t> colours;
    for (size_t i = 0; i < room.vertices.size(); ++i) colours.push_back(tr5VertexColour(room, i));
    room.vertexColours = colours;
    for (RoomVertex& v : room.vertices) v.lighting1 = v.attributes = v.lighting2 = 0;
    if (room.layers.empty()) {
        room.layers = {RoomLayer{uint16_t(room.vertices.size()), uint16_t(room.quads.size()),
                                 uint16_t(room.triangles.size())}};
    }
    room.tr5FacesCountFromRoom = false;
    room.sprites.clear();
    room.lights.clear();
    room.tr4Lights.clear();
    room.extraBytes = {};
    room.ambient3 = 0;
    for (Quad& q : room.quads) clearBit15(q.texture);
    for (Triangle& t : room.triangles) clearBit15(t.texture);
}

void roomAsRead(RoomDraft& room, LevelVersion version) {
    room.geometryTail.clear();
    room.sectors.resize(size_t{room.sectorCountZ} * room.sectorCountX * kSectorSize, 0);
    if (isTr5(version)) {
        tr5RoomAsRead(room);
        return;
    }
    room.vertexColours.clear();
    room.layers.clear();
    room.tr5FacesCountFromRoom = false;
    room.tr5Lights.clear();
    room.tr5FogBulbs.clear();
    if (version == 1) {
        for (RoomVertex& v : room.vertices) {
            v.attributes = 0;
            v.lighting2 = v.lighting1;
        }
        for (RoomLight& light : room.lights) {
            light.intensity2 = light.intensity1;
            light.fade2 = light.fade1;
        }
        for (RoomStaticMesh& placed : room.roomStaticMeshes) placed.light2 = placed.light1;
        room.ambient2 = room.ambient1;
        room.ambient3 = 0;
    }
    if (isTr3OrLater(version)) {
        room.ambient3 = 0;
        for (Quad& q : room.quads) clearBit15(q.texture);
        for (Triangle& t : room.triangles) clearBit15(t.texture);
        for (RoomSprite& s : room.sprites) clearBit15(s.texture);
    } else {
        room.extraBytes = {};
    }
    if (hasTr4Records(version)) {
        room.lights.clear();
    } else {
        room.tr4Lights.clear();
    }
}

void meshAsRead(MeshDraft& mesh, LevelVersion version) {
    mesh.tr4FaceTail = 0;
    if (!mesh.rawWords.empty()) return;
    if (!mesh.vertexLights.empty()) mesh.normals.clear();
    if (hasTr4Records(version)) {
        mesh.colouredQuads.clear();
        mesh.colouredTriangles.clear();
    }
}

template <typename T>
void resizeToRecords(std::vector<T>& table, size_t stride) {
    table.resize((table.size() + stride - 1) / stride * stride, T{});
}

}  // namespace

LevelDraft draftAsRead(const LevelDraft& draft, LevelVersion version) {
    using namespace writer;
    LevelDraft read = draft;
    read.versionWord = draft.versionWord ? *draft.versionWord : versionWordFor(version);

    const size_t pageCount = pageCountOf(draft);
    read.pages8.resize(pageCount * kPagePixels, 0);
    read.pages16.resize(pageCount * kPagePixels, 0);
    if (version == 1) {
        for (size_t i = 0; i < read.pages8.size(); ++i) {
            read.pages16[i] = pixel16FromPalette(draft, read.pages8[i]);
        }
    }
    if (isTr5(version)) {
        read.pages32 = pages32Of(draft, pageCount);
    } else {
        read.pages32.clear();
    }
    if (hasChunkedFront(version)) read.pages8.clear();
    if (version != 1 && version != 2 && version != 3) read.palette = {};
    if (!hasFrontPalettes(version)) read.palette32 = {};

    for (RoomDraft& room : read.rooms) roomAsRead(room, version);

    if (!draft.meshPointers.empty()) {
        read.meshes.clear();
        for (uint32_t pointer : draft.meshPointers) {
            MeshDraft found;
            for (size_t i = 0; i < draft.meshes.size(); ++i) {
                if (meshOffsetInData(draft, version, i) == pointer) {
                    found = draft.meshes[i];
                    break;
                }
            }
            read.meshes.push_back(found);
        }
        read.meshPointers.clear();
    }
    read.meshDataTail.clear();
    for (MeshDraft& mesh : read.meshes) meshAsRead(mesh, version);

    if (version == 1) {
        std::vector<uint16_t> file = tr1FileFrames(draft);
        for (Animation& animation : read.animations) {
            const size_t first = animation.frameOffset / 2;
            const unsigned count = first + 9 < file.size() ? file[first + 9] & 0xFF : 0;
            animation.frameSize = static_cast<uint8_t>((count + 5) * 2);
        }
        rewriteTr1Frames(file);
        read.frames = file;
    }
    read.frameRotationCounts.clear();

    if (hasTr4Records(version)) {
        for (ObjectTexture& texture : read.objectTextures) clearBit15(texture.page);
    }
    resizeToRecords(read.soundSources, soundSourceStride(version));
    if (version == 1 && !draft.tr1Boxes.empty()) {
        read.boxes.clear();
        for (const Tr1Box& file : draft.tr1Boxes) {
            Box box{};
            for (int k = 0; k < 4; ++k) box.extent[k] = static_cast<uint8_t>(file.values[k] / 1024);
            box.words[0] = file.words[0];
            box.words[1] = file.words[1];
            read.boxes.push_back(box);
        }
    }
    read.tr1Boxes.clear();
    read.zones.resize(read.boxes.size() * zoneStride(version), 0);
    if (version == 1) {
        for (Item& item : read.items) item.light2 = item.light1;
    }
    read.lightMap.resize(kLightMapSize, 0);
    if (hasTr4Records(version)) read.lightMap.assign(kLightMapSize, 0);
    resizeToRecords(read.cinematicFrames, cinematicFrameStride(version));
    read.soundMap.resize(size_t(soundMapEntries(version)), 0);
    if (version == 1) {
        read.soundMap.assign(size_t(soundMapEntries(version)), 0);
        read.sampleIndices.clear();
    }

    read.tr4HeaderWords = {};
    read.tr4Chunk1.clear();
    read.tr4Chunk3.clear();
    read.droppedByteFill = 0;
    read.tr4SkippedRecords.clear();
    read.tr4CinematicCountHigh = 0;
    read.tr5LaraType = read.tr5WeatherType = 0;
    return read;
}
