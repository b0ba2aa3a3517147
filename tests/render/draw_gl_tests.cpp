// drawRenderMesh in a real GL context: the exact calls it makes (recorded by wrappers in
// `renderGl` that pass every call on to GL), binds and draw calls per run of textures, the state
// it leaves, and pixels of drawn quads and triangles.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "render/gl_context.h"
#include "render/level_fixture.h"

using renderfixture::LevelFixture;
using renderfixture::MeshShape;
using renderfixture::objectTexture;
using rendertest::RenderGlTest;
using rendertest::renderSettings;

namespace {

// ---- the recorded trace -------------------------------------------------------------------------

std::vector<std::string> trace;
// nameArrays fills this map after each build, so each pointer call in the trace shows which of the
// mesh's arrays it got.
std::map<const void*, std::string> arrayNames;  // pointers the trace shows by name

// Unknown enums are written as their number, so a call with an unexpected enum still shows in the
// trace and fails the comparison.
std::string enumName(GLenum value) {
    switch (value) {
        case GL_TEXTURE_2D: return "TEXTURE_2D";
        case GL_COLOR_ARRAY: return "COLOR_ARRAY";
        case GL_NORMAL_ARRAY: return "NORMAL_ARRAY";
        case GL_TEXTURE_COORD_ARRAY: return "TEXTURE_COORD_ARRAY";
        case GL_VERTEX_ARRAY: return "VERTEX_ARRAY";
        case GL_QUADS: return "QUADS";
        case GL_TRIANGLES: return "TRIANGLES";
        case GL_FLOAT: return "FLOAT";
        default: return std::to_string(value);
    }
}

// A pointer not named by nameArrays prints as "?", which keeps the trace free of addresses and
// makes a wrong pointer visible.
std::string arrayName(const void* pointer) {
    auto found = arrayNames.find(pointer);
    return found == arrayNames.end() ? "?" : found->second;
}

// %g writes 1.0 as 1 and 0.5 as 0.5, which matches expected strings such as "color4fv 0.5,0,0,1".
std::string colourText(const GLfloat* c, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        char value[16];
        std::snprintf(value, sizeof value, "%s%g", i ? "," : "", c[i]);
        text += value;
    }
    return text;
}

// Each member records one line and then makes the same GL call. The state checks after drawing
// therefore read what GL really did, not only what was asked.
RenderGl tracingGl() {
    RenderGl gl;
    gl.enable = [](GLenum c) {
        trace.push_back("enable " + enumName(c));
        glEnable(c);
    };
    gl.disable = [](GLenum c) {
        trace.push_back("disable " + enumName(c));
        glDisable(c);
    };
    gl.enableClientState = [](GLenum a) {
        trace.push_back("enableClientState " + enumName(a));
        glEnableClientState(a);
    };
    gl.disableClientState = [](GLenum a) {
        trace.push_back("disableClientState " + enumName(a));
        glDisableClientState(a);
    };
    gl.color3fv = [](const GLfloat* c) {
        trace.push_back("color3fv " + colourText(c, 3));
        glColor3fv(c);
    };
    gl.color4fv = [](const GLfloat* c) {
        trace.push_back("color4fv " + colourText(c, 4));
        glColor4fv(c);
    };
    gl.colorPointer = [](GLint size, GLenum type, GLsizei stride, const GLvoid* p) {
        trace.push_back("colorPointer " + std::to_string(size) + " " + enumName(type) + " " +
                        std::to_string(stride) + " " + arrayName(p));
        glColorPointer(size, type, stride, p);
    };
    gl.normalPointer = [](GLenum type, GLsizei stride, const GLvoid* p) {
        trace.push_back("normalPointer " + enumName(type) + " " + std::to_string(stride) + " " +
                        arrayName(p));
        glNormalPointer(type, stride, p);
    };
    gl.vertexPointer = [](GLint size, GLenum type, GLsizei stride, const GLvoid* p) {
        trace.push_back("vertexPointer " + std::to_string(size) + " " + enumName(type) + " " +
                        std::to_string(stride) + " " + arrayName(p));
        glVertexPointer(size, type, stride, p);
    };
    gl.texCoordPointer = [](GLint size, GLenum type, GLsizei stride, const GLvoid* p) {
        trace.push_back("texCoordPointer " + std::to_string(size) + " " + enumName(type) + " " +
                        std::to_string(stride) + " " + arrayName(p));
        glTexCoordPointer(size, type, stride, p);
    };
    gl.bindTexture = [](GLenum target, GLuint texture) {
        trace.push_back("bindTexture " + enumName(target) + " " + std::to_string(texture));
        glBindTexture(target, texture);
    };
    gl.drawArrays = [](GLenum mode, GLint first, GLsizei count) {
        trace.push_back("drawArrays " + enumName(mode) + " " + std::to_string(first) + " " +
                        std::to_string(count));
        glDrawArrays(mode, first, count);
    };
    return gl;
}

