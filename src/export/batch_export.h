// Exports that write more than one file: every page of a level as PNG, and the batch of every
// moveable, static mesh and room with the pages and index.json (velkorin-export --pages and --all).
// Each file is written atomically; pages are encoded once for the whole batch.
#pragma once

#include <cstdio>
#include <string>

#include "export/export.h"

// Creates the folder and its parents when missing; false with "FOLDER: reason" in `message`.
bool makeFolder(const std::string& folder, std::string& message);
// "folder/name", or "name" for the current folder ("" or ".").
std::string pathIn(const std::string& folder, const std::string& name);

// Writes page N of the level as `pageFileName(prefix, N)` into the folder (made when missing).
// False with one line in `message` at the first file that cannot be written.
bool writeLevelPages(const Level& level, const std::string& folder, const std::string& prefix,
                     PageImages& pages, std::string& message);

// Writes moveableN.glb for every moveable, staticN.glb for every static mesh, roomN.glb for every
// room (with what is placed in it), pageN.png for every page, and index.json, into the folder (made
// when missing). `progress`, when not null, gets one line per object. What the level lacks is added
// to `faults`. False with one line in `message` at the first file that cannot be written.
bool exportLevelBatch(const Level& level, const char* levelPath, const std::string& folder,
                      const ExportOptions& options, std::FILE* progress, ExportFaults& faults,
                      std::string& message);
