// The `Level` as JSON, field by field in the record's order. Records the reader keeps as read
// (portals, sectors, TR4 lights, state changes, ...) are arrays of their bytes; the unnamed bytes
// of animations and static meshes appear as "byte4" and "rest" as level.h names them. Moveables
// and items also carry their object's common "name" and "kind" where it has one.
#include "level_json.h"

#include "export/json_writer.h"
#include "model/object_names.h"

namespace {

// Writes each record of a table as an array of its `stride` bytes, so the table is an array of
// byte arrays; for example the palette's 256 records of stride 3 become 256 arrays of 3 numbers.
// The key is always written, and its value is null when the table is missing or the count is zero
// or negative.
void bytesRecords(JsonWriter& json, const char* name, const uint8_t* table, int64_t count, int stride) {
    json.key(name);
    if (!table || count <= 0) {
        json.null();
        return;
    }
    json.beginArray();
    // The offset is worked out in 64 bits because i is int64_t; with stride 3, record 2 starts at
    // byte 6 of the table.
    for (int64_t i = 0; i < count; ++i) json.numberArray(table + i * stride, stride);
    json.endArray();
}

// Lets a table of fixed-size records be passed to bytesRecords, which then writes each record's
// sizeof(T) bytes as they lie in memory.
template <typename T>
const uint8_t* bytesOf(const T* table) {
    return reinterpret_cast<const uint8_t*>(table);
}

// An array of objects, one per record, written by `record`; null when absent.
template <typename T, typename Write>
void records(JsonWriter& json, const char* name, const T* table, int64_t count, Write record) {
    // The key comes before the check, so an absent table still appears, with null as its value,
    // and the document keeps the same keys from level to level.
    json.key(name);
    if (!table || count <= 0) {
        json.null();
        return;
    }
    json.beginArray();
    for (int64_t i = 0; i < count; ++i) {
        json.beginObject();
        // The callback writes only the fields of one record, because the object around them is
        // opened and closed here. The writer places the commas between records and between fields.
        record(table[i]);
        json.endObject();
    }
    json.endArray();
}

// "name" and "kind" of an object id in the level's generation; nothing for an id without a name.
void objectName(JsonWriter& json, int32_t generation, int64_t objectId) {
    // Writes both "name" and "kind" or neither. Readers of the JSON must therefore treat the two
    // keys as optional on moveables and items.
    const ObjectName* name = objectNameOf(generation, objectId);
    if (name == nullptr) return;
    json.field("name", name->name);
    json.field("kind", name->kind);
}

// Quads pass 4 corners and triangles pass 3; a null corner table would come out as null.
void faceVertices(JsonWriter& json, const uint16_t* corners, int n) {
    json.key("vertices");
    json.numberArray(corners, n);
}

void quads(JsonWriter& json, const char* name, const Quad* table, int64_t count) {
    records(json, name, table, count, [&](const Quad& q) {
        faceVertices(json, q.vertices, 4);
        json.field("texture", q.texture);
    });
}

void triangles(JsonWriter& json, const char* name, const Triangle* table, int64_t count) {
    records(json, name, table, count, [&](const Triangle& t) {
        faceVertices(json, t.vertices, 3);
        json.field("texture", t.texture);
    });
}

void vertices16(JsonWriter& json, const char* name, const Vertex16* table, int64_t count) {
    records(json, name, table, count, [&](const Vertex16& v) {
        json.field("x", v.x);
        json.field("y", v.y);
        json.field("z", v.z);
    });
}

// The generation only decides how the room's lights are written. Every other field is written the
// same way for all generations.
void room(JsonWriter& json, const Room& r, LevelVersion generation) {
    json.field("x", r.x);
    json.field("z", r.z);
    json.field("info3", r.info3);
    json.field("info4", r.info4);
    json.field("dataWordCount", r.dataWordCount);
    // The count is forced to 0 when data is null, so "data" becomes null and nothing is read from
    // the missing table. "dataWordCount" is still written as stored.
    json.numbers("data", r.data, r.data ? r.dataWordCount : 0);
    json.field("vertexCount", r.vertexCount);
    records(json, "vertices", r.vertices, r.vertexCount, [&](const RoomVertex& v) {
        json.field("x", v.x);
        json.field("y", v.y);
        json.field("z", v.z);
        json.field("lighting1", v.lighting1);
        json.field("attributes", v.attributes);
        json.field("lighting2", v.lighting2);
    });
    json.field("quadCount", r.quadCount);
    quads(json, "quads", r.quads, r.quadCount);
    json.field("triangleCount", r.triangleCount);
    triangles(json, "triangles", r.triangles, r.triangleCount);
    json.field("spriteCount", r.spriteCount);
    records(json, "sprites", r.sprites, r.spriteCount, [&](const RoomSprite& s) {
        json.field("vertex", s.vertex);
        json.field("texture", s.texture);
    });
    json.field("portalCount", r.portalCount);
    bytesRecords(json, "portals", bytesOf(r.portals), r.portalCount, sizeof(Portal));
    json.field("sectorCountZ", r.sectorCountZ);
    json.field("sectorCountX", r.sectorCountX);
    // The first count is widened to 64 bits before the multiply, so the product of the two sector
    // counts cannot overflow a narrower type. A room of 10 by 12 sectors gives 120 records of
    // kSectorSize bytes each.
    bytesRecords(json, "sectors", r.sectors, int64_t{r.sectorCountZ} * r.sectorCountX, kSectorSize);
    json.field("ambient1", r.ambient1);
    json.field("ambient2", r.ambient2);
    json.field("ambient3", r.ambient3);
    json.field("lightCount", r.lightCount);
    // In generation 4 the lights stay as byte records of kTr4RoomLightSize. Any other generation
    // reads the same pointer as RoomLight records and writes their named fields.
    if (generation == 4) {
        bytesRecords(json, "lights", r.lights, r.lightCount, kTr4RoomLightSize);
    } else {
        records(json, "lights", reinterpret_cast<const RoomLight*>(r.lights), r.lightCount,
                [&](const RoomLight& l) {
                    json.field("x", l.x);
                    json.field("y", l.y);
                    json.field("z", l.z);
                    json.field("intensity1", l.intensity1);
                    json.field("intensity2", l.intensity2);
                    json.field("fade1", l.fade1);
                    json.field("fade2", l.fade2);
                });
    }
    json.field("roomStaticMeshCount", r.roomStaticMeshCount);
    records(json, "roomStaticMeshes", r.roomStaticMeshes, r.roomStaticMeshCount,
            [&](const RoomStaticMesh& s) {
                json.field("x", s.x);
                json.field("y", s.y);
                json.field("z", s.z);
                json.field("angle", s.angle);
                json.field("light1", s.light1);
                json.field("light2", s.light2);
                json.field("objectId", s.objectId);
            });
    json.field("alternateRoom", r.alternateRoom);
    json.field("flags", r.flags);
    // The length is always 3. A null extraBytes comes out as null.
    json.numbers("extraBytes", r.extraBytes, 3);
}

void mesh(JsonWriter& json, const Mesh& m) {
    // The centre is written as 3 numbers, and as null if the pointer is null.
    json.numbers("centre", m.centre, 3);
    json.field("meshInfo", m.meshInfo);
    json.field("vertexCount", m.vertexCount);
    vertices16(json, "vertices", m.vertices, m.vertexCount);
    json.field("normalCount", m.normalCount);
    vertices16(json, "normals", m.normals, m.normalCount);
    // The length of the vertex lights comes from normalCount. A mesh without vertexLights gets
    // null here.
    json.numbers("vertexLights", m.vertexLights, m.normalCount);
    json.field("texturedQuadCount", m.texturedQuadCount);
    quads(json, "texturedQuads", m.texturedQuads, m.texturedQuadCount);
    json.field("texturedTriangleCount", m.texturedTriangleCount);
    triangles(json, "texturedTriangles", m.texturedTriangles, m.texturedTriangleCount);
    json.field("colouredQuadCount", m.colouredQuadCount);
    quads(json, "colouredQuads", m.colouredQuads, m.colouredQuadCount);
    json.field("colouredTriangleCount", m.colouredTriangleCount);
    triangles(json, "colouredTriangles", m.colouredTriangles, m.colouredTriangleCount);
}

}  // namespace

