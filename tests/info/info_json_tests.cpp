// The JSON of velkorin-info checked value by value against the Level it came from, for a level
// that fills every section, written in each generation (so each conversion shows in the JSON).
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "json_value.h"
#include "level_json.h"
#include "model/object_names.h"
#include "writer_fixtures.h"

namespace infotest {
namespace {

// Writes the JSON to an anonymous temporary file, takes its size from the position after writing,
// rewinds and reads it back. The string is then trimmed to the bytes actually read; the file is
// deleted when it is closed.
std::string jsonOf(const Level& level) {
    std::FILE* file = std::tmpfile();
    writeLevelJson(level, file);
    std::string text(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    const size_t read = std::fread(text.data(), 1, text.size(), file);
    std::fclose(file);
    text.resize(read);
    return text;
}

// A table of numbers: null when absent, else equal to the array element by element.
template <typename T>
void expectNumbers(const JsonValue& json, const T* table, int64_t count, const std::string& what) {
    // A null pointer, or a count of zero or less, means the table must print as JSON null, not as
    // an empty array.
    if (!table || count <= 0) {
        EXPECT_TRUE(json.isNull()) << what;
        return;
    }
    ASSERT_EQ(int64_t(json.size()), count) << what;
    // Both sides are widened to int64_t, so signed and unsigned elements of any width compare
    // against the parser's integers. The first mismatch ends the helper instead of reporting one
    // failure per element.
    for (int64_t i = 0; i < count; ++i) ASSERT_EQ(json[size_t(i)].number, int64_t(table[i])) << what << "[" << i << "]";
}

// Fixed-size records stored as raw bytes. Record i starts at table + i * stride and must print as
// an array of stride numbers; for example, the palette prints as 256 arrays of 3.
void expectBytes(const JsonValue& json, const uint8_t* table, int64_t count, int stride, const std::string& what) {
    if (!table || count <= 0) {
        EXPECT_TRUE(json.isNull()) << what;
        return;
    }
    ASSERT_EQ(int64_t(json.size()), count) << what;
    for (int64_t i = 0; i < count; ++i) expectNumbers(json[size_t(i)], table + i * stride, stride, what);
}

// "name" and "kind" exactly where the generation's table names the object.
void expectObjectName(const JsonValue& record, int32_t generation, int64_t objectId,
                      const std::string& what) {
    // objectNameOf returns null when the generation's table has no name for the id, and then
    // neither key may appear. Otherwise both keys must match the table's strings.
    const ObjectName* name = objectNameOf(generation, objectId);
    EXPECT_EQ(record.has("name"), name != nullptr) << what << " " << objectId;
    EXPECT_EQ(record.has("kind"), name != nullptr) << what << " " << objectId;
    if (name == nullptr) return;
    EXPECT_EQ(record["name"].text, name->name) << what;
    EXPECT_EQ(record["kind"].text, name->kind) << what;
}

// Each face prints as an object holding a vertices array of corner indices and a texture number;
// quads have 4 corners and triangles 3.
template <typename Face>
void expectFaces(const JsonValue& json, const Face* faces, int count, int corners, const std::string& what) {
    if (!faces || count <= 0) {
        EXPECT_TRUE(json.isNull()) << what;
        return;
    }
    ASSERT_EQ(int(json.size()), count) << what;
    for (int i = 0; i < count; ++i) {
        expectNumbers(json[i]["vertices"], faces[i].vertices, corners, what);
        EXPECT_EQ(json[i]["texture"].number, faces[i].texture) << what;
    }
}

// Compares x, y and z of each Vertex16. The same helper checks normals, which are passed as the
// same type.
void expectVertices16(const JsonValue& json, const Vertex16* table, int count, const std::string& what) {
    if (!table || count <= 0) {
        EXPECT_TRUE(json.isNull()) << what;
        return;
    }
    ASSERT_EQ(int(json.size()), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(json[i]["x"].number, table[i].x) << what;
        EXPECT_EQ(json[i]["y"].number, table[i].y) << what;
        EXPECT_EQ(json[i]["z"].number, table[i].z) << what;
    }
}

// A room is checked through its decoded parts, so its raw data field must always print as null
// while its word count still prints.
void expectRoom(const JsonValue& j, const Room& r, LevelVersion generation) {
    EXPECT_EQ(j["x"].number, r.x);
    EXPECT_EQ(j["z"].number, r.z);
    EXPECT_EQ(j["info3"].number, r.info3);
    EXPECT_EQ(j["info4"].number, r.info4);
    EXPECT_EQ(j["dataWordCount"].number, r.dataWordCount);
    EXPECT_TRUE(j["data"].isNull());
    EXPECT_EQ(j["vertexCount"].number, r.vertexCount);
    // Vertices, sprites, lights and placed static meshes are indexed by their counts with no null
    // check, so each is read only as far as its count.
    for (int i = 0; i < r.vertexCount; ++i) {
        const JsonValue& v = j["vertices"][i];
        EXPECT_EQ(v["x"].number, r.vertices[i].x);
        EXPECT_EQ(v["y"].number, r.vertices[i].y);
        EXPECT_EQ(v["z"].number, r.vertices[i].z);
        EXPECT_EQ(v["lighting1"].number, r.vertices[i].lighting1);
        EXPECT_EQ(v["attributes"].number, r.vertices[i].attributes);
        EXPECT_EQ(v["lighting2"].number, r.vertices[i].lighting2);
    }
    expectFaces(j["quads"], r.quads, r.quadCount, 4, "quads");
    expectFaces(j["triangles"], r.triangles, r.triangleCount, 3, "triangles");
    EXPECT_EQ(j["spriteCount"].number, r.spriteCount);
    for (int i = 0; i < r.spriteCount; ++i) {
        EXPECT_EQ(j["sprites"][i]["vertex"].number, r.sprites[i].vertex);
        EXPECT_EQ(j["sprites"][i]["texture"].number, r.sprites[i].texture);
    }
    // Portals are compared as raw 32-byte records.
    expectBytes(j["portals"], reinterpret_cast<const uint8_t*>(r.portals), r.portalCount, 32, "portals");
    EXPECT_EQ(j["sectorCountZ"].number, r.sectorCountZ);
    EXPECT_EQ(j["sectorCountX"].number, r.sectorCountX);
    // The sector grid holds sectorCountZ times sectorCountX records of kSectorSize bytes each; a 3
    // by 4 room gives 12 records.
    expectBytes(j["sectors"], r.sectors, r.sectorCountZ * r.sectorCountX, kSectorSize, "sectors");
    EXPECT_EQ(j["ambient1"].number, r.ambient1);
    EXPECT_EQ(j["ambient2"].number, r.ambient2);
    EXPECT_EQ(j["ambient3"].number, r.ambient3);
    EXPECT_EQ(j["lightCount"].number, r.lightCount);
    // TR4 room lights are kept as raw records of kTr4RoomLightSize bytes. The other generations'
    // lights are read as RoomLight, with fields for position, intensities and fades.
    if (generation == 4) {
        expectBytes(j["lights"], r.lights, r.lightCount, kTr4RoomLightSize, "TR4 lights");
    } else {
        const RoomLight* lights = reinterpret_cast<const RoomLight*>(r.lights);
        for (int i = 0; i < r.lightCount; ++i) {
            const JsonValue& l = j["lights"][i];
            EXPECT_EQ(l["x"].number, lights[i].x);
            EXPECT_EQ(l["y"].number, lights[i].y);
            EXPECT_EQ(l["z"].number, lights[i].z);
            EXPECT_EQ(l["intensity1"].number, lights[i].intensity1);
            EXPECT_EQ(l["intensity2"].number, lights[i].intensity2);
            EXPECT_EQ(l["fade1"].number, lights[i].fade1);
            EXPECT_EQ(l["fade2"].number, lights[i].fade2);
        }
    }
    for (int i = 0; i < r.roomStaticMeshCount; ++i) {
        const JsonValue& s = j["roomStaticMeshes"][i];
        const RoomStaticMesh& placed = r.roomStaticMeshes[i];
        EXPECT_EQ(s["x"].number, placed.x);
        EXPECT_EQ(s["y"].number, placed.y);
        EXPECT_EQ(s["z"].number, placed.z);
        EXPECT_EQ(s["angle"].number, placed.angle);
        EXPECT_EQ(s["light1"].number, placed.light1);
        EXPECT_EQ(s["light2"].number, placed.light2);
        EXPECT_EQ(s["objectId"].number, placed.objectId);
    }
    EXPECT_EQ(j["alternateRoom"].number, r.alternateRoom);
    EXPECT_EQ(j["flags"].number, r.flags);
    // extraBytes is compared as exactly 3 numbers.
    expectNumbers(j["extraBytes"], r.extraBytes, 3, "extraBytes");
}

void expectMesh(const JsonValue& j, const Mesh& m) {
    expectNumbers(j["centre"], m.centre, 3, "centre");
    EXPECT_EQ(j["meshInfo"].number, m.meshInfo);
    EXPECT_EQ(j["vertexCount"].number, m.vertexCount);
    expectVertices16(j["vertices"], m.vertices, m.vertexCount, "vertices");
    EXPECT_EQ(j["normalCount"].number, m.normalCount);
    // A missing normals or vertexLights pointer is passed with a count of 0, so that table must
    // print as null even though normalCount itself still prints.
    expectVertices16(j["normals"], m.normals, m.normals ? m.normalCount : 0, "normals");
    expectNumbers(j["vertexLights"], m.vertexLights, m.vertexLights ? m.normalCount : 0, "vertexLights");
    EXPECT_EQ(j["texturedQuadCount"].number, m.texturedQuadCount);
    expectFaces(j["texturedQuads"], m.texturedQuads, m.texturedQuadCount, 4, "texturedQuads");
    EXPECT_EQ(j["texturedTriangleCount"].number, m.texturedTriangleCount);
    expectFaces(j["texturedTriangles"], m.texturedTriangles, m.texturedTriangleCount, 3, "texturedTriangles");
    EXPECT_EQ(j["colouredQuadCount"].number, m.colouredQuadCount);
    expectFaces(j["colouredQuads"], m.colouredQuads, m.colouredQuadCount, 4, "colouredQuads");
    EXPECT_EQ(j["colouredTriangleCount"].number, m.colouredTriangleCount);
    expectFaces(j["colouredTriangles"], m.colouredTriangles, m.colouredTriangleCount, 3, "colouredTriangles");
}

class EveryGeneration : public testing::TestWithParam<LevelVersion> {};
// Covers generations 1 to 4 only; the draft is written and read back in each of them.
INSTANTIATE_TEST_SUITE_P(Info, EveryGeneration, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<LevelVersion>& info) { return "TR" + std::to_string(info.param); });

TEST_P(EveryGeneration, JsonHoldsEveryRecordOfAFullLevel) {
    const LevelVersion version = GetParam();
    // roundTrip writes the rich draft in the given generation and loads it again. The Level
    // therefore holds what the reader produces after that generation's conversions, and the JSON
    // is compared against it rather than against the draft.
    OwnedLevel level = writertest::roundTrip(writertest::richDraft(version), version);
    const JsonValue j = parseJson(jsonOf(*level));
    const Level& l = *level;

    // The round trip gives the level the path "draft", which the JSON must repeat.
    EXPECT_EQ(j["path"].text, "draft");
    EXPECT_EQ(j["versionWord"].number, l.versionWord);
    EXPECT_EQ(j["generation"].number, version);
    expectBytes(j["palette"], &l.palette[0][0], 256, 3, "palette");
    expectBytes(j["palette32"], &l.palette32[0][0], 256, 4, "palette32");
    EXPECT_EQ(j["pageCount"].number, l.pageCount);
    // pages8 may be absent in the loaded level. Its expected length is then 0, which requires JSON
    // null.
    expectNumbers(j["pages8"], l.pages8, l.pages8 ? int64_t(l.pageCount) * kPagePixels : 0, "pages8");
    expectNumbers(j["pages16"], l.pages16, int64_t(l.pageCount) * kPagePixels, "pages16");
    EXPECT_EQ(j["reserved"].number, l.reserved);
    // The counts that drive the loops below are checked with ASSERT, so a wrong count stops the
    // test before the JSON is indexed by the reader's count.
    ASSERT_EQ(j["roomCount"].number, l.roomCount);
    for (int r = 0; r < l.roomCount; ++r) expectRoom(j["rooms"][r], l.rooms[r], version);
    expectNumbers(j["floorData"], l.floorData, l.floorDataCount, "floorData");
    ASSERT_EQ(j["meshCount"].number, l.meshCount);
    for (uint32_t m = 0; m < l.meshCount; ++m) expectMesh(j["meshes"][m], l.meshes[m]);

    ASSERT_EQ(j["animationCount"].number, l.animationCount);
    for (uint32_t a = 0; a < l.animationCount; ++a) {
        const JsonValue& anim = j["animations"][a];
        EXPECT_EQ(anim["frameOffset"].number, l.animations[a].frameOffset);
        EXPECT_EQ(anim["byte4"].number, l.animations[a].byte4);
        EXPECT_EQ(anim["frameSize"].number, l.animations[a].frameSize);
        // Each animation keeps its remaining 26 values in the rest array, after the three named
        // fields.
        expectNumbers(anim["rest"], l.animations[a].rest, 26, "animation rest");
    }
    // State changes are 6-byte records and animation dispatches 8-byte records; both print as
    // arrays of bytes.
    expectBytes(j["stateChanges"], reinterpret_cast<const uint8_t*>(l.stateChanges), l.stateChangeCount, 6, "stateChanges");
    expectBytes(j["animDispatches"], reinterpret_cast<const uint8_t*>(l.animDispatches), l.animDispatchCount, 8, "animDispatches");
    expectNumbers(j["animCommands"], l.animCommands, l.animCommandCount, "animCommands");
    expectNumbers(j["meshTrees"], l.meshTrees, l.meshTreeCount, "meshTrees");
    expectNumbers(j["frames"], l.frames, l.frameCount, "frames");
    for (uint32_t m = 0; m < l.moveableCount; ++m) {
        const JsonValue& mv = j["moveables"][m];
        // Brace conversion to int64_t compiles only for field types that fit without narrowing.
        EXPECT_EQ(mv["objectId"].number, int64_t{l.moveables[m].objectId});
        expectObjectName(mv, l.generation, l.moveables[m].objectId, "moveable");
        EXPECT_EQ(mv["meshCount"].number, int64_t{l.moveables[m].meshCount});
        EXPECT_EQ(mv["startingMesh"].number, int64_t{l.moveables[m].startingMesh});
        EXPECT_EQ(mv["meshTreeIndex"].number, int64_t{l.moveables[m].meshTreeIndex});
        EXPECT_EQ(mv["frameOffset"].number, int64_t{l.moveables[m].frameOffset});
        EXPECT_EQ(mv["animationIndex"].number, int64_t{l.moveables[m].animationIndex});
    }
    for (uint32_t s = 0; s < l.staticMeshCount; ++s) {
        EXPECT_EQ(j["staticMeshes"][s]["objectId"].number, l.staticMeshes[s].objectId);
        EXPECT_EQ(j["staticMeshes"][s]["mesh"].number, l.staticMeshes[s].mesh);
        expectNumbers(j["staticMeshes"][s]["rest"], l.staticMeshes[s].rest, 26, "static mesh rest");
    }
    ASSERT_EQ(j["objectTextureCount"].number, l.objectTextureCount);
    for (uint32_t t = 0; t < l.objectTextureCount; ++t) {
        const JsonValue& tex = j["objectTextures"][t];
        EXPECT_EQ(tex["attribute"].number, l.objectTextures[t].attribute);
        EXPECT_EQ(tex["page"].number, l.objectTextures[t].page);
        for (int c = 0; c < 4; ++c) {
            const ObjectTextureCorner& corner = l.objectTextures[t].corners[c];
            EXPECT_EQ(tex["corners"][c]["xFlag"].number, corner.xFlag);
            EXPECT_EQ(tex["corners"][c]["xPixel"].number, corner.xPixel);
            EXPECT_EQ(tex["corners"][c]["yFlag"].number, corner.yFlag);
            EXPECT_EQ(tex["corners"][c]["yPixel"].number, corner.yPixel);
        }
    }
    expectBytes(j["spriteTextures"], reinterpret_cast<const uint8_t*>(l.spriteTextures), l.spriteTextureCount, 16, "spriteTextures");
    expectBytes(j["spriteSequences"], reinterpret_cast<const uint8_t*>(l.spriteSequences), l.spriteSequenceCount, 8, "spriteSequences");
    EXPECT_EQ(j["cameraCount"].number, l.cameraCount);
    expectBytes(j["cameras"], reinterpret_cast<const uint8_t*>(l.cameras), l.cameraCount, 16, "cameras");
    EXPECT_EQ(j["soundSourceCount"].number, l.soundSourceCount);
    // Sound source and zone records differ in size between generations, so their strides come from
    // soundSourceStride and zoneStride for the version under test.
    expectBytes(j["soundSources"], l.soundSources, l.soundSourceCount, soundSourceStride(version), "soundSources");
    ASSERT_EQ(j["boxCount"].number, l.boxCount);
    for (int b = 0; b < l.boxCount; ++b) {
        expectNumbers(j["boxes"][b]["extent"], l.boxes[b].extent, 4, "box extent");
        EXPECT_EQ(j["boxes"][b]["words"][0].number, l.boxes[b].words[0]);
        EXPECT_EQ(j["boxes"][b]["words"][1].number, l.boxes[b].words[1]);
    }
    expectNumbers(j["overlaps"], l.overlaps, l.overlapCount, "overlaps");
    // There is one zone record per box, so boxCount gives the number of zone records.
    expectBytes(j["zones"], l.zones, l.boxCount, zoneStride(version), "zones");
    expectNumbers(j["animatedTextures"], l.animatedTextures, l.animatedTextureCount, "animatedTextures");
    ASSERT_EQ(j["itemCount"].number, l.itemCount);
    for (int i = 0; i < l.itemCount; ++i) {
        const JsonValue& item = j["items"][i];
        EXPECT_EQ(item["objectId"].number, l.items[i].objectId);
        expectObjectName(item, l.generation, l.items[i].objectId, "item");
        EXPECT_EQ(item["room"].number, l.items[i].room);
        EXPECT_EQ(item["x"].number, l.items[i].x);
        EXPECT_EQ(item["y"].number, l.items[i].y);
        EXPECT_EQ(item["z"].number, l.items[i].z);
        EXPECT_EQ(item["angle"].number, l.items[i].angle);
        EXPECT_EQ(item["light1"].number, l.items[i].light1);
        EXPECT_EQ(item["light2"].number, l.items[i].light2);
        EXPECT_EQ(item["flags"].number, l.items[i].flags);
    }
    // The light map always holds kLightMapSize entries, and the sound map below holds
    // kSoundMapEntries.
    expectNumbers(j["lightMap"], l.lightMap, kLightMapSize, "lightMap");
    EXPECT_EQ(j["cinematicFrameCount"].number, l.cinematicFrameCount);
    expectBytes(j["cinematicFrames"], l.cinematicFrames, l.cinematicFrameCount, cinematicFrameStride(version),
                "cinematicFrames");
    EXPECT_EQ(j["demoDataCount"].number, l.demoDataCount);
    expectNumbers(j["demoData"], l.demoData, l.demoDataCount, "demoData");
    expectNumbers(j["soundMap"], l.soundMap, kSoundMapEntries, "soundMap");
    expectBytes(j["soundDetails"], reinterpret_cast<const uint8_t*>(l.soundDetails), l.soundDetailCount, 8, "soundDetails");
    EXPECT_EQ(j["sampleIndexCount"].number, l.sampleIndexCount);
    expectNumbers(j["sampleIndices"], l.sampleIndices, l.sampleIndexCount, "sampleIndices");
}

TEST(InfoJson, TextIsEscapedAndAnEmptyLevelHasNullTables) {
    // Releases the level from its owner so that its path can be swapped, then takes ownership
    // again below. freeIfSet drops the old path first.
    Level* raw = writertest::roundTrip(LevelDraft{}, 2).release();
    freeIfSet(raw->path);
    // The path holds a quote, a backslash, a tab and a newline. Each must be escaped for the
    // document to parse and give the same text back.
    const char path[] = "a \"quoted\"\\path\twith\ncontrol";
    raw->path = static_cast<char*>(allocZeroed(sizeof path));
    // sizeof path counts the terminating NUL, so the copy ends the string too.
    std::copy(path, path + sizeof path, raw->path);
    OwnedLevel level(raw);
    const JsonValue j = parseJson(jsonOf(*level));
    EXPECT_EQ(j["path"].text, path);
    // An empty draft leaves these tables absent, and each must print as null rather than as an
    // empty array.
    for (const char* table : {"pages8", "pages16", "rooms", "meshes", "frames", "moveables", "objectTextures",
                              "items", "zones", "cinematicFrames", "sampleIndices"}) {
        EXPECT_TRUE(j[table].isNull()) << table;
    }
    // The light map prints all kLightMapSize entries even for an empty level.
    EXPECT_EQ(j["lightMap"].size(), size_t(kLightMapSize));
}

}  // namespace
}  // namespace infotest
