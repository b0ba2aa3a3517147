// The warning lines of an export: the face faults in the render build's own words
// (formatRenderFaults), then the meshes, animations and frames the level lacks.
#include "export/export.h"

#include <cstdint>
#include <cstdio>

namespace {

// A batch adds up every object's faults; a hostile level could push the render build's 32-bit
// counts past their range, so they stop at its top.
int32_t saturatedSum(int32_t a, int32_t b) {
    // The two values are added in 64 bits, where the sum cannot wrap, and only then held to the
    // 32-bit top: 2147483000 + 1000 gives 2147484000, which comes back as INT32_MAX.
    const int64_t sum = int64_t(a) + b;
    return sum > INT32_MAX ? INT32_MAX : int32_t(sum);
}

// A fault kind's faces and meshes are separate tallies, each summed and held at the top on its
// own.
void addCount(RenderFaultCount& total, const RenderFaultCount& more) {
    total.faces = saturatedSum(total.faces, more.faces);
    total.meshes = saturatedSum(total.meshes, more.meshes);
}

// A count of zero or less gives an empty string, so formatExportFaults can append every kind
// without testing it first. Only exactly 1 takes the singular text: 3 with the frame texts gives
// "warning: 3 frames run past ...". snprintf cuts a longer line at 255 characters instead of
// writing past the buffer.
std::string countLine(int64_t count, const char* one, const char* several) {
    if (count <= 0) return std::string();
    char line[256];
    std::snprintf(line, sizeof line, "warning: %lld %s\n", static_cast<long long>(count),
                  count == 1 ? one : several);
    return line;
}

// The six face fault kinds named here are each summed through the saturating add.
void addFaceFaults(RenderBuildFaults& total, const RenderBuildFaults& more) {
    addCount(total.missingVertices, more.missingVertices);
    addCount(total.missingObjectTextures, more.missingObjectTextures);
    addCount(total.missingPages, more.missingPages);
    addCount(total.fewerLightValues, more.fewerLightValues);
    addCount(total.fewerNormals, more.fewerNormals);
    addCount(total.noLighting, more.noLighting);
}

}  // namespace

// The two face tallies stay apart, objects' faces and rooms' faces, so that each can be worded for
// its owner. They are summed with the 32-bit saturating add, while the export's own 64-bit counts
// are added plainly.
void addExportFaults(ExportFaults& total, const ExportFaults& more) {
    addFaceFaults(total.faces, more.faces);
    addFaceFaults(total.roomFaces, more.roomFaces);
    total.placedLeftOut += more.placedLeftOut;
    total.itemsNotPosed += more.itemsNotPosed;
    total.spritesLeftOut += more.spritesLeftOut;
    total.missingMeshes += more.missingMeshes;
    total.missingAnimations += more.missingAnimations;
    total.framesPastTable += more.framesPastTable;
    total.framesLeftOut += more.framesLeftOut;
}

// The object faces come first, then the room faces, then one line per export count in the order
// below. The same 1024-byte buffer serves both face texts, because the first text is copied into
// `lines` before the second call overwrites it.
std::string formatExportFaults(const ExportFaults& faults) {
    char text[1024];
    formatRenderFaults(faults.faces, text, sizeof text);
    std::string lines = text;
    // kRoomOwnerWords changes who owns the faults in the wording, so these lines speak of rooms
    // rather than meshes.
    formatRenderFaults(faults.roomFaces, text, sizeof text, kRoomOwnerWords);
    lines += text;
    lines +=
        countLine(faults.missingMeshes,
                  "mesh index points outside the level's mesh table; nothing is drawn for it",
                  "mesh indices point outside the level's mesh table; nothing is drawn for them");
    lines += countLine(faults.missingAnimations,
                       "animation is not in the level's animation table; it is left out",
                       "animations are not in the level's animation table; they are left out");
    lines += countLine(
        faults.framesPastTable,
        "frame runs past the level's frame table; it is posed as the viewer poses it",
        "frames run past the level's frame table; they are posed as the viewer poses them");
    lines += countLine(
        faults.framesLeftOut,
        "frame lies past the frame table or beyond what one export holds; it is left out",
        "frames lie past the frame table or beyond what one export holds; they are left out");
    lines += countLine(
        faults.placedLeftOut,
        "placed object names a static mesh, moveable, mesh or room the level lacks; it is left out",
        "placed objects name a static mesh, moveable, mesh or room the level lacks; they are left "
        "out");
    lines += countLine(
        faults.itemsNotPosed,
        "item is not posed: the items before it pose as many meshes as one scene holds; it is "
        "left out",
        "items are not posed: the items before them pose as many meshes as one scene holds; they "
        "are left out");
    lines += countLine(faults.spritesLeftOut,
                       "room sprite names a vertex, sprite texture or page the level lacks; it is "
                       "left out",
                       "room sprites name vertices, sprite textures or pages the level lacks; they "
                       "are left out");
    return lines;
}
