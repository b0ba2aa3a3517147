// The level data in each generation's layout: rooms, floor data, meshes, animation and model
// tables and the remaining sections, in file order, recording where each section lands.
// Relies on ByteSink, mesh encoding, the TR1 frame layout and TR5's rooms (writer_internal.h).
#include <algorithm>
#include <stdexcept>
#include <string>

#include "level/writer/writer_internal.h"

namespace writer {

namespace {

template <typename T>
uint32_t count32(const std::vector<T>& table) {
    return static_cast<uint32_t>(table.size());
}

// Rejects counts that do not fit an unsigned 16-bit count word, rather than letting them wrap. For
// example, 65536 throws.
uint16_t count16(size_t count, const char* what) {
    if (count > 0xFFFF) throw std::length_error(std::string("level writer: too many ") + what);
    return static_cast<uint16_t>(count);
}

int16_t signedCount16(size_t count, const char* what) {
    // The limit is 0x7FFF so the signed count word never reads back negative. For example, 32768
    // throws.
    if (count > 0x7FFF) throw std::length_error(std::string("level writer: too many ") + what);
    return static_cast<int16_t>(count);
}

// Writes one generation's level data in file order into the caller's vector. While writing, it
// records in the caller's map the position where each named count and table begins.
class LevelDataWriter {
public:
    LevelDataWriter(const LevelDraft& draft, LevelVersion version, std::vector<uint8_t>& bytes,
                    SectionOffsets& offsets)
        : draft_(draft), version_(version), out_(bytes), offsets_(offsets) {}

    // The call order is the file order; the reader expects these sections in this sequence.
    void write() {
        writeRooms();
        writeMeshes();
        writeModelTables();
        writeRemainingSections();
        mark("end");
    }

private:
    // A later mark under the same name overwrites the earlier one.
    void mark(const std::string& name) { offsets_[name] = out_.position(); }

    void writeRooms() {
        mark("reserved");
        out_.u32(draft_.reserved);
        mark("roomCount");
        out_.u16(count16(draft_.rooms.size(), "rooms"));
        // The extra zero word pads the room count to four bytes.
        if (isTr5(version_)) out_.u16(0);  // TR5's count takes four bytes
        mark("rooms");
        for (size_t i = 0; i < draft_.rooms.size(); ++i) {
            // Each room's name prefixes its own marks, such as "rooms[2].lightCount".
            const std::string name = "rooms[" + std::to_string(i) + "]";
            if (isTr5(version_)) {
                writeTr5Room(draft_.rooms[i], out_, offsets_, name);
            } else {
                writeRoom(draft_.rooms[i], name);
            }
        }
        mark("floorDataCount");
        out_.u32(count32(draft_.floorData));
        mark("floorData");
        out_.records(draft_.floorData);
    }

