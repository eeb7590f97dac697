#!/usr/bin/env python3
"""Checks the formatting of the lines changed since the merge base with the main branch (or since
the previous commit), never the whole tree. Moved files count only their changed lines. Skips with
a message where there is no history or no clang-format. With --fix, formats those lines in place;
--base REV compares with REV instead."""
import re
import shutil
import subprocess
import sys


def git(*args):
    return subprocess.run(["git", *args], capture_output=True, text=True)


def base_commit():
    if "--base" in sys.argv:
        return sys.argv[sys.argv.index("--base") + 1]
    head = git("rev-parse", "HEAD").stdout.strip()
    for candidate in ("origin/main", "main"):
        found = git("merge-base", "HEAD", candidate)
        if found.returncode == 0 and found.stdout.strip() not in ("", head):
            return found.stdout.strip()
    previous = git("rev-parse", "-q", "--verify", "HEAD~1")
    return previous.stdout.strip() if previous.returncode == 0 else None


def main():
    if shutil.which("clang-format") is None:
        print("format check: clang-format not installed, skipped")
        return 0
    base = base_commit()
    if base is None:
        print("format check: no history, skipped")
        return 0
    diff = git("diff", "-M", "-U0", "--diff-filter=AMR", base, "--",
               "*.h", "*.cpp", ":!**/compile-fail/**").stdout
    ranges, current = {}, None
    for line in diff.splitlines():
        if line.startswith("+++ "):
            current = line[6:] if line.startswith("+++ b/") else None
        elif line.startswith("@@") and current:
            match = re.search(r"\+(\d+)(?:,(\d+))?", line)
            start, count = int(match.group(1)), int(match.group(2) or 1)
            if count > 0:
                ranges.setdefault(current, []).append(f"--lines={start}:{start + count - 1}")
    failed = False
    for path, lines in sorted(ranges.items()):
        mode = ["-i"] if "--fix" in sys.argv else ["--dry-run", "-Werror"]
        result = subprocess.run(["clang-format", *mode, *lines, path],
                                capture_output=True, text=True)
        if result.returncode != 0:
            failed = True
            print(result.stderr.strip())
    if failed:
        print("format check: changed lines differ from .clang-format (check-format.py --fix formats them)")
        return 1
    print(f"format check: changed lines of {len(ranges)} file(s) follow .clang-format")
    return 0


if __name__ == "__main__":
    sys.exit(main())