// Keeps the trace's order, for tests that check only one kind of call.
std::vector<std::string> callsStartingWith(const std::string& prefix) {
    std::vector<std::string> calls;
    for (const std::string& call : trace)
        if (call.compare(0, prefix.size(), prefix) == 0) calls.push_back(call);
    return calls;
}

// Clearing first drops names left from an earlier mesh, whose freed pointers could come back. Only
// non-null arrays get a name. Coloured groups have only normal and vertex arrays.
void nameArrays(const RenderMesh& mesh) {
    arrayNames.clear();
    const struct {
        const char* name;
        const TexturedFaceGroup& group;
    } textured[] = {{"quads", mesh.texturedQuadGroup}, {"triangles", mesh.texturedTriangleGroup}};
    for (const auto& t : textured) {
        const std::string name = t.name;
        if (t.group.colourArray) arrayNames[t.group.colourArray] = name + ".colours";
        if (t.group.normalArray) arrayNames[t.group.normalArray] = name + ".normals";
        if (t.group.vertexArray) arrayNames[t.group.vertexArray] = name + ".vertices";
        if (t.group.texCoordArray) arrayNames[t.group.texCoordArray] = name + ".texCoords";
    }
    const struct {
        const char* name;
        const ColouredFaceGroup& group;
    } coloured[] = {{"colouredQuads", mesh.colouredQuadGroup},
                    {"colouredTriangles", mesh.colouredTriangleGroup}};
    for (const auto& c : coloured) {
        const std::string name = c.name;
        if (c.group.normalArray) arrayNames[c.group.normalArray] = name + ".normals";
        if (c.group.vertexArray) arrayNames[c.group.vertexArray] = name + ".vertices";
    }
}

// ---- fixtures -----------------------------------------------------------------------------------

// Names the textures of page p as 1000 + p, so that runs are visible in the trace; binding names
// that were never generated is allowed in the compatibility profile.
GLuint pageName(const RenderSettings& settings, uint32_t objectTexture) {
    // Every object texture on the same page gets the same name, so faces sharing a page make one
    // run.
    return 1000 + settings.level->objectTextures[objectTexture].page;
}

// SetUp empties the trace and the names. TearDown releases every mesh built in the test before the
// GL context is torn down.
class DrawRenderMesh : public RenderGlTest {
protected:
    void SetUp() override {
        RenderGlTest::SetUp();
        trace.clear();
        arrayNames.clear();
    }
    void TearDown() override {
        for (RenderMesh*& mesh : built) releaseRenderMesh(&mesh);
        RenderGlTest::TearDown();
    }

    // Builds mesh 0 of the fixture with the page-name lookup (or real textures) and traces its
    // drawing from here on.
    const RenderMesh& build(LevelFixture& fixture, bool realTextures = false) {
        // pageName reads the level through renderSettings, so the level is set before the mesh is
        // built.
        renderSettings.level = &fixture.wire();
        // With real textures the lookup uploads the fixture's pages, which the pixel tests then
        // see drawn.
        faceTextureLookup = realTextures ? textureForObjectTexture : pageName;
        built.push_back(buildMeshRenderMesh(renderSettings, 0));
        nameArrays(*built.back());
        // Tracing is switched on only after building, so calls made while building stay out of the
        // trace.
        renderGl = tracingGl();
        return *built.back();
    }