    void writeRoom(const RoomDraft& room, const std::string& name) {
        mark(name);
        out_.i32(room.x);
        out_.i32(room.z);
        out_.i32(room.info3);
        out_.i32(room.info4);

        // The geometry is built in its own buffer because the room stores its size in words before
        // the geometry itself.
        std::vector<uint8_t> geometry;
        ByteSink data(geometry);
        data.i16(signedCount16(room.vertices.size(), "room vertices"));
        for (const RoomVertex& v : room.vertices) {
            // TR1 vertices keep only position and the first lighting value, 8 bytes each. Later
            // generations copy the whole vertex record.
            if (isTr1(version_)) {
                data.i16(v.x);
                data.i16(v.y);
                data.i16(v.z);
                data.i16(v.lighting1);
            } else {
                data.raw(&v, sizeof v);
            }
        }
        data.i16(signedCount16(room.quads.size(), "room quads"));
        data.records(room.quads);
        data.i16(signedCount16(room.triangles.size(), "room triangles"));
        data.records(room.triangles);
        data.i16(signedCount16(room.sprites.size(), "room sprites"));
        data.records(room.sprites);
        data.records(room.geometryTail);

        mark(name + ".dataWordCount");
        // The byte count is halved into words. An odd byte count from geometryTail loses its last
        // byte from the count.
        out_.u32(static_cast<uint32_t>(geometry.size() / 2));
        const size_t dataStart = out_.position();
        mark(name + ".data");
        offsets_[name + ".vertexCount"] = dataStart;
        // The count positions are worked out rather than marked, because the geometry goes out in
        // one piece. For example, 3 TR1 vertices put quadCount at dataStart + 2 + 24 = dataStart +
        // 26.
        const size_t vertexBytes = room.vertices.size() * (isTr1(version_) ? 8 : 12);
        offsets_[name + ".quadCount"] = dataStart + 2 + vertexBytes;
        const size_t quadBytes = room.quads.size() * sizeof(Quad);
        offsets_[name + ".triangleCount"] = dataStart + 4 + vertexBytes + quadBytes;
        offsets_[name + ".spriteCount"] =
            dataStart + 6 + vertexBytes + quadBytes + room.triangles.size() * sizeof(Triangle);
        out_.records(geometry);

        mark(name + ".portalCount");
        out_.u16(count16(room.portals.size(), "portals"));
        out_.records(room.portals);
        mark(name + ".sectorCountZ");
        out_.u16(room.sectorCountZ);
        out_.u16(room.sectorCountX);
        // The sector bytes are sized by the two counts just written, so the table always matches
        // them.
        out_.exactly(room.sectors, size_t{room.sectorCountZ} * room.sectorCountX * kSectorSize);

        // TR1 writes one ambient value, TR3 and later write two, and the remaining generations
        // write three.
        if (isTr1(version_)) {
            out_.i16(room.ambient1);
        } else if (isTr3OrLater(version_)) {
            out_.i16(room.ambient1);
            out_.i16(room.ambient2);
        } else {
            out_.i16(room.ambient1);
            out_.i16(room.ambient2);
            out_.i16(room.ambient3);
        }

        mark(name + ".lightCount");
        // Generations with TR4 records write their own light list. The other generations write
        // RoomLight, and TR1 narrows it to position, one intensity and one fade value.
        if (hasTr4Records(version_)) {
            out_.u16(count16(room.tr4Lights.size(), "lights"));
            mark(name + ".lights");
            out_.records(room.tr4Lights);
        } else {
            out_.u16(count16(room.lights.size(), "lights"));
            mark(name + ".lights");
            for (const RoomLight& light : room.lights) {
                if (isTr1(version_)) {
                    out_.i32(light.x);
                    out_.i32(light.y);
                    out_.i32(light.z);
                    out_.u16(light.intensity1);
                    out_.u32(light.fade1);
                } else {
                    out_.raw(&light, sizeof light);
                }
            }
        }

        mark(name + ".roomStaticMeshCount");
        out_.u16(count16(room.roomStaticMeshes.size(), "room static meshes"));
        mark(name + ".roomStaticMeshes");
        for (const RoomStaticMesh& placed : room.roomStaticMeshes) {
            if (isTr1(version_)) {
                out_.i32(placed.x);
                out_.i32(placed.y);
                out_.i32(placed.z);
                out_.u16(placed.angle);
                out_.u16(placed.light1);
                out_.u16(placed.objectId);
            } else {
                out_.raw(&placed, sizeof placed);
            }
        }
        mark(name + ".alternateRoom");
        out_.i16(room.alternateRoom);
        out_.u16(room.flags);
        // TR3 and later add three bytes after the flags.
        if (isTr3OrLater(version_)) out_.raw(room.extraBytes.data(), 3);
    }

