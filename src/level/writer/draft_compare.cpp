// Comparing levels with drafts: a loaded `Level` turned back into a LevelDraft, and the first
// difference between two drafts named by its path ("rooms[1].vertices[3]"), so a failed round
// trip says where it failed. Relies on level.h and level_writer.h.
#include <cstring>
#include <sstream>

#include "level/writer/level_writer.h"

namespace {

// Copies a pointer-and-count table into a vector. A null pointer, or a count of zero or less,
// gives an empty vector, so a missing table and an empty one come back the same way. Count is a
// template parameter so that a signed count of -1 is caught here, before the conversion to size_t
// would turn it into a huge length.
template <typename T, typename Count>
std::vector<T> tableOf(const T* table, Count count) {
    if (!table || count <= 0) return {};
    return std::vector<T>(table, table + static_cast<size_t>(count));
}

// Rebuilds one room's draft from the loaded room, field by field. Records it does not read, such
// as geometryTail, tr5FacesCountFromRoom and tr4Lights outside generation 4, keep the draft's
// defaults.
RoomDraft roomFromLevel(const Room& room, LevelVersion generation) {
    RoomDraft draft;
    draft.x = room.x;
    draft.z = room.z;
    draft.info3 = room.info3;
    draft.info4 = room.info4;
    draft.vertices = tableOf(room.vertices, room.vertexCount);
    draft.quads = tableOf(room.quads, room.quadCount);
    draft.triangles = tableOf(room.triangles, room.triangleCount);
    draft.sprites = tableOf(room.sprites, room.spriteCount);
    draft.portals = tableOf(room.portals, room.portalCount);
    draft.sectorCountZ = room.sectorCountZ;
    draft.sectorCountX = room.sectorCountX;
    // The sector length is computed in size_t from the first factor onward, so the product of the
    // two counts and kSectorSize cannot overflow a narrower type.
    draft.sectors = tableOf(room.sectors, size_t{room.sectorCountZ} * room.sectorCountX * kSectorSize);
    draft.ambient1 = room.ambient1;
    draft.ambient2 = room.ambient2;
    draft.ambient3 = room.ambient3;
    // The loaded room keeps its lights behind one pointer whose record type depends on the
    // generation. TR5 uses Tr5RoomLight, generation 4 uses Tr4RoomLight, and all others use
    // RoomLight. The bytes are copied as lightCount records of the chosen size, so picking the
    // wrong branch would misread every light.
    if (room.lights && room.lightCount > 0) {
        if (isTr5(generation)) {
            draft.tr5Lights.resize(room.lightCount);
            std::memcpy(draft.tr5Lights.data(), room.lights,
                        room.lightCount * sizeof(Tr5RoomLight));
        } else if (generation == 4) {
            draft.tr4Lights.resize(room.lightCount);
            std::memcpy(draft.tr4Lights.data(), room.lights, room.lightCount * sizeof(Tr4RoomLight));
        } else {
            draft.lights.resize(room.lightCount);
            std::memcpy(draft.lights.data(), room.lights, room.lightCount * sizeof(RoomLight));
        }
    }
    draft.roomStaticMeshes = tableOf(room.roomStaticMeshes, room.roomStaticMeshCount);
    // Vertex colours are read with the room's vertexCount, one colour per vertex. When the loaded
    // room has no colour table, tableOf returns empty.
    draft.vertexColours = tableOf(room.vertexColours, room.vertexCount);
    draft.layers = tableOf(room.layers, room.layerCount);
    if (room.fogBulbs && room.fogBulbCount > 0) {
        draft.tr5FogBulbs.resize(room.fogBulbCount);
        std::memcpy(draft.tr5FogBulbs.data(), room.fogBulbs,
                    room.fogBulbCount * sizeof(Tr5FogBulb));
    }
    draft.alternateRoom = room.alternateRoom;
    draft.flags = room.flags;
    // Exactly 3 bytes are copied, so draft.extraBytes must hold at least 3 entries.
    std::memcpy(draft.extraBytes.data(), room.extraBytes, 3);
    return draft;
}

// Copies a loaded mesh into a draft. rawWords and tr4FaceTail are not read here and stay at their
// defaults.
MeshDraft meshFromLevel(const Mesh& mesh) {
    MeshDraft draft;
    std::memcpy(draft.centre.data(), mesh.centre, sizeof mesh.centre);
    draft.meshInfo = mesh.meshInfo;
    draft.vertices = tableOf(mesh.vertices, mesh.vertexCount);
    draft.normals = tableOf(mesh.normals, mesh.normalCount);
    // vertexLights are read with normalCount, the same count as normals. Whichever of the two
    // pointers is null yields an empty table.
    draft.vertexLights = tableOf(mesh.vertexLights, mesh.normalCount);
    draft.texturedQuads = tableOf(mesh.texturedQuads, mesh.texturedQuadCount);
    draft.texturedTriangles = tableOf(mesh.texturedTriangles, mesh.texturedTriangleCount);
    draft.colouredQuads = tableOf(mesh.colouredQuads, mesh.colouredQuadCount);
    draft.colouredTriangles = tableOf(mesh.colouredTriangles, mesh.colouredTriangleCount);
    return draft;
}

}  // namespace

