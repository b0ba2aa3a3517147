// The exported file as a whole: the GLB container's layout and alignment, the same bytes for the
// same input, the JSON text's escapes and numbers, page materials with the alpha mode their
// texels call for, the scene's extras, the names of objects out of range and of default output
// files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "export/json_output.h"
#include "export_fixture.h"
#include "support/tool_run.h"

using namespace exporttest;

namespace {

// Copies the four bytes rather than casting, so an offset that is not a multiple of four still
// reads; the bytes are taken in the host's order, and GLB stores its header and chunk lengths
// little-endian.
uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Every level version and three kinds of object; the second export also asks for page images, and
// its GLB must still match the first byte for byte.
TEST(ExportDocument, GlbChunksAreAlignedAndTheSameInputGivesTheSameBytes) {
    for (LevelVersion version : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(version);
        OwnedLevel level(loadDraft(makeDemoLevel(version), version));
        for (ExportObject object :
             {ExportObject{ExportKind::Moveable, 0}, ExportObject{ExportKind::StaticMesh, 1},
              ExportObject{ExportKind::Mesh, 3}}) {
            ObjectExport first, second;
            ASSERT_TRUE(exportObject(*level, object, {}, first));
            PageImages pages;
            ASSERT_TRUE(exportObject(*level, object, {}, second, &pages));
            EXPECT_TRUE(first.glb == second.glb);
            const std::vector<uint8_t>& glb = first.glb;
            // 28 bytes is the smallest possible GLB here: a 12-byte header, an 8-byte JSON chunk
            // header and an 8-byte BIN chunk header.
            ASSERT_GE(glb.size(), 28u);
            EXPECT_EQ(std::memcmp(glb.data(), "glTF", 4), 0);
            EXPECT_EQ(u32At(glb, 4), 2u);
            EXPECT_EQ(u32At(glb, 8), glb.size());
            const uint32_t jsonLength = u32At(glb, 12);
            EXPECT_EQ(std::memcmp(glb.data() + 16, "JSON", 4), 0);
            EXPECT_EQ(jsonLength % 4, 0u);
            // The BIN chunk header follows the JSON text: with a jsonLength of 1000, its length
            // sits at 1020, its type at 1024 and its data from 1028.
            ASSERT_LE(20 + jsonLength + 8, glb.size());
            EXPECT_EQ(std::memcmp(glb.data() + 20 + jsonLength + 4, "BIN\0", 4), 0);
            EXPECT_EQ(u32At(glb, 20 + jsonLength) % 4, 0u);
            // The BIN chunk ends exactly at the end of the file, so nothing trails it; with both
            // lengths multiples of four, each chunk starts four-aligned.
            EXPECT_EQ(20 + jsonLength + 8 + u32At(glb, 20 + jsonLength), glb.size());
        }
    }
}

// The JSON chunk's text: names are escaped, bytes that are not UTF-8 included (a name may come
// from a file name), numbers read back as the same doubles, lists keep their order.
TEST(ExportDocument, JsonTextEscapesNamesAndKeepsNumbersExact) {
    GltfDocument document;
    GltfNode node;
    node.name = std::string("a\"b\\c\x01\xff", 7);
    node.hasTranslation = true;
    node.translation[0] = 0.1;
    // 1/512 is exact in binary and prints in full; 0.1 must print as its shortest form; -1e21 must
    // use the exponent form -1e+21.
    node.translation[1] = 1.0 / 512;
    node.translation[2] = -1e21;
    // The children are expected in this order, unsorted.
    node.children = {2, 1};
    document.nodes.push_back(node);
    document.nodes.push_back(GltfNode{});
    document.sceneNodes = {0};
    document.sceneExtras = {extraText("level", "plain"), extraNumber("index", -7)};
    const std::vector<uint8_t> glb = glbBytes(document);
    ASSERT_GE(glb.size(), 20u);
    // The JSON chunk's text starts at offset 20 and runs for the chunk's length, padding included.
    const std::string json(glb.begin() + 20, glb.begin() + 20 + u32At(glb, 12));
    // Only the generator's prefix is matched, so whatever follows it in the string does not
    // matter.
    EXPECT_NE(json.find(R"({"asset":{"generator":"Velkorin )"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("scenes":[{"nodes":[0],"extras":{"level":"plain","index":-7}}])"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"({"name":"a\"b\\c\u0001\u00ff","children":[2,1],)"
                        R"("translation":[0.1,0.001953125,-1e+21]})"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"(},{"name":""}])"), std::string::npos) << json;
    EXPECT_EQ(json.find("buffers"), std::string::npos);  // no binary, no buffer
    EXPECT_EQ(json.size() % 4, 0u);  // padded to four bytes with spaces
    // The last byte that is not a space must be the closing brace, so the padding holds only
    // trailing spaces.
    EXPECT_EQ(json.find_last_not_of(' '), json.rfind('}'));
}

