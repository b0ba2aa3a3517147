// The tally of faulty faces that the mesh build found, and its warning lines for standard error.
// Plain code; the build (mesh_build.cpp) fills the tally, the render-data build prints the lines.
#include <cstdio>

#include "render/render.h"

RenderBuildFaults renderBuildFaults = {};

namespace {

// What a kind of fault says about its faces: the verb agrees with the number of faces, so each
// kind has its words for one face and for several.
struct FaultWords {
    const char* oneFace;
    const char* severalFaces;
};

const FaultWords kMissingVertices = {
    "refers to vertices it does not have; it is not drawn",
    "refer to vertices they do not have; they are not drawn"};
const FaultWords kMissingObjectTextures = {
    "refers to an object texture the level does not have; it is not drawn",
    "refer to object textures the level does not have; they are not drawn"};
const FaultWords kMissingPages = {
    "uses a texture page the level does not have; it is not drawn",
    "use texture pages the level does not have; they are not drawn"};
const FaultWords kFewerLightValues = {
    "has fewer light values than vertices; it is drawn unlit",
    "have fewer light values than vertices; they are drawn unlit"};
const FaultWords kFewerNormals = {
    "has fewer normals than vertices; it is drawn without normals",
    "have fewer normals than vertices; they are drawn without normals"};
const FaultWords kNoLighting = {
    "has neither normals nor light values; it is drawn unlit",
    "have neither normals nor light values; they are drawn unlit"};

}  // namespace

int formatRenderFaults(const RenderBuildFaults& faults, char* text, int size) {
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
    if (size <= 0) return 0;
    text[0] = '\0';
    int length = 0;
    for (const Line& line : lines) {
        const RenderFaultCount& count = line.count;
        if (count.faces == 0) continue;
        const bool oneFace = count.faces == 1;
        const int written = std::snprintf(
            text + length, static_cast<size_t>(size - length), "warning: %d %s in %d %s %s\n",
            count.faces, oneFace ? "face" : "faces", count.meshes,
            count.meshes == 1 ? "mesh" : "meshes",
            oneFace ? line.words.oneFace : line.words.severalFaces);
        if (written < 0) break;
        length += written;
        if (length >= size - 1) return size - 1;
    }
    return length;
}
