// Room mode benchmarks on the writer's large TR4 level (100 rooms with floors, walls, ceilings and
// sprites, 500 placed static meshes, 300 items), in the program's own main window:
//   roomBuildAgainstLoad     each iteration loads the level from memory and builds its room
//                            render data (the pages already uploaded, as they are when Room mode is
//                            first entered); "ratio" is build / load.
//   BM_WholeLevelFrameWithDriver  one frame of the whole-level scene: camera, rooms, statics, items
//                            and sprites drawn, finished with glFinish.
//   BM_WholeLevelFrameProgramWork the same frame's own work with the render tables' GL calls
//                            replaced by empty functions and the matrix calls left out: camera,
//                            the draw loops of rooms, statics and posed items, the sprites' corners
//                            and the overlay lines.
// Goals checked at the end: room build <= 0.5 x load; own work <= 10% of the frame (wall time, as
// Mesa's software renderer draws on threads of its own).
#include <GL/glu.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "empty_render_gl.h"
#include "goal_reporter.h"
#include "level/load.h"
#include "level/writer/level_writer.h"
#include "model/room_scene.h"
#include "render/render.h"
#include "render/room_render.h"
#include "viewer/camera.h"
#include "viewer/display.h"
#include "viewer/main_view.h"
#include "viewer/posing.h"
#include "viewer/room_drawing.h"
#include "viewer/room_overlay.h"
#include "viewer/viewer_state.h"

namespace {

std::vector<uint8_t> levelFile;

Level* loadLargeLevel() {
    LoadOutcome outcome = tryLoadLevelFromMemory(levelFile.data(), levelFile.size(), "large.tr4");
    if (outcome.status != LoadOutcome::Status::loaded) throw std::runtime_error(outcome.message);
    return outcome.level;
}

// The rooms' faces as generated, so that every timed build sorts them as the first one does.
std::vector<std::vector<Quad>> generatedQuads;
std::vector<std::vector<Triangle>> generatedTriangles;

void saveRoomFaceOrder(const Level& level) {
    for (int r = 0; r < level.roomCount; ++r) {
        const Room& room = level.rooms[r];
        generatedQuads.emplace_back(room.quads, room.quads + room.quadCount);
        generatedTriangles.emplace_back(room.triangles, room.triangles + room.triangleCount);
    }
}

void restoreRoomFaceOrder(Level& level) {
    for (int r = 0; r < level.roomCount; ++r) {
        Room& room = level.rooms[r];
        std::memcpy(room.quads, generatedQuads[r].data(), sizeof(Quad) * room.quadCount);
        std::memcpy(room.triangles, generatedTriangles[r].data(),
                    sizeof(Triangle) * room.triangleCount);
    }
}

void roomBuildAgainstLoad(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double loadSeconds = 0, buildSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point loadStart = Clock::now();
        Level* loaded = loadLargeLevel();
        loadSeconds += std::chrono::duration<double>(Clock::now() - loadStart).count();
        freeLevel(loaded);

        releaseRoomRenderData();
        restoreRoomFaceOrder(*viewer.level);
        const Clock::time_point buildStart = Clock::now();
        buildRoomRenderData(viewerRenderSettings());
        buildSeconds += std::chrono::duration<double>(Clock::now() - buildStart).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds / n * 1000;
    state.counters["build_ms"] = buildSeconds / n * 1000;
    state.counters["ratio"] = buildSeconds / loadSeconds;
}
BENCHMARK(roomBuildAgainstLoad)->Unit(benchmark::kMillisecond)->Repetitions(3);

RoomScene scene;

// The camera as Room mode places it: orbiting the scene's centre at the fitted distance.
void placeRoomCamera(float eye[3]) {
    cameraEye(viewer.theta, viewer.phi, scene.fitDistance, eye);
    for (int i = 0; i < 3; ++i) eye[i] += float(scene.centre[i]);
}

void BM_WholeLevelFrameWithDriver(benchmark::State& state) {
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        float eye[3];
        placeRoomCamera(eye);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eye[0], eye[1], eye[2], scene.centre[0], scene.centre[1], scene.centre[2], 0.0,
                  -1.0, 0.0);
        drawRoomScene(scene);
        benchmark::DoNotOptimize(roomSceneTitle(viewer.level, scene));
        benchmark::DoNotOptimize(roomSceneDetailLines(viewer.level, scene, true));
        glFinish();
    }
}
BENCHMARK(BM_WholeLevelFrameWithDriver)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

