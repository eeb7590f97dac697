#!/usr/bin/env python3
"""Holds the includes of the tree to the layers the build's own targets draw.

The layers are read from CMake, not kept here: a configure run writes the targets with their
sources (the file API's code model) and the links between them with their kind (--graphviz).
A folder belongs to the target whose sources live there; a sub-folder without sources of its own
belongs to the nearest folder above it that has a target.

A file of src/ or service/ may include a header of its own target's folders, and of every target
its target links, directly (PUBLIC, PRIVATE or INTERFACE) or through a PUBLIC or INTERFACE link
of a linked target: exactly the targets whose usage requirements reach it. A target reached only
through another target's PRIVATE link is not included.

A header under <folder>/detail/ may be included only by the files of <folder> (and its detail/)
and by its mirrors tests/<folder>, bench/<folder>, fuzz/<folder> and their sub-folders (for
src/engine/core the mirrors are tests/engine/core, ...; for service/ tests/service, ...). This
rule alone also covers the files of tests/, bench/ and fuzz/.

A folder whose target is an INTERFACE library holds headers only, and every file of src/ and
service/ lies in a target's folder.

Usage:
    check-includes.py [--build-dir DIR] [--no-configure] [--layers] [ROOT]
ROOT is the tree whose files are checked (default: this repository). The build's layers are
configured from ROOT into DIR (default: ROOT/build/include-check; configure only, nothing is
built). --no-configure reads what an earlier run left in DIR instead. --layers prints what each
target may include, to compare with the architecture's table.
"""
import argparse
import json
import pathlib
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"\s*(?:\[\s*style\s*=\s*(\w+)\s*\])?')
NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"')
CLIENT = "client-check-includes"
GRAPH = "include-check-targets.dot"
CHECKED = ("src", "service")
MIRRORS = ("tests", "bench", "fuzz")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".in")


def configure(root, build):
    """One configure run of ROOT into BUILD that leaves the code model and the link graph."""
    query = build / ".cmake" / "api" / "v1" / "query" / CLIENT
    query.mkdir(parents=True, exist_ok=True)
    (query / "codemodel-v2").touch()
    # One graph file with the project's own targets; no file per target.
    (build / "CMakeGraphVizOptions.cmake").write_text(
        "set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\n"
        "set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n"
        "set(GRAPHVIZ_EXTERNAL_LIBS FALSE)\n")
    command = ["cmake", "-S", str(root), "-B", str(build), f"--graphviz={build / GRAPH}"]
    if not (build / "CMakeCache.txt").exists():
        command += ["-G", "Ninja", "-DVINDARA_BUILD_TESTS=OFF", "-DVINDARA_BUILD_BENCH=OFF"]
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        sys.exit(f"include check: configuring {build} failed:\n{run.stdout}")


def read_targets(build):
    """Target name -> (type, set of repository-relative source folders), from the code model."""
    reply = build / ".cmake" / "api" / "v1" / "reply"
    indexes = sorted(reply.glob("index-*.json"))
    if not indexes:
        sys.exit(f"include check: no code model in {build} (configure it first)")
    index = json.loads(indexes[-1].read_text())
    model = index["reply"][CLIENT]["codemodel-v2"]
    codemodel = json.loads((reply / model["jsonFile"]).read_text())
    targets = {}
    for entry in codemodel["configurations"][0]["targets"]:
        target = json.loads((reply / entry["jsonFile"]).read_text())
        folders = set()
        for source in target.get("sources", []):
            path = pathlib.PurePosixPath(source["path"])
            if source.get("isGenerated") or path.is_absolute():
                continue
            folders.add(str(path.parent))
        targets[target["name"]] = (target["type"], folders)
    return targets


def read_links(build):
    """Target name -> list of (linked target, kind): "public", "private" or "interface"."""
    names, links = {}, {}
    kinds = {None: "public", "solid": "public", "dotted": "private", "dashed": "interface"}
    for line in (build / GRAPH).read_text().splitlines():
        if match := NODE.match(line):
            names[match.group(1)] = match.group(2)
        elif match := EDGE.match(line):
            links.setdefault(match.group(1), []).append((match.group(2), kinds[match.group(3)]))
    return {names[node]: [(names[other], kind) for other, kind in edges if other in names]
            for node, edges in links.items() if node in names}


def reach(links):
    """Target -> the targets its files may include: its direct links of any kind and, through
    each of them, their PUBLIC and INTERFACE links, transitively."""
    def usage(target, seen):
        for other, kind in links.get(target, []):
            if kind != "private" and other not in seen:
                seen.add(other)
                usage(other, seen)
        return seen

    result = {}
    for target, edges in links.items():
        reached = set()
        for other, _ in edges:
            reached.add(other)
            usage(other, reached)
        result[target] = reached
    return result


