// The table of room render data, one record per room: the build of every room of the level, the
// release, the lookup, and the warnings about the faces and sprites the build left out.
// Relies on the room build and on the zero-filling allocation of the level reader.
#include <cstdio>

#include "level/level.h"
#include "render/room_render.h"

RoomRender* roomRenders = nullptr;
int32_t roomRenderCount = 0;
int32_t roomRenderDataBuilt = 0;
RenderBuildFaults roomBuildFaults = {};
RoomSpriteFaults roomSpriteFaults = {};

void releaseRoomRenderData() {
    for (int32_t r = 0; r < roomRenderCount; ++r) releaseRoomRender(roomRenders[r]);
    freeIfSet(roomRenders);
    roomRenders = nullptr;
    roomRenderCount = 0;
    roomRenderDataBuilt = 0;
}

void buildRoomRenderData(const RenderSettings& settings) {
    releaseRoomRenderData();
    roomBuildFaults = RenderBuildFaults{};
    roomSpriteFaults = RoomSpriteFaults{};
    const Level* level = settings.level;
    const int32_t count = level != nullptr && level->rooms != nullptr ? level->roomCount : 0;
    if (count > 0) {
        roomRenders = static_cast<RoomRender*>(allocZeroed(sizeof(RoomRender) * size_t(count)));
        roomRenderCount = count;
        for (int32_t r = 0; r < count; ++r) roomRenders[r] = buildRoomRender(settings, r);
    }
    roomRenderDataBuilt = 1;

    char warnings[1024];
    if (formatRenderFaults(roomBuildFaults, warnings, sizeof warnings, kRoomOwnerWords) > 0)
        std::fputs(warnings, stderr);
    if (formatRoomSpriteFaults(roomSpriteFaults, warnings, sizeof warnings) > 0)
        std::fputs(warnings, stderr);
}

const RoomRender* roomRenderOf(int64_t room) {
    if (roomRenders == nullptr || room < 0 || room >= roomRenderCount) return nullptr;
    return &roomRenders[room];
}

int formatRoomSpriteFaults(const RoomSpriteFaults& faults, char* text, int size) {
    struct Line {
        const RenderFaultCount& count;
        const char* what;
    };
    const Line lines[] = {
        {faults.missingVertices, "vertices"},
        {faults.missingTextures, "sprite textures"},
        {faults.missingPages, "texture pages"},
    };
    WarningText out(text, size);
    for (const Line& line : lines) {
        const RenderFaultCount& count = line.count;
        if (count.faces == 0) continue;
        const bool one = count.faces == 1;
        out.add("warning: %d %s in %d %s %s %s the level does not have; %s not drawn\n",
                count.faces, one ? "sprite" : "sprites", count.meshes,
                count.meshes == 1 ? "room" : "rooms", one ? "refers to" : "refer to", line.what,
                one ? "it is" : "they are");
    }
    return out.length();
}
