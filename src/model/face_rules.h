// What the faces of a level's meshes and rooms are drawn with, as plain rules with no OpenGL: which
// faces can be drawn at all (their vertices, object texture and page exist), how a mesh is lit, the
// grey of a vertex light value and of a room vertex, the colour of a coloured face, and the tally
// of the faces left out with its warning lines. The render-mesh build draws by these rules and the
// exporter writes by them, so a damaged level looks the same in both.
#pragma once

#include <cstdint>

#include "level/level.h"
#include "platform/printf_check.h"

enum FaceFault { FaceSound, FaceMissingVertex, FaceMissingObjectTexture, FaceMissingPage };

enum MeshLighting { LitByLightValues, LitByNormals, LitByNothing };

// Light values or normals, when there is one for every vertex; otherwise nothing.
MeshLighting lightingOf(const Mesh& mesh);

template <int N, typename Face>
bool verticesPresent(int32_t vertexCount, const Face& face) {
    for (int i = 0; i < N; ++i)
        if (face.vertices[i] >= vertexCount) return false;
    return true;
}

// A textured face's first fault: a vertex, then its object texture, then that texture's page.
template <int N, typename Face>
FaceFault texturedFaceFault(const Level& level, int32_t vertexCount, const Face& face) {
    if (!verticesPresent<N>(vertexCount, face)) return FaceMissingVertex;
    if (face.texture >= level.objectTextureCount) return FaceMissingObjectTexture;
    if (level.objectTextures[face.texture].page >= level.pageCount) return FaceMissingPage;
    return FaceSound;
}

// Coloured faces carry a colour word, not an object texture: only their vertices can be missing.
template <int N, typename Face>
FaceFault colouredFaceFault(int32_t vertexCount, const Face& face) {
    return verticesPresent<N>(vertexCount, face) ? FaceSound : FaceMissingVertex;
}

// The grey of a vertex light value: TR1 and TR2 store darkness, TR3 and TR4 brightness. Not
// clamped (OpenGL clamps colours when drawing).
float lightGrey(int32_t generation, int16_t light);

// The grey a room vertex is shaded with: lightGrey of its first light value in every generation,
// clamped to 0..1 as OpenGL clamps a colour. The second light value is left alone: TR1 copies the
// first into it, and what the later generations keep there is not a grey on the same scale.
float roomVertexGrey(int32_t generation, const RoomVertex& vertex);

// The RGBA colour of a coloured face's colour word: the low byte into the 6-bit palette for TR1,
// the high byte into the 8-bit palette for the others.
void faceColour(const Level& level, uint16_t colourWord, float out[4]);

// The attribute of object textures whose TR3 faces are drawn at full brightness, and whose
// TR3/TR4 texels blend by their brightness.
constexpr uint16_t kFullBrightnessAttribute = 2;

// TR3 draws a group of textured faces (a mesh's quads, or its triangles) at full brightness, lit
// or not, when every face of the group that is drawn has an attribute-2 object texture.
template <int N, typename Face>
bool groupAtFullBrightness(const Level& level, int32_t vertexCount, const Face* faces,
                           int32_t count) {
    if (level.generation != 3 || faces == nullptr) return false;
    for (int32_t k = 0; k < count; ++k) {
        if (texturedFaceFault<N>(level, vertexCount, faces[k]) != FaceSound) continue;
        if (level.objectTextures[faces[k].texture].attribute != kFullBrightnessAttribute)
            return false;
    }
    return true;
}

// ---- faces left out -----------------------------------------------------------------------------

struct RenderFaultCount {
    int32_t faces;
    int32_t meshes;  // or rooms, in the tally of a room build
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

// Faults of one mesh, added to a tally when the mesh is done.
struct MeshFaults {
    int32_t missingVertices = 0;
    int32_t missingObjectTextures = 0;
    int32_t missingPages = 0;
    int32_t drawnTexturedFaces = 0;
    int32_t drawnColouredFaces = 0;

    void count(FaceFault fault) {
        switch (fault) {
            case FaceSound: break;
            case FaceMissingVertex: ++missingVertices; break;
            case FaceMissingObjectTexture: ++missingObjectTextures; break;
            case FaceMissingPage: ++missingPages; break;
        }
    }
};

// Adds one mesh's faults to the tally, with the lighting faults its drawn faces have.
void tallyMeshFaults(RenderBuildFaults& tally, const Mesh& mesh, const MeshFaults& faults);
// Adds one room's faults to the tally (counted in `meshes`): every room vertex carries its light
// value, so rooms have only the faults of missing vertices, object textures and pages.
void tallyRoomFaults(RenderBuildFaults& tally, const MeshFaults& faults);

// What the faulty faces belong to, in the warning lines.
struct FaultOwnerWords {
    const char* one;
    const char* several;
};
constexpr FaultOwnerWords kMeshOwnerWords = {"mesh", "meshes"};
constexpr FaultOwnerWords kRoomOwnerWords = {"room", "rooms"};

// Warning lines written one after another into `size` bytes at `text`, always terminated; what no
// longer fits is cut off.
class WarningText {
public:
    WarningText(char* text, int size);
    void add(const char* format, ...) VELKORIN_PRINTF_CHECK(2, 3);
    // The length written: at most size − 1 (0 when size is not positive).
    int length() const { return length_; }

private:
    char* text_;
    int size_;
    int length_ = 0;
};

// The warning lines for `faults`, one per kind found ("warning: 12 faces in 3 meshes refer to
// ...\n", "warning: 1 face in 1 room refers to ...\n"), concatenated; empty when there are none.
// Returns the length written (at most size − 1; the text is always terminated).
int formatRenderFaults(const RenderBuildFaults& faults, char* text, int size,
                       FaultOwnerWords owners = kMeshOwnerWords);