// Turns a loaded Level back into a LevelDraft so that draftDifference can compare it with
// draftAsRead's output. Fields the Level does not carry keep LevelDraft's defaults: meshPointers,
// meshDataTail, tr1Boxes, frameRotationCounts and the TR4/TR5 extras.
LevelDraft draftFromLevel(const Level& level) {
    const LevelVersion generation = level.generation;
    LevelDraft draft;
    draft.versionWord = level.versionWord;
    std::memcpy(draft.palette.data(), level.palette, sizeof level.palette);
    std::memcpy(draft.palette32.data(), level.palette32, sizeof level.palette32);
    // A page count of zero or less gives zero pixels, so all three page tables come back empty.
    const size_t pixels = level.pageCount > 0 ? size_t(level.pageCount) * kPagePixels : 0;
    draft.pages8 = tableOf(level.pages8, pixels);
    draft.pages16 = tableOf(level.pages16, pixels);
    draft.pages32 = tableOf(level.pages32, pixels);
    draft.reserved = level.reserved;
    // The null check sits in the loop condition, so a null rooms pointer yields no rooms even when
    // roomCount is nonzero.
    for (size_t i = 0; level.rooms && i < level.roomCount; ++i) {
        draft.rooms.push_back(roomFromLevel(level.rooms[i], generation));
    }
    draft.floorData = tableOf(level.floorData, level.floorDataCount);
    for (size_t i = 0; level.meshes && i < level.meshCount; ++i) {
        draft.meshes.push_back(meshFromLevel(level.meshes[i]));
    }
    draft.animations = tableOf(level.animations, level.animationCount);
    draft.stateChanges = tableOf(level.stateChanges, level.stateChangeCount);
    draft.animDispatches = tableOf(level.animDispatches, level.animDispatchCount);
    draft.animCommands = tableOf(level.animCommands, level.animCommandCount);
    draft.meshTrees = tableOf(level.meshTrees, level.meshTreeCount);
    draft.frames = tableOf(level.frames, level.frameCount);
    draft.moveables = tableOf(level.moveables, level.moveableCount);
    draft.staticMeshes = tableOf(level.staticMeshes, level.staticMeshCount);
    draft.objectTextures = tableOf(level.objectTextures, level.objectTextureCount);
    draft.spriteTextures = tableOf(level.spriteTextures, level.spriteTextureCount);
    draft.spriteSequences = tableOf(level.spriteSequences, level.spriteSequenceCount);
    draft.cameras = tableOf(level.cameras, level.cameraCount);
    // Sound sources are kept as a flat table of stride-sized entries. With a stride s, n sources
    // give n * s entries.
    if (level.soundSourceCount > 0) {
        draft.soundSources = tableOf(level.soundSources,
                                     size_t(level.soundSourceCount) * soundSourceStride(generation));
    }
    draft.boxes = tableOf(level.boxes, level.boxCount);
    draft.overlaps = tableOf(level.overlaps, level.overlapCount);
    // Zones hold zoneStride(generation) entries per box, so they are sized from boxCount. With no
    // boxes they stay empty.
    if (level.boxCount > 0) {
        draft.zones = tableOf(level.zones, size_t(level.boxCount) * zoneStride(generation));
    }
    draft.animatedTextures = tableOf(level.animatedTextures, level.animatedTextureCount);
    draft.items = tableOf(level.items, level.itemCount);
    // The light map always has kLightMapSize entries, whatever the level.
    draft.lightMap = tableOf(level.lightMap, kLightMapSize);
    // Cinematic frames are a flat table: frame count times the generation's stride.
    draft.cinematicFrames = tableOf(level.cinematicFrames, size_t{level.cinematicFrameCount} *
                                                               cinematicFrameStride(generation));
    draft.demoData = tableOf(level.demoData, level.demoDataCount);
    // The sound map's length depends only on the generation, not on any count in the level.
    draft.soundMap = tableOf(level.soundMap, soundMapEntries(generation));
    draft.soundDetails = tableOf(level.soundDetails, level.soundDetailCount);
    draft.sampleIndices = tableOf(level.sampleIndices, level.sampleIndexCount);
    return draft;
}