    std::vector<RenderMesh*> built;
};

// Asks GL directly, so it checks real state rather than the traced calls.
bool enabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

std::vector<float> currentColour() {
    std::vector<float> colour(4);
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    return colour;
}

// The four corners run counter-clockwise from (low, low) in the z = 0 plane. Every normal points
// along +z, and tests that want light values clear the normals.
MeshShape squareOfSide(int16_t low, int16_t high) {
    MeshShape mesh;
    mesh.vertices = {{low, low, 0}, {high, low, 0}, {high, high, 0}, {low, high, 0}};
    mesh.normals.assign(4, Vertex16{0, 0, 16384});
    return mesh;
}

// ---- calls --------------------------------------------------------------------------------------

TEST_F(DrawRenderMesh, NullRecordMakesNoCallsAndChangesNoState) {
    // No mesh is built. The texture and colour set beforehand must survive a null mesh untouched.
    renderGl = tracingGl();
    glEnable(GL_TEXTURE_2D);
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    drawRenderMesh(nullptr, renderSettings);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(enabled(GL_TEXTURE_2D));
    EXPECT_EQ(currentColour(), (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(DrawRenderMesh, EmptyRecordLeavesTexturingAndEndsWhiteWithArraysOff) {
    for (bool texturing : {true, false}) {
        trace.clear();
        // Value-initialised, so every group is empty and every array pointer is null.
        RenderMesh empty{};
        if (texturing)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
        // The GL array and the colourArrayEnabled flag are both set on, as an earlier draw might
        // leave them. The draw must turn both off.
        glEnableClientState(GL_COLOR_ARRAY);
        colourArrayEnabled = 1;
        glEnableClientState(GL_NORMAL_ARRAY);
        glColor4f(0.5f, 0, 0, 1);
        renderGl = tracingGl();
        drawRenderMesh(&empty, renderSettings);
        // Even an empty mesh sets white and turns the arrays off. It never touches TEXTURE_2D, so
        // texturing keeps whatever state it had.
        EXPECT_EQ(trace, (std::vector<std::string>{
                             "color3fv 1,1,1",
                             "disableClientState NORMAL_ARRAY",
                             "disableClientState NORMAL_ARRAY",
                             "disableClientState COLOR_ARRAY",
                         }));
        EXPECT_EQ(enabled(GL_TEXTURE_2D), texturing);
        EXPECT_FALSE(enabled(GL_COLOR_ARRAY));
        EXPECT_FALSE(enabled(GL_NORMAL_ARRAY));
        EXPECT_EQ(colourArrayEnabled, 0);
        EXPECT_EQ(currentColour(), (std::vector<float>{1, 1, 1, 1}));
    }
}

TEST_F(DrawRenderMesh, FullRecordIsDrawnInItsOrder) {
    LevelFixture fixture(2, 2);
    fixture.objectTextures = {objectTexture(0), objectTexture(1)};
    MeshShape shape = squareOfSide(0, 10);
    shape.normals.clear();
    shape.lights = {0, 0, 0, 0};
    // The quads carry object textures 1 and then 0, yet the trace draws page 1000 first, so
    // building sorts the quads by page.
    shape.texturedQuads = {{{0, 1, 2, 3}, 1}, {{0, 1, 2, 3}, 0}};
    shape.texturedTriangles = {{{0, 1, 2}, 0}};
    // For generation 2 the high byte picks the palette32 entry: entry 1 gives red 128 / 256 = 0.5,
    // and entry 2 gives green 64 / 256 = 0.25, as the color4fv lines show.
    shape.colouredQuads = {{{0, 1, 2, 3}, 0x0100}};
    shape.colouredTriangles = {{{0, 1, 2}, 0x0200}, {{0, 2, 3}, 0x0200}};
    fixture.level.palette32[1][0] = 128;
    fixture.level.palette32[2][1] = 64;
    // With light values and no normals, per-vertex lighting gives the textured groups colour
    // arrays.
    renderSettings.perVertexLighting = 1;
    fixture.meshShapes = {shape};
    build(fixture);
    drawRenderMesh(built.back(), renderSettings);
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "enableClientState TEXTURE_COORD_ARRAY",
                         "enable TEXTURE_2D",
                         "color3fv 1,1,1",
                         // textured quads, sorted by page: one run per page
                         "enableClientState COLOR_ARRAY",
                         "colorPointer 4 FLOAT 16 quads.colours",
                         "disableClientState NORMAL_ARRAY",
                         "vertexPointer 3 FLOAT 12 quads.vertices",
                         "texCoordPointer 2 FLOAT 8 quads.texCoords",
                         "bindTexture TEXTURE_2D 1000",
                         "drawArrays QUADS 0 4",
                         "bindTexture TEXTURE_2D 1001",
                         "drawArrays QUADS 4 4",
                         "disableClientState NORMAL_ARRAY",
                         // textured triangles: the colour array is already on
                         "colorPointer 4 FLOAT 16 triangles.colours",
                         "disableClientState NORMAL_ARRAY",
                         "vertexPointer 3 FLOAT 12 triangles.vertices",
                         "texCoordPointer 2 FLOAT 8 triangles.texCoords",
                         "bindTexture TEXTURE_2D 1000",
                         "drawArrays TRIANGLES 0 3",
                         "disableClientState NORMAL_ARRAY",
                         // coloured faces: one draw call each
                         "disableClientState TEXTURE_COORD_ARRAY",
                         "disable TEXTURE_2D",
                         "disableClientState COLOR_ARRAY",
                         "vertexPointer 3 FLOAT 12 colouredQuads.vertices",
                         "disableClientState NORMAL_ARRAY",
                         "color4fv 0.5,0,0,1",
                         "drawArrays QUADS 0 4",
                         "vertexPointer 3 FLOAT 12 colouredTriangles.vertices",
                         "disableClientState NORMAL_ARRAY",
                         "color4fv 0,0.25,0,1",
                         "drawArrays TRIANGLES 0 3",
                         "color4fv 0,0.25,0,1",
                         "drawArrays TRIANGLES 3 3",
                         "disableClientState COLOR_ARRAY",
                         "color3fv 1,1,1",
                     }));
    // A mesh that ends with coloured faces leaves texturing and the texture-coordinate array off,
    // not as they were before the draw.
    EXPECT_FALSE(enabled(GL_TEXTURE_2D));
    EXPECT_FALSE(enabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(enabled(GL_COLOR_ARRAY));
    EXPECT_EQ(colourArrayEnabled, 0);
    EXPECT_EQ(currentColour(), (std::vector<float>{1, 1, 1, 1}));
}

TEST_F(DrawRenderMesh, NormalsAreUsedWhereTheMeshHasThem) {
    LevelFixture fixture(1, 1);
    fixture.objectTextures = {objectTexture(0)};
    MeshShape shape = squareOfSide(0, 10);
    shape.texturedTriangles = {{{0, 1, 2}, 0}};
    shape.colouredQuads = {{{0, 1, 2, 3}, 0}};
    fixture.meshShapes = {shape};
    build(fixture);
    drawRenderMesh(built.back(), renderSettings);
    EXPECT_EQ(callsStartingWith("normalPointer"),
              (std::vector<std::string>{"normalPointer FLOAT 12 triangles.normals",
                                        "normalPointer FLOAT 12 colouredQuads.normals"}));
    // One enable for each group that has normals: the textured triangles and the coloured quads.
    EXPECT_EQ(callsStartingWith("enableClientState NORMAL_ARRAY").size(), 2u);
    // The coloured group's normal array stays on: the last group drawn sets it.
    EXPECT_TRUE(enabled(GL_NORMAL_ARRAY));
}

TEST_F(DrawRenderMesh, LightColoursFollowThePerVertexLightingSwitch) {
    LevelFixture fixture(2, 1);
    fixture.objectTextures = {objectTexture(0)};
    MeshShape shape = squareOfSide(0, 10);
    shape.normals.clear();
    shape.lights = {0, 0, 0, 0};
    shape.texturedQuads = {{{0, 1, 2, 3}, 0}};
    shape.texturedTriangles = {{{0, 1, 2}, 0}};
    fixture.meshShapes = {shape};
    build(fixture);

    // Switched off while the array is on: one disable, and the pointer is still set.
    renderSettings.perVertexLighting = 0;
    // The colour array is left on beforehand, so with lighting off the draw must turn it off
    // itself.
    glEnableClientState(GL_COLOR_ARRAY);
    colourArrayEnabled = 1;
    drawRenderMesh(built.back(), renderSettings);
    EXPECT_EQ(callsStartingWith("enableClientState COLOR_ARRAY").size(), 0u);
    EXPECT_EQ(callsStartingWith("colorPointer").size(), 2u);
    // Index 3 is the first call after the three setup calls, so the array goes off before the
    // quads are drawn. The pointer is still set for both groups.
    EXPECT_EQ(trace[3], "disableClientState COLOR_ARRAY");

    // Switched on: one enable for both groups.
    trace.clear();
    renderSettings.perVertexLighting = 1;
    // The quads turn the colour array on and the triangles find it already on, so one enable
    // serves both.
    drawRenderMesh(built.back(), renderSettings);
    EXPECT_EQ(callsStartingWith("enableClientState COLOR_ARRAY").size(), 1u);
    EXPECT_FALSE(enabled(GL_COLOR_ARRAY));
    EXPECT_EQ(colourArrayEnabled, 0);
    // Only textured faces: texturing stays on.
    EXPECT_TRUE(enabled(GL_TEXTURE_2D));
    EXPECT_TRUE(enabled(GL_TEXTURE_COORD_ARRAY));
}

TEST_F(DrawRenderMesh, GroupWithoutColoursOrNormalsIsDrawnWithBothArraysOff) {
    LevelFixture fixture(2, 1);
    fixture.objectTextures = {objectTexture(0)};
    MeshShape shape = squareOfSide(0, 10);
    shape.normals.clear();  // neither normals nor light values
    shape.texturedQuads = {{{0, 1, 2, 3}, 0}};
    fixture.meshShapes = {shape};
    build(fixture);
    // Both arrays are left on beforehand. Right after setup the draw turns both off, and it sets
    // no pointer for either.
    glEnableClientState(GL_COLOR_ARRAY);
    colourArrayEnabled = 1;
    glEnableClientState(GL_NORMAL_ARRAY);
    drawRenderMesh(built.back(), renderSettings);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 6),
              (std::vector<std::string>{
                  "enableClientState TEXTURE_COORD_ARRAY",
                  "enable TEXTURE_2D",
                  "color3fv 1,1,1",
                  "disableClientState COLOR_ARRAY",
                  "disableClientState NORMAL_ARRAY",
                  "vertexPointer 3 FLOAT 12 quads.vertices",
              }));
    EXPECT_TRUE(callsStartingWith("colorPointer").empty());
    EXPECT_TRUE(callsStartingWith("normalPointer").empty());
}

