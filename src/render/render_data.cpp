// The table of render meshes, one slot per mesh number: the build of every mesh of the level, the
// release, and the warnings about faulty faces that the build found.
// Relies on the mesh build and on the zero-filling allocation of the level reader.
#include <cstdio>

#include "level/level.h"
#include "render/render.h"

RenderBuildFaults renderBuildFaults = {};

namespace {
RenderMesh* firstSlots[kRenderMeshSlots] = {};
}

RenderMesh** meshRenderMeshes = firstSlots;
uint32_t meshRenderMeshSlotCount = kRenderMeshSlots;

namespace {

// A level with more meshes than slots gets a table with one slot per mesh; the table never shrinks.
void makeSlotsFor(uint32_t meshCount) {
    if (meshCount <= meshRenderMeshSlotCount) return;
    RenderMesh** slots = static_cast<RenderMesh**>(allocZeroed(sizeof(RenderMesh*) * meshCount));
    if (meshRenderMeshes != firstSlots) freeIfSet(meshRenderMeshes);
    meshRenderMeshes = slots;
    meshRenderMeshSlotCount = meshCount;
}

void releaseTexturedGroup(TexturedFaceGroup& group) {
    freeIfSet(group.vertexArray);
    freeIfSet(group.normalArray);
    freeIfSet(group.texCoordArray);
    freeIfSet(group.faceTextures);
    freeIfSet(group.colourArray);
}

void releaseColouredGroup(ColouredFaceGroup& group) {
    freeIfSet(group.vertexArray);
    freeIfSet(group.normalArray);
    freeIfSet(group.faceColours);
}

}  // namespace

void releaseRenderMesh(RenderMesh** slot) {
    RenderMesh* renderMesh = *slot;
    if (renderMesh == nullptr) return;
    releaseTexturedGroup(renderMesh->texturedQuadGroup);
    releaseTexturedGroup(renderMesh->texturedTriangleGroup);
    releaseColouredGroup(renderMesh->colouredQuadGroup);
    releaseColouredGroup(renderMesh->colouredTriangleGroup);
    freeIfSet(renderMesh);
    *slot = nullptr;
}

void releaseRenderData() {
    for (uint32_t m = 0; m < meshRenderMeshSlotCount; ++m) releaseRenderMesh(&meshRenderMeshes[m]);
}

void buildRenderData(const RenderSettings& settings) {
    releaseRenderData();
    renderBuildFaults = RenderBuildFaults{};
    const Level* level = settings.level;
    const uint32_t meshCount = level != nullptr ? level->meshCount : 0;
    makeSlotsFor(meshCount);
    for (uint32_t m = 0; m < meshCount; ++m) meshRenderMeshes[m] = buildMeshRenderMesh(settings, m);

    char warnings[1024];
    if (formatRenderFaults(renderBuildFaults, warnings, sizeof warnings) > 0)
        std::fputs(warnings, stderr);
}
