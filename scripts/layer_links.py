#!/usr/bin/env python3
"""Checks that every layer's objects link only to the layers below it.

The compiler already refuses an upward include; a declaration written by
hand (or a header seen through a generated folder) can still call upward and
link, since every layer goes into one library. This reads the layer table
from CMakeLists.txt (mapfeed_layer lines), finds which layer's objects define
each symbol, and reports every undefined symbol of a layer's objects that
another layer defines without being one the first may use.

usage: layer_links.py BUILD_DIR
"""

import pathlib
import re
import subprocess
import sys


# Links that run upward by design, each with its reason. CONNECT in the
# runtime asks the registry, which sits above the engines it lists, for the
# engine that serves a target, and the runtime asks every engine of the
# registry which table names it keeps for itself; the runtime declares the
# two functions, the registry defines them.
DESIGNED_UPWARD = {
    ("sqlclient", "_Z17engine_for_targetRK13ConnectTarget"),
    ("sqlclient", "_Z18registered_enginesv"),
}


def layer_table(source_dir):
    """{layer: [layers it may use directly]} from the mapfeed_layer lines."""
    table = {}
    text = (source_dir / "CMakeLists.txt").read_text()
    # The registry's layer uses the engines of the engine list.
    engines = re.search(r"^set\(MAPFEED_ENGINES([^)]*)\)", text, re.M).group(1).split()
    for match in re.finditer(r"^mapfeed_layer\(([^)]*)\)", text, re.M):
        name, _folder, *below = match.group(1).split()
        table[name] = [layer for word in below
                       for layer in (engines if word == "${MAPFEED_ENGINES}" else [word])]
    return table


def allowed_layers(table, name, seen=None):
    """The layers `name` may link to: itself and everything below it."""
    seen = set() if seen is None else seen
    if name not in seen:
        seen.add(name)
        for below in table.get(name, []):
            allowed_layers(table, below, seen)
    return seen


def symbols(objects, *flags):
    """The symbol names nm lists for the objects with the given flags."""
    if not objects:
        return set()
    out = subprocess.run(["nm", "--format=posix", *flags, *map(str, objects)],
                         check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split()
        # An archive-style header line ("file.o:") has no type column.
        if len(parts) >= 2 and not parts[0].endswith(":"):
            names.add(parts[0])
    return names


def main():
    build_dir = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    source_dir = pathlib.Path(__file__).resolve().parent.parent
    table = layer_table(source_dir)
    objects = {}
    for name in table:
        folder = build_dir / "CMakeFiles" / f"mapfeed_{name}.dir"
        objects[name] = sorted(folder.rglob("*.o"))
        if not objects[name]:
            sys.exit(f"layer_links: no objects for layer {name} under {folder}: build first")
    defined_by = {}
    for name, files in objects.items():
        for symbol in symbols(files, "--defined-only", "--extern-only"):
            defined_by.setdefault(symbol, set()).add(name)
    findings = []
    for name, files in objects.items():
        allowed = allowed_layers(table, name)
        for symbol in sorted(symbols(files, "--undefined-only")):
            owners = defined_by.get(symbol, set())
            # Inline functions and template instances are defined weakly in
            # every object that uses them; only a symbol no allowed layer
            # defines is a link upward or sideways.
            if owners and not owners & allowed and (name, symbol) not in DESIGNED_UPWARD:
                findings.append(f"{name} uses {symbol}, defined in {', '.join(sorted(owners))}")
    if findings:
        demangled = subprocess.run(["c++filt"], input="\n".join(findings) + "\n", check=True,
                                   capture_output=True, text=True).stdout
        print("layer_links: links that run against the layer table:")
        print(demangled, end="")
        sys.exit(1)
    print(f"layer_links: {len(table)} layers, every link runs downward")


if __name__ == "__main__":
    main()