class Layers:
    """The folders of the tree and the targets they belong to."""

    def __init__(self, targets, links):
        self.types = {name: kind for name, (kind, _) in targets.items()}
        self.by_folder = {}
        for name, (_, folders) in targets.items():
            for folder in folders:
                self.by_folder.setdefault(folder, set()).add(name)
        self.reach = reach(links)

    def targets_of(self, folder):
        """The targets of a repository-relative folder: its own, else the nearest above it."""
        path = pathlib.PurePosixPath(folder)
        for candidate in [path, *path.parents]:
            if str(candidate) in self.by_folder:
                return self.by_folder[str(candidate)]
        return set()

    def may_include(self, including, included):
        if including & included:
            return True
        reached = set().union(*(self.reach.get(t, set()) for t in including))
        return bool(reached & included)


def resolve(include, rel, root):
    """The repository-relative path an include names, or None for one outside the tree
    (generated files, system headers). Includes are written from src/ or service/, or relative
    to the including file."""
    for base in (rel.parent, pathlib.PurePosixPath("src"), pathlib.PurePosixPath("service")):
        if (root / base / include).is_file():
            return base / include
    first = pathlib.PurePosixPath(include).parts[0]
    if "/" in include and (root / "src" / first).is_dir():
        return pathlib.PurePosixPath("src") / include  # a generated header of a src/ folder
    return None


def detail_owner(path):
    """For a header under <folder>/detail/, the folder; otherwise None."""
    parts = path.parts
    if "detail" not in parts[:-1]:
        return None
    return pathlib.PurePosixPath(*parts[:parts.index("detail")])


def detail_allowed(owner, rel):
    """Whether a file may include a detail/ header of OWNER: the owner's own files, its detail/
    sub-folder, and its mirrors under tests/, bench/ and fuzz/."""
    if rel.parent == owner or owner / "detail" in [rel.parent, *rel.parent.parents]:
        return True
    inner = owner.relative_to("src") if owner.parts[0] == "src" else owner
    return any(mirror / inner in rel.parents for mirror in map(pathlib.PurePosixPath, MIRRORS))


def files(root, tops):
    for top in tops:
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path, pathlib.PurePosixPath(path.relative_to(root).as_posix())


def check(root, layers):
    faults = []
    for path, rel in files(root, CHECKED + MIRRORS):
        layered = rel.parts[0] in CHECKED
        own = layers.targets_of(str(rel.parent)) if layered else set()
        if layered and not own:
            # Otherwise its includes would go unchecked.
            faults.append(f"{rel}: no target of the build has its sources in {rel.parent} or above")
        if layered and path.suffix not in (".h", ".hpp") and any(
                layers.types.get(t) == "INTERFACE_LIBRARY" for t in own):
            faults.append(f"{rel}: {rel.parent} is header-only")
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolve(match.group(1), rel, root)
            if target is None:
                continue
            owner = detail_owner(target)
            if owner is not None and not detail_allowed(owner, rel):
                faults.append(f"{rel}:{number}: includes \"{match.group(1)}\": only {owner} and "
                              f"its tests, benchmarks and fuzzers may include its detail/")
                continue
            if not layered or target.parts[0] not in CHECKED:
                continue
            included = layers.targets_of(str(target.parent))
            if own and included and not layers.may_include(own, included):
                faults.append(f"{rel}:{number}: includes \"{match.group(1)}\": "
                              f"{', '.join(sorted(own))} does not link {', '.join(sorted(included))}")
    return faults


def print_layers(layers):
    project = {t for names in layers.by_folder.values() for t in names}
    for folder in sorted(layers.by_folder):
        if folder.split("/")[0] not in CHECKED:
            continue
        for target in sorted(layers.by_folder[folder]):
            reached = sorted(layers.reach.get(target, set()) & project)
            print(f"{folder} ({target}): {' '.join(reached) or '-'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", nargs="?", default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--build-dir")
    parser.add_argument("--no-configure", action="store_true")
    parser.add_argument("--layers", action="store_true")
    args = parser.parse_args()
    root = pathlib.Path(args.root).resolve()
    build = pathlib.Path(args.build_dir).resolve() if args.build_dir else root / "build" / "include-check"
    if not args.no_configure:
        configure(root, build)
    layers = Layers(read_targets(build), read_links(build))
    if args.layers:
        print_layers(layers)
        return 0
    faults = check(root, layers)
    for fault in faults:
        print(fault)
    if faults:
        print(f"include check: {len(faults)} include(s) cross the layers", file=sys.stderr)
        return 1
    print("include check: every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
