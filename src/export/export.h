// The exporter's entry: one object of a loaded level (a mesh, a static mesh's mesh, a moveable with
// its skeleton and every animation, a room or the whole level with what is placed in it) as a glTF
// 2.0 binary file, in memory or written atomically, with the warnings for what the level lacks. No
// OpenGL: it reads the `Level` and the viewer's plain rules only, so the viewer, velkorin-export,
// the tests and the fuzzer share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/pages.h"
#include "model/face_rules.h"

struct Level;
struct ObjectName;

// A room is exported with the static meshes and items placed in it, the level as every room Room
// mode's whole-level view draws (the index of a Level object is not used).
enum class ExportKind { Mesh, StaticMesh, Moveable, Room, Level };

struct ExportObject {
    ExportKind kind;
    int64_t index;
};

struct ExportOptions {
    bool laraRemap = true;     // moveable 0 with the Lara model's meshes (TR3 to TR5), as the
                               // viewer starts
    bool step = false;         // STEP interpolation instead of LINEAR
    double scale = 1.0 / 512;  // level units to glTF's metres
    bool alternates = false;   // rooms and level: every pair of alternate rooms swapped
    bool wholePages = false;   // every page a file samples, whole, instead of one atlas
    int pngCompression = 6;    // zlib level of the images (the fuzzers take the fastest)
};

// What an export left out, by kind; each kind gives one warning line.
struct ExportFaults {
    RenderBuildFaults faces{};
    int64_t missingMeshes = 0;      // mesh indices outside the mesh table (joints kept, no faces)
    int64_t missingAnimations = 0;  // animations of a moveable the level lacks
    int64_t framesPastTable = 0;    // frames posed as the viewer poses frames past the table
    int64_t framesLeftOut = 0;      // frames not written (past the table or over the budget)
    RenderBuildFaults roomFaces{};  // faces of rooms, counted in rooms
    int64_t placedLeftOut = 0;      // placed statics and items naming what the level lacks
    int64_t itemsNotPosed = 0;      // items past what the poses of one scene may hold
    int64_t spritesLeftOut = 0;     // room sprites naming a vertex, sprite or page the level lacks
};

void addExportFaults(ExportFaults& total, const ExportFaults& more);
// One "warning: ..." line per kind found, each ending in a newline; empty when there are none.
std::string formatExportFaults(const ExportFaults& faults);

struct ExportedAnimation {
    std::string name;   // "Animation 3", relative to the moveable's first
    int32_t animation;  // absolute index
    int32_t frames;
};

// What the file holds, for index.json and the checks.
struct ExportSummary {
    ExportObject object{ExportKind::Mesh, 0};
    int64_t objectId = -1;  // moveables and static meshes
    std::string name;       // the object's common name and kind, where it has them
    std::string nameKind;
    int32_t joints = 0;     // moveables: one per mesh (without an added common root)
    int32_t meshes = 0;     // meshes whose faces were written
    int32_t triangles = 0;
    std::vector<int32_t> pages;  // texture pages used
    std::vector<ExportedAnimation> animations;
    int32_t rooms = 0;          // rooms and level: the rooms written
    int32_t placedStatics = 0;  // ... the static meshes placed in them
    int32_t placedItems = 0;    // ... and the items
};

struct ObjectExport {
    std::vector<uint8_t> glb;
    ExportSummary summary;
    ExportFaults faults;
};

// Name of a kind in messages and file names: "mesh", "static", "moveable", "room", "level".
const char* exportKindName(ExportKind kind);

// True when the level has the object.
bool objectInLevel(const Level& level, ExportObject object);
// "moveable 12 is out of range (the level has moveables 0 to 4)", or "... (the level has no
// moveables)".
std::string objectRangeMessage(const Level& level, ExportObject object);

// Exports the object to GLB bytes; false (and nothing done) when the level lacks the object.
// `pages` keeps encoded page images between calls on the same level (may be null).
bool exportObject(const Level& level, ExportObject object, const ExportOptions& options,
                  ObjectExport& out, PageImages* pages = nullptr);

// Exports the object and writes it to `path` atomically. False with a one-line `message` when the
// object is out of range or the file cannot be written; on success `message` holds the warning
// lines of what was left out (empty when nothing was).
bool exportObjectToFile(const Level& level, ExportObject object, const ExportOptions& options,
                        const std::string& path, std::string& message);
// The same, keeping pages between calls and giving the summary and faults (`out.glb` stays empty:
// the file is written straight from the document).
bool exportObjectToFile(const Level& level, ExportObject object, const ExportOptions& options,
                        const std::string& path, std::string& message, ObjectExport& out,
                        PageImages* pages);

// "LEVELNAME-moveable3.glb": the level file's name without folder and extension, the kind, the
// index and `extension`; "LEVELNAME-level.glb" for the level, whose index is not used.
std::string exportFileName(const char* levelPath, ExportKind kind, int64_t index,
                           const char* extension);
// "moveable3", "room2", "level", "level-alternates": an object's number in file names.
std::string objectFileStem(ExportObject object, const ExportOptions& options);
// The same followed by the object's common name where it has one: "moveable7-wolf".
std::string objectFileStem(const Level& level, ExportObject object, const ExportOptions& options);
// A name as a part of a file name: lower case ASCII letters, digits and single dashes, every other
// character (spaces, slashes, punctuation, each byte of a non-ASCII letter) a dash, none at either
// end; "Wolf" gives "wolf", "Lara's Home / Gym" "lara-s-home-gym", a name of nothing else "".
std::string fileNamePart(const std::string& name);
// The common name of a moveable's object ("Wolf"), or null (always for static meshes, whose ids the
// name tables do not count).
const ObjectName* exportObjectName(const Level& level, ExportObject object);
// The level file's name without folder and extension.
std::string levelBaseName(const char* levelPath);