// ---- runs of textures ---------------------------------------------------------------------------

// Binds and draw calls counted by wrappers that pass the calls on to GL.
std::vector<GLuint> binds;
// Each entry is the first vertex and the vertex count of one draw call.
std::vector<std::pair<GLint, GLsizei>> draws;

TEST_F(DrawRenderMesh, OneBindAndOneDrawCallPerRunOfEqualTextures) {
    struct Case {
        std::vector<GLuint> faceTextures;
        std::vector<GLuint> binds;
        std::vector<std::pair<GLint, GLsizei>> draws;
    };
    // Each face is a quad of 4 vertices, so a run of n faces from face f draws from vertex 4f with
    // count 4n. For example, {7, 7, 8, 7} gives (0, 8), (8, 4) and (12, 4). Only neighbouring
    // faces join a run, so 7 is bound twice, and texture 0 is still bound once.
    const Case cases[] = {
        {{7, 7, 7}, {7}, {{0, 12}}},
        {{7, 7, 8, 7}, {7, 8, 7}, {{0, 8}, {8, 4}, {12, 4}}},
        {{7, 8, 9}, {7, 8, 9}, {{0, 4}, {4, 4}, {8, 4}}},
        {{0, 0}, {0}, {{0, 8}}},
    };
    for (const Case& c : cases) {
        const int32_t faces = static_cast<int32_t>(c.faceTextures.size());
        // 12 floats are 4 vertices of 3 coordinates, and 8 floats are 4 pairs of texture
        // coordinates. The values stay zero because only the calls are checked.
        std::vector<float> vertices(static_cast<size_t>(faces) * 12, 0.0f);
        std::vector<float> texCoords(static_cast<size_t>(faces) * 8, 0.0f);
        std::vector<GLuint> textures = c.faceTextures;
        // Only the textured quad group is filled; its colour and normal arrays stay null.
        RenderMesh mesh{};
        mesh.texturedQuadGroup.faceCount = faces;
        mesh.texturedQuadGroup.vertexArray = vertices.data();
        mesh.texturedQuadGroup.texCoordArray = texCoords.data();
        mesh.texturedQuadGroup.faceTextures = textures.data();

        binds.clear();
        draws.clear();
        // The real wrappers are the base, and only binding and drawing are replaced. These lambdas
        // capture nothing and write to the globals above.
        renderGl = realRenderGl();
        renderGl.bindTexture = [](GLenum target, GLuint texture) {
            binds.push_back(texture);
            glBindTexture(target, texture);
        };
        renderGl.drawArrays = [](GLenum mode, GLint first, GLsizei count) {
            draws.push_back({first, count});
            glDrawArrays(mode, first, count);
        };
        drawRenderMesh(&mesh, renderSettings);
        EXPECT_EQ(binds, c.binds);
        EXPECT_EQ(draws, c.draws);
    }
}

