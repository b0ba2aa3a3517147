// The face rules shared by the render-mesh build and the exporter: lighting, light greys of mesh
// and room vertices, face colours, and the tally of left-out faces with its warning lines. Relies
// on the `Level` record.
#include "model/face_rules.h"

#include <cstdarg>
#include <cstdio>

// Light values win over normals when a mesh has both; either kind counts only when normalCount
// reaches vertexCount, so 8 light values for 10 vertices give LitByNothing.
MeshLighting lightingOf(const Mesh& mesh) {
    if (mesh.vertexLights != nullptr)
        return mesh.normalCount >= mesh.vertexCount ? LitByLightValues : LitByNothing;
    if (mesh.normals != nullptr)
        return mesh.normalCount >= mesh.vertexCount ? LitByNormals : LitByNothing;
    return LitByNothing;
}

// Up to generation 2 the scale runs downward, so 0 gives 1.0, 4096 gives 0.5 and 8192 gives 0.0;
// later generations divide by 16384, so 8192 gives 0.5. Nothing is clamped here.
float lightGrey(int32_t generation, int16_t light) {
    return generation <= 2 ? 1.0f - light / 8192.0f : light / 16384.0f;
}

float roomVertexGrey(int32_t generation, const RoomVertex& vertex) {
    const float grey = lightGrey(generation, vertex.lighting1);
    // The clamp keeps lighting1 values outside the scale, such as negative words or values past
    // 8192 in generation 2, inside 0 to 1.
    return grey < 0.0f ? 0.0f : grey > 1.0f ? 1.0f : grey;
}

void faceColour(const Level& level, uint16_t colourWord, float out[4]) {
    // Generation 1 picks its palette entry by the colour word's low byte and divides by 64, so a
    // component of 63 gives about 0.98; later generations use the high byte into palette32 and
    // divide by 256.
    if (level.generation == 1) {
        const uint8_t* entry = level.palette[colourWord & 0xFF];
        for (int c = 0; c < 3; ++c) out[c] = entry[c] / 64.0f;
    } else {
        const uint8_t* entry = level.palette32[colourWord >> 8];
        for (int c = 0; c < 3; ++c) out[c] = entry[c] / 256.0f;
    }
    out[3] = 1.0f;
}

namespace {

void addFault(RenderFaultCount& count, int32_t faces) {
    // A mesh counts only when it has a faulty face, so `meshes` tallies affected meshes rather
    // than calls.
    if (faces <= 0) return;
    count.faces += faces;
    count.meshes += 1;
}

}  // namespace

void tallyMeshFaults(RenderBuildFaults& tally, const Mesh& mesh, const MeshFaults& faults) {
    addFault(tally.missingVertices, faults.missingVertices);
    addFault(tally.missingObjectTextures, faults.missingObjectTextures);
    addFault(tally.missingPages, faults.missingPages);
    const int32_t drawn = faults.drawnTexturedFaces + faults.drawnColouredFaces;
    // The branches follow lightingOf; a mesh whose light values or normals cover all its vertices
    // adds no lighting fault.
    if (mesh.vertexLights != nullptr) {
        // Only textured faces carry light colours.
        if (mesh.normalCount < mesh.vertexCount)
            addFault(tally.fewerLightValues, faults.drawnTexturedFaces);
    } else if (mesh.normals != nullptr) {
        if (mesh.normalCount < mesh.vertexCount) addFault(tally.fewerNormals, drawn);
    } else {
        addFault(tally.noLighting, drawn);
    }
}

// Rooms are checked only for missing data, since the lighting faults depend on a mesh's light
// values or normals.
void tallyRoomFaults(RenderBuildFaults& tally, const MeshFaults& faults) {
    addFault(tally.missingVertices, faults.missingVertices);
    addFault(tally.missingObjectTextures, faults.missingObjectTextures);
    addFault(tally.missingPages, faults.missingPages);
}

namespace {

// What a kind of fault says about its faces: the verb agrees with the number of faces, so each
// kind has its words for one face and for several.
struct FaultWords {
    const char* oneFace;
    const char* severalFaces;
};

const FaultWords kMissingVertices = {"refers to vertices it does not have; it is not drawn",
                                     "refer to vertices they do not have; they are not drawn"};
const FaultWords kMissingObjectTextures = {
    "refers to an object texture the level does not have; it is not drawn",
    "refer to object textures the level does not have; they are not drawn"};
const FaultWords kMissingPages = {"uses a texture page the level does not have; it is not drawn",
                                  "use texture pages the level does not have; they are not drawn"};
const FaultWords kFewerLightValues = {
    "has fewer light values than vertices; it is drawn unlit",
    "have fewer light values than vertices; they are drawn unlit"};
const FaultWords kFewerNormals = {
    "has fewer normals than vertices; it is drawn without normals",
    "have fewer normals than vertices; they are drawn without normals"};
const FaultWords kNoLighting = {"has neither normals nor light values; it is drawn unlit",
                                "have neither normals nor light values; they are drawn unlit"};

}  // namespace

int formatRenderFaults(const RenderBuildFaults& faults, char* text, int size,
                       FaultOwnerWords owners) {
    struct Line {
        const RenderFaultCount& count;
        const FaultWords& words;
    };
    const Line lines[] = {
        {faults.missingVertices, kMissingVertices},
        {faults.missingObjectTextures, kMissingObjectTextures},
        {faults.missingPages, kMissingPages},
        {faults.fewerLightValues, kFewerLightValues},
        {faults.fewerNormals, kFewerNormals},
        {faults.noLighting, kNoLighting},
    };
    WarningText out(text, size);
    // Lines come out in the fixed order of `lines`, one per kind with faces; for 3 faces in 1 mesh
    // the count reads "3 faces in 1" followed by owners.one and the plural words.
    for (const Line& line : lines) {
        const RenderFaultCount& count = line.count;
        if (count.faces == 0) continue;
        const bool oneFace = count.faces == 1;
        out.add("warning: %d %s in %d %s %s\n", count.faces, oneFace ? "face" : "faces",
                count.meshes, count.meshes == 1 ? owners.one : owners.several,
                oneFace ? line.words.oneFace : line.words.severalFaces);
    }
    return out.length();
}

WarningText::WarningText(char* text, int size) : text_(text), size_(size) {
    // Emptying the buffer first leaves a valid string when nothing is added; a size of 0 or less
    // leaves it untouched, and every add then does nothing.
    if (size_ > 0) text_[0] = '\0';
}

void WarningText::add(const char* format, ...) {
    // Once only the terminator's byte is left, further lines are dropped.
    if (size_ <= 0 || length_ >= size_ - 1) return;
    va_list arguments;
    va_start(arguments, format);
    const int written =
        std::vsnprintf(text_ + length_, static_cast<size_t>(size_ - length_), format, arguments);
    va_end(arguments);
    if (written < 0) return;
    // vsnprintf returns the length the whole line would need, so a line that did not fit leaves
    // length_ at size_ − 1: with size 16, length 10 and 8 written, 8 ≥ 6 gives 15.
    length_ = written >= size_ - length_ ? size_ - 1 : length_ + written;
}
