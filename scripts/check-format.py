#!/usr/bin/env python3
"""Checks that every C++ file of the tree follows .clang-format, except the compile-fail samples and
the SOAP declaration header (soapcpp2 reads its directives line by line, so its layout is its own).
Skips with a message where clang-format is not installed. With --fix, formats them in place.
Usage: check-format.py [--fix] [repository root]"""
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys

# Files per clang-format run: few enough to spread over the cores, many enough to start few processes.
BATCH = 24


def tracked_sources(root):
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--", "*.h", "*.cpp",
                             ":!**/compile-fail/**",
                             ":!src/vindaraws/VindaraService.h"], capture_output=True, text=True, check=True)
    return [name for name in listed.stdout.split("\0") if name]


def run_batch(root, mode, files):
    result = subprocess.run(["clang-format", *mode, *files], cwd=root, capture_output=True, text=True)
    return result.returncode, result.stderr.strip()


def main():
    args = [arg for arg in sys.argv[1:] if arg != "--fix"]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).parent.parent).resolve()
    if shutil.which("clang-format") is None:
        print("format check: clang-format not installed, skipped")
        return 0
    files = tracked_sources(root)
    mode = ["-i"] if "--fix" in sys.argv else ["--dry-run", "-Werror"]
    batches = [files[i:i + BATCH] for i in range(0, len(files), BATCH)]
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for code, errors in pool.map(lambda batch: run_batch(root, mode, batch), batches):
            if code != 0:
                failed = True
                print(errors)
    if failed:
        print("format check: files differ from .clang-format (check-format.py --fix formats them)")
        return 1
    print(f"format check: all {len(files)} files follow .clang-format")
    return 0


if __name__ == "__main__":
    sys.exit(main())
