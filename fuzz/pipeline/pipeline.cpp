// The pipeline's stages over the viewer's state and operations (render data, posing, animation,
// view modes, overlay), in the order the program reaches them, with every GL call of the drawing
// replaced by a recorder and the windows never started.
#include "pipeline.h"

#include <algorithm>
#include <string>
#include <vector>

#include "export_everything.h"
#include "level/load.h"
#include "level_from_bytes.h"
#include "model/animation_rules.h"
#include "model/room_scene.h"
#include "render/render.h"
#include "render/room_render.h"
#include "viewer/animation.h"
#include "viewer/camera.h"
#include "viewer/overlay.h"
#include "viewer/posing.h"
#include "viewer/room_mode.h"
#include "viewer/view_modes.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace {

// Frames and display steps per animation: generous for the small fuzzed levels, a bound for the
// rare one whose frame table a mutation made long.
constexpr int32_t kFrameLimit = 512;
// A stack the size of OpenGL's smallest model-view stack, so deep trees reach its end.
constexpr int32_t kStackRoom = 32;

PipelineCounts* counting = nullptr;

// The recording table: every call is counted, none reaches OpenGL.
void recordCapability(GLenum) { ++counting->drawCalls; }
void recordColour(const GLfloat*) { ++counting->drawCalls; }
void recordPointer(GLint, GLenum, GLsizei, const GLvoid*) { ++counting->drawCalls; }
void recordNormalPointer(GLenum, GLsizei, const GLvoid*) { ++counting->drawCalls; }
void recordBind(GLenum, GLuint) { ++counting->drawCalls; }
void recordDraw(GLenum, GLint, GLsizei) { ++counting->drawCalls; }

RenderGl recordingGl() {
    return RenderGl{recordCapability, recordCapability, recordCapability, recordCapability,
                    recordColour,     recordColour,     recordPointer,    recordNormalPointer,
                    recordPointer,    recordPointer,    recordBind,       recordDraw};
}

// Texture names without OpenGL: the page number plus one, 0 for what the level lacks.
GLuint pageName(const RenderSettings& settings, uint32_t objectTexture) {
    const Level* level = settings.level;
    if (level == nullptr || objectTexture >= level->objectTextureCount) return 0;
    return GLuint(level->objectTextures[objectTexture].page) + 1;
}

GLuint pageNumberName(const RenderSettings&, int32_t page) { return GLuint(page) + 1; }

void buildAndDraw() {
    faceTextureLookup = pageName;
    pageTextureLookup = pageNumberName;
    const RenderSettings settings = viewerRenderSettings();
    buildRenderData(settings);
    for (uint32_t m = 0; m < meshRenderMeshSlotCount; ++m)
        drawRenderMesh(meshRenderMeshes[m], settings);
    buildRoomRenderData(settings);
    // Sprites turned to a camera looking along a diagonal.
    const float right[3] = {0.7071f, 0.0f, -0.7071f};
    const float up[3] = {-0.4082f, -0.8165f, -0.4082f};
    for (int32_t r = 0; r < roomRenderCount; ++r) {
        drawRoomGeometry(roomRenders[r]);
        drawRoomSprites(roomRenders[r], right, up);
    }
}

// Every room alone and the whole level, each in both states of the alternate swap and with and
// without the re-mapping: the scene and Room mode's overlay.
// What the camera does with what is shown: the fitted distance, the box and centre it orbits, the
// eye, and the zoom keys' limits on distances from the level's coordinates.
void aimCamera() {
    fitViewDistance();
    const ViewModeKind& mode = currentViewMode();
    MeshBounds bounds;
    mode.bounds(bounds);
    double centre[3];
    mode.centre(centre);
    float eye[3];
    cameraEye(viewer.theta, viewer.phi, viewer.viewDistance, eye);
    viewer.viewDistance = clampZoom(atMostMaxDistance(atLeastMinDistance(viewer.viewDistance)));
}

void showEveryRoom(const Level& level, PipelineCounts& counts) {
    RoomScene scene;
    const int32_t rooms = std::min<int32_t>(level.roomCount, kFrameLimit);
    for (int32_t r = -1; r < rooms; ++r) {
        for (int variant = 0; variant < 4; ++variant) {
            RoomSceneRequest request;
            request.room = r < 0 ? 0 : r;
            request.wholeLevel = r < 0;
            request.alternatesSwapped = (variant & 1) != 0;
            request.laraRemap = (variant & 2) != 0;
            request.stackRoom = kStackRoom;
            buildRoomScene(&level, request, scene);
            counts.posedFrames += int64_t(scene.items.size());
        }
    }
    // Into Room mode as key R goes, and back at the end.
    viewer.viewMode = ViewModeMoveable;
    toggleRoomMode();
    for (int32_t r = 0; r <= rooms; ++r) {
        nextObject();
        aimCamera();
        for (int lights = 0; lights < 2; ++lights) {
            viewer.roomLights = lights;
            counts.overlayLines += int64_t(overlayDetailLines().size());
        }
        counts.overlayLines += overlayFirstLine("").empty() ? 0 : 1;
    }
    toggleWholeLevel();
    swapAlternates();
    aimCamera();
    counts.overlayLines += int64_t(overlayDetailLines().size());
    toggleRoomMode();
}