// Both groups use page 0. The triangles still bind 1000 again, although the quads left it bound.
TEST_F(DrawRenderMesh, TrianglesBindTheirFirstTextureEvenWhenAlreadyBound) {
    LevelFixture fixture(2, 1);
    fixture.objectTextures = {objectTexture(0)};
    MeshShape shape = squareOfSide(0, 10);
    shape.texturedQuads = {{{0, 1, 2, 3}, 0}, {{0, 1, 2, 3}, 0}};
    shape.texturedTriangles = {{{0, 1, 2}, 0}, {{0, 2, 3}, 0}};
    fixture.meshShapes = {shape};
    build(fixture);
    drawRenderMesh(built.back(), renderSettings);
    EXPECT_EQ(
        callsStartingWith("bindTexture"),
        (std::vector<std::string>{"bindTexture TEXTURE_2D 1000", "bindTexture TEXTURE_2D 1000"}));
    // The two quads form one run of 8 vertices and the two triangles one run of 6.
    EXPECT_EQ(callsStartingWith("drawArrays"),
              (std::vector<std::string>{"drawArrays QUADS 0 8", "drawArrays TRIANGLES 0 6"}));
}

// ---- pixels -------------------------------------------------------------------------------------

std::array<int, 3> pixelAt(int x, int y) {
    // readPixel gives RGBA bytes, and the alpha byte is dropped.
    const std::array<uint8_t, 4> rgba = testsupport::readPixel(x, y);
    return {rgba[0], rgba[1], rgba[2]};
}

