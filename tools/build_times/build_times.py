#!/usr/bin/env python3
"""Where a build's time went, read from its .ninja_log.

Usage: tools/build_times/build_times.py [BUILD_DIR]   (default build/test)

Prints the seconds spent per kind of step (test sources, program sources, precompiled
headers, links, moc and autogen, other), the slowest steps, and the build's wall time.
Only the newest run of each output counts, as ninja itself keeps it.
"""
import os
import sys


def kind(output):
    if output.endswith(".gch") or "cmake_pch" in output:
        return "precompiled headers"
    if "autogen" in output or "mocs_compilation" in output or output.endswith("_autogen"):
        return "moc and autogen"
    if output.endswith(".o"):
        if "/tests/" in output or output.startswith("tests/") or "tools/" in output:
            return "test sources"
        return "project sources"
    if output.endswith(".a") or "/" not in output or output.startswith("tests/") \
            or output.startswith("bench/") or output.startswith("tools/"):
        return "links"
    return "other"


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/test"
    path = os.path.join(build, ".ninja_log")
    try:
        lines = open(path, encoding="utf-8").read().splitlines()
    except OSError as err:
        sys.exit(f"cannot read {path}: {err}")
    newest = {}
    for line in lines:
        if line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) < 4:
            continue
        start, end, output = int(parts[0]), int(parts[1]), parts[3]
        newest[output] = (start, end)
    if not newest:
        sys.exit(f"{path} holds no steps")
    # A later run restarts ninja's clock at 0: keep the steps of the newest run only.
    totals, count, steps = {}, {}, []
    for output, (start, end) in newest.items():
        secs = (end - start) / 1000.0
        k = kind(output)
        totals[k] = totals.get(k, 0.0) + secs
        count[k] = count.get(k, 0) + 1
        steps.append((secs, output))
    wall = (max(e for _, e in newest.values()) - min(s for s, _ in newest.values())) / 1000.0
    print(f"{'kind of step':<22}{'steps':>7}{'seconds':>10}")
    for k in sorted(totals, key=totals.get, reverse=True):
        print(f"{k:<22}{count[k]:>7}{totals[k]:>10.1f}")
    print(f"{'all':<22}{len(steps):>7}{sum(totals.values()):>10.1f}")
    print(f"wall time of the build: {wall:.1f} s")
    print("slowest steps:")
    for secs, output in sorted(steps, reverse=True)[:12]:
        print(f"{secs:>8.1f}  {output}")


if __name__ == "__main__":
    main()
