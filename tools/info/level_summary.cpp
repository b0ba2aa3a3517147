// The text summary of velkorin-info: the generation, then one line per table in file order with
// its count and the figures that say most about it (vertices and faces of rooms and meshes, frame
// words, object ids and names of moveables and items, attribute-2 textures).
#include "level_summary.h"

#include <cinttypes>
#include <string>

#include "model/object_names.h"

namespace {

// Generations 1 to 4 get their short name. Any other value is labelled with the layout it was read
// in.
const char* generationName(int32_t generation) {
    switch (generation) {
        case 1: return "TR1";
        case 2: return "TR2";
        case 3: return "TR3";
        case 4: return "TR4";
        default: return "unknown (read in the TR2 layout)";
    }
}

constexpr uint32_t kListedObjects = 16;  // object ids listed on a line before "..."

// "0 Lara, 7 Wolf, 315": the first kListedObjects object ids, each with its common name when it
// has one, and "..." when there are more.
template <typename ObjectIdOf>
std::string objectList(int32_t generation, int64_t count, ObjectIdOf objectIdOf) {
    // The list stops after kListedObjects ids. With 20 moveables, 16 ids are listed, then ", ..."
    // is added.
    std::string list;
    for (int64_t i = 0; i < count && i < kListedObjects; ++i) {
        const int64_t id = objectIdOf(i);
        // A separator goes before every id but the first.
        list += (i ? ", " : "") + std::to_string(id);
        // The common name follows the id after a space. Ids without a name are listed as bare
        // numbers.
        if (const ObjectName* name = objectNameOf(generation, id))
            list += std::string(" ") + name->name;
    }
    if (count > kListedObjects) list += ", ...";
    return list;
}

// " (object ids ...)" after a table's count, or nothing for an empty table.
std::string objectIdsNote(const std::string& list) {
    return list.empty() ? std::string() : " (object ids " + list + ")";
}

// Returns false for a size of zero, so an empty range counts as all zero.
bool anyNonZero(const uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i]) return true;
    }
    return false;
}

}  // namespace