// ---- differences ---------------------------------------------------------------------------------

namespace {

// These stream operators print named fields, so a difference message shows readable values instead
// of raw bytes. Each type here must also be listed in hasNamedFields.
std::ostream& operator<<(std::ostream& out, const RoomVertex& v) {
    return out << "{x " << v.x << ", y " << v.y << ", z " << v.z << ", lighting1 " << v.lighting1
               << ", attributes " << v.attributes << ", lighting2 " << v.lighting2 << "}";
}
std::ostream& operator<<(std::ostream& out, const Quad& q) {
    return out << "{" << q.vertices[0] << " " << q.vertices[1] << " " << q.vertices[2] << " "
               << q.vertices[3] << ", texture " << q.texture << "}";
}
std::ostream& operator<<(std::ostream& out, const Triangle& t) {
    return out << "{" << t.vertices[0] << " " << t.vertices[1] << " " << t.vertices[2]
               << ", texture " << t.texture << "}";
}
std::ostream& operator<<(std::ostream& out, const RoomLight& l) {
    return out << "{" << l.x << " " << l.y << " " << l.z << ", intensity1 " << l.intensity1
               << ", intensity2 " << l.intensity2 << ", fade1 " << l.fade1 << ", fade2 "
               << l.fade2 << "}";
}
std::ostream& operator<<(std::ostream& out, const RoomStaticMesh& s) {
    return out << "{" << s.x << " " << s.y << " " << s.z << ", angle " << s.angle << ", light1 "
               << s.light1 << ", light2 " << s.light2 << ", objectId " << s.objectId << "}";
}
std::ostream& operator<<(std::ostream& out, const RoomLayer& l) {
    return out << "{vertexCount " << l.vertexCount << ", quadCount " << l.quadCount
               << ", triangleCount " << l.triangleCount << "}";
}
std::ostream& operator<<(std::ostream& out, const Vertex16& v) {
    return out << "{" << v.x << " " << v.y << " " << v.z << "}";
}
std::ostream& operator<<(std::ostream& out, const Animation& a) {
    // frameSize is widened to int so that it prints as a number. A uint8_t would otherwise print
    // as a character.
    return out << "{frameOffset " << a.frameOffset << ", frameSize " << int{a.frameSize} << "}";
}
std::ostream& operator<<(std::ostream& out, const Moveable& m) {
    return out << "{objectId " << m.objectId << ", meshCount " << m.meshCount
               << ", startingMesh " << m.startingMesh << ", meshTreeIndex " << m.meshTreeIndex
               << ", frameOffset " << m.frameOffset << ", animationIndex " << m.animationIndex
               << "}";
}
std::ostream& operator<<(std::ostream& out, const ObjectTexture& t) {
    // The corner bytes are widened to int for the same reason as frameSize.
    out << "{attribute " << t.attribute << ", page " << t.page << ", corners";
    for (const auto& c : t.corners) {
        out << " (" << int{c.xFlag} << " " << int{c.xPixel} << " " << int{c.yFlag} << " "
            << int{c.yPixel} << ")";
    }
    return out << "}";
}
std::ostream& operator<<(std::ostream& out, const Box& b) {
    // The extents are widened from bytes to int so that they print as numbers.
    return out << "{" << int{b.extent[0]} << " " << int{b.extent[1]} << " " << int{b.extent[2]}
               << " " << int{b.extent[3]} << ", " << b.words[0] << " " << b.words[1] << "}";
}
std::ostream& operator<<(std::ostream& out, const Item& i) {
    return out << "{objectId " << i.objectId << ", room " << i.room << ", " << i.x << " " << i.y
               << " " << i.z << ", angle " << i.angle << ", light1 " << i.light1 << ", light2 "
               << i.light2 << ", flags " << i.flags << "}";
}

// Records without named fields print as their bytes.
template <typename T>
struct Bytes {
    // Holds a reference, so a Bytes value must not outlive its record. print only ever builds one
    // as a temporary.
    const T& record;
};
template <typename T>
std::ostream& operator<<(std::ostream& out, const Bytes<T>& b) {
    // Walks the record's object representation, printing each of its sizeof(T) bytes as a decimal
    // separated by spaces. A 4-byte record of 1, 0, 2, 0 prints "{1 0 2 0}".
    const auto* p = reinterpret_cast<const uint8_t*>(&b.record);
    out << "{";
    for (size_t i = 0; i < sizeof(T); ++i) out << (i ? " " : "") << int{p[i]};
    return out << "}";
}

// True for integer, floating and bool types, which stream directly.
template <typename T>
constexpr bool isNumber = std::is_arithmetic_v<T>;

// Must list exactly the types that have an operator<< above. A type left off falls through to the
// byte dump, and a type listed without an operator fails to compile.
template <typename T>
constexpr bool hasNamedFields =
    std::is_same_v<T, RoomVertex> || std::is_same_v<T, Quad> || std::is_same_v<T, Triangle> ||
    std::is_same_v<T, RoomLight> || std::is_same_v<T, RoomStaticMesh> ||
    std::is_same_v<T, RoomLayer> || std::is_same_v<T, Vertex16> || std::is_same_v<T, Animation> ||
    std::is_same_v<T, Moveable> || std::is_same_v<T, ObjectTexture> || std::is_same_v<T, Box> ||
    std::is_same_v<T, Item>;

// Chooses how a value prints. 8-bit integers are widened first, so a uint8_t of 65 prints "65"
// rather than "A". Numbers and named records stream as they are, and everything else goes through
// Bytes.
template <typename T>
void print(std::ostream& out, const T& value) {
    if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t>) {
        out << int{value};
    } else if constexpr (isNumber<T> || hasNamedFields<T>) {
        out << value;
    } else {
        out << Bytes<T>{value};
    }
}

