// The batch exports: objects one after another through one page cache, then the pages and the
// index of what was written. Relies on the exporter's entry, the atomic file writer and the
// index.json writer.
#include "export/batch_export.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "export/file_output.h"
#include "export/json_output.h"
#include "level/level.h"

namespace {

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& message) {
    return writeFileAtomically(path, bytes.data(), bytes.size(), message);
}

// A level without 16-bit pages has no pages to write, whatever pageCount holds.
int32_t pageCountOf(const Level& level) { return level.pages16 != nullptr ? level.pageCount : 0; }

}  // namespace

// A folder that already exists is no error; the name is taken as UTF-8.
bool makeFolder(const std::string& folder, std::string& message) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::u8path(folder), error);
    if (!error) return true;
    message = folder + ": " + error.message();
    return false;
}

// For example, ("out", "a.glb") and ("out/", "a.glb") both give "out/a.glb", and (".", "a.glb")
// gives "a.glb".
std::string pathIn(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder == ".") return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool writeLevelPages(const Level& level, const std::string& folder, const std::string& prefix,
                     const ExportOptions& options, std::string& message) {
    if (!makeFolder(folder, message)) return false;
    // Each page is encoded and written before the next, so only one is held at a time; files
    // written before a failure stay on disk.
    for (int32_t page = 0; page < pageCountOf(level); ++page) {
        const std::string path = pathIn(folder, pageFileName(prefix, page));
        if (!writeBytes(path, *encodePageImage(level, page, options), message)) return false;
    }
    return true;
}

namespace {

// What one object's or page's export gave, kept in the batch's order.
struct BatchResult {
    // Set by the worker that took the slot; slots no worker reached after a failure stay false and
    // are skipped by the index.
    bool done = false;
    bool written = false;
    std::string file;
    std::string message;
    ExportSummary summary;
    ExportFaults faults;
};

// Removes an index.json an earlier run left; false when one is there and cannot be removed.
bool removeStaleIndex(const std::string& path, std::string& message) {
    // Removing a file that is not there is no error.
    std::error_code error;
    std::filesystem::remove(path, error);
    if (!error) return true;
    message = path + ": " + error.message();
    return false;
}

}  // namespace

std::vector<ExportObject> batchObjects(const Level& level) {
    std::vector<ExportObject> objects;
    // Kinds whose arrays are null give no objects, whatever their counts say.
    for (uint32_t m = 0; level.moveables != nullptr && m < level.moveableCount; ++m)
        objects.push_back({ExportKind::Moveable, m});
    for (uint32_t s = 0; level.staticMeshes != nullptr && s < level.staticMeshCount; ++s)
        objects.push_back({ExportKind::StaticMesh, s});
    for (int32_t r = 0; level.rooms != nullptr && r < level.roomCount; ++r)
        objects.push_back({ExportKind::Room, r});
    return objects;
}

// Names come in the batch's order, with the pages named without a prefix and index.json last, as
// exportLevelBatch writes them.
std::vector<std::string> batchFileNames(const Level& level, const ExportOptions& options) {
    std::vector<std::string> names;
    for (const ExportObject& object : batchObjects(level))
        names.push_back(objectFileStem(level, object, options) + ".glb");
    for (int32_t page = 0; page < pageCountOf(level); ++page)
        names.push_back(pageFileName("", page));
    names.push_back("index.json");
    return names;
}

bool exportLevelBatch(const Level& level, const char* levelPath, const std::string& folder,
                      const ExportOptions& options, int jobs, std::FILE* progress,
                      ExportFaults& faults, std::string& message) {
    if (!makeFolder(folder, message)) return false;
    const std::string indexPath = pathIn(folder, "index.json");
    // The stale index is removed before anything is written, so a failed run leaves no index at
    // all.
    if (!removeStaleIndex(indexPath, message)) return false;
    const std::vector<ExportObject> objects = batchObjects(level);
    const size_t pageCount = size_t(pageCountOf(level));
    PageImages pages;
    // The objects first, then the pages: a page's work is shorter, and fills the threads' ends.
    std::vector<BatchResult> results(objects.size() + pageCount);
    // The atomic increment hands each slot index to one thread only, so each BatchResult is filled
    // by a single thread without a lock.
    std::atomic<size_t> next{0};
    // After the first failed write, workers take no new slots, but slots already taken still
    // finish.
    std::atomic<bool> failed{false};
    std::mutex progressLock;
    size_t started = 0;
    const auto work = [&] {
        // One per thread, reused for each object that thread exports.
        ObjectExport result;
        while (!failed) {
            const size_t i = next++;
            // A slot past the end means all the work has been handed out, and the thread ends.
            if (i >= results.size()) return;
            BatchResult& out = results[i];
            if (i >= objects.size()) {
                const int32_t page = int32_t(i - objects.size());
                out.file = pageFileName("", page);
                // Files with whole pages share the batch's; otherwise no file holds a page, which
                // is encoded and dropped.
                const GltfSharedBytes png = options.wholePages
                                                ? pageImage(pages, level, page, options).png
                                                : encodePageImage(level, page, options);
                out.written = writeBytes(pathIn(folder, out.file), *png, out.message);
                out.done = true;
                if (!out.written) failed = true;
                continue;
            }
            out.file = objectFileStem(level, objects[i], options) + ".glb";
            if (progress != nullptr) {
                std::lock_guard<std::mutex> hold(progressLock);
                // The count is taken under the lock, so the lines number objects 1 to N as they
                // start; pages print nothing.
                std::fprintf(progress, "velkorin-export: %zu of %zu: %s\n", ++started,
                             objects.size(), out.file.c_str());
            }
            out.written = exportObjectToFile(level, objects[i], options,
                                             pathIn(folder, out.file), out.message, result, &pages);
            out.summary = std::move(result.summary);
            out.faults = result.faults;
            out.done = true;
            if (!out.written) failed = true;
        }
    };
    // The thread count lies between 1 and the number of slots. For example, 8 jobs over 3 slots
    // run 3 threads, and 0 jobs run 1. The calling thread is one of them.
    const size_t threads = std::min(size_t(std::max(jobs, 1)), std::max(results.size(), size_t(1)));
    std::vector<std::thread> workers;
    for (size_t t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();

    ExportIndex index;
    index.level = levelBaseName(levelPath);
    index.generation = level.generation;
    // Results are read in slot order, not in the order they finished, so the index is the same for
    // any thread count. The first unwritten slot in that order gives the message, and no index is
    // written.
    for (size_t i = 0; i < results.size(); ++i) {
        BatchResult& result = results[i];
        if (!result.done) continue;
        if (!result.written) {
            message = result.message;
            return false;
        }
        if (i >= objects.size()) {
            index.pages.push_back({int32_t(i - objects.size()), result.file});
            continue;
        }
        // Faults come only from objects and are added in batch order.
        addExportFaults(faults, result.faults);
        index.objects.push_back({std::move(result.summary), result.file});
    }
    const std::string json = indexJson(index);
    // The index is written last, once every file it lists is on disk.
    return writeFileAtomically(indexPath, json.data(), json.size(), message);
}
