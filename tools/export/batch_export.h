// What velkorin-export writes besides a single object: every page as PNG, and the batch of
// every moveable and static mesh with the pages and index.json. Relies on the exporter library.
#pragma once

#include <string>

#include "export/export.h"

// Exit codes: 0 done, 1 a file or folder could not be written (one line on standard error).
int writePages(const Level& level, const std::string& folder, const std::string& prefix,
               PageImages& pages);
int exportEverything(const Level& level, const char* levelPath, const std::string& folder,
                     const ExportOptions& options);

// Creates the folder (and its parents) when missing; false with one line on standard error.
bool makeFolder(const std::string& folder);
// "folder/name", or "name" for the current folder.
std::string pathIn(const std::string& folder, const std::string& name);