// Keeps only the first difference found. Each call returns at once once found_ is set, so the
// order of calls decides which difference gets reported.
class Differ {
public:
    std::string result() const { return found_; }
    // An empty found_ means no difference has been found so far. Every message written here starts
    // with a path, so it is never empty.
    bool done() const { return !found_.empty(); }

    template <typename T>
    void value(const std::string& path, const T& expected, const T& actual) {
        if (done()) return;
        if (std::memcmp(&expected, &actual, sizeof(T)) == 0) return;
        std::ostringstream out;
        out << path << ": ";
        print(out, expected);
        out << " != ";
        print(out, actual);
        found_ = out.str();
    }

    template <typename T>
    void table(const std::string& path, const std::vector<T>& expected,
               const std::vector<T>& actual) {
        if (done()) return;
        // The common prefix is compared first, so an entry mismatch is reported before a length
        // mismatch. Expected 5 entries and actual 3, with the first 3 equal, gives "path: 5
        // entries != 3".
        const size_t common = std::min(expected.size(), actual.size());
        for (size_t i = 0; i < common && !done(); ++i) {
            // Each entry's path gets its index appended, for example "rooms[1].vertices" becomes
            // "rooms[1].vertices[3]".
            value(path + "[" + std::to_string(i) + "]", expected[i], actual[i]);
        }
        if (!done() && expected.size() != actual.size()) {
            found_ = path + ": " + std::to_string(expected.size()) + " entries != " +
                     std::to_string(actual.size());
        }
    }

