// Viewer benchmarks, run in the program's own two windows (setupGraphics) on an X display:
//   BM_FrameWithDriver      displayMain for the TR4 demo's moveable 0 while an animation plays,
//                           finished with glFinish: the whole frame, GL driver included.
//   BM_FrameProgramWork     the same frame's own work with every GL call taken out: camera, axis
//                           labels, posing operations, the render meshes' draw loops (their GL
//                           calls replaced by empty functions), overlay lines and the playback
//                           step.
//   BM_FrameWithDriverAtGameSpeed, BM_FrameProgramWorkAtGameSpeed
//                           the same two with game speed on, for the demo's largest moveable
//                           looping its first animation: every frame advances by the clock and
//                           blends every joint between two stored frames.
//   BM_LoadAndBuild         loadLevel + buildRenderData of the writer's large TR4 level.
//   BM_StartupToFirstFrame  loadLevel + everything startViewer does before its main loop + the
//                           first displayMain, finished with glFinish.
//   BM_FirstFrameOfLargeLevel  that first displayMain alone.
// Those three run in a process whose GL context has drawn before. A start of the program is also
// measured as it happens, in fresh processes (this binary run again with --fresh-start): GLUT and
// both windows, then either the load and build alone or the load, startViewer's work and the first
// frame. A fresh context pays for Mesa compiling its shaders at the first frame (from its disk
// cache once a run has filled it); the least of several runs is kept.
// The goals are checked at the end: program work <= 10% of the frame, and with game speed on
// <= 2% (wall time: Mesa's software renderer draws on threads of its own); start-up from the load
// to the first frame <= 1.2 x load and build, in processor time of the whole process (driver
// threads included), as wall time on a shared machine mostly measures the neighbours. The window
// set-up that precedes the load (GLUT, both windows, the panel) is the same for every level; it is
// timed once and shown beside.
#include <GL/glut.h>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "empty_render_gl.h"
#include "goal_reporter.h"
#include "level/level.h"
#include "level/writer/level_writer.h"
#include "render/render.h"
#include "viewer/animation.h"
#include "viewer/bounds.h"
#include "viewer/display.h"
#include "viewer/main_view.h"
#include "viewer/overlay.h"
#include "viewer/posing.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace {

std::string demoPath;
std::string largePath;

void releaseShown() {
    releaseRenderData();
    releaseTexturePages();
    if (viewer.level != nullptr) freeLevel(viewer.level);
    viewer.level = nullptr;
}

// The demo's moveable 0 playing its first animation in a loop, at full speed.
void showPlayingDemo() {
    releaseShown();
    glutSetWindow(viewer.mainWindow);
    prepareViewer(loadLevel(demoPath.c_str()));
    viewer.continuousPlay = 1;
    viewer.speed = 9;
    viewer.playing = 1;
}

void BM_FrameWithDriver(benchmark::State& state) {
    showPlayingDemo();
    for (auto _ : state) {
        displayMain();
        glFinish();
    }
}
BENCHMARK(BM_FrameWithDriver)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same with game speed on, for the demo's largest moveable (the most meshes among those with
// animations): every frame advances by the clock and blends every joint between two stored frames.
void showDemoAtGameSpeed() {
    showPlayingDemo();
    const Level* level = viewer.level;
    int32_t largest = 0;
    for (uint32_t m = 0; m < level->moveableCount; ++m) {
        const Moveable& moveable = level->moveables[m];
        if (moveable.animationIndex != kNoAnimation &&
            moveable.meshCount > level->moveables[largest].meshCount) {
            largest = int32_t(m);
        }
    }
    // The camera stays as the frame above has it.
    viewer.selectedObject = largest;
    countMoveableAnimations();
    viewer.gameSpeed = 1;
    restartGameClock();
}