    void writeMeshes() {
        std::vector<uint8_t> meshData;
        std::vector<uint32_t> starts;
        for (const MeshDraft& mesh : draft_.meshes) {
            // Each start is taken before its mesh is encoded, so it is the mesh's offset within
            // the mesh data.
            starts.push_back(static_cast<uint32_t>(meshData.size()));
            const std::vector<uint8_t> encoded = encodeMesh(mesh, version_);
            meshData.insert(meshData.end(), encoded.begin(), encoded.end());
        }
        // The tail is appended after the last mesh and is not recorded among the starts.
        ByteSink(meshData).records(draft_.meshDataTail);

        mark("meshDataWordCount");
        out_.u32(static_cast<uint32_t>(meshData.size() / 2));
        mark("meshData");
        const size_t dataStart = out_.position();
        for (size_t i = 0; i < starts.size(); ++i) {
            // The per-mesh offsets add the data's file position, which makes them absolute
            // positions in the level data.
            offsets_["meshes[" + std::to_string(i) + "]"] = dataStart + starts[i];
        }
        out_.records(meshData);
        const std::vector<uint32_t>& pointers =
            draft_.meshPointers.empty() ? starts : draft_.meshPointers;
        mark("meshPointerCount");
        out_.u32(count32(pointers));
        mark("meshPointers");
        out_.records(pointers);
    }

    void writeModelTables() {
        mark("animationCount");
        out_.u32(count32(draft_.animations));
        mark("animations");
        for (size_t i = 0; i < draft_.animations.size(); ++i) {
            offsets_["animations[" + std::to_string(i) + "]"] = out_.position();
            const auto* record = reinterpret_cast<const uint8_t*>(&draft_.animations[i]);
            // This split takes the first 16 and the next 16 bytes of the Animation record, so it
            // relies on that record being at least 32 bytes long.
            if (hasTr4Records(version_)) {
                // TR4 animations carry eight more bytes in the middle, which the reader drops.
                out_.raw(record, 16);
                out_.fill(draft_.droppedByteFill, 8);
                out_.raw(record + 16, 16);
            } else {
                out_.raw(record, sizeof(Animation));
            }
        }
        counted32("stateChangeCount", "stateChanges", draft_.stateChanges);
        counted32("animDispatchCount", "animDispatches", draft_.animDispatches);
        counted32("animCommandCount", "animCommands", draft_.animCommands);
        counted32("meshTreeCount", "meshTrees", draft_.meshTrees);
        mark("frameCount");
        // The count is of the in-memory words. tr1FileFrames starts from a copy of the same vector
        // and only rewrites words in place, so the count also fits the TR1 layout.
        out_.u32(count32(draft_.frames));
        mark("frames");
        out_.records(isTr1(version_) ? tr1FileFrames(draft_) : draft_.frames);
        if (isTr5(version_)) {
            mark("moveableCount");
            out_.u32(count32(draft_.moveables));
            mark("moveables");
            for (const Moveable& moveable : draft_.moveables) {
                out_.raw(&moveable, sizeof moveable);
                // Each TR5 moveable is followed by its own filler word, so the moveables are
                // written one at a time instead of as one block.
                out_.u16(0xFEFF);  // TR5's filler word, as the games' files hold it
            }
        } else {
            counted32("moveableCount", "moveables", draft_.moveables);
        }
        counted32("staticMeshCount", "staticMeshes", draft_.staticMeshes);
    }

    // A 32-bit count and its records, marked under the `Level` field names.
    template <typename T>
    void counted32(const std::string& countName, const std::string& tableName,
                   const std::vector<T>& table) {
        mark(countName);
        out_.u32(count32(table));
        mark(tableName);
        out_.records(table);
    }

    void rawRecords(const std::string& countName, const std::string& tableName,
                    const std::vector<uint8_t>& bytes, size_t stride) {
        // The count rounds up, and exactly pads the table to count whole records. For example, 20
        // bytes at stride 16 give a count of 2 and 32 bytes.
        const size_t count = (bytes.size() + stride - 1) / stride;
        mark(countName);
        out_.i32(static_cast<int32_t>(count));
        mark(tableName);
        out_.exactly(bytes, count * stride);
    }

    void writeObjectTextures() {
        mark("objectTextureCount");
        out_.u32(count32(draft_.objectTextures));
        mark("objectTextures");
        for (const ObjectTexture& texture : draft_.objectTextures) {
            if (isTr5(version_)) {
                writeTr5ObjectTexture(texture);
            } else if (hasTr4Records(version_)) {
                out_.u16(texture.attribute);
                out_.u16(texture.page);
                out_.fill(draft_.droppedByteFill, 2);
                out_.raw(texture.corners, sizeof texture.corners);
                out_.fill(draft_.droppedByteFill, 16);
            } else {
                out_.raw(&texture, sizeof texture);
            }
        }
    }