TEST(ExportDocument, FileHoldsTheBytesOfTheExportInMemory) {
    OwnedLevel level(loadDraft(makeDemoLevel(2), 2));
    ObjectExport inMemory;
    ASSERT_TRUE(exportObject(*level, {ExportKind::Moveable, 1}, {}, inMemory));
    // The process id keeps concurrent runs from writing the same temporary path.
    const std::string path =
        testing::TempDir() + "velkorin_export_file_" + std::to_string(testsupport::processId()) + ".glb";
    std::string message;
    ASSERT_TRUE(exportObjectToFile(*level, {ExportKind::Moveable, 1}, {}, path, message))
        << message;
    EXPECT_EQ(message, "");
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    EXPECT_TRUE(written == inMemory.glb);
    std::remove(path.c_str());
    // The file was removed above; an index past the level's moveables fails, and the message names
    // the valid range.
    EXPECT_FALSE(exportObjectToFile(*level, {ExportKind::Moveable, 9}, {}, path, message));
    EXPECT_EQ(message, "moveable 9 is out of range (the level has moveables 0 to 3)");
}

// Every buffer view must start on a multiple of four, which suits each component size the exporter
// writes.
TEST(ExportDocument, AccessorsStartOnTheirComponentSize) {
    OwnedLevel level(loadDraft(makeDemoLevel(4), 4));
    const BuiltObject built = buildObject(*level, {ExportKind::Moveable, 0});
    for (const GltfBufferView& view : built.document.bufferViews)
        EXPECT_EQ(view.byteOffset % 4, 0u);
}

// The alpha mode of a face on a page whose texels are all `texel`, of an object texture of
// `attribute` (TR4 gives the texels under attribute 2 an alpha that follows their brightness).
GltfAlphaMode alphaModeOf(uint16_t texel, uint16_t attribute) {
    // One page filled with the same texel, a 16 × 16 object texture at its corner, and a single
    // triangle; the level is read as version 4, and exactly one material is expected.
    LevelDraft draft;
    const uint16_t page = addPage16(draft, std::vector<uint16_t>(kPagePixels, texel));
    const uint16_t texture = addObjectTexture(draft, page, 0, 0, 16, 16, attribute);
    draft.meshes.push_back(
        makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {makeTriangleFace(0, 1, 2, texture)}));
    OwnedLevel level(loadDraft(draft, 4));
    const BuiltObject built = buildObject(*level, {ExportKind::Mesh, 0});
    EXPECT_EQ(built.document.materials.size(), 1u);
    return built.document.materials.at(0).alphaMode;
}

// The face's kind decides, not what else lies on its page.
TEST(ExportDocument, MaterialsBlendMaskOrStayOpaqueByTheFacesAttribute) {
    // The face's attribute decides: 0 stays opaque even over transparent texels, 1 masks, and 2
    // blends.
    EXPECT_EQ(alphaModeOf(0xFFFF, 0), GltfAlphaMode::Opaque);
    EXPECT_EQ(alphaModeOf(0x7FFF, 0), GltfAlphaMode::Opaque);  // transparent texels, opaque face
    EXPECT_EQ(alphaModeOf(0x7FFF, 1), GltfAlphaMode::Mask);
    EXPECT_EQ(alphaModeOf(0x8000 | 0x4210, 2), GltfAlphaMode::Blend);
}

