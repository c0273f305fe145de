#!/usr/bin/env python3
"""Checks that each file of an engine's folder includes only the folder's
files below it, in the order that the folder's engine header states in its
comment block "Files of this folder, from the bottom up": a file and its
header are one entry, named without the suffix. A file missing from the
order, or an include of a file at or above the includer, is reported with
what to do.

    scripts/file_order.py [folder...]   (default: every folder of src/engines)
"""
import pathlib
import re
import sys

HEADING = "// Files of this folder, from the bottom up"
INCLUDE = re.compile(r'#include "(engines/\w+)/(\w+)\.hpp"')


def stem(path):
    return re.sub(r"\.(cpp|hpp|hpp\.in)$", "", path.name)


def stated_order(folder):
    for header in sorted(folder.glob("*_engine.hpp")):
        lines = header.read_text().splitlines()
        for at, line in enumerate(lines):
            if line.startswith(HEADING):
                names = []
                for entry in lines[at + 1:]:
                    if entry.startswith("//   "):
                        names.extend(entry[2:].split())
                    elif names or not entry.startswith("//"):
                        break
                return header, names
    return None, []


def check(folder):
    header, order = stated_order(folder)
    if header is None:
        return [f"{folder}: no engine header states the order of its files ({HEADING!r})"]
    rank = {name: place for place, name in enumerate(order)}
    problems = []
    for path in sorted(folder.iterdir()):
        if not path.is_file() or stem(path) == path.name:
            continue
        name = stem(path)
        if name not in rank:
            problems.append(f"{path}: not in the file order of {header}: add it after the "
                            "files it includes")
            continue
        for line in path.read_text().splitlines():
            match = INCLUDE.match(line)
            if not match or match.group(1) != str(folder.relative_to("src")):
                continue
            used = match.group(2)
            if used != name and rank.get(used, len(order)) >= rank[name]:
                problems.append(f"{path}: includes {used}, which the order of {header} puts "
                                f"at or above {name}")
    return problems


def main():
    folders = [pathlib.Path(f) for f in sys.argv[1:]] or [
        p for p in sorted(pathlib.Path("src/engines").iterdir()) if p.is_dir()]
    problems = [problem for folder in folders for problem in check(folder)]
    for problem in problems:
        print(problem)
    if not problems:
        print(f"file_order: {len(folders)} engine folders, every include runs downward")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