void poseEveryFrame(const Level& level, PipelineCounts& counts) {
    std::vector<PoseOp> ops;
    for (uint32_t m = 0; m < level.moveableCount; ++m) {
        for (int remap = 0; remap < 2; ++remap) {
            viewer.laraRemap = remap;
            viewer.selectedObject = int32_t(m);
            rewindToMoveableFrame();
            poseMoveableOps(ops, kStackRoom);
            ++counts.posedFrames;
            countMoveableAnimations();
            const int32_t animations = std::min(viewer.moveableAnimationCount, kFrameLimit);
            for (int32_t n = 0; n < animations; ++n) {
                selectAnimation(n);
                const int32_t frames = std::min(viewer.animationFrameCount, kFrameLimit);
                for (int32_t k = 0; k < frames; ++k) {
                    viewer.frameWord = viewer.firstFrameWord + k * viewer.frameStep;
                    poseMoveableOps(ops, kStackRoom);
                    ++counts.posedFrames;
                }
            }
        }
    }
}

// Game speed's clock in the pipeline: a tenth of a second (three ticks) for every display.
double displayedSeconds = 0.0;
double displayClock() {
    displayedSeconds += 0.1;
    return displayedSeconds;
}

// Every animation played once and in a loop, frame by frame and at game speed; at game speed
// every display also poses the blend it reached, and continuous play follows the chains.
void playEveryAnimation(const Level& level, PipelineCounts& counts) {
    setGameClock(displayClock);
    std::vector<PoseOp> ops;
    for (uint32_t m = 0; m < level.moveableCount; ++m) {
        viewer.selectedObject = int32_t(m);
        countMoveableAnimations();
        const int32_t animations = std::min(viewer.moveableAnimationCount, kFrameLimit);
        for (int32_t n = 0; n < animations; ++n) {
            for (int mode = 0; mode < 4; ++mode) {
                selectAnimation(n);
                viewer.continuousPlay = mode & 1;
                viewer.gameSpeed = mode >> 1;
                restartGameClock();
                viewer.playing = 1;
                // Enough displays to reach the end, and for continuous play to wrap once.
                const int32_t displays = std::min(viewer.animationFrameCount, kFrameLimit) + 2;
                for (int32_t d = 0; d < displays && viewer.playing; ++d) {
                    stepAnimation();
                    ++counts.steps;
                    if (viewer.gameSpeed == 0) continue;
                    poseMoveableOps(ops, kStackRoom);
                    ++counts.posedFrames;
                }
                viewer.playing = 0;
                viewer.gameSpeed = 0;
                dropFrameBlend();
            }
        }
    }
    setGameClock(nullptr);
}

void describeEveryObject(const Level& level, PipelineCounts& counts) {
    struct ModeObjects {
        int32_t mode;
        uint32_t count;
    };
    const ModeObjects modes[] = {{ViewModeMesh, level.meshCount},
                                 {ViewModeMoveable, level.moveableCount},
                                 {ViewModeStaticMesh, level.staticMeshCount}};
    for (const ModeObjects& mode : modes) {
        viewer.viewMode = mode.mode;
        viewer.selectedObject = 0;
        viewer.currentMesh = 0;
        const uint32_t objects = std::min<uint32_t>(mode.count, kFrameLimit);
        for (uint32_t i = 0; i < objects; ++i) {
            if (i > 0) nextObject();
            aimCamera();
            counts.overlayLines += int64_t(overlayDetailLines().size());
            counts.overlayLines += overlayFirstLine("").empty() ? 0 : 1;
        }
        cycleViewMode();
    }
}

}  // namespace

PipelineCounts runPipeline(Level* level) {
    PipelineCounts counts;
    counting = &counts;
    viewer = ViewerState{};
    viewer.speed = 9;
    windowRequests = WindowRequests{};
    const RenderGl realGl = renderGl;
    renderGl = recordingGl();
    viewer.level = level;

    buildAndDraw();
    poseEveryFrame(*level, counts);
    playEveryAnimation(*level, counts);
    describeEveryObject(*level, counts);
    showEveryRoom(*level, counts);
    exportEverything(*level);

    releaseRoomRenderData();
    releaseRenderData();
    renderGl = realGl;
    faceTextureLookup = textureForObjectTexture;
    pageTextureLookup = textureForPage;
    viewer.level = nullptr;
    counting = nullptr;
    return counts;
}

bool runPipelineOnInput(const uint8_t* data, size_t size, PipelineCounts* counts) {
    const FuzzedLevel fuzzed = levelFromBytes(data, size);
    if (fuzzed.file.empty()) return false;
    LoadOutcome outcome = tryLoadLevelFromMemory(fuzzed.file.data(), fuzzed.file.size(), "fuzz");
    if (outcome.level == nullptr) return false;
    const PipelineCounts ran = runPipeline(outcome.level);
    if (counts != nullptr) *counts = ran;
    freeLevel(outcome.level);
    return true;
}
