#!/usr/bin/env python3
"""Holds the includes of src/ and service/ to the layers of the tree.

Every folder may include its own headers and those of the folders listed for it below; any other
project include is reported as "file:line: ..." and the check fails. Usage:
    check-includes.py [repository root]
"""
import pathlib
import re
import sys

FEATURES = ["listener", "pipeline", "search", "request", "account", "fetch"]
PLATFORM = "platform/*"
BASE = ["records", "Util", PLATFORM]

# Folder -> folders it may include. "platform/*" is every platform sub-folder.
ALLOWED = {
    "platform/*": [PLATFORM],
    "Util": [PLATFORM],
    "records": ["Util"],
    "vindaraws": BASE,
    "Transformer": BASE,
    "engine/core": BASE,
    "engine/feature": ["engine/core", "Transformer", "vindaraws"] + BASE,
    "engine/pipeline": ["engine/listener", "engine/fetch"],
    "engine/search": ["engine/request"],
    "engine/startup": ["engine/" + f for f in FEATURES],
    "Ui": ["engine/*", "vindaraws"] + BASE,
    "app": ["Ui", "engine/*", PLATFORM],
    "plugin": ["Util", PLATFORM],
    "Updater": ["Util", PLATFORM],
    "service": ["Util", PLATFORM],
}

# Folder -> folders it may never include, whatever the list above allows: the drawing layer and
# the plug-in stay clear of the window layer (Qt Widgets).
DENIED = {
    "platform/draw": ["platform/ui"],
    "plugin": ["platform/ui"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of_source(rel):
    """The layer a file of the tree belongs to, e.g. "engine/listener" or "Util"."""
    parts = rel.parts
    if parts[0] == "service":
        return "service"
    if parts[0] != "src" or len(parts) < 3:
        return None
    if parts[1] in ("platform", "engine"):
        return parts[1] + "/" + parts[2] if len(parts) > 3 else None
    return parts[1]


def folder_of_include(path, src):
    """The layer an include names, or None for a header outside src/ (generated, local)."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) < 2 or not (src / parts[0]).is_dir():
        return None
    if parts[0] in ("platform", "engine"):
        return parts[0] + "/" + parts[1] if len(parts) > 2 else parts[0]
    return parts[0]


def allowed_for(folder):
    rules = list(ALLOWED.get(folder, []))
    if folder.startswith("platform/"):
        rules += ALLOWED["platform/*"]
    if folder.startswith("engine/") and folder not in ("engine/core",):
        rules += ALLOWED["engine/feature"]
    return rules


def permits(rules, target):
    for rule in rules:
        if rule == target:
            return True
        if rule.endswith("/*") and target.startswith(rule[:-1]):
            return True
    return False


def check(root):
    src = root / "src"
    faults = []
    for path in sorted(list(src.rglob("*")) + list((root / "service").rglob("*"))):
        if path.suffix not in (".h", ".cpp", ".in") or not path.is_file():
            continue
        rel = path.relative_to(root)
        folder = folder_of_source(rel)
        if folder is None:
            continue
        if folder == "records" and path.suffix != ".h":
            faults.append(f"{rel}: src/records is header-only")
        rules = allowed_for(folder)
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of_include(match.group(1), src)
            if target is None or target == folder or (
                    permits(rules, target) and target not in DENIED.get(folder, [])):
                continue
            faults.append(f"{rel}:{number}: includes \"{match.group(1)}\": "
                          f"{folder} may not include {target}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = check(root.resolve())
    for fault in faults:
        print(fault)
    if faults:
        print(f"include check: {len(faults)} include(s) cross the layers", file=sys.stderr)
        return 1
    print("include check: every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
