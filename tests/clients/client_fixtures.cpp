// The fixtures of the client checks, for each level they read: the level file (the demo level and
// the writer's rich test level of every generation), every mesh of it exported (meshes/), what an
// independent reader must find in the exporter's files (expected.json, from the level through the
// viewer's rules and Room mode's scenes), the page texels the viewer uploads (read back from
// OpenGL), and for the demo levels the matrices the viewer's own posing draws every mesh with
// (poses.json): at stored frames, and between them as game-speed playback blends them.
//   export_client_fixtures DIRECTORY     (needs an X display: run under scripts/with-xvfb.sh)
// Exits 77 (skipped) without a display, or 1 when VELKORIN_REQUIRE_DISPLAY is set.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "export/export.h"
#include "level/writer/level_writer.h"
#include "model/animation_rules.h"
#include "model/face_rules.h"
#include "model/level_access.h"
#include "model/pose.h"
#include "model/room_scene.h"
#include "model/sprite_rules.h"
#include "render/render.h"
#include "support/gl_window.h"
#include "viewer/animation.h"
#include "viewer/display.h"
#include "viewer/posing.h"
#include "viewer/viewer_state.h"
#include "writer_fixtures.h"

namespace {

// ---- what a reader must find --------------------------------------------------------------------

// Triangles drawn of a group of faces: two per quad and one per triangle that has no fault.
template <int N, typename Face>
int32_t soundTriangles(const Level& level, int32_t vertexCount, const Face* faces, int32_t count,
                       bool textured) {
    int32_t triangles = 0;
    for (int32_t k = 0; faces != nullptr && k < count; ++k) {
        const FaceFault fault = textured ? texturedFaceFault<N>(level, vertexCount, faces[k])
                                         : colouredFaceFault<N>(vertexCount, faces[k]);
        if (fault == FaceSound) triangles += N - 2;
    }
    return triangles;
}

// Triangles the viewer draws for a mesh, less faulty faces.
int32_t drawnTriangles(const Level& level, const Mesh& mesh) {
    const int32_t v = mesh.vertexCount;
    return soundTriangles<4>(level, v, mesh.texturedQuads, mesh.texturedQuadCount, true) +
           soundTriangles<3>(level, v, mesh.texturedTriangles, mesh.texturedTriangleCount, true) +
           soundTriangles<4>(level, v, mesh.colouredQuads, mesh.colouredQuadCount, false) +
           soundTriangles<3>(level, v, mesh.colouredTriangles, mesh.colouredTriangleCount, false);
}

// Triangles Room mode draws for a room's own faces.
int32_t roomTriangles(const Level& level, const Room& room) {
    return soundTriangles<4>(level, room.vertexCount, room.quads, room.quadCount, true) +
           soundTriangles<3>(level, room.vertexCount, room.triangles, room.triangleCount, true);
}

std::string objectJson(const Level& level, const std::string& file, int32_t joints,
                       int32_t triangles, const std::vector<int32_t>& frames,
                       const std::string& more = "") {
    std::string json = "\"" + file + "\": {\"joints\": " + std::to_string(joints) +
                       ", \"triangles\": " + std::to_string(triangles) + ", \"frames\": [";
    for (size_t i = 0; i < frames.size(); ++i) json += (i ? ", " : "") + std::to_string(frames[i]);
    (void)level;
    return json + "]" + more + "}";
}

std::string jsonObject(const std::vector<std::string>& entries) {
    std::string json = "{";
    for (size_t i = 0; i < entries.size(); ++i) json += (i ? ",\n  " : "\n  ") + entries[i];
    return json + "}";
}

// The file velkorin-export --all writes for an object.
std::string fileOf(const Level& level, ExportObject object) {
    return objectFileStem(level, object, ExportOptions{}) + ".glb";
}

std::string expectedObjects(const Level& level, bool remap) {
    std::vector<std::string> entries;
    for (uint32_t m = 0; m < level.moveableCount; ++m) {
        const Moveable& drawn = level.moveables[laraRemapTarget(&level, int32_t(m), remap)];
        int32_t triangles = 0;
        for (int i = 0; i < drawn.meshCount; ++i)
            if (const Mesh* mesh = meshAt(&level, drawn.startingMesh + i))
                triangles += drawnTriangles(level, *mesh);
        // The panel's animations, each with its frame count.
        std::vector<int32_t> frames;
        if (level.moveables[m].animationIndex != kNoAnimation) {
            const int32_t count = moveableAnimationCount(&level, m);
            for (int32_t n = 0; n < count; ++n) {
                AnimationFrames range;
                if (animationFramesOf(&level, int64_t(level.moveables[m].animationIndex) + n,
                                      range))
                    frames.push_back(range.frameCount);
            }
        }
        entries.push_back(objectJson(level, fileOf(level, {ExportKind::Moveable, m}),
                                     drawn.meshCount, triangles, frames));
    }
    for (uint32_t s = 0; s < level.staticMeshCount; ++s) {
        const Mesh* mesh = meshAt(&level, level.staticMeshes[s].mesh);
        entries.push_back(objectJson(level, fileOf(level, {ExportKind::StaticMesh, s}), 0,
                                     mesh ? drawnTriangles(level, *mesh) : 0, {}));
    }
    // Rooms: the rooms, statics and items Room mode draws, and the triangles of the room
    // geometry and of every level mesh the statics and items show (each written once).
    for (int32_t r = 0; level.rooms != nullptr && r < level.roomCount; ++r) {
        RoomSceneRequest request;
        request.room = r;
        request.laraRemap = remap;
        RoomScene scene;
        buildRoomScene(&level, request, scene);
        int32_t triangles = roomTriangles(level, level.rooms[r]);
        std::set<int32_t> meshes;
        for (const PlacedStatic& placed : scene.statics) meshes.insert(placed.mesh);
        for (const PlacedItem& placed : scene.items)
            for (const PoseOp& op : placed.pose)
                if (op.kind == PoseOp::Draw) meshes.insert(op.mesh);
        for (int32_t mesh : meshes) triangles += drawnTriangles(level, level.meshes[mesh]);
        // Sprites are quads: the room's own, and one per sprite texture that items show.
        const Room& room = level.rooms[r];
        for (int32_t s = 0; room.sprites != nullptr && s < room.spriteCount; ++s)
            triangles += roomSpriteFault(level, room, room.sprites[s]) == SpriteSound ? 2 : 0;
        std::set<int32_t> sprites;
        for (const PlacedSprite& placed : scene.sprites) sprites.insert(placed.spriteTexture);
        triangles += 2 * int32_t(sprites.size());
        entries.push_back(objectJson(
            level, "room" + std::to_string(r) + ".glb", 0, triangles, {},
            ", \"rooms\": " + std::to_string(scene.rooms.size()) +
                ", \"statics\": " + std::to_string(scene.statics.size()) +
                ", \"items\": " + std::to_string(scene.items.size() + scene.sprites.size())));
    }
    return jsonObject(entries);
}

std::string expectedMeshes(const Level& level) {
    std::vector<std::string> entries;
    for (uint32_t m = 0; m < level.meshCount; ++m)
        entries.push_back(objectJson(level, "mesh" + std::to_string(m) + ".glb", 0,
                                     drawnTriangles(level, level.meshes[m]), {}));
    return jsonObject(entries);
}

// Every mesh of the level through the exporter's own file writer (velkorin-export takes one
// mesh per run; one process here writes them all).
void exportMeshes(const Level& level, const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (uint32_t m = 0; m < level.meshCount; ++m) {
        std::string message;
        if (!exportObjectToFile(level, {ExportKind::Mesh, m}, {},
                                folder + "/mesh" + std::to_string(m) + ".glb", message)) {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
    }
}

// ---- what the viewer draws ----------------------------------------------------------------------

std::vector<std::vector<double>> drawnMatrices;

void recordingColor3fv(const GLfloat* colour) {
    std::vector<double> matrix(16);
    glGetDoublev(GL_MODELVIEW_MATRIX, matrix.data());
    drawnMatrices.push_back(matrix);
    realRenderGl().color3fv(colour);
}

// Every drawn render mesh calls color3fv first, and once more at its end when it has coloured
// faces; the matrix of each mesh is the first of its calls.
std::vector<std::vector<double>> meshMatrices(const std::vector<PoseOp>& ops) {
    std::vector<std::vector<double>> matrices;
    size_t call = 0;
    for (const PoseOp& op : ops) {
        if (op.kind != PoseOp::Draw) continue;
        const RenderMesh* mesh = renderMeshOf(op.mesh);
        matrices.push_back(drawnMatrices.at(call));
        call +=
            1 + ((mesh->colouredQuadGroup.faceCount + mesh->colouredTriangleGroup.faceCount) > 0);
    }
    return matrices;
}

std::string matrixJson(const std::vector<double>& matrix) {
    std::string json = "[";
    char number[32];
    for (size_t i = 0; i < matrix.size(); ++i) {
        std::snprintf(number, sizeof number, "%s%.9g", i ? ", " : "", matrix[i]);
        json += number;
    }
    return json + "]";
}

// The game-speed clock that the blended poses are played by.
double playedSeconds = 0.0;
double playedClock() { return playedSeconds; }

// One pose entry: where it comes from, the time three.js is to be asked at, and the matrix of
// every mesh as the viewer draws it now.
std::string poseEntry(const std::string& file, int32_t animation, int32_t frame, int32_t rate,
                      double seconds) {
    std::vector<PoseOp> ops;
    poseMoveableOps(ops);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    drawnMatrices.clear();
    replayPoseOps(ops);
    char time[32];
    std::snprintf(time, sizeof time, "%.17g", seconds);
    std::string json = "{\"file\": \"" + file + "\", \"animation\": " + std::to_string(animation) +
                       ", \"frame\": " + std::to_string(frame) +
                       ", \"frameRate\": " + std::to_string(rate) + ", \"time\": " + time +
                       ", \"matrices\": [";
    const auto matrices = meshMatrices(ops);
    for (size_t i = 0; i < matrices.size(); ++i) json += (i ? ", " : "") + matrixJson(matrices[i]);
    return json + "]}";
}

// Blended poses of animation n of the selected moveable: played with game speed from its first
// frame as the viewer's display steps it, to a time `frame` + 0.37 frames in, for a few frames
// (three.js at that time in the file must agree). The entries' frame is the stored one.
std::string blendedPosesJson(const std::string& file, int32_t n, const AnimationFrames& range,
                             int32_t rate) {
    std::string json;
    std::vector<int32_t> frames = {0, (range.frameCount - 1) / 2, range.frameCount - 2};
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    for (int32_t frame : frames) {
        if (frame < 0 || range.frameCount < 2) continue;
        selectAnimation(n);
        viewer.gameSpeed = 1;
        viewer.speed = 9;
        viewer.continuousPlay = 0;
        viewer.playing = 1;
        restartGameClock();
        playedSeconds = 0.0;
        stepAnimation();
        const double seconds = (frame + 0.37) * rate / 30.0;
        // Displays a fifth of a second apart, as a busy window might draw them.
        while (playedSeconds < seconds) {
            playedSeconds = std::min(seconds, playedSeconds + 0.2);
            stepAnimation();
        }
        json += ",\n  " + poseEntry(file, n, viewer.currentFrame, rate, seconds);
    }
    viewer.playing = 0;
    viewer.gameSpeed = 0;
    dropFrameBlend();
    return json;
}

// The pose of the first, a middle and the last frame of every animation of every moveable, and
// (for the files written without --step) blended poses between frames.
std::string posesJson(const Level& level, bool remap) {
    std::string json;
    viewer.laraRemap = remap;
    for (uint32_t m = 0; m < level.moveableCount; ++m) {
        const Moveable& moveable = level.moveables[m];
        if (moveable.animationIndex == kNoAnimation) continue;
        viewer.selectedObject = int32_t(m);
        const int32_t count = moveableAnimationCount(&level, m);
        for (int32_t n = 0; n < count; ++n) {
            AnimationFrames range;
            const int64_t absolute = int64_t(moveable.animationIndex) + n;
            if (!animationFramesOf(&level, absolute, range)) continue;
            // As the viewer selects an animation: the reference offset from its first frame.
            frameWordsAt(&level, range.firstWord + 6, 3, viewer.referenceOffset);
            const int32_t rate =
                level.animations[absolute].byte4 != 0 ? level.animations[absolute].byte4 : 1;
            for (int32_t frame : {0, range.frameCount / 2, range.frameCount - 1}) {
                viewer.frameWord = range.firstWord + frame * range.step;
                json += json.empty() ? "\n  " : ",\n  ";
                // The key's time as the file stores it (float32).
                json += poseEntry(fileOf(level, {ExportKind::Moveable, m}), n, frame, rate, double(float(frame * rate / 30.0)));
            }
            if (!remap) {
                viewer.moveableAnimationCount = count;
                json += blendedPosesJson(fileOf(level, {ExportKind::Moveable, m}), n, range, rate);
            }
        }
    }
    return "[" + json + "]";
}

// ---- files --------------------------------------------------------------------------------------

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text << "\n";
}

void writeLevelFixtures(const std::string& folder, const LevelDraft& draft, LevelVersion version,
                        const char* levelName, bool withPoses) {
    std::filesystem::create_directories(folder);
    const std::string dir = folder + "/";
    writeLevelFile(dir + levelName, draft, version);
    OwnedLevel level(loadDraft(draft, version));
    writeText(dir + "expected.json", "{\"plain\": " + expectedObjects(*level, false) +
                                         ",\n\"remap\": " + expectedObjects(*level, true) +
                                         ",\n\"whole\": " + expectedObjects(*level, false) +
                                         ",\n\"meshes\": " + expectedMeshes(*level) + "}");
    exportMeshes(*level, dir + "meshes");

    // The viewer's render data: page textures and render meshes, built as at start-up.
    viewer.level = level.get();
    viewer.fastSettings = 0;
    releaseTexturePages();
    buildRenderData(viewerRenderSettings());
    uploadTexturePages(viewerRenderSettings());
    std::vector<uint8_t> rgba(kPageRgbaBytes);
    for (int32_t page = 0; page < pageTextureCount; ++page) {
        glBindTexture(GL_TEXTURE_2D, pageTextures[page]);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::ofstream(dir + "page" + std::to_string(page) + ".rgba", std::ios::binary)
            .write(reinterpret_cast<const char*>(rgba.data()), std::streamsize(rgba.size()));
    }
    if (withPoses) {
        renderGl.color3fv = recordingColor3fv;
        setGameClock(playedClock);
        writeText(dir + "poses.json", "{\"plain\": " + posesJson(*level, false) +
                                          ",\n\"remap\": " + posesJson(*level, true) + "}");
        renderGl = realRenderGl();
        setGameClock(nullptr);
    }
    releaseRenderData();
    releaseTexturePages();
    viewer.level = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    if (!testsupport::initGlut()) {
        // Skipped (ctest's code 77) unless a display is required, as the GL tests do.
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return testsupport::displayRequired() ? 1 : 77;
    }
    testsupport::createWindow(64, 64, "export client fixtures");
    const std::string folder = argv[1];
    const char* names[] = {"", "demo.phd", "demo.tr2", "demo3.tr2", "demo.tr4", "demo.trc"};
    const char* richNames[] = {"", "rich.phd", "rich.tr2", "rich.tr2", "rich.tr4", "rich.trc"};
    for (LevelVersion version = 1; version <= 5; ++version) {
        const std::string tag = "tr" + std::to_string(version);
        writeLevelFixtures(folder + "/demo-" + tag, makeDemoLevel(version), version, names[version],
                           true);
        writeLevelFixtures(folder + "/rich-" + tag, writertest::richDraft(version), version,
                           richNames[version], false);
    }
    // The demo's corners as today's tools write them: on texel edges, and every style mixed.
    LevelDraft edges = makeDemoLevel(4);
    restyleCornerFractions(edges, CornerFractions::TexelEdges);
    writeLevelFixtures(folder + "/edges-tr4", edges, 4, "edges.tr4", false);
    LevelDraft mixed = makeDemoLevel(3);
    restyleCornerFractions(mixed, CornerFractions::Mixed);
    writeLevelFixtures(folder + "/mixed-tr3", mixed, 3, "mixed.tr2", false);
    return 0;
}