    // Compares two rooms field by field, scalars with value and records with table. The first
    // unequal field, in this order, is the one reported.
    void room(const std::string& p, const RoomDraft& a, const RoomDraft& b) {
        value(p + ".x", a.x, b.x);
        value(p + ".z", a.z, b.z);
        value(p + ".info3", a.info3, b.info3);
        value(p + ".info4", a.info4, b.info4);
        table(p + ".vertices", a.vertices, b.vertices);
        table(p + ".quads", a.quads, b.quads);
        table(p + ".triangles", a.triangles, b.triangles);
        table(p + ".sprites", a.sprites, b.sprites);
        table(p + ".geometryTail", a.geometryTail, b.geometryTail);
        table(p + ".portals", a.portals, b.portals);
        value(p + ".sectorCountZ", a.sectorCountZ, b.sectorCountZ);
        value(p + ".sectorCountX", a.sectorCountX, b.sectorCountX);
        table(p + ".sectors", a.sectors, b.sectors);
        value(p + ".ambient1", a.ambient1, b.ambient1);
        value(p + ".ambient2", a.ambient2, b.ambient2);
        value(p + ".ambient3", a.ambient3, b.ambient3);
        table(p + ".lights", a.lights, b.lights);
        table(p + ".tr4Lights", a.tr4Lights, b.tr4Lights);
        table(p + ".tr5Lights", a.tr5Lights, b.tr5Lights);
        table(p + ".tr5FogBulbs", a.tr5FogBulbs, b.tr5FogBulbs);
        table(p + ".vertexColours", a.vertexColours, b.vertexColours);
        table(p + ".layers", a.layers, b.layers);
        value(p + ".tr5FacesCountFromRoom", a.tr5FacesCountFromRoom, b.tr5FacesCountFromRoom);
        table(p + ".roomStaticMeshes", a.roomStaticMeshes, b.roomStaticMeshes);
        value(p + ".alternateRoom", a.alternateRoom, b.alternateRoom);
        value(p + ".flags", a.flags, b.flags);
        // The fixed-size byte array is copied into vectors so that table can report which index
        // differs.
        table(p + ".extraBytes", std::vector<uint8_t>(a.extraBytes.begin(), a.extraBytes.end()),
              std::vector<uint8_t>(b.extraBytes.begin(), b.extraBytes.end()));
    }

    void mesh(const std::string& p, const MeshDraft& a, const MeshDraft& b) {
        // The centre array is converted the same way, so a difference names a single coordinate.
        table(p + ".centre", std::vector<int16_t>(a.centre.begin(), a.centre.end()),
              std::vector<int16_t>(b.centre.begin(), b.centre.end()));
        value(p + ".meshInfo", a.meshInfo, b.meshInfo);
        table(p + ".vertices", a.vertices, b.vertices);
        table(p + ".normals", a.normals, b.normals);
        table(p + ".vertexLights", a.vertexLights, b.vertexLights);
        table(p + ".texturedQuads", a.texturedQuads, b.texturedQuads);
        table(p + ".texturedTriangles", a.texturedTriangles, b.texturedTriangles);
        table(p + ".colouredQuads", a.colouredQuads, b.colouredQuads);
        table(p + ".colouredTriangles", a.colouredTriangles, b.colouredTriangles);
        value(p + ".tr4FaceTail", a.tr4FaceTail, b.tr4FaceTail);
        table(p + ".rawWords", a.rawWords, b.rawWords);
    }

private:
    std::string found_;
};

// Joins an N x M byte array row by row into one vector. A palette difference is then reported by
// flat index: with M = 3, index 7 is entry 2, byte 1.
template <size_t N, size_t M>
std::vector<uint8_t> flat(const std::array<std::array<uint8_t, M>, N>& table) {
    std::vector<uint8_t> bytes;
    for (const auto& entry : table) bytes.insert(bytes.end(), entry.begin(), entry.end());
    return bytes;
}

}  // namespace

