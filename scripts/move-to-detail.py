#!/usr/bin/env python3
"""Moves the headers that only their own folder uses into that folder's detail/.

A header of src/ or service/ qualifies when every file that includes it may include a detail/
header of its folder (the rule scripts/check-includes.py holds: the folder itself, its detail/,
and its mirrors under tests/, bench/ and fuzz/), and at least one file does. Each qualifying
header is moved with `git mv`; every include of it is rewritten (the file name gains "detail/"),
and so is every mention of its path elsewhere in the tracked files (comments, CMake lists,
scripts) and of its bare name in its own folder's CMakeLists.txt.

Usage:
    move-to-detail.py [--dry-run] [--exclude PATH]... [FOLDER]...
FOLDER limits the moves to headers in those folders (and below); PATH leaves out every header
whose path starts with it. Run from anywhere; it works on this repository.
"""
import argparse
import collections
import importlib.util
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
_spec = importlib.util.spec_from_file_location("check_includes", ROOT / "scripts" / "check-includes.py")
check = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check)

Path = pathlib.PurePosixPath


def tracked_files():
    out = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True, stdout=subprocess.PIPE)
    return [Path(name) for name in out.stdout.decode().split("\0") if name]


def includers(files):
    """Header -> the files that include it (repository-relative paths)."""
    users = collections.defaultdict(set)
    for rel in files:
        if rel.parts[0] not in check.CHECKED + check.MIRRORS or rel.suffix not in check.SOURCE_SUFFIXES:
            continue
        for line in (ROOT / rel).read_text(errors="replace").splitlines():
            match = check.INCLUDE.match(line)
            if match and (target := check.resolve(match.group(1), rel, ROOT)) is not None:
                users[target].add(rel)
    return users


def qualifying(files, users, folders, excluded):
    for rel in files:
        if (rel.suffix != ".h" or rel.parts[0] not in check.CHECKED or "detail" in rel.parts
                or not any(rel.is_relative_to(f) for f in folders)
                or any(str(rel).startswith(e) for e in excluded)):
            continue
        using = users.get(rel, set()) - {rel}
        if using and all(check.detail_allowed(rel.parent, user) for user in using):
            yield rel


def moved_path(rel):
    return rel.parent / "detail" / rel.name


def path_pattern(rel):
    """A mention of the header's path, from src/ or from the repository root, not part of a
    longer path of another tree (tests/..., bench/...)."""
    inner = rel.relative_to("src") if rel.parts[0] == "src" else rel
    prefix = "(?:src/)?" if rel.parts[0] == "src" else ""
    return re.compile(r"(?<![\w.-])(?<!tests/)(?<!bench/)(?<!fuzz/)(" + prefix + ")"
                      + re.escape(str(inner.parent)) + "/" + re.escape(rel.name) + r"(?!\w)")


def rewrite(files, moves):
    """Rewrites includes and mentions of the moved headers; returns the files changed."""
    new_of = {old: moved_path(old) for old in moves}
    patterns = [(path_pattern(old), old) for old in moves]
    changed = []
    for rel in files:
        path = ROOT / rel
        try:
            text = path.read_text()
        except (UnicodeDecodeError, IsADirectoryError, FileNotFoundError):
            continue
        lines = text.split("\n")
        for i, line in enumerate(lines):
            match = check.INCLUDE.match(line)
            if match:
                target = check.resolve(match.group(1), rel, ROOT)
                if target in new_of:
                    include = Path(match.group(1))
                    lines[i] = line.replace(f'"{include}"', f'"{include.parent / "detail" / include.name}"')
                    continue
            for pattern, old in patterns:
                if old.name in line:
                    inner = new_of[old].relative_to("src") if old.parts[0] == "src" else new_of[old]
                    line = pattern.sub(lambda m, inner=inner: m.group(1) + str(inner), line)
            if rel.name == "CMakeLists.txt":
                for old in moves:
                    if old.parent == rel.parent:
                        line = re.sub(r"(?<![\w/.-])" + re.escape(old.name) + r"(?!\w)",
                                      "detail/" + old.name, line)
            lines[i] = line
        new_text = "\n".join(lines)
        if new_text != text:
            path.write_text(new_text)
            changed.append(rel)
    return changed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folders", nargs="*", default=list(check.CHECKED))
    parser.add_argument("--exclude", action="append", default=[])
    parser.add_argument("--dry-run", action="store_true")
    args = parser.parse_args()
    files = tracked_files()
    users = includers(files)
    folders = [Path(f.rstrip("/")) for f in args.folders]
    moves = sorted(qualifying(files, users, folders, args.exclude))
    for folder, count in sorted(collections.Counter(str(m.parent) for m in moves).items()):
        print(f"{folder}: {count}")
    print(f"{len(moves)} header(s) used only in their own folder")
    if args.dry_run or not moves:
        return 0
    rewrite(files, moves)
    for old in moves:
        (ROOT / old.parent / "detail").mkdir(exist_ok=True)
        subprocess.run(["git", "mv", str(old), str(moved_path(old))], cwd=ROOT, check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
