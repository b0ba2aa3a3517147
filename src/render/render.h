// Render data: the OpenGL textures of the level's texture pages and one drawable `RenderMesh` per
// mesh, built once at start-up from `viewer.level` and drawn with client vertex arrays.
// Relies on the `Level` record (level/level.h) and the viewer's switches (viewer/viewer_state.h).
#pragma once

#include <GL/gl.h>

#include <cstdint>

struct Level;

// ---- records ------------------------------------------------------------------------------------

// Faces of one kind with a texture. Face k owns vertex elements k·N .. k·N + N − 1 (N = 4 for
// quads, 3 for triangles); the per-vertex arrays run in step and are handed to OpenGL as stored.
// A group carries `colourArray` (lit by light values) or `normalArray` (lit by normals) or neither.
struct TexturedFaceGroup {
    int32_t faceCount;
    float* colourArray;     // faceCount·N × RGBA
    float* vertexArray;     // faceCount·N × xyz
    float* normalArray;     // faceCount·N × xyz
    float* texCoordArray;   // faceCount·N × st
    GLuint* faceTextures;   // faceCount texture names, faces sorted by page
};

// Flat-coloured faces of one kind: one colour per face, drawn with one call each.
struct ColouredFaceGroup {
    int32_t faceCount;
    float* vertexArray;   // faceCount·N × xyz
    float* normalArray;   // faceCount·N × xyz, only for meshes lit by normals
    float* faceColours;   // faceCount × RGBA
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

// Creates the textures of every page of `viewer.level` in the current context; does nothing after
// the first call.
void uploadTexturePages();

// Deletes the page textures and clears `texturesUploaded`. The program keeps its pages until it
// ends; this is for processes (tests, benchmarks) that upload more than one level.
void releaseTexturePages();

// The texture name of an object texture's page, uploading the pages first if that has not
// happened; 0 for an object texture or page that the level does not have.
GLuint textureForObjectTexture(uint32_t objectTexture);

// The lookup the mesh build uses for a face's texture: `textureForObjectTexture` unless replaced
// (tests of the build without OpenGL put their own here).
extern GLuint (*faceTextureLookup)(uint32_t objectTexture);

// One texture coordinate of a face corner: the pixel byte moved one texel towards the texture's
// inside (down when bit 7 of the flag byte is set, up otherwise), kept to 8 bits, over 255.
float cornerTexCoord(uint8_t pixel, uint8_t flag);

// One 16-bit texel (bit 15 opaque, 5:5:5 red, green, blue) as RGBA bytes, components times 8.
void convertTexel(uint16_t texel, uint8_t rgba[4]);

// Converts page `page` of `level` into 256 × 256 RGBA bytes, with the TR3/TR4 rule that gives the
// texels under attribute-2 object textures an alpha that follows their brightness.
void convertTexturePage(const Level& level, int32_t page, uint8_t* rgba);

// Hands one converted page (256 × 256 RGBA bytes) to the bound texture with the sampling of the
// viewer's settings: mipmaps, trilinear and linear when fast, level 0 and nearest when slow.
void uploadPageTexels(const uint8_t* rgba);

// ---- building and drawing -----------------------------------------------------------------------

// Builds the render mesh of mesh `meshIndex` of `viewer.level`. Sorts the mesh's textured faces by
// page in place. Faces that refer to vertices, object textures or pages the level does not have
// are left out; they are tallied in `renderBuildFaults`.
RenderMesh* buildMeshRenderMesh(uint32_t meshIndex);

// Releases every render mesh, then builds one for every mesh of `viewer.level`; prints one warning
// line on standard error per kind of fault found in the level's meshes.
void buildRenderData();
void releaseRenderData();

// Releases the record in `slot` (if any) and leaves the slot null.
void releaseRenderMesh(RenderMesh** slot);

// Draws a record with the current transform; null draws nothing and changes no state.
void drawRenderMesh(const RenderMesh* renderMesh);

// ---- faults found by the build ------------------------------------------------------------------

struct RenderFaultCount {
    int32_t faces;
    int32_t meshes;
};

// Counts by kind; each left-out face is counted once, under the first of its faults in this order.
struct RenderBuildFaults {
    RenderFaultCount missingVertices;        // vertex index not below vertexCount: not drawn
    RenderFaultCount missingObjectTextures;  // texture word not below objectTextureCount: not drawn
    RenderFaultCount missingPages;           // object texture's page not below pageCount: not drawn
    RenderFaultCount fewerLightValues;       // drawn without light colours
    RenderFaultCount fewerNormals;           // drawn without normals
    RenderFaultCount noLighting;             // faces but neither normals nor light values
};

extern RenderBuildFaults renderBuildFaults;

// The warning lines for `faults`, one per kind found ("warning: 12 faces in 3 meshes refer to
// ...\n", "warning: 1 face in 1 mesh refers to ...\n"), concatenated; empty when there are none.
// Returns the length written (at most size − 1; the text is always terminated).
int formatRenderFaults(const RenderBuildFaults& faults, char* text, int size);

// ---- the OpenGL calls of the drawing ------------------------------------------------------------

// Every GL call that drawRenderMesh makes goes through this table, which holds the real GL entry
// points. A test may put wrappers in it that count or record the calls and then call real GL.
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
