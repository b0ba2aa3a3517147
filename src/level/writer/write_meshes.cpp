// Mesh records in the mesh data of each generation: TR1..TR3 with four face lists, TR4 and TR5
// with two whose faces carry one extra word each. Relies on ByteSink.
#include <stdexcept>

#include "level/writer/writer_internal.h"

namespace writer {

namespace {

int16_t countWord(size_t count) {
    if (count > 32767) throw std::length_error("level writer: mesh list longer than 32767");
    return static_cast<int16_t>(count);
}

}  // namespace

std::vector<uint8_t> encodeMesh(const MeshDraft& mesh, LevelVersion version) {
    std::vector<uint8_t> bytes;
    ByteSink out(bytes);
    if (!mesh.rawWords.empty()) {
        out.records(mesh.rawWords);
        return bytes;
    }
    for (int16_t c : mesh.centre) out.i16(c);
    out.i32(mesh.meshInfo);
    out.i16(countWord(mesh.vertices.size()));
    out.records(mesh.vertices);
    if (!mesh.vertexLights.empty()) {
        // A negative count says the words that follow are light values, one per vertex.
        out.i16(static_cast<int16_t>(-countWord(mesh.vertexLights.size())));
        out.records(mesh.vertexLights);
    } else {
        out.i16(countWord(mesh.normals.size()));
        out.records(mesh.normals);
    }
    out.i16(countWord(mesh.texturedQuads.size()));
    for (const Quad& quad : mesh.texturedQuads) {
        out.raw(&quad, sizeof quad);
        if (hasTr4Records(version)) out.u16(mesh.tr4FaceTail);
    }
    out.i16(countWord(mesh.texturedTriangles.size()));
    for (const Triangle& triangle : mesh.texturedTriangles) {
        out.raw(&triangle, sizeof triangle);
        if (hasTr4Records(version)) out.u16(mesh.tr4FaceTail);
    }
    if (hasTr4Records(version)) return bytes;
    out.i16(countWord(mesh.colouredQuads.size()));
    out.records(mesh.colouredQuads);
    out.i16(countWord(mesh.colouredTriangles.size()));
    out.records(mesh.colouredTriangles);
    return bytes;
}

}  // namespace writer

uint32_t meshOffsetInData(const LevelDraft& draft, LevelVersion version, size_t meshIndex) {
    size_t offset = 0;
    for (size_t i = 0; i < meshIndex && i < draft.meshes.size(); ++i) {
        offset += writer::encodeMesh(draft.meshes[i], version).size();
    }
    return static_cast<uint32_t>(offset);
}
