// Render data: the OpenGL textures of the level's texture pages and one drawable `RenderMesh` per
// mesh, built once at start-up and drawn with client vertex arrays. What it is built from and
// drawn with (the level and two of the viewer's switches) comes in as a `RenderSettings` record
// that the caller owns. Relies on the `Level` record (level/level.h) and the face rules.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "model/face_rules.h"
#include "model/texels.h"

struct Level;

// The level the render data is made from, and the switches that change how it is made and drawn.
// The caller owns it and hands it to every call that needs it; nothing here keeps it.
struct RenderSettings {
    const Level* level = nullptr;
    bool fastSettings = false;       // mipmaps and linear sampling; nearest texels at level 0 off
    bool perVertexLighting = false;  // meshes drawn with their light colours
};

// ---- records ------------------------------------------------------------------------------------

// Faces of one kind with a texture. Face k owns vertex elements k·N .. k·N + N − 1 (N = 4 for
// quads, 3 for triangles); the per-vertex arrays run in step and are handed to OpenGL as stored.
// A group carries `colourArray` (lit by light values) or `normalArray` (lit by normals) or neither.
struct TexturedFaceGroup {
    int32_t faceCount;
    float* colourArray;    // faceCount·N × RGBA
    float* vertexArray;    // faceCount·N × xyz
    float* normalArray;    // faceCount·N × xyz
    float* texCoordArray;  // faceCount·N × st
    GLuint* faceTextures;  // faceCount texture names, faces sorted by page
};

// Flat-coloured faces of one kind: one colour per face, drawn with one call each.
struct ColouredFaceGroup {
    int32_t faceCount;
    float* vertexArray;  // faceCount·N × xyz
    float* normalArray;  // faceCount·N × xyz, only for meshes lit by normals
    float* faceColours;  // faceCount × RGBA
};

struct RenderMesh {
    TexturedFaceGroup texturedQuadGroup;
    TexturedFaceGroup texturedTriangleGroup;
    ColouredFaceGroup colouredQuadGroup;
    ColouredFaceGroup colouredTriangleGroup;
};

// ---- process-wide render data -------------------------------------------------------------------

// The table starts with 768 empty slots; a level with more meshes than that gets one slot per mesh.
constexpr uint32_t kRenderMeshSlots = 768;

// Indexed by mesh number; meshRenderMeshSlotCount slots, each null or owning its record.
extern RenderMesh** meshRenderMeshes;
extern uint32_t meshRenderMeshSlotCount;

// Whether GL_COLOR_ARRAY is enabled right now; lets the drawing skip redundant client-state calls.
extern int32_t colourArrayEnabled;

// One texture name per texture page of the level (pageTextureCount of them), made by the upload.
extern GLuint* pageTextures;
extern int32_t pageTextureCount;
extern int32_t texturesUploaded;

// ---- texture pages and texture coordinates ------------------------------------------------------

// Creates the textures of every page of the level in the current context; does nothing after the
// first call.
void uploadTexturePages(const RenderSettings& settings);

// Deletes the page textures and clears `texturesUploaded`. The program keeps its pages until it
// ends; this is for processes (tests, benchmarks) that upload more than one level.
void releaseTexturePages();

// The texture name of an object texture's page, uploading the pages first if that has not
// happened; 0 for an object texture or page that the level does not have.
GLuint textureForObjectTexture(const RenderSettings& settings, uint32_t objectTexture);

// The lookup the mesh build uses for a face's texture: `textureForObjectTexture` unless replaced
// (tests of the build without OpenGL put their own here).
extern GLuint (*faceTextureLookup)(const RenderSettings& settings, uint32_t objectTexture);

// Hands one converted page (256 × 256 RGBA bytes) to the bound texture with the sampling of the
// settings: mipmaps, trilinear and linear when fast, level 0 and nearest when slow.
void uploadPageTexels(const uint8_t* rgba, bool fastSettings);

// ---- building and drawing -----------------------------------------------------------------------

// Builds the render mesh of mesh `meshIndex` of the level. Sorts the mesh's textured faces by page
// in place. Faces that refer to vertices, object textures or pages the level does not have
// are left out; they are tallied in `renderBuildFaults`.
RenderMesh* buildMeshRenderMesh(const RenderSettings& settings, uint32_t meshIndex);

// Releases every render mesh, then builds one for every mesh of the level; prints one warning line
// on standard error per kind of fault found in the level's meshes.
void buildRenderData(const RenderSettings& settings);
void releaseRenderData();

// Releases the record in `slot` (if any) and leaves the slot null.
void releaseRenderMesh(RenderMesh** slot);

// Draws a record with the current transform; null draws nothing and changes no state. Light
// colours are drawn only while the settings' `perVertexLighting` is on.
void drawRenderMesh(const RenderMesh* renderMesh, const RenderSettings& settings);
// As drawRenderMesh, with the light colours always on: for room geometry, which is shaded by its
// light values whatever the per-vertex lighting switch says for meshes.
void drawShadedRenderMesh(const RenderMesh* renderMesh);

// ---- faults found by the build ------------------------------------------------------------------

// The faults found by the last buildRenderData.
extern RenderBuildFaults renderBuildFaults;

// ---- the OpenGL calls of the drawing ------------------------------------------------------------

// Every GL call that drawRenderMesh (and the room drawing) makes goes through this table, which
// holds the real GL entry points. A test may put wrappers in it that count or record the calls and
// then call real GL.
struct RenderGl {
    void (*enable)(GLenum capability);
    void (*disable)(GLenum capability);
    void (*enableClientState)(GLenum array);
    void (*disableClientState)(GLenum array);
    void (*color3fv)(const GLfloat* colour);
    void (*color4fv)(const GLfloat* colour);
    void (*colorPointer)(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
    void (*normalPointer)(GLenum type, GLsizei stride, const GLvoid* pointer);
    void (*vertexPointer)(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
    void (*texCoordPointer)(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
    void (*bindTexture)(GLenum target, GLuint texture);
    void (*drawArrays)(GLenum mode, GLint first, GLsizei count);
};

extern RenderGl renderGl;

// The table with the real GL entry points, for restoring `renderGl`.
RenderGl realRenderGl();
