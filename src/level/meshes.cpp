// The mesh section: the mesh data words and the mesh pointers, parsed into one Mesh per pointer.
// TR4 and TR5 faces lose their last word on the way; negative counts stand for their absolute value
// (a negative normal count means per-vertex light values). Every read stays inside the mesh data,
// and the whole section is measured before anything is allocated for it.
#include <cinttypes>
#include <cstdlib>

#include "level/byte_source.h"
#include "level/failure.h"
#include "level/sections.h"

namespace {

// Walks one mesh inside the mesh data, refusing anything that runs past its end. A measuring
// cursor allocates and copies no records; it only adds up the bytes that they would take.
class MeshCursor {
public:
    MeshCursor(const uint8_t* data, size_t size, uint32_t meshIndex, uint32_t pointer,
               bool measuring)
        : data(data),
          size(size),
          meshIndex(meshIndex),
          pointer(pointer),
          measuring(measuring),
          offset(pointer) {
        if (pointer > size)
            refuseLevel("mesh %" PRIu32 ": pointer %" PRIu32 " is past the %zu bytes of mesh data",
                        meshIndex, pointer, size);
    }

    // Makes sure that byteCount bytes follow; what names them in the refusal.
    void need(size_t byteCount, const char* what) const {
        if (byteCount > size - offset)
            refuseLevel("mesh %" PRIu32 " (pointer %" PRIu32 "): %s cut short by the end of the "
                        "%zu bytes of mesh data",
                        meshIndex, pointer, what, size);
    }

    void copy(void* destination, size_t byteCount, const char* what) {
        need(byteCount, what);
        std::memcpy(destination, data + offset, byteCount);
        offset += byteCount;
    }

    // A count word as read (the sign carries meaning for normals).
    int16_t takeSignedCount(const char* what) {
        int16_t count;
        copy(&count, 2, what);
        // Its absolute value does not fit in the count fields.
        if (count == INT16_MIN)
            refuseLevel("mesh %" PRIu32 " (pointer %" PRIu32 "): %s is -32768", meshIndex, pointer,
                        what);
        return count;
    }

    int16_t takeCount(const char* what) {
        return static_cast<int16_t>(std::abs(takeSignedCount(what)));
    }

    // count records of fileSize bytes, of which the first keptSize are kept, into a new table.
    template <class T>
    T* takeRecords(int16_t count, size_t fileSize, size_t keptSize, const char* what) {
        if (count == 0) return nullptr;
        need(fileSize * count, what);
        tableBytes += keptSize * count;
        if (measuring) {
            offset += fileSize * count;
            return nullptr;
        }
        auto* table = static_cast<uint8_t*>(allocZeroed(keptSize * count));
        if (fileSize == keptSize) {
            std::memcpy(table, data + offset, keptSize * count);
        } else {
            for (int i = 0; i < count; ++i)
                std::memcpy(table + keptSize * i, data + offset + fileSize * i, keptSize);
        }
        offset += fileSize * count;
        return reinterpret_cast<T*>(table);
    }

    // Bytes of the tables taken so far (allocated, or that would be when measuring).
    uint64_t takenTableBytes() const { return tableBytes; }

private:
    const uint8_t* data;
    size_t size;
    uint32_t meshIndex;
    uint32_t pointer;
    bool measuring;
    size_t offset;
    uint64_t tableBytes = 0;
};

// Parses the mesh at pointer into mesh and returns the bytes of its tables; tr4 says the mesh
// has TR4's records. When measuring, mesh gets the counts but no tables.
uint64_t parseMesh(const uint8_t* data, size_t size, uint32_t meshIndex, uint32_t pointer,
                   bool tr4, bool measuring, Mesh& mesh) {
    MeshCursor cursor(data, size, meshIndex, pointer, measuring);
    cursor.copy(mesh.centre, 6, "centre");
    cursor.copy(&mesh.meshInfo, 4, "mesh info");

    mesh.vertexCount = cursor.takeCount("vertex count");
    mesh.vertices = cursor.takeRecords<Vertex16>(mesh.vertexCount, 6, 6, "vertices");

    int16_t normals = cursor.takeSignedCount("normal count");
    if (normals < 0) {
        mesh.normalCount = static_cast<int16_t>(-normals);
        mesh.vertexLights = cursor.takeRecords<int16_t>(mesh.normalCount, 2, 2, "vertex lights");
    } else {
        mesh.normalCount = normals;
        mesh.normals = cursor.takeRecords<Vertex16>(mesh.normalCount, 6, 6, "normals");
    }

    // A TR4 or TR5 face carries one more word (its effects), which nothing uses.
    size_t quadSize = tr4 ? 12 : sizeof(Quad);
    size_t triangleSize = tr4 ? 10 : sizeof(Triangle);
    mesh.texturedQuadCount = cursor.takeCount("textured quad count");
    mesh.texturedQuads =
        cursor.takeRecords<Quad>(mesh.texturedQuadCount, quadSize, sizeof(Quad), "textured quads");
    mesh.texturedTriangleCount = cursor.takeCount("textured triangle count");
    mesh.texturedTriangles = cursor.takeRecords<Triangle>(
        mesh.texturedTriangleCount, triangleSize, sizeof(Triangle), "textured triangles");
    if (tr4) return cursor.takenTableBytes();  // no coloured faces in TR4 and TR5 meshes

    mesh.colouredQuadCount = cursor.takeCount("coloured quad count");
    mesh.colouredQuads = cursor.takeRecords<Quad>(mesh.colouredQuadCount, sizeof(Quad), sizeof(Quad),
                                                  "coloured quads");
    mesh.colouredTriangleCount = cursor.takeCount("coloured triangle count");
    mesh.colouredTriangles = cursor.takeRecords<Triangle>(
        mesh.colouredTriangleCount, sizeof(Triangle), sizeof(Triangle), "coloured triangles");
    return cursor.takenTableBytes();
}

}  // namespace

void parseMeshes(const uint16_t* meshData, uint32_t wordCount, uint32_t pointerCount,
                 const uint32_t* pointers, Level* level) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(meshData);
    size_t size = size_t{wordCount} * 2;
    bool tr4 = hasTr4Records(level->generation);
    // Every pointer gets tables of its own, so a few bytes of pointers can ask for one large mesh
    // many times over: the section is measured first, and its byte total must fit in 32 bits
    // like that of any other table.
    uint64_t total = uint64_t{sizeof(Mesh)} * pointerCount;
    for (uint32_t i = 0; i < pointerCount; ++i) {
        Mesh measured{};
        total += parseMesh(bytes, size, i, pointers[i], tr4, true, measured);
    }
    if (total > UINT32_MAX)
        refuseLevel("meshes: the %" PRIu32 " meshes take %" PRIu64
                    " bytes, which do not fit in 32 bits",
                    pointerCount, total);

    level->meshes = static_cast<Mesh*>(allocZeroed(sizeof(Mesh) * size_t{pointerCount}));
    level->meshCount = pointerCount;
    for (uint32_t i = 0; i < pointerCount; ++i)
        parseMesh(bytes, size, i, pointers[i], tr4, false, level->meshes[i]);
}

void readMeshes(Level& level) {
    uint32_t wordCount;
    Temporary<uint16_t> meshData(readCounted<uint16_t>(wordCount, "mesh data"));
    uint32_t pointerCount;
    Temporary<uint32_t> pointers(readCounted<uint32_t>(pointerCount, "mesh pointers"));
    parseMeshes(meshData.get(), wordCount, pointerCount, pointers.get(), &level);
}
