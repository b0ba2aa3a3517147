// The whole path a loaded level takes after the reader, without a window or a GL context: the
// render-data build of meshes and rooms (textures looked up without OpenGL) and their drawing
// through a recording RenderGl table, posing of every moveable at every frame of every animation
// with and without the Lara re-mapping, playback stepped to the end in both play modes, the
// overlay's text for every object of every view mode, the room scenes of every room and of the
// whole level, and the export of every object to memory. Used by the pipeline fuzzer and by the
// tests that replay its corpus.
#pragma once

#include <cstddef>
#include <cstdint>

struct Level;

// What one run of the pipeline went through, for the fuzzer's statistics and the tests.
struct PipelineCounts {
    int64_t drawCalls = 0;
    int64_t posedFrames = 0;
    int64_t steps = 0;
    int64_t overlayLines = 0;
};

// Runs every stage over the level (the viewer's global state is reset first and left pointing
// at nothing afterwards). The level must stay alive for the call.
PipelineCounts runPipeline(Level* level);

// The bytes as the pipeline fuzzer takes them: a level description written by the level writer,
// loaded by the reader, and, when it loads, the pipeline. Returns whether the level loaded.
bool runPipelineOnInput(const uint8_t* data, size_t size, PipelineCounts* counts = nullptr);
