#!/usr/bin/env python3
"""Fails when two folders of src/ include each other's headers: within a layer the arrows between
folders point one way too (the build already refuses an include that runs up to a higher layer)."""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1])
include = re.compile(r'#include "([a-z_]+)/[a-z_0-9]+\.h"')
edges = {}
for path in src.glob("*/*"):
    if path.suffix not in (".cpp", ".h"):
        continue
    folder = path.parent.name
    for target in include.findall(path.read_text(encoding="utf-8", errors="replace")):
        if target != folder:
            edges.setdefault((folder, target), path.relative_to(src))
pairs = sorted({tuple(sorted(e)) for e in edges if (e[1], e[0]) in edges})
for a, b in pairs:
    print(f"{a} and {b} include each other: {edges[(a, b)]} and {edges[(b, a)]}")
sys.exit(1 if pairs else 0)