// Returns an empty string when the drafts match. Otherwise it returns the first difference as
// "path: expected != actual", with a as the expected side. Sizes are checked before the per-room
// and per-mesh loops.
std::string draftDifference(const LevelDraft& a, const LevelDraft& b) {
    Differ d;
    // An absent versionWord counts as 0, so an absent word and an explicit zero compare equal.
    d.value("versionWord", a.versionWord.value_or(0), b.versionWord.value_or(0));
    d.table("palette", flat(a.palette), flat(b.palette));
    d.table("palette32", flat(a.palette32), flat(b.palette32));
    d.table("pages8", a.pages8, b.pages8);
    d.table("pages16", a.pages16, b.pages16);
    d.table("pages32", a.pages32, b.pages32);
    d.value("reserved", a.reserved, b.reserved);
    // This count check must come before the loop. The loop indexes b.rooms with a's size, and only
    // runs once the counts are known to match, because done() stops it otherwise.
    d.value("roomCount", a.rooms.size(), b.rooms.size());
    for (size_t i = 0; i < a.rooms.size() && !d.done(); ++i) {
        d.room("rooms[" + std::to_string(i) + "]", a.rooms[i], b.rooms[i]);
    }
    d.table("floorData", a.floorData, b.floorData);
    // Guards the mesh loop below in the same way, since b.meshes is indexed up to a's size.
    d.value("meshCount", a.meshes.size(), b.meshes.size());
    for (size_t i = 0; i < a.meshes.size() && !d.done(); ++i) {
        d.mesh("meshes[" + std::to_string(i) + "]", a.meshes[i], b.meshes[i]);
    }
    d.table("meshPointers", a.meshPointers, b.meshPointers);
    d.table("meshDataTail", a.meshDataTail, b.meshDataTail);
    d.table("animations", a.animations, b.animations);
    d.table("stateChanges", a.stateChanges, b.stateChanges);
    d.table("animDispatches", a.animDispatches, b.animDispatches);
    d.table("animCommands", a.animCommands, b.animCommands);
    d.table("meshTrees", a.meshTrees, b.meshTrees);
    d.table("frames", a.frames, b.frames);
    d.table("frameRotationCounts", a.frameRotationCounts, b.frameRotationCounts);
    d.table("moveables", a.moveables, b.moveables);
    d.table("staticMeshes", a.staticMeshes, b.staticMeshes);
    d.table("objectTextures", a.objectTextures, b.objectTextures);
    d.table("spriteTextures", a.spriteTextures, b.spriteTextures);
    d.table("spriteSequences", a.spriteSequences, b.spriteSequences);
    d.table("cameras", a.cameras, b.cameras);
    d.table("soundSources", a.soundSources, b.soundSources);
    d.table("boxes", a.boxes, b.boxes);
    d.table("tr1Boxes", a.tr1Boxes, b.tr1Boxes);
    d.table("overlaps", a.overlaps, b.overlaps);
    d.table("zones", a.zones, b.zones);
    d.table("animatedTextures", a.animatedTextures, b.animatedTextures);
    d.table("items", a.items, b.items);
    d.table("lightMap", a.lightMap, b.lightMap);
    d.table("cinematicFrames", a.cinematicFrames, b.cinematicFrames);
    d.table("demoData", a.demoData, b.demoData);
    d.table("soundMap", a.soundMap, b.soundMap);
    d.table("soundDetails", a.soundDetails, b.soundDetails);
    d.table("sampleIndices", a.sampleIndices, b.sampleIndices);
    // The fixed header array is copied into vectors, so a difference names the word's index.
    d.table("tr4HeaderWords", std::vector<uint16_t>(a.tr4HeaderWords.begin(), a.tr4HeaderWords.end()),
            std::vector<uint16_t>(b.tr4HeaderWords.begin(), b.tr4HeaderWords.end()));
    d.table("tr4Chunk1", a.tr4Chunk1, b.tr4Chunk1);
    d.table("tr4Chunk3", a.tr4Chunk3, b.tr4Chunk3);
    d.value("droppedByteFill", a.droppedByteFill, b.droppedByteFill);
    d.table("tr4SkippedRecords", a.tr4SkippedRecords, b.tr4SkippedRecords);
    d.value("tr4CinematicCountHigh", a.tr4CinematicCountHigh, b.tr4CinematicCountHigh);
    d.value("tr5LaraType", a.tr5LaraType, b.tr5LaraType);
    d.value("tr5WeatherType", a.tr5WeatherType, b.tr5WeatherType);
    return d.result();
}