// The first extra is the kind's text; the objectId is copied from the level's static mesh, and the
// generation is the version the level was loaded as.
TEST(ExportDocument, SceneExtrasNameTheObject) {
    OwnedLevel level(loadDraft(makeDemoLevel(3), 3));
    const BuiltObject built = buildObject(*level, {ExportKind::StaticMesh, 2});
    const GltfExtras& extras = built.document.sceneExtras;
    EXPECT_EQ(extras.at(0).text, "static");
    EXPECT_EQ(extraOf(extras, "index"), 2);
    EXPECT_EQ(extraOf(extras, "objectId"), level->staticMeshes[2].objectId);
    EXPECT_EQ(extraOf(extras, "generation"), 3);
}

TEST(ExportDocument, ObjectsOutOfRangeAreNamedWithTheValidRange) {
    // The expected messages count three meshes (this one and the ones given to the two moveables),
    // two moveables and no static meshes.
    LevelDraft draft;
    draft.meshes.push_back(makeMesh({{0, 0, 0}}));
    addMoveable(draft, 1, {makeMesh({{0, 0, 0}})}, {});
    addMoveable(draft, 2, {makeMesh({{0, 0, 0}})}, {});
    OwnedLevel level(loadDraft(draft, 2));
    struct Case {
        ExportObject object;
        const char* message;
    };
    const Case cases[] = {
        {{ExportKind::Moveable, 12},
         "moveable 12 is out of range (the level has moveables 0 to 1)"},
        {{ExportKind::Moveable, -1},
         "moveable -1 is out of range (the level has moveables 0 to 1)"},
        {{ExportKind::StaticMesh, 0},
         "static mesh 0 is out of range (the level has no static meshes)"},
        {{ExportKind::Mesh, 3}, "mesh 3 is out of range (the level has meshes 0 to 2)"},
    };
    // Each case is refused three ways: objectInLevel, the range message, and exportObject. A
    // negative index is named as given.
    for (const Case& c : cases) {
        EXPECT_FALSE(objectInLevel(*level, c.object));
        EXPECT_EQ(objectRangeMessage(*level, c.object), c.message);
        ObjectExport out;
        EXPECT_FALSE(exportObject(*level, c.object, {}, out));
    }
}

// The folder and only the last extension are dropped: dots in folder names are ignored,
// "level.1.phd" keeps "level.1", and ".hidden" keeps its leading dot. An empty level name leaves
// no dash before "page".
TEST(ExportDocument, DefaultFileNamesTakeTheLevelsNameWithoutFolderAndExtension) {
    EXPECT_EQ(exportFileName("/levels/city.tr4", ExportKind::Moveable, 3, ".glb"),
              "city-moveable3.glb");
    EXPECT_EQ(exportFileName("city", ExportKind::StaticMesh, 4, ".glb"), "city-static4.glb");
    EXPECT_EQ(exportFileName("a.b/level.1.phd", ExportKind::Mesh, 12, ".glb"),
              "level.1-mesh12.glb");
    EXPECT_EQ(exportFileName("dir/.hidden", ExportKind::Mesh, 0, ".glb"), ".hidden-mesh0.glb");
    EXPECT_EQ(pageFileName("city", 2), "city-page2.png");
    EXPECT_EQ(pageFileName("", 0), "page0.png");
}

// Only substrings are checked, so the order of keys and the layout between them are not tested;
// this text puts a space after each colon.
TEST(ExportDocument, IndexJsonListsObjectsAnimationsAndPages) {
    ExportIndex index;
    index.level = "demo";
    index.generation = 4;
    ExportSummary summary;
    summary.object = {ExportKind::Moveable, 1};
    summary.objectId = 20;
    summary.joints = 3;
    summary.animations = {{"Animation 0", 4, 24}};
    index.objects.push_back({summary, "moveable1.glb"});
    index.pages.push_back({0, "page0.png"});
    const std::string json = indexJson(index);
    for (const char* part :
         {"\"level\": \"demo\"", "\"objectId\": 20", "\"file\": \"moveable1.glb\"", "\"joints\": 3",
          "\"name\": \"Animation 0\"", "\"frames\": 24", "\"animation\": 4",
          "\"file\": \"page0.png\""})
        EXPECT_NE(json.find(part), std::string::npos) << part;
}

}  // namespace
