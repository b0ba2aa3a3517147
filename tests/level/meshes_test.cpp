// Tests of the mesh section: one Mesh per pointer, normals or light values by the sign of the
// count, absolute values of negative counts, TR4 faces shortened, and the refusal of pointers and
// counts that run past the mesh data.
#include <gtest/gtest.h>

#include "level_bytes.h"

namespace leveltest {
namespace {

// Builds a level of the given generation whose mesh section holds meshData and these pointers into
// it, then loads it. The helper is void because gtest's ASSERT macros return from the function
// they are in.
void loadMeshes(int generation, const Bytes& meshData, const std::vector<uint32_t>& pointers,
                LoadedLevel& level) {
    LevelSections sections = emptyLevel(generation);
    sections.meshes = meshSection(meshData, pointers);
    load(levelFile(sections), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
}

// Loads the same kind of level but expects a refusal with exit code 2. It returns the message so
// the case tables can compare its wording; EXPECT is used because ASSERT cannot return from a
// function that returns a value.
std::string refusalOfMeshes(int generation, const Bytes& meshData,
                            const std::vector<uint32_t>& pointers) {
    LevelSections sections = emptyLevel(generation);
    sections.meshes = meshSection(meshData, pointers);
    LoadedLevel level;
    load(levelFile(sections), level);
    EXPECT_EQ(level.outcome.status, LoadOutcome::Status::failed);
    EXPECT_EQ(level.outcome.exitCode, 2);
    return level.outcome.message;
}

// Centre (1, -2, 3), meshInfo 0x01020304, then the given vertex count and vertices.
Bytes meshHead(int16_t vertexCount, int vertices) {
    // The head is 12 bytes: three i16 centre words, the u32 mesh info and the i16 count. Each
    // vertex then adds 6 bytes, so meshHead(3, 1) is 18 bytes. vertexCount and vertices are
    // separate so that a count can claim more vertices than are written; vertex i holds (10i,
    // 10i+1, 10i+2).
    Bytes out;
    out.i16(1).i16(-2).i16(3).u32(0x01020304);
    out.i16(vertexCount);
    for (int i = 0; i < vertices; ++i) out.i16(10 * i).i16(10 * i + 1).i16(10 * i + 2);
    return out;
}

TEST(Meshes, ATr2MeshReadsEveryList) {
    Bytes mesh = meshHead(3, 3);
    // Normal count 2, then the normals (0, 16384, 0) and (-16384, 0, 0) at six bytes each. The
    // faces follow as textured quads, textured triangles, coloured quads, coloured triangles, each
    // a count then records of vertex indices and a texture word: five words for a quad, four for a
    // triangle.
    mesh.i16(2).i16(0).i16(16384).i16(0).i16(-16384).i16(0).i16(0);  // two normals
    mesh.i16(1).u16(0).u16(1).u16(2).u16(0).u16(0x8010);               // textured quad
    mesh.i16(2).u16(0).u16(1).u16(2).u16(7).u16(2).u16(1).u16(0).u16(8);
    mesh.i16(1).u16(2).u16(1).u16(0).u16(1).u16(0x0505);               // coloured quad
    mesh.i16(1).u16(1).u16(1).u16(1).u16(0x0606);                      // coloured triangle
    LoadedLevel level;
    loadMeshes(2, mesh, {0}, level);
    ASSERT_EQ(level->meshCount, 1u);
    const Mesh& m = level->meshes[0];
    EXPECT_EQ(m.centre[0], 1);
    EXPECT_EQ(m.centre[1], -2);
    EXPECT_EQ(m.centre[2], 3);
    EXPECT_EQ(m.meshInfo, 0x01020304);
    ASSERT_EQ(m.vertexCount, 3);
    EXPECT_EQ(m.vertices[2].x, 20);
    EXPECT_EQ(m.vertices[2].z, 22);
    ASSERT_EQ(m.normalCount, 2);
    ASSERT_NE(m.normals, nullptr);
    EXPECT_EQ(m.vertexLights, nullptr);
    EXPECT_EQ(m.normals[0].y, 16384);
    EXPECT_EQ(m.normals[1].x, -16384);
    ASSERT_EQ(m.texturedQuadCount, 1);
    EXPECT_EQ(m.texturedQuads[0].texture, 0x8010);  // mesh faces keep bit 15
    ASSERT_EQ(m.texturedTriangleCount, 2);
    EXPECT_EQ(m.texturedTriangles[1].vertices[0], 2);
    EXPECT_EQ(m.texturedTriangles[1].texture, 8);
    ASSERT_EQ(m.colouredQuadCount, 1);
    EXPECT_EQ(m.colouredQuads[0].texture, 0x0505);
    ASSERT_EQ(m.colouredTriangleCount, 1);
    EXPECT_EQ(m.colouredTriangles[0].texture, 0x0606);
}

TEST(Meshes, ANegativeNormalCountGivesLightValuesAndTheFacesFollowThem) {
    Bytes mesh = meshHead(2, 2);
    mesh.i16(-2).i16(1000).i16(-7);  // two light values, 2 bytes each
    // Two light values take 4 bytes where two normals would take 12, so the textured quad count
    // sits right after them. Texture 77 comes out only if the reader stepped 2 bytes per value.
    mesh.i16(1).u16(1).u16(0).u16(1).u16(0).u16(77);
    mesh.i16(0).i16(0).i16(0);
    LoadedLevel level;
    loadMeshes(1, mesh, {0}, level);
    const Mesh& m = level->meshes[0];
    // normalCount holds the magnitude 2, while the negative sign chose vertexLights over normals.
    EXPECT_EQ(m.normalCount, 2);
    EXPECT_EQ(m.normals, nullptr);
    ASSERT_NE(m.vertexLights, nullptr);
    EXPECT_EQ(m.vertexLights[0], 1000);
    EXPECT_EQ(m.vertexLights[1], -7);
    ASSERT_EQ(m.texturedQuadCount, 1);
    EXPECT_EQ(m.texturedQuads[0].texture, 77);
}

TEST(Meshes, NegativeVertexAndFaceCountsAreReadAsTheirAbsoluteValues) {
    Bytes mesh = meshHead(-2, 2);
    mesh.i16(0);  // no normals: both tables null
    // Every face count here is negative: -1 must give one record and -2 must give two.
    mesh.i16(-1).u16(0).u16(1).u16(0).u16(1).u16(5);
    mesh.i16(-1).u16(1).u16(0).u16(1).u16(6);
    mesh.i16(-1).u16(0).u16(0).u16(1).u16(1).u16(7);
    mesh.i16(-2).u16(0).u16(0).u16(0).u16(8).u16(1).u16(1).u16(1).u16(9);
    LoadedLevel level;
    loadMeshes(3, mesh, {0}, level);
    const Mesh& m = level->meshes[0];
    EXPECT_EQ(m.vertexCount, 2);
    EXPECT_EQ(m.vertices[1].y, 11);
    EXPECT_EQ(m.normalCount, 0);
    EXPECT_EQ(m.normals, nullptr);
    EXPECT_EQ(m.vertexLights, nullptr);
    EXPECT_EQ(m.texturedQuadCount, 1);
    EXPECT_EQ(m.texturedTriangleCount, 1);
    EXPECT_EQ(m.texturedTriangles[0].texture, 6);
    EXPECT_EQ(m.colouredQuadCount, 1);
    ASSERT_EQ(m.colouredTriangleCount, 2);
    EXPECT_EQ(m.colouredTriangles[1].texture, 9);
}

TEST(Meshes, Tr4FacesLoseTheirLastWordAndTheMeshEndsAfterTheTriangles) {
    Bytes first = meshHead(1, 1);
    first.i16(1).i16(0).i16(0).i16(1);
    size_t afterNormals = first.size();
    first.i16(2);
    first.u16(0).u16(0).u16(0).u16(0).u16(0x8011).u16(0xDEAD);
    first.u16(1).u16(1).u16(1).u16(1).u16(0x0012).u16(0xBEEF);
    first.i16(1).u16(0).u16(0).u16(0).u16(0x0013).u16(0xF00D);
    // The faces take 38 bytes: quad count (2), two quads of 12 bytes carrying the extra words
    // 0xDEAD and 0xBEEF, triangle count (2), and one triangle of 10 bytes carrying 0xF00D. The
    // same faces in TR2 would take 10 and 8 bytes.
    ASSERT_EQ(first.size() - afterNormals, 38u);
    // The next mesh starts right after: a TR4 mesh has no coloured faces.
    Bytes data = first;
    // The second mesh starts where the first one's triangles end. If the TR4 reader went on to
    // read coloured face counts, it would take this head's centre x of 1 as the first mesh's
    // coloured quad count, and the checks for 0 below would fail.
    data.add(meshHead(0, 0)).i16(0).i16(0).i16(1).u16(2).u16(2).u16(2).u16(0x0099).u16(0);
    LoadedLevel level;
    loadMeshes(4, data, {0, static_cast<uint32_t>(first.size())}, level);
    ASSERT_EQ(level->meshCount, 2u);
    const Mesh& m = level->meshes[0];
    ASSERT_EQ(m.texturedQuadCount, 2);
    // Bit 15 of the texture word survives in TR4 mesh faces, unlike room faces in TR3 and TR4.
    EXPECT_EQ(m.texturedQuads[0].texture, 0x8011);
    EXPECT_EQ(m.texturedQuads[1].vertices[0], 1);
    EXPECT_EQ(m.texturedQuads[1].texture, 0x0012);
    ASSERT_EQ(m.texturedTriangleCount, 1);
    EXPECT_EQ(m.texturedTriangles[0].texture, 0x0013);
    EXPECT_EQ(m.colouredQuadCount, 0);
    EXPECT_EQ(m.colouredQuads, nullptr);
    EXPECT_EQ(m.colouredTriangleCount, 0);
    EXPECT_EQ(m.colouredTriangles, nullptr);
    const Mesh& next = level->meshes[1];
    EXPECT_EQ(next.vertexCount, 0);
    EXPECT_EQ(next.texturedQuadCount, 0);
    ASSERT_EQ(next.texturedTriangleCount, 1);
    EXPECT_EQ(next.texturedTriangles[0].texture, 0x0099);
}

TEST(Meshes, EachPointerIsParsedOnItsOwn) {
    Bytes data;
    data.fill(6, 0xEE);  // words before the mesh are never looked at
    data.add(meshHead(1, 1)).i16(0).i16(0).i16(0).i16(0).i16(0);
    LoadedLevel level;
    // Both pointers name offset 6, so the same bytes are parsed twice. The check that the vertex
    // arrays differ shows each Mesh gets its own storage.
    loadMeshes(2, data, {6, 6}, level);
    ASSERT_EQ(level->meshCount, 2u);
    const Mesh& a = level->meshes[0];
    const Mesh& b = level->meshes[1];
    EXPECT_EQ(a.centre[1], -2);
    EXPECT_EQ(b.centre[1], -2);
    ASSERT_EQ(a.vertexCount, 1);
    ASSERT_EQ(b.vertexCount, 1);
    EXPECT_NE(a.vertices, b.vertices);
    EXPECT_EQ(b.vertices[0].z, 2);
}

TEST(Meshes, NoPointersGiveNoMeshes) {
    LoadedLevel level;
    // The mesh data holds a whole head, yet with no pointers nothing is parsed and the table stays
    // null.
    loadMeshes(2, meshHead(0, 0), {}, level);
    EXPECT_EQ(level->meshCount, 0u);
    EXPECT_EQ(level->meshes, nullptr);
}

TEST(Meshes, PointersAndCountsPastTheMeshDataAreRefused) {
    // meshHead(0, 0) is 12 bytes, and the five zero counts (normals and the four face lists) add
    // 10.
    Bytes empty2 = meshHead(0, 0).i16(0).i16(0).i16(0).i16(0).i16(0);  // 22 bytes
    struct Case {
        const char* name;
        int generation;
        Bytes data;
        std::vector<uint32_t> pointers;
        std::string message;
    };
    // Pointer 24 is refused before any parsing. Pointer 22, equal to the data size, passes that
    // check and fails on the centre. Eight bytes hold the 6-byte centre but not the 4-byte mesh
    // info. A count of -3 is measured as 3 vertices and fails like +3. The TR4 quad needs 12 bytes
    // where 10 remain, which would fit a TR2 quad. -32768 is refused by value, since its magnitude
    // does not fit an int16.
    const Case cases[] = {
        {"pointer past the data", 2, empty2, {0, 24},
         "mesh 1: pointer 24 is past the 22 bytes of mesh data"},
        {"pointer at the very end", 2, empty2, {22},
         "mesh 0 (pointer 22): centre cut short by the end of the 22 bytes of mesh data"},
        {"header cut short", 1, Bytes().fill(8), {0},
         "mesh 0 (pointer 0): mesh info cut short by the end of the 8 bytes of mesh data"},
        {"vertices past the end", 2, meshHead(3, 1), {0},
         "mesh 0 (pointer 0): vertices cut short by the end of the 18 bytes of mesh data"},
        {"negative vertex count past the end", 2, meshHead(-3, 1), {0},
         "mesh 0 (pointer 0): vertices cut short by the end of the 18 bytes of mesh data"},
        {"light values past the end", 3, meshHead(0, 0).i16(-3).i16(0), {0},
         "mesh 0 (pointer 0): vertex lights cut short by the end of the 16 bytes of mesh data"},
        {"TR4 quads take 12 bytes each", 4,
         meshHead(0, 0).i16(0).i16(1).fill(10), {0},
         "mesh 0 (pointer 0): textured quads cut short by the end of the 26 bytes of mesh data"},
        {"coloured triangle count missing", 2, meshHead(0, 0).i16(0).i16(0).i16(0).i16(0), {0},
         "mesh 0 (pointer 0): coloured triangle count cut short by the end of the 20 bytes of mesh data"},
        {"vertex count -32768", 2, meshHead(-32768, 0).i16(0).i16(0).i16(0).i16(0).i16(0), {0},
         "mesh 0 (pointer 0): vertex count is -32768"},
        {"normal count -32768", 2, meshHead(0, 0).i16(-32768).i16(0).i16(0).i16(0).i16(0), {0},
         "mesh 0 (pointer 0): normal count is -32768"},
        {"face count -32768", 4, meshHead(0, 0).i16(0).i16(0).i16(-32768), {0},
         "mesh 0 (pointer 0): textured triangle count is -32768"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusalOfMeshes(c.generation, c.data, c.pointers), c.message) << c.name;
}

TEST(Meshes, MeshDataBeyond32BitsOfBytesIsRefused) {
    LevelSections sections = emptyLevel(2);
    // A count of 0x80000000 two-byte records is 2^32 bytes, one more than 32 bits hold, and is
    // refused with no mesh data behind it.
    sections.meshes = Bytes().u32(0x80000000u);
    LoadedLevel level;
    load(levelFile(sections), level);
    EXPECT_EQ(level.outcome.message, "mesh data: 2147483648 records of 2 bytes do not fit in 32 bits");
}

}  // namespace
}  // namespace leveltest
