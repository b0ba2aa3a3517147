// End-to-end level fixtures through the level writer's builders (level/writer/level_writer.h).
#include "e2e_levels.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "level/writer/level_writer.h"

namespace e2e {

namespace {

// A page of two-tone squares: the textured faces show clearly against the grey background.
uint16_t checkerPage(LevelDraft& draft, uint16_t a, uint16_t b) {
    std::vector<uint16_t> pixels(kPagePixels);
    for (int y = 0; y < kPageSide; ++y) {
        for (int x = 0; x < kPageSide; ++x) {
            pixels[size_t(y) * kPageSide + x] = ((x / 16 + y / 16) & 1) ? a : b;
        }
    }
    return addPage16(draft, pixels);
}

std::string& madeFolder() {
    static std::string folder;
    return folder;
}

void removeMadeFolder() {
    std::error_code ignored;
    if (!madeFolder().empty()) std::filesystem::remove_all(madeFolder(), ignored);
}

}  // namespace

std::string temporaryFolder() {
    if (madeFolder().empty()) {
        char pattern[] = "/tmp/velkorin-levels-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return "/tmp";
        madeFolder() = pattern;
        std::atexit(removeMadeFolder);
    }
    return madeFolder();
}

std::string writeRobotLevel(const std::string& folder, LevelVersion version) {
    LevelDraft draft;
    const uint16_t page = checkerPage(draft, 0xFC00, 0xFFE0);  // opaque red and yellow
    const uint16_t texture = addObjectTexture(draft, page, 0, 0, 64, 64);
    const MeshDraft body = makeBoxMesh({-150, -400, -80}, {150, 0, 80}, texture);
    const MeshDraft arm = makeBoxMesh({-30, 0, -30}, {30, 350, 30}, texture);
    const uint16_t robot =
        addMoveable(draft, 0, {body, arm, arm},
                    {{kMeshTreePush, 190, -380, 0}, {kMeshTreePop | kMeshTreePush, -190, -380, 0}});
    std::vector<FrameDraft> swing;
    for (int i = 0; i < 10; ++i) {
        const uint16_t angle = uint16_t(i * 100);
        const uint16_t back = uint16_t(4096 - angle);
        swing.push_back(FrameDraft{{}, {0, 0, 0}, {{}, {angle, 0, 0}, {back, 0, 0}}});
    }
    const uint32_t swinging = addAnimation(draft, version, robot, swing);
    const uint32_t pose =
        addAnimation(draft, version, robot, {FrameDraft{{}, {0, -200, 0}, {{0, 1024, 0}, {}, {}}}});
    // As the game would play them: the swing loops at ten ticks a frame (frame numbers 0 to 90);
    // the pose, held for ten ticks, goes on into the swing's first frame.
    setAnimationPlay(draft, swinging, {10, 0, uint16_t(swinging), 0});
    setAnimationPlay(draft, pose, {10, 91, uint16_t(swinging), 0});
    addMoveable(draft, 1, {makeBoxMesh({-200, -200, -200}, {200, 200, 200}, texture)}, {});
    addStaticMesh(draft, 10, makeBoxMesh({-500, -60, -500}, {500, 0, 500}, texture));
    addItem(draft, 0, 0, 1024, 0, 2048, 0x4000);
    const std::string path = folder + "/robot" + std::to_string(version) + ".lvl";
    writeLevelFile(path, draft, version);
    return path;
}

std::string writeMeshOnlyLevel(const std::string& folder) {
    LevelDraft draft;
    const uint16_t page = checkerPage(draft, 0x801F, 0xFFFF);
    const uint16_t texture = addObjectTexture(draft, page, 0, 0, 64, 64);
    draft.meshes.push_back(makeBoxMesh({-100, -100, -100}, {100, 100, 100}, texture));
    const std::string path = folder + "/meshes.lvl";
    writeLevelFile(path, draft, 2);
    return path;
}

}  // namespace e2e
