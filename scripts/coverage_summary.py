#!/usr/bin/env python3
"""Line coverage of source folders from `llvm-cov export` JSON: in all, and over the functions that
need no GL context. A function needs one when its own lines call a gl, glu or glut function
directly; drawing through the RenderGl call table does not count.
   coverage_summary.py EXPORT.json FOLDER..."""
import json
import os
import re
import sys

GL_CALL = re.compile(r'(?<![\w.])(gl|glu|glut)[A-Z]\w*\s*\(')


def main():
    data = json.load(open(sys.argv[1]))["data"][0]
    folders = [os.path.abspath(f) + os.sep for f in sys.argv[2:]]

    def wanted(path):
        return any(os.path.abspath(path).startswith(f) for f in folders)

    # Executable lines and their counts per file, from the segments as llvm-cov reads them: a line
    # counts when a region starts on it, or when the region it lies in has a count.
    lines = {}
    for entry in data["files"]:
        path = entry["filename"]
        if not wanted(path):
            continue
        segments = sorted(entry["segments"], key=lambda s: (s[0], s[1]))
        counts = {}
        wrapped = None
        i = 0
        last_line = segments[-1][0] if segments else 0
        for line in range(1, last_line + 1):
            mapped, count = False, 0
            if wrapped is not None and wrapped[3] and not (len(wrapped) > 5 and wrapped[5]):
                mapped, count = True, wrapped[2]
            while i < len(segments) and segments[i][0] == line:
                s = segments[i]
                if s[3] and s[4] and not (len(s) > 5 and s[5]):
                    count = max(count, s[2]) if mapped else s[2]
                    mapped = True
                wrapped = s
                i += 1
            if mapped:
                counts[line] = count
        lines[path] = counts

    # Lines of functions that call OpenGL themselves.
    sources = {}
    gl_lines = {}
    for function in data["functions"]:
        files = function["filenames"]
        if not files or not wanted(files[0]):
            continue
        path = files[0]
        if path not in sources:
            sources[path] = open(path, encoding="utf-8", errors="replace").read().split("\n")
        first = min(r[0] for r in function["regions"])
        last = max(r[2] for r in function["regions"])
        body = "\n".join(sources[path][first - 1:last])
        if GL_CALL.search(body):
            gl_lines.setdefault(path, set()).update(range(first, last + 1))

    def summary(name, pick):
        total = covered = 0
        for path, counts in lines.items():
            for line, count in counts.items():
                if pick(path, line):
                    total += 1
                    covered += count > 0
        share = 100.0 * covered / total if total else 0.0
        print(f"{name}: {covered} of {total} lines ({share:.1f}%)")

    for folder in folders:
        label = os.path.relpath(folder)
        summary(f"{label} (all)", lambda p, l, f=folder: p.startswith(f))
        summary(f"{label} (no GL context)",
                lambda p, l, f=folder: p.startswith(f) and l not in gl_lines.get(p, ()))
    summary("all three (no GL context)", lambda p, l: l not in gl_lines.get(p, ()))


if __name__ == "__main__":
    main()
