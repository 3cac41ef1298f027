#!/usr/bin/env python3
"""Parses all the sources of one target of a build as a single file.

The build compiles a target's sources in batches, and which files share a batch changes with
their sizes and number, so two files whose local names clash (the same constant in two anonymous
namespaces, a helper defined twice) build today and fail once a later configure puts them
together. Parsed as one file, every pair meets: a clash fails here, naming both places, whatever
batches the build makes.

    batch_check.py BUILD_DIR TARGET WORK_DIR [SOURCE ...]

The compile command of the target's first batch in BUILD_DIR/compile_commands.json is taken,
with its flags and precompiled header, and run with -fsyntax-only on WORK_DIR/TARGET_one_batch.cpp,
which includes every source of the target's batches in the order of their paths, as the build
lists them (CMake's globs are sorted), or the SOURCEs given instead (for the check's own test). Exits 0 when it parses, 1 with the compiler's errors when it does not, 2 when
the build holds no batches of the target.
"""
import json
import os
import re
import shlex
import subprocess
import sys


def batch_commands(build_dir, target):
    try:
        with open(os.path.join(build_dir, 'compile_commands.json'), encoding='utf-8') as f:
            entries = json.load(f)
    except OSError:
        return []
    marker = '/' + target + '.dir/Unity/'
    return [e for e in entries if marker in e['file'].replace(os.sep, '/')]


def included_sources(batch_file):
    with open(batch_file, encoding='utf-8') as f:
        return re.findall(r'^#include "([^"]+)"', f.read(), re.M)


def parse_only(command, source):
    """The compile command with its source replaced and nothing written."""
    args = shlex.split(command)
    out = []
    skip = 0
    for i, arg in enumerate(args):
        if skip:
            skip -= 1
            continue
        if arg in ('-o', '-MT', '-MF'):
            skip = 1
        elif arg == '-c':
            out += ['-fsyntax-only', source]
            skip = 1
        elif arg != '-MD':
            out.append(arg)
    return out


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    build_dir, target, work_dir = argv[1:4]
    batches = batch_commands(build_dir, target)
    if not batches:
        print(f'{build_dir}/compile_commands.json names no batches of {target}', file=sys.stderr)
        return 2
    sources = [os.path.abspath(s) for s in argv[4:]]
    if not sources:
        for batch in batches:
            sources += included_sources(batch['file'])
        # In the order of the target's sources, which is every batch's order: a name that one
        # file declares clashes only with a use that comes after it.
        sources.sort()
    os.makedirs(work_dir, exist_ok=True)
    whole = os.path.join(work_dir, target + '_one_batch.cpp')
    with open(whole, 'w', encoding='utf-8') as f:
        f.write('// Every source of the target as one file (tools/batch_check).\n')
        f.writelines(f'#include "{s}"\n' for s in sources)
    done = subprocess.run(parse_only(batches[0]['command'], whole), cwd=batches[0]['directory'],
                          capture_output=True, text=True)
    if done.returncode != 0:
        print(f'The {len(sources)} sources of {target} do not build as one batch: two of them '
              'declare the same file-local name, which a batch of the build may bring together.')
        print(done.stdout + done.stderr)
        return 1
    print(f'The {len(sources)} sources of {target} build as one batch.')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
