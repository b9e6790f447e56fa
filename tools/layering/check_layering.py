#!/usr/bin/env python3
"""Fails when a source folder includes a header from a folder it must not depend on.

The include graph points one way: engine <- GameLib <- Scene and Game <- host. The
reference servers and the bot share the wire records, the packet codec and the card logic
with the client, and nothing of its screens. Only engine/ may include the SDL, expat and
curl headers. tests/, bench/ and fuzz/ may include anything.

Usage: check_layering.py REPO_ROOT   (prints each offending line; exit 1 if any)
"""
import os
import re
import sys

# Folder (longest prefix wins) -> include prefixes it may use, besides its own folder.
ALLOWED = {
    "engine": ["engine/"],
    "bridge": ["engine/", "bridge/"],
    "GameLib": ["engine/", "bridge/", "GameLib/"],
    "Game": ["engine/", "bridge/", "GameLib/", "Game/"],
    "Scene": ["engine/", "bridge/", "GameLib/", "Game/", "Scene/"],
    "host": ["engine/", "bridge/", "GameLib/", "Game/", "Scene/", "host/"],
    "bot": ["engine/", "bridge/", "GameLib/", "Game/Logic/", "Game/Protocol/", "bot/"],
    "server": [
        "server/",
        "engine/core/",
        "engine/platform/",
        "GameLib/Platform/PFDefine/",
        "GameLib/Kernel/network/codec/",
        "Game/Logic/",
        "Game/Protocol/",
    ],
    "tools": ["engine/", "GameLib/", "tools/"],
}
# Folders whose code is free to include anything.
FREE = ("tests", "bench", "fuzz", "build", "cmake", "assets", "config", "scripts")
# System headers kept behind the engine layer.
ENGINE_ONLY = re.compile(r"#\s*include\s*<(SDL2?/|SDL[_.]|expat|curl/)")
LOCAL = re.compile(r'#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")


def rule_for(rel):
    top = rel.split("/", 1)[0]
    if top in FREE or top.startswith("build"):
        return None
    return ALLOWED.get(top)


def check_file(root, rel, allowed):
    problems = []
    here = os.path.dirname(rel)
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            if ENGINE_ONLY.search(line) and not rel.startswith("engine/"):
                problems.append("%s:%d: %s (only engine/ may include this)" % (rel, number, line.strip()))
                continue
            m = LOCAL.search(line)
            if not m:
                continue
            target = m.group(1)
            beside = os.path.join(root, here, target)
            if os.path.exists(beside):
                # A path relative to the file: judge the folder it lands in.
                target = os.path.relpath(os.path.normpath(beside), root).replace(os.sep, "/")
                if target.startswith(here + "/"):
                    continue
            elif "/" not in target:
                continue
            if not any(target.startswith(p) for p in allowed):
                problems.append("%s:%d: includes %s, which %s/ must not depend on"
                                % (rel, number, target, rel.split("/", 1)[0]))
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    problems = []
    unknown = []
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        if rel_dir == ".":
            dirnames[:] = [d for d in dirnames if not d.startswith(".")]
            continue
        for name in filenames:
            if not name.endswith(SOURCES):
                continue
            rel = os.path.join(rel_dir, name).replace(os.sep, "/")
            top = rel.split("/", 1)[0]
            if top in FREE or top.startswith("build"):
                continue
            allowed = rule_for(rel)
            if allowed is None:
                unknown.append(rel)
                continue
            problems.extend(check_file(root, rel, allowed))
    for rel in unknown:
        problems.append("%s: folder %s/ has no layering rule in %s" % (rel, rel.split("/", 1)[0], __file__))
    for p in problems:
        print("layering: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