// Compares each channel's absolute difference with the tolerance; a tolerance of 0 demands exact
// values.
void expectNear(std::array<int, 3> actual, std::array<int, 3> expected, int tolerance) {
    for (int c = 0; c < 3; ++c)
        EXPECT_LE(std::abs(actual[c] - expected[c]), tolerance)
            << "component " << c << ": " << actual[c] << " != " << expected[c];
}

// A page whose left half is red and right half green, under one object texture that covers the
// whole page, and a square from (8, 8) to (56, 56) of the window textured with it.
LevelFixture& halfAndHalfFixture(LevelFixture& fixture, MeshShape shape) {
    // Each texel sets bit 15 and puts 31 in the red field (bits 10..14) or the green field (bits
    // 5..9). The pixel tests read 31 back as 248, which is 31 × 8.
    for (int y = 0; y < kPageSide; ++y)
        for (int x = 0; x < kPageSide; ++x)
            fixture.texel(0, x, y) = x < 128 ? (0x8000 | (31 << 10)) : (0x8000 | (31 << 5));
    fixture.objectTextures = {objectTexture(0)};
    shape.texturedQuads = {{{0, 1, 2, 3}, 0}};
    fixture.meshShapes = {shape};
    return fixture;
}

TEST_F(DrawRenderMesh, TexturedQuadShowsItsTexels) {
    renderSettings.fastSettings = 0;
    LevelFixture fixture(2, 1);
    build(halfAndHalfFixture(fixture, squareOfSide(8, 56)), true);
    drawRenderMesh(built.back(), renderSettings);
    // x 16 falls on the texture's left half and x 48 on its right half. x 4 lies outside the
    // square and stays black.
    expectNear(pixelAt(16, 32), {248, 0, 0}, 0);
    expectNear(pixelAt(48, 32), {0, 248, 0}, 0);
    expectNear(pixelAt(4, 32), {0, 0, 0}, 0);
}