void BM_WholeLevelFrameProgramWork(benchmark::State& state) {
    const RenderGl real = renderGl;
    renderGl = benchgoals::emptyRenderGl();
    double modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    for (auto _ : state) {
        float eye[3];
        placeRoomCamera(eye);
        for (int32_t r : scene.rooms) drawRoomGeometry(*roomRenderOf(r));
        for (const PlacedStatic& placed : scene.statics)
            drawRenderMesh(renderMeshOf(placed.mesh), viewerRenderSettings());
        for (const PlacedItem& placed : scene.items) {
            for (const PoseOp& op : placed.pose)
                if (op.kind == PoseOp::Draw)
                    drawRenderMesh(renderMeshOf(op.mesh), viewerRenderSettings());
        }
        float right[3], up[3];
        cameraAxes(modelview, right, up);
        for (int32_t r : scene.rooms) drawRoomSprites(*roomRenderOf(r), right, up);
        benchmark::DoNotOptimize(roomSceneTitle(viewer.level, scene));
        benchmark::DoNotOptimize(roomSceneDetailLines(viewer.level, scene, true));
        benchmark::DoNotOptimize(eye);
    }
    renderGl = real;
}
BENCHMARK(BM_WholeLevelFrameProgramWork)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    int glutArgc = 1;
    setupGraphics(glutArgc, argv);
    reshapeMain(640, 480);
    glutSetWindow(viewer.mainWindow);

    levelFile = writeLevel(makeLargeLevel(4), 4);
    Level* level = loadLargeLevel();
    saveRoomFaceOrder(*level);
    viewer.level = level;
    uploadTexturePages(viewerRenderSettings());
    buildRenderData(viewerRenderSettings());
    buildRoomRenderData(viewerRenderSettings());
    resetCamera();
    RoomSceneRequest request;
    request.wholeLevel = true;
    request.laraRemap = viewer.laraRemap != 0;
    request.stackRoom = modelviewStackRoom();
    buildRoomScene(level, request, scene);
    std::printf("whole level: %zu rooms, %zu statics, %zu items\n", scene.rooms.size(),
                scene.statics.size(), scene.items.size());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchgoals::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    releaseRoomRenderData();
    releaseRenderData();
    releaseTexturePages();
    viewer.level = nullptr;
    freeLevel(level);

    std::printf("\n");
    bool met = true;
    auto& counters = reporter.counters;
    auto& wall = reporter.wall;
    if (counters.count("roomBuildAgainstLoad.ratio")) {
        std::printf("large TR4 level: load %.2f ms, room build %.2f ms\n",
                    counters["roomBuildAgainstLoad.load_ms"],
                    counters["roomBuildAgainstLoad.build_ms"]);
        met &= benchgoals::checkGoal("room render data build / load",
                                     counters["roomBuildAgainstLoad.ratio"], 0.5);
    }
    if (wall.count("BM_WholeLevelFrameProgramWork") && wall.count("BM_WholeLevelFrameWithDriver")) {
        std::printf("whole-level frame: %.3f ms, the program's own work %.3f ms\n",
                    wall["BM_WholeLevelFrameWithDriver"] * 1000,
                    wall["BM_WholeLevelFrameProgramWork"] * 1000);
        met &= benchgoals::checkGoal(
            "whole-level frame: program's own work / whole frame (wall)",
            wall["BM_WholeLevelFrameProgramWork"] / wall["BM_WholeLevelFrameWithDriver"], 0.10);
    }
    glFinish();
    return met ? 0 : 3;
}