    // TR5's 40-byte object texture as the games' tools write it: after the corners, the original
    // corner (0, 0), then width and height as floats, the corners' extent in 1/256 texel minus 1.
    void writeTr5ObjectTexture(const ObjectTexture& texture) {
        out_.u16(texture.attribute);
        out_.u16(texture.page);
        out_.fill(draft_.droppedByteFill, 2);
        out_.raw(texture.corners, sizeof texture.corners);
        out_.u32(0);
        out_.u32(0);
        // A fourth corner at (0, 0) marks a triangle, so only the first three corners count toward
        // the extent.
        const bool triangle = texture.corners[3].xPixel == 0 && texture.corners[3].yPixel == 0;
        // The bounds start at the opposite ends of the 0 to 255 pixel range, so the first corner
        // sets both of them.
        int low[2] = {255, 255}, high[2] = {0, 0};
        for (int c = 0; c < (triangle ? 3 : 4); ++c) {
            const int at[2] = {texture.corners[c].xPixel, texture.corners[c].yPixel};
            for (int k = 0; k < 2; ++k) {
                low[k] = std::min(low[k], at[k]);
                high[k] = std::max(high[k], at[k]);
            }
        }
        // For example, x pixels 10, 20 and 15 give (20 - 10 + 1) * 256 - 1 = 2815.
        out_.f32(float((high[0] - low[0] + 1) * 256 - 1));
        out_.f32(float((high[1] - low[1] + 1) * 256 - 1));
        out_.u16(0);
    }

    // The bytes before the sprite textures: TR4's three, which the writer fills, or TR5's marker.
    void writeSpriteMarker() {
        mark("tr4Skip3");
        if (isTr5(version_)) {
            // The string literal "SPR" is four bytes long with its terminating NUL, and all four
            // are written.
            out_.raw("SPR", 4);
        } else {
            out_.fill(draft_.droppedByteFill, 3);
        }
    }

    // The bytes before the object textures: TR4's four, or TR5's count byte and marker.
    void writeTextureMarker() {
        mark("tr4Skip4");
        if (isTr5(version_)) {
            // This byte stands in the count position. "TEX" is written as four bytes including its
            // NUL.
            out_.u8(draft_.droppedByteFill);
            out_.raw("TEX", 4);
        } else {
            out_.fill(draft_.droppedByteFill, 4);
        }
    }

