#!/usr/bin/env python3
"""Picks the seed of each test area's batches, for batches of about the same size.

Usage: tools/build_times/batch_seeds.py [TESTS_DIR]   (default tests)

tests/CMakeLists.txt puts each test source of an area into the batch that a hash of its path
below tests/ and the area's seed picks (vorkenta_hashed_batches): MD5 of "SEED:PATH", its first
seven hex digits, modulo the number of batches, which is as many as sixteen files to a batch
need. For each area of more than one batch this tries the seeds 0 to 9999 and prints the
lines to put there, for the seed whose largest batch holds the fewest bytes, with each batch's
share of the area's bytes.
"""
import hashlib
import os
import sys

FILES_PER_BATCH = 16
SEEDS = range(10000)


def batch_of(seed, path, batches):
    digest = hashlib.md5(f"{seed}:{path}".encode()).hexdigest()
    return int(digest[:7], 16) % batches


def sizes_by_area(tests_dir):
    areas = {}
    for root, _, files in os.walk(tests_dir):
        for name in sorted(files):
            if name.endswith("_test.cpp"):
                full = os.path.join(root, name)
                path = os.path.relpath(full, tests_dir).replace(os.sep, "/")
                areas.setdefault(path.split("/")[0], {})[path] = os.path.getsize(full)
    return areas


def best_seed(sizes, batches):
    best = None
    for seed in SEEDS:
        held = [0] * batches
        for path, size in sizes.items():
            held[batch_of(seed, path, batches)] += size
        if best is None or max(held) < max(best[1]):
            best = (seed, held)
    return best


def main(argv):
    tests_dir = argv[1] if len(argv) > 1 else "tests"
    for area, sizes in sorted(sizes_by_area(tests_dir).items()):
        batches = -(-len(sizes) // FILES_PER_BATCH)
        if batches < 2:
            continue
        seed, held = best_seed(sizes, batches)
        total = sum(held)
        shares = ", ".join(f"{100 * h / total:.0f}%" for h in held)
        print(f"set(VORKENTA_BATCH_SEED_{area} {seed})  # {batches} batches: {shares}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
