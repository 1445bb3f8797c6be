#!/usr/bin/env python3
"""How much of the tree a change to a header recompiles, read from a built tree.

    tools/header_reach.py engine/core/Component.h engine/core/HookMask.h
    tools/header_reach.py --top 20 --days 7      # widest-reaching headers, how often changed

For each header it prints the objects whose recorded dependencies hold it (what ninja
rebuilds when the header changes), as a count and a share of all objects. Compile times are
left out: with ccache, .ninja_log holds a hit's short time as often as a real compile's.
--top lists the headers of this repository that reach the most objects, with the number of
commits that changed each in the last --days days: a header both wide and often changed is
the one to split. Needs a tree built with ninja (`make build`); reads `ninja -t deps`.
"""
import argparse
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def object_deps(build):
    out = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], check=True, capture_output=True,
                         text=True).stdout
    deps = {}
    current = None
    for line in out.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            current = line.split(":", 1)[0]
            if current.endswith(".o"):
                deps[current] = set()
            else:
                current = None
        elif current is not None:
            path = Path(line.strip())
            if not path.is_absolute():
                path = (build / path).resolve()
            deps[current].add(path)
    return deps


def commits_since(path, days):
    out = subprocess.run(["git", "-C", str(ROOT), "log", "--oneline", f"--since={days} days ago", "--", path],
                         capture_output=True, text=True).stdout
    return len(out.splitlines())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("headers", nargs="*", help="headers, relative to the repository")
    parser.add_argument("--build", default="build", help="the ninja build tree (default: build)")
    parser.add_argument("--top", type=int, default=0, help="also list the N widest-reaching headers")
    parser.add_argument("--days", type=int, default=7, help="window for --top's commit counts")
    args = parser.parse_args()

    build = Path(args.build)
    if not build.is_absolute():
        build = (Path.cwd() / build).resolve()
    deps = object_deps(build)
    if not deps:
        sys.exit(f"{build}: no recorded dependencies (build it first)")

    reach = defaultdict(list)
    for obj, headers in deps.items():
        for header in headers:
            reach[header].append(obj)

    def line(header, objs, extra=""):
        print(f"{len(objs):6d} of {len(deps)} objects ({100 * len(objs) / len(deps):5.1f} %){extra}  {header}")

    for name in args.headers:
        path = (ROOT / name).resolve()
        line(name, reach.get(path, []))

    if args.top:
        ours = [(h, objs) for h, objs in reach.items()
                if h.is_relative_to(ROOT) and not h.is_relative_to(build) and h.suffix in (".h", ".hpp")]
        ours.sort(key=lambda item: -len(item[1]))
        for header, objs in ours[:args.top]:
            rel = header.relative_to(ROOT)
            line(rel, objs, f", {commits_since(str(rel), args.days):3d} commits in {args.days} days")


if __name__ == "__main__":
    main()