// The frame's own work, every GL call taken out: what BM_FrameProgramWork times.
void frameProgramWork(benchmark::State& state) {
    const RenderGl real = renderGl;
    renderGl = benchgoals::emptyRenderGl();
    windowRequests.windowSystemReady = false;  // playback's redraw requests are only recorded
    std::vector<PoseOp> ops;
    int64_t blended = 0;
    for (auto _ : state) {
        placeCamera();
        MeshBounds bounds;
        meshBounds(bounds);
        AxisLabel labels[6];
        axisLabels(bounds, viewer.viewDistance, labels);
        poseMoveableOps(ops);
        for (const PoseOp& op : ops) {
            if (op.kind == PoseOp::Draw)
                drawRenderMesh(renderMeshOf(op.mesh), viewerRenderSettings());
        }
        benchmark::DoNotOptimize(overlayFirstLine(viewer.statusText));
        benchmark::DoNotOptimize(overlayDetailLines());
        viewer.statusText[0] = '\0';
        blended += viewer.frameBlend > 0.0;
        stepAnimation();
        benchmark::DoNotOptimize(labels);
    }
    // The share of frames posed between two stored frames.
    state.counters["blended"] = double(blended) / double(state.iterations());
    windowRequests.windowSystemReady = true;
    renderGl = real;
}

void BM_FrameProgramWork(benchmark::State& state) {
    showPlayingDemo();
    frameProgramWork(state);
}
BENCHMARK(BM_FrameProgramWork)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_FrameWithDriverAtGameSpeed(benchmark::State& state) {
    showDemoAtGameSpeed();
    for (auto _ : state) {
        displayMain();
        glFinish();
    }
    viewer.gameSpeed = 0;
}
BENCHMARK(BM_FrameWithDriverAtGameSpeed)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_FrameProgramWorkAtGameSpeed(benchmark::State& state) {
    showDemoAtGameSpeed();
    frameProgramWork(state);
    viewer.gameSpeed = 0;
}
BENCHMARK(BM_FrameProgramWorkAtGameSpeed)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_LoadAndBuild(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        releaseShown();
        glutSetWindow(viewer.mainWindow);
        state.ResumeTiming();
        viewer.level = loadLevel(largePath.c_str());
        buildRenderData(viewerRenderSettings());
        glFinish();
    }
    releaseShown();
}
BENCHMARK(BM_LoadAndBuild)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        releaseShown();
        viewer.playing = 0;
        glutSetWindow(viewer.mainWindow);
        state.ResumeTiming();
        prepareViewer(loadLevel(largePath.c_str()));
        displayMain();
        glFinish();
    }
    releaseShown();
}
BENCHMARK(BM_StartupToFirstFrame)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);

// The first frame alone, right after the start-up work: what start-up adds to load and build
// besides the few table lookups of the animation selection, menu and title.
void BM_FirstFrameOfLargeLevel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        releaseShown();
        viewer.playing = 0;
        glutSetWindow(viewer.mainWindow);
        prepareViewer(loadLevel(largePath.c_str()));
        state.ResumeTiming();
        displayMain();
        glFinish();
    }
    releaseShown();
}
BENCHMARK(BM_FirstFrameOfLargeLevel)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);

// Wall and processor milliseconds since the object was made.
struct Stopwatch {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    std::clock_t processor = std::clock();
    double wallMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall)
            .count();
    }
    double processorMs() const {
        return double(std::clock() - processor) * 1000.0 / CLOCKS_PER_SEC;
    }
};

// The child's side: one start of the program on `path`, as main and startViewer run it, up to the
// first frame ("first-frame") or up to the end of the render-data build ("build"). Prints the
// wall and processor milliseconds from the load to that point, after the settings line.
int freshStart(const std::string& until, const char* path, char* argv0) {
    int glutArgc = 1;
    char* glutArgv[] = {argv0, nullptr};
    setupGraphics(glutArgc, glutArgv);
    reshapeMain(640, 480);
    glutSetWindow(viewer.mainWindow);
    glFinish();
    const Stopwatch watch;
    Level* level = loadLevel(path);
    if (level == nullptr) return 1;
    if (until == "build") {
        viewer.level = level;
        buildRenderData(viewerRenderSettings());
    } else {
        prepareViewer(level);
        displayMain();
    }
    glFinish();
    std::printf("fresh start: %f %f\n", watch.wallMs(), watch.processorMs());
    return 0;
}