// Writes the whole level as one top-level object, with keys in the order of the record. The count
// fields sit next to their tables, so the stored counts can be compared with what follows them.
void writeLevelJson(const Level& level, std::FILE* out) {
    // The writer buffers its output and flushes in its destructor, so the document is only
    // complete in `out` once this function returns.
    JsonWriter json(out, JsonWriter::Layout::Lines);
    const LevelVersion generation = level.generation;
    json.beginObject();
    json.key("path");
    // A level without a path still gets a "path" key, with null as its value.
    if (level.path) {
        json.text(level.path);
    } else {
        json.null();
    }
    json.field("versionWord", level.versionWord);
    json.field("generation", level.generation);
    // The 2-D tables are passed through the address of their first element and walked as flat
    // bytes: 256 records of 3 bytes here, and 256 of 4 for palette32.
    bytesRecords(json, "palette", &level.palette[0][0], 256, 3);
    bytesRecords(json, "palette32", &level.palette32[0][0], 256, 4);
    json.field("pageCount", level.pageCount);
    // The pixel count is 0 unless pageCount is positive, so a zero or negative page count gives
    // null for both page tables. The multiply is done in 64 bits: 10 pages give 10 * kPagePixels
    // numbers per table.
    const int64_t pixels = level.pageCount > 0 ? int64_t{level.pageCount} * kPagePixels : 0;
    json.numbers("pages8", level.pages8, pixels);
    // pages16 uses the same number of elements as pages8.
    json.numbers("pages16", level.pages16, pixels);

    json.field("reserved", level.reserved);
    json.field("roomCount", level.roomCount);
    // The room writer is given the level's generation, which it needs to pick the layout of the
    // lights.
    records(json, "rooms", level.rooms, level.roomCount, [&](const Room& r) { room(json, r, generation); });
    json.field("floorDataCount", level.floorDataCount);
    json.numbers("floorData", level.floorData, level.floorDataCount);

    json.field("meshCount", level.meshCount);
    records(json, "meshes", level.meshes, level.meshCount, [&](const Mesh& m) { mesh(json, m); });

    json.field("animationCount", level.animationCount);
    records(json, "animations", level.animations, level.animationCount, [&](const Animation& a) {
        json.field("frameOffset", a.frameOffset);
        json.field("byte4", a.byte4);
        json.field("frameSize", a.frameSize);
        // The whole rest array is written, its length taken from its size in bytes.
        json.numbers("rest", a.rest, sizeof a.rest);
    });
    json.field("stateChangeCount", level.stateChangeCount);
    bytesRecords(json, "stateChanges", bytesOf(level.stateChanges), level.stateChangeCount,
                 sizeof(StateChange));
    json.field("animDispatchCount", level.animDispatchCount);
    bytesRecords(json, "animDispatches", bytesOf(level.animDispatches), level.animDispatchCount,
                 sizeof(AnimDispatch));
    json.field("animCommandCount", level.animCommandCount);
    json.numbers("animCommands", level.animCommands, level.animCommandCount);
    json.field("meshTreeCount", level.meshTreeCount);
    json.numbers("meshTrees", level.meshTrees, level.meshTreeCount);
    json.field("frameCount", level.frameCount);
    json.numbers("frames", level.frames, level.frameCount);
    json.field("moveableCount", level.moveableCount);
    records(json, "moveables", level.moveables, level.moveableCount, [&](const Moveable& m) {
        json.field("objectId", m.objectId);
        // "name" and "kind", when the id has a common name, sit between "objectId" and
        // "meshCount".
        objectName(json, level.generation, m.objectId);
        json.field("meshCount", m.meshCount);
        json.field("startingMesh", m.startingMesh);
        json.field("meshTreeIndex", m.meshTreeIndex);
        json.field("frameOffset", m.frameOffset);
        json.field("animationIndex", m.animationIndex);
    });
    json.field("staticMeshCount", level.staticMeshCount);
    records(json, "staticMeshes", level.staticMeshes, level.staticMeshCount, [&](const StaticMesh& s) {
        json.field("objectId", s.objectId);
        json.field("mesh", s.mesh);
        json.numbers("rest", s.rest, sizeof s.rest);
    });

    json.field("objectTextureCount", level.objectTextureCount);
    records(json, "objectTextures", level.objectTextures, level.objectTextureCount,
            [&](const ObjectTexture& t) {
                json.field("attribute", t.attribute);
                json.field("page", t.page);
                json.key("corners");
                json.beginArray();
                for (const ObjectTextureCorner& c : t.corners) {
                    json.beginObject();
                    json.field("xFlag", c.xFlag);
                    json.field("xPixel", c.xPixel);
                    json.field("yFlag", c.yFlag);
                    json.field("yPixel", c.yPixel);
                    json.endObject();
                }
                json.endArray();
            });
    json.field("spriteTextureCount", level.spriteTextureCount);
    bytesRecords(json, "spriteTextures", bytesOf(level.spriteTextures), level.spriteTextureCount,
                 sizeof(SpriteTexture));
    json.field("spriteSequenceCount", level.spriteSequenceCount);
    bytesRecords(json, "spriteSequences", bytesOf(level.spriteSequences), level.spriteSequenceCount,
                 sizeof(SpriteSequence));
    json.field("cameraCount", level.cameraCount);
    bytesRecords(json, "cameras", bytesOf(level.cameras), level.cameraCount, sizeof(Camera));
    json.field("soundSourceCount", level.soundSourceCount);
    // The size of a sound source record depends on the generation, so the stride comes from
    // soundSourceStride rather than a struct size.
    bytesRecords(json, "soundSources", level.soundSources, level.soundSourceCount,
                 soundSourceStride(generation));
    json.field("boxCount", level.boxCount);
    records(json, "boxes", level.boxes, level.boxCount, [&](const Box& b) {
        json.numbers("extent", b.extent, 4);
        // Read by value: the words of a packed record may sit off their natural alignment.
        json.key("words");
        json.beginArray();
        json.number(b.words[0]);
        json.number(b.words[1]);
        json.endArray();
    });
    json.field("overlapCount", level.overlapCount);
    json.numbers("overlaps", level.overlaps, level.overlapCount);
    // Zones have no count of their own: one record per box, each zoneStride(generation) bytes
    // long. A zero or negative boxCount gives null.
    bytesRecords(json, "zones", level.zones, level.boxCount, zoneStride(generation));
    json.field("animatedTextureCount", level.animatedTextureCount);
    json.numbers("animatedTextures", level.animatedTextures, level.animatedTextureCount);
    json.field("itemCount", level.itemCount);
    records(json, "items", level.items, level.itemCount, [&](const Item& i) {
        json.field("objectId", i.objectId);
        objectName(json, level.generation, i.objectId);
        json.field("room", i.room);
        json.field("x", i.x);
        json.field("y", i.y);
        json.field("z", i.z);
        json.field("angle", i.angle);
        json.field("light1", i.light1);
        json.field("light2", i.light2);
        json.field("flags", i.flags);
    });
    // The length is kLightMapSize only when the light map exists, and null otherwise. soundMap
    // below follows the same rule with kSoundMapEntries.
    json.numbers("lightMap", level.lightMap, level.lightMap ? kLightMapSize : 0);
    json.field("cinematicFrameCount", level.cinematicFrameCount);
    bytesRecords(json, "cinematicFrames", level.cinematicFrames, level.cinematicFrameCount,
                 cinematicFrameStride(generation));
    json.field("demoDataCount", level.demoDataCount);
    json.numbers("demoData", level.demoData, level.demoDataCount);
    json.numbers("soundMap", level.soundMap, level.soundMap ? kSoundMapEntries : 0);
    json.field("soundDetailCount", level.soundDetailCount);
    bytesRecords(json, "soundDetails", bytesOf(level.soundDetails), level.soundDetailCount,
                 sizeof(SoundDetail));
    json.field("sampleIndexCount", level.sampleIndexCount);
    json.numbers("sampleIndices", level.sampleIndices, level.sampleIndexCount);
    // Closing the top-level object puts the closing brace on its own line and ends the output with
    // a newline.
    json.endObject();
}