TEST_F(DrawRenderMesh, LightValuesDarkenTheTextureOnlyWithPerVertexLighting) {
    struct Case {
        int32_t perVertexLighting;
        int red;
    };
    // Red is 248 with lighting off and 124, half of it, with per-vertex lighting on.
    for (const Case& c : {Case{0, 248}, Case{1, 124}}) {
        renderSettings.fastSettings = 0;
        renderSettings.perVertexLighting = c.perVertexLighting;
        glClear(GL_COLOR_BUFFER_BIT);
        LevelFixture fixture(2, 1);
        MeshShape shape = squareOfSide(8, 56);
        shape.normals.clear();
        shape.lights = {4096, 4096, 4096, 4096};  // half brightness in TR2
        build(halfAndHalfFixture(fixture, shape), true);
        drawRenderMesh(built.back(), renderSettings);
        SCOPED_TRACE(c.perVertexLighting);
        expectNear(pixelAt(16, 32), {c.red, 0, 0}, 2);
        // Frees the pages uploaded for real textures, so the next round builds and uploads its
        // own.
        releaseTexturePages();
    }
}

TEST_F(DrawRenderMesh, ColouredFaceShowsItsPaletteColour) {
    struct Case {
        int32_t generation;
        std::array<int, 3> pixel;
    };
    // TR1 palette entry 5 = (48, 16, 0) / 64; TR2 palette32 entry 9 = (200, 100, 50) / 256.
    for (const Case& c : {Case{1, {191, 64, 0}}, Case{2, {199, 100, 50}}}) {
        glClear(GL_COLOR_BUFFER_BIT);
        LevelFixture fixture(c.generation, 0);
        fixture.level.palette[5][0] = 48;
        fixture.level.palette[5][1] = 16;
        fixture.level.palette32[9][0] = 200;
        fixture.level.palette32[9][1] = 100;
        fixture.level.palette32[9][2] = 50;
        MeshShape shape = squareOfSide(8, 56);
        // The same code 0x0905 picks entry 5 of the palette for generation 1 (low byte) and entry
        // 9 of palette32 for generation 2 (high byte).
        shape.colouredTriangles = {{{0, 1, 2}, 0x0905}};
        fixture.meshShapes = {shape};
        build(fixture);
        drawRenderMesh(built.back(), renderSettings);
        SCOPED_TRACE(c.generation);
        expectNear(pixelAt(48, 16), c.pixel, 1);  // below the diagonal: inside the triangle
        // Above the diagonal the point is outside the triangle, so it stays the cleared black.
        expectNear(pixelAt(16, 48), {0, 0, 0}, 0);
    }
}

}  // namespace