// The parent's side: runs the child `runs` times and keeps the least wall and processor times.
bool leastOfFreshStarts(const char* self, const char* until, int runs, double& wallMs,
                        double& processorMs) {
    wallMs = processorMs = 0.0;
    for (int run = 0; run < runs; ++run) {
        int out[2];
        if (pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* childArgv[] = {const_cast<char*>(self), const_cast<char*>("--fresh-start"),
                             const_cast<char*>(until), const_cast<char*>(largePath.c_str()),
                             nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self, &actions, nullptr, childArgv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string text;
        char chunk[256];
        for (ssize_t got; (got = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, got);
        close(out[0]);
        int status = 0;
        if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            return false;
        }
        double wall = 0.0;
        double processor = 0.0;
        // The settings line of the window set-up comes first.
        const size_t line = text.find("fresh start:");
        if (line == std::string::npos ||
            std::sscanf(text.c_str() + line, "fresh start: %lf %lf", &wall, &processor) != 2) {
            return false;
        }
        if (run == 0 || wall < wallMs) wallMs = wall;
        if (run == 0 || processor < processorMs) processorMs = processor;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--fresh-start") {
        return freshStart(argv[2], argv[3], argv[0]);
    }
    // The program's own start: GLUT, the main window in its fast settings and the control panel.
    const Stopwatch setUp;
    int glutArgc = 1;
    setupGraphics(glutArgc, argv);
    const double setUpWallMs = setUp.wallMs();
    const double setUpProcessorMs = setUp.processorMs();
    reshapeMain(640, 480);

    const std::string folder = "/tmp/velkorin-viewer-bench-" + std::to_string(getpid());
    mkdir(folder.c_str(), 0755);
    demoPath = folder + "/demo.tr4";
    largePath = folder + "/large.tr4";
    writeLevelFile(demoPath, makeDemoLevel(4), 4);
    writeLevelFile(largePath, makeLargeLevel(4), 4);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchgoals::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const int kFreshRuns = 5;
    double buildWall = 0.0, buildProcessor = 0.0, firstWall = 0.0, firstProcessor = 0.0;
    const bool fresh =
        leastOfFreshStarts("/proc/self/exe", "build", kFreshRuns, buildWall, buildProcessor) &&
        leastOfFreshStarts("/proc/self/exe", "first-frame", kFreshRuns, firstWall, firstProcessor);
    std::remove(demoPath.c_str());
    std::remove(largePath.c_str());
    rmdir(folder.c_str());

    bool met = true;
    std::printf(
        "\nwindow set-up before the load (setupGraphics, once): %.1f ms wall, %.1f ms "
        "processor\n",
        setUpWallMs, setUpProcessorMs);
    auto& real = reporter.wall;
    auto& cpu = reporter.cpu;
    if (real.count("BM_FrameProgramWork") && real.count("BM_FrameWithDriver")) {
        met &=
            benchgoals::checkGoal("frame: program's own work / whole frame (wall)",
                                  real["BM_FrameProgramWork"] / real["BM_FrameWithDriver"], 0.10);
    }
    if (real.count("BM_FrameProgramWorkAtGameSpeed") &&
        real.count("BM_FrameWithDriverAtGameSpeed")) {
        met &= benchgoals::checkGoal(
            "game speed: program's own work / whole frame (wall)",
            real["BM_FrameProgramWorkAtGameSpeed"] / real["BM_FrameWithDriverAtGameSpeed"], 0.02);
    }
    if (cpu.count("BM_StartupToFirstFrame") && cpu.count("BM_LoadAndBuild")) {
        benchgoals::showFigure("start-up to first frame / (load + build), wall",
                               real["BM_StartupToFirstFrame"] / real["BM_LoadAndBuild"]);
        const double withWindows = cpu["BM_StartupToFirstFrame"] + setUpProcessorMs / 1000.0;
        benchgoals::showFigure("the same with the window set-up added, processor",
                               withWindows / cpu["BM_LoadAndBuild"]);
        met &= benchgoals::checkGoal("start-up to first frame / (load + build), processor",
                                     cpu["BM_StartupToFirstFrame"] / cpu["BM_LoadAndBuild"], 1.2);
    }
    if (fresh) {
        std::printf("\nfresh processes, least of %d runs each, from the load:\n", kFreshRuns);
        std::printf("  load + build:                    %6.1f ms wall, %6.1f ms processor\n",
                    buildWall, buildProcessor);
        std::printf("  load + start-up to first frame:  %6.1f ms wall, %6.1f ms processor\n",
                    firstWall, firstProcessor);
        met &= benchgoals::checkGoal("fresh start-up to first frame / (load + build), processor",
                                     firstProcessor / buildProcessor, 1.2);
    } else {
        std::printf("\nthe fresh-process start-ups could not be run\n");
        met = false;
    }
    // Leave nothing for GLUT to finish while it closes the windows at exit.
    glFinish();
    return met ? 0 : 3;
}