void writeLevelSummary(const Level& level, std::FILE* out) {
    // A null path prints as an empty name before the colon. The version word is printed as 8
    // upper-case hex digits.
    std::fprintf(out, "%s: generation %d, %s (version word 0x%08" PRIX32 ")\n", level.path ? level.path : "",
                 level.generation, generationName(level.generation), level.versionWord);
    // The sizeof of the whole 2-D array covers all 256 by 3 bytes. "all zero" is printed only when
    // every byte is zero.
    std::fprintf(out, "palette: %s\n", anyNonZero(&level.palette[0][0], sizeof level.palette) ? "256 entries" : "all zero");
    std::fprintf(out, "palette32: %s\n",
                 anyNonZero(&level.palette32[0][0], sizeof level.palette32) ? "256 entries" : "all zero");
    std::fprintf(out, "pages: %d texture pages (pages8 %s, pages16 %s)\n", level.pageCount,
                 level.pages8 ? "present" : "absent", level.pages16 ? "present" : "absent");

    // Totals are summed over all rooms. The loop is guarded by the rooms pointer, so a nonzero
    // roomCount with no rooms loaded prints zero totals.
    long vertices = 0, faces = 0, sprites = 0, lights = 0, placed = 0;
    for (int r = 0; level.rooms && r < level.roomCount; ++r) {
        const Room& room = level.rooms[r];
        vertices += room.vertexCount;
        // Faces count quads plus triangles: a room with 40 quads and 12 triangles adds 52.
        faces += room.quadCount + room.triangleCount;
        sprites += room.spriteCount;
        lights += room.lightCount;
        placed += room.roomStaticMeshCount;
    }
    std::fprintf(out, "rooms: %d rooms, %ld vertices, %ld faces, %ld sprites, %ld lights, %ld static meshes placed\n",
                 level.roomCount, vertices, faces, sprites, lights, placed);
    std::fprintf(out, "floorData: %" PRIu32 " words\n", level.floorDataCount);

    long meshVertices = 0, textured = 0, coloured = 0, byNormals = 0, byLights = 0;
    for (uint32_t m = 0; level.meshes && m < level.meshCount; ++m) {
        const Mesh& mesh = level.meshes[m];
        meshVertices += mesh.vertexCount;
        textured += mesh.texturedQuadCount + mesh.texturedTriangleCount;
        coloured += mesh.colouredQuadCount + mesh.colouredTriangleCount;
        // Each comparison adds 1 or 0. byNormals counts meshes that have a normals table, and
        // byLights counts those that have vertex lights.
        byNormals += mesh.normals != nullptr;
        byLights += mesh.vertexLights != nullptr;
    }
    std::fprintf(out, "meshes: %" PRIu32 " meshes, %ld vertices, %ld textured faces, %ld coloured faces, "
                      "%ld lit by normals, %ld by light values\n",
                 level.meshCount, meshVertices, textured, coloured, byNormals, byLights);
    std::fprintf(out, "animations: %" PRIu32 "\n", level.animationCount);
    std::fprintf(out, "stateChanges: %" PRIu32 "\n", level.stateChangeCount);
    std::fprintf(out, "animDispatches: %" PRIu32 "\n", level.animDispatchCount);
    std::fprintf(out, "animCommands: %" PRIu32 " words\n", level.animCommandCount);
    std::fprintf(out, "meshTrees: %" PRIu32 " units\n", level.meshTreeCount);
    std::fprintf(out, "frames: %" PRIu32 " words\n", level.frameCount);
    // The count is 0 when moveables is null, so the lambda never indexes a missing table.
    const std::string moveables =
        objectList(level.generation, level.moveables ? level.moveableCount : 0,
                   [&](int64_t m) { return int64_t(level.moveables[m].objectId); });
    std::fprintf(out, "moveables: %" PRIu32 "%s\n", level.moveableCount,
                 objectIdsNote(moveables).c_str());
    std::fprintf(out, "staticMeshes: %" PRIu32 "\n", level.staticMeshCount);
    long blended = 0;
    for (uint32_t t = 0; level.objectTextures && t < level.objectTextureCount; ++t) {
        // Counts only the object textures whose attribute is exactly 2.
        blended += level.objectTextures[t].attribute == 2;
    }
    std::fprintf(out, "objectTextures: %" PRIu32 " (%ld of attribute 2)\n", level.objectTextureCount, blended);
    std::fprintf(out, "spriteTextures: %" PRIu32 "\n", level.spriteTextureCount);
    std::fprintf(out, "spriteSequences: %" PRIu32 "\n", level.spriteSequenceCount);
    std::fprintf(out, "cameras: %d\n", level.cameraCount);
    std::fprintf(out, "soundSources: %d records of %d bytes\n", level.soundSourceCount,
                 soundSourceStride(level.generation));
    std::fprintf(out, "boxes: %d\n", level.boxCount);
    std::fprintf(out, "overlaps: %d words\n", level.overlapCount);
    // A negative boxCount is shown as 0 zone records, since the zone table has one record per box.
    std::fprintf(out, "zones: %d records of %d bytes\n", level.boxCount > 0 ? level.boxCount : 0,
                 zoneStride(level.generation));
    std::fprintf(out, "animatedTextures: %d words\n", level.animatedTextureCount);
    // Both a null table and a zero or negative count turn into an empty list, which leaves out the
    // note after the count.
    const std::string items =
        objectList(level.generation, level.items && level.itemCount > 0 ? level.itemCount : 0,
                   [&](int64_t i) { return int64_t(level.items[i].objectId); });
    std::fprintf(out, "items: %d%s\n", level.itemCount, objectIdsNote(items).c_str());
    // The light map is reported as "all zero" both when it is absent and when every byte is zero.
    std::fprintf(out, "lightMap: %d bytes%s\n", kLightMapSize,
                 level.lightMap && anyNonZero(level.lightMap, kLightMapSize) ? "" : ", all zero");
    std::fprintf(out, "cinematicFrames: %d records of %d bytes\n", level.cinematicFrameCount,
                 cinematicFrameStride(level.generation));
    std::fprintf(out, "demoData: %d bytes\n", level.demoDataCount);
    // The sound map is checked as raw bytes, kSoundMapEntries entries of two bytes each.
    std::fprintf(out, "soundMap: %d entries%s\n", kSoundMapEntries,
                 level.soundMap && anyNonZero(reinterpret_cast<const uint8_t*>(level.soundMap),
                                              kSoundMapEntries * sizeof(int16_t))
                     ? ""
                     : ", all zero");
    std::fprintf(out, "soundDetails: %d\n", level.soundDetailCount);
    std::fprintf(out, "sampleIndices: %d\n", level.sampleIndexCount);
}
