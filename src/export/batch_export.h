// Exports that write more than one file: every page of a level as PNG, and the batch of every
// moveable, static mesh and room with the pages and index.json (velkorin-export --pages and --all).
// Each file is written atomically; objects and pages are made on several threads, each into its own
// file, so that the files do not depend on the number of threads.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "export/export.h"

// Creates the folder and its parents when missing; false with "FOLDER: reason" in `message`.
bool makeFolder(const std::string& folder, std::string& message);
// "folder/name", or "name" for the current folder ("" or ".").
std::string pathIn(const std::string& folder, const std::string& name);

// Writes page N of the level as `pageFileName(prefix, N)` into the folder (made when missing),
// one page in memory at a time. False with one line in `message` at the first file that cannot be
// written.
bool writeLevelPages(const Level& level, const std::string& folder, const std::string& prefix,
                     const ExportOptions& options, std::string& message);

// Writes moveableN-NAME.glb for every moveable (NAME its common name, where it has one; see
// objectFileStem), staticN-NAME.glb for every static mesh, roomN.glb for every room (with what is
// placed in it), pageN.png for every page, and index.json, into the folder (made when missing). An
// index.json left there by an earlier run is removed first, so that the folder never holds an
// index that does not match it. Objects and pages are written on `jobs` threads (at least one); a
// page is kept in memory only while files with whole pages may share it. index.json
// lists them in the same order whatever the number. `progress`, when not null, gets one line per
// object. What the level lacks is added to `faults`. False with one line in `message` at the first
// file that cannot be written.
// The objects of a batch in its order: moveables, static meshes, rooms.
std::vector<ExportObject> batchObjects(const Level& level);
// Every file name a batch writes into its folder (objects, pages, index.json).
std::vector<std::string> batchFileNames(const Level& level, const ExportOptions& options);

bool exportLevelBatch(const Level& level, const char* levelPath, const std::string& folder,
                      const ExportOptions& options, int jobs, std::FILE* progress,
                      ExportFaults& faults, std::string& message);