    void writeRemainingSections() {
        // TR1 and TR2 place the object textures before the sprites. TR3 and later place them after
        // the animated textures, as written below.
        if (!isTr3OrLater(version_)) writeObjectTextures();
        if (hasTr4Records(version_)) writeSpriteMarker();
        counted32("spriteTextureCount", "spriteTextures", draft_.spriteTextures);
        counted32("spriteSequenceCount", "spriteSequences", draft_.spriteSequences);
        counted32("cameraCount", "cameras", draft_.cameras);
        rawRecords("soundSourceCount", "soundSources", draft_.soundSources,
                   soundSourceStride(version_));
        if (hasTr4Records(version_)) {
            mark("tr4SkippedRecordCount");
            out_.u32(count32(draft_.tr4SkippedRecords));
            out_.records(draft_.tr4SkippedRecords);
        }

        // A non-empty tr1Boxes table is written as it stands. Otherwise the common boxes are
        // widened to TR1's layout.
        const bool tr1Boxes = isTr1(version_) && !draft_.tr1Boxes.empty();
        const size_t boxCount = tr1Boxes ? draft_.tr1Boxes.size() : draft_.boxes.size();
        mark("boxCount");
        out_.i32(static_cast<int32_t>(boxCount));
        mark("boxes");
        if (tr1Boxes) {
            out_.records(draft_.tr1Boxes);
        } else if (isTr1(version_)) {
            for (const Box& box : draft_.boxes) {
                // Each extent byte is scaled by 1024 into a 32-bit value. For example, 3 becomes
                // 3072.
                for (uint8_t extent : box.extent) out_.i32(int32_t{extent} * 1024);
                out_.i16(box.words[0]);
                out_.i16(box.words[1]);
            }
        } else {
            out_.records(draft_.boxes);
        }
        counted32("overlapCount", "overlaps", draft_.overlaps);
        mark("zones");
        // The zones are sized by the box count just written, whichever box table supplied that
        // count.
        out_.exactly(draft_.zones, boxCount * zoneStride(version_));
        counted32("animatedTextureCount", "animatedTextures", draft_.animatedTextures);
        if (isTr3OrLater(version_)) {
            if (hasTr4Records(version_)) writeTextureMarker();
            writeObjectTextures();
        }

        mark("itemCount");
        out_.i32(static_cast<int32_t>(draft_.items.size()));
        mark("items");
        for (const Item& item : draft_.items) {
            // TR1 items are written field by field, without the rest of the Item record that later
            // generations copy whole.
            if (isTr1(version_)) {
                out_.i16(item.objectId);
                out_.i16(item.room);
                out_.i32(item.x);
                out_.i32(item.y);
                out_.i32(item.z);
                out_.u16(item.angle);
                out_.i16(item.light1);
                out_.i16(item.flags);
            } else {
                out_.raw(&item, sizeof item);
            }
        }
        // The light map is written only for generations without TR4 records.
        if (!hasTr4Records(version_)) {
            mark("lightMap");
            out_.exactly(draft_.lightMap, kLightMapSize);
        }
        if (isTr1(version_)) {
            mark("palette");
            out_.raw(draft_.palette.data(), sizeof draft_.palette);
        }

        // The count rounds up to whole frames, and exactly pads the frame bytes to match it.
        const size_t cinematicCount =
            (draft_.cinematicFrames.size() + cinematicFrameStride(version_) - 1) /
            cinematicFrameStride(version_);
        mark("cinematicFrameCount");
        if (hasTr4Records(version_)) {
            // TR4 keeps a 32-bit count. Its high half comes from the draft, so for example a high
            // value of 1 with 5 frames gives 0x00010005.
            out_.u32(uint32_t{draft_.tr4CinematicCountHigh} << 16 |
                     count16(cinematicCount, "cinematic frames"));
        } else {
            out_.u16(count16(cinematicCount, "cinematic frames"));
        }
        mark("cinematicFrames");
        out_.exactly(draft_.cinematicFrames, cinematicCount * cinematicFrameStride(version_));

        mark("demoDataCount");
        out_.i16(signedCount16(draft_.demoData.size(), "demo data bytes"));
        mark("demoData");
        out_.records(draft_.demoData);

        mark("soundMap");
        // Sound map entries the draft does not supply are written as 0, and entries beyond the
        // count are left out.
        const size_t entries = isTr1(version_) ? 256 : size_t(soundMapEntries(version_));
        for (size_t i = 0; i < entries; ++i) {
            out_.i16(i < draft_.soundMap.size() ? draft_.soundMap[i] : 0);
        }
        mark("soundDetailCount");
        out_.i32(static_cast<int32_t>(draft_.soundDetails.size()));
        mark("soundDetails");
        out_.records(draft_.soundDetails);
        // TR1 has no sample index table.
        if (!isTr1(version_)) {
            mark("sampleIndexCount");
            out_.i32(static_cast<int32_t>(draft_.sampleIndices.size()));
            mark("sampleIndices");
            out_.records(draft_.sampleIndices);
        }
        if (isTr5(version_)) out_.fill(0xCD, 6);  // TR5's level data ends with these
    }

    // The draft and the offset map are held by reference, so both must outlive the writer.
    const LevelDraft& draft_;
    LevelVersion version_;
    ByteSink out_;
    SectionOffsets& offsets_;
};

}  // namespace

void writeLevelData(const LevelDraft& draft, LevelVersion version, std::vector<uint8_t>& out,
                    SectionOffsets& offsets) {
    // A temporary writer appends to out and records in offsets for one call only.
    LevelDataWriter(draft, version, out, offsets).write();
}

}  // namespace writer
