#!/usr/bin/env python3
"""Measures the include check against the compiler.

Usage: sample_removals.py PROJECT_DIR COMPILE_COMMANDS QT_INCLUDE_DIR COUNT [SEED] [JOBS]

COMPILE_COMMANDS is compile_commands.json of a built tree, such as make test's build/test (its
batches are read back into each file's own command) or one configured with -DVORKENTA_UNITY=OFF.
Takes one #include out of a file of src/ or tests/ at random, COUNT times, in copies of the two
folders, and asks both the compiler (-fsyntax-only, the file's own command; a header through a
one-line source that includes it, with the command of a source that includes it) and the
include check. Half the
removals are picked among those that leave a class declared but no longer defined in reach of a
file that names it. Prints each miss (the file breaks, the check is silent about it) and each
false alarm (the check names a file that compiles), then the counts.

A command only has its include folders moved to the copy; its definitions and its precompiled
header stay those of the build, so the build's warnings-as-errors judge the copy as they judge
the tree. Before any removal, every sampled file is compiled as it is in a copy: if one fails,
the command, not the check, is at fault, and the run stops. Build the tree first (at least its
cmake_pch.hxx.gch targets), or the precompiled headers are missing.
"""
import json
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import threading
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_check  # noqa: E402

# The headers every file gets before its own, as tests/CMakeLists.txt gives them to the check.
ALWAYS = ("QString QStringList QObject vector functional memory algorithm QWidget QLabel "
          "QPlainTextEdit QPushButton QAction QStatusBar QBoxLayout QApplication --tests QTest")
CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "include_check.py")


def commands(project, path):
    """Each source's compile command as (folder, arguments), for -fsyntax-only. A batch's
    command stands for each source the batch includes."""
    found = {}
    for entry in json.load(open(path)):
        args = shlex.split(entry["command"])
        out = []
        skip = False
        for a in args:
            if skip:
                skip = False
                continue
            if a == "-o":
                skip = True
                continue
            if a == "-c" or a == entry["file"]:
                continue
            out.append(a)
        f = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        sources = [f]
        if re.search(r'/Unity/unity_\w+\.cxx$', f):
            with open(f) as batch:
                sources = [os.path.normpath(g) for g in
                           re.findall(r'^#include "([^"]+)"', batch.read(), re.M)]
        for g in sources:
            if g.startswith((project + "/src/", project + "/tests/")):
                found.setdefault(g, (entry["directory"], out))
    return found


def add_headers(cmds, project, qt_dir):
    """Gives each header of the tree the command of a source that includes it, directly if one
    does, else through other headers (a header in a folder of sources for both layers, such as
    tests/support, needs the layer of the files that use it)."""
    tree = include_check.Tree(project, qt_dir)
    direct, indirect = {}, {}
    for f in sorted(cmds):
        for h in tree.includes(f):
            direct.setdefault(h, f)
        for h in tree.closure(tree.includes(f)):
            indirect.setdefault(h, f)
    for h, f in list(indirect.items()) + list(direct.items()):
        if h.endswith(".h") and h.startswith(project + "/"):
            cmds[h] = cmds[f]


def command_for(cmds, project, f):
    """The file's command as (folder, arguments, header): a source is compiled as itself, a
    header through a one-line source on standard input that includes it, so that its
    '#pragma once' is where it belongs and no compiler-specific flag is needed."""
    if f not in cmds:
        return None
    folder, args = cmds[f]
    if f.endswith(".h"):
        return folder, args + ["-fsyntax-only", "-x", "c++", "-"], f
    return folder, args + ["-fsyntax-only", f], None


def moved(command, project, copy):
    """The command for the file's copy: its include folders and the file moved there, nothing
    else (a definition naming the tree, such as the test data folder, must stay as the
    precompiled header was built with it)."""
    directory, args, header = command

    def move(path):
        for top in ("/src", "/tests"):
            if path == project + top or path.startswith(project + top + "/"):
                return copy + path[len(project):]
        return path

    out = []
    for j, a in enumerate(args[:-1]):
        if j and args[j - 1] in ("-I", "-isystem", "-iquote", "-idirafter"):
            out.append(move(a))
        elif a.startswith("-I"):
            out.append("-I" + move(a[2:]))
        else:
            out.append(a)
    out.append(args[-1] if args[-1] == "-" else move(args[-1]))
    return directory, out, move(header) if header else None


def candidates(project, qt_dir):
    """Every (file, include line), and those that leave a declared class undefined."""
    tree = include_check.Tree(project, qt_dir)
    files = []
    for top in ("src", "tests"):
        for folder, folders, names in os.walk(os.path.join(project, top)):
            folders.sort()  # the same seed picks the same removals on any file system
            files += [os.path.join(folder, n) for n in sorted(names)
                      if n.endswith((".cpp", ".h"))]
    forward_decl = re.compile(r'\b(?:class|struct)\s+(\w+)\s*;')
    memo = {}

    def facts(g):
        """A file's closure, the classes it defines and those it declares."""
        if g not in memo:
            code = include_check.strip(tree.text(g))
            memo[g] = (None, set(include_check.DEFINITION.findall(code)),
                       set(forward_decl.findall(code)))
            memo[g] = (frozenset(tree.closure([g])),) + memo[g][1:]
        return memo[g]

    plain, forward = [], []
    for f in files:
        text = tree.text(f)
        lines = [m.group(0) for m in re.finditer(r'^[ \t]*#[ \t]*include[^\n]*', text, re.M)]
        words = set(re.findall(r'\w+', include_check.strip(text)))
        targets = [tree.resolve(f, q, n) for q, n in include_check.INCLUDE.findall(text)]
        for line in lines:
            plain.append((f, line))
            m = include_check.INCLUDE.match(line)
            target = tree.resolve(f, m.group(1), m.group(2)) if m else None
            if not target or not target.startswith(project):
                continue
            after = set()
            for r in targets:
                if r and r != target:
                    after |= facts(r)[0]
            defined, declared = set(), set(facts(f)[2])
            for g in facts(target)[0] - after:
                defined |= facts(g)[1]
            for g in after:
                declared |= facts(g)[2]
            if defined & declared & words:
                forward.append((f, line))
    return plain, forward


def compiles(command):
    """Whether the command compiles its file, and what the compiler said."""
    directory, args, header = command
    source = f'#include "{header}"\n' if header else None
    r = subprocess.run(args, cwd=directory, input=source, capture_output=True, text=True)
    return r.returncode == 0, r.stderr


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    project = os.path.abspath(sys.argv[1])
    qt_dir = sys.argv[3]
    cmds = commands(project, sys.argv[2])
    add_headers(cmds, project, qt_dir)
    count = int(sys.argv[4])
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    jobs = int(sys.argv[6]) if len(sys.argv) > 6 else 3
    rng = random.Random(seed)
    plain, forward = candidates(project, qt_dir)
    picks = rng.sample(forward, min(len(forward), count // 2))
    picks += rng.sample([c for c in plain if c not in picks], count - len(picks))
    print(f"{len(plain)} includes, {len(forward)} leave a declaration in reach; "
          f"{len(picks)} removals", flush=True)

    work = os.path.join("/tmp", f"include_samples_{os.getpid()}")
    try:
        copies = []
        for j in range(jobs):
            copy = os.path.join(work, str(j))
            for top in ("src", "tests"):
                shutil.copytree(os.path.join(project, top), os.path.join(copy, top))
            copies.append(copy)
        return measure(project, cmds, qt_dir, picks, copies)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def first_error(err):
    return next((e for e in err.splitlines() if "error" in e), err[:200])


def measure(project, cmds, qt_dir, picks, copies):
    """The baseline, then each removal: 0 if the check saw them all, 1 if not, 2 if a file
    does not compile as it is."""
    jobs = len(copies)
    files = sorted({f for f, _ in picks})

    def as_it_is(f):
        cmd = command_for(cmds, project, f)
        return (f,) + (compiles(moved(cmd, project, copies[0])) if cmd else (False, "no command"))

    with ThreadPoolExecutor(jobs) as pool:
        failed = [f"baseline fails: {os.path.relpath(f, project)}: {first_error(err)}"
                  for f, ok, err in pool.map(as_it_is, files) if not ok]
    print(f"baseline: {len(files) - len(failed)} of {len(files)} sampled files compile as "
          "they are", flush=True)
    if failed:
        print("\n".join(failed))
        return 2

    def one(job, pick):
        f, line = pick
        copy = copies[job]
        rel = os.path.relpath(f, project)
        cmd = command_for(cmds, project, f)
        target = os.path.join(copy, rel)
        text = open(target).read()
        open(target, "w").write(text.replace(line + "\n", "", 1))
        try:
            ok, err = compiles(moved(cmd, project, copy))
            r = subprocess.run([sys.executable, CHECK, copy, qt_dir] + ALWAYS.split(),
                               capture_output=True, text=True)
            named = {}
            for out in r.stdout.splitlines():
                m = re.match(r'(\S+): uses ', out)
                if m:
                    named.setdefault(m.group(1), []).append(out)
            results = []
            if not ok and rel not in named:
                results.append(("miss", rel, line, first_error(err)))
            for g, outs in named.items():
                gcmd = command_for(cmds, project, os.path.join(project, g))
                good = (g == rel and ok) or \
                    (g != rel and gcmd and compiles(moved(gcmd, project, copy))[0])
                if good:
                    results.append(("false alarm", g, line, "; ".join(outs)))
            if not results:
                results.append(("caught" if not ok else "compiles, silent", rel, line, ""))
            return results
        finally:
            open(target, "w").write(text)

    slots = list(range(jobs))
    lock = threading.Lock()

    def run(pick):
        with lock:
            job = slots.pop()
        try:
            return one(job, pick)
        finally:
            with lock:
                slots.append(job)

    tally = {}
    with ThreadPoolExecutor(jobs) as pool:
        for res in pool.map(run, picks):
            for kind, rel, line, note in res:
                tally[kind] = tally.get(kind, 0) + 1
                if kind in ("miss", "false alarm", "caught"):
                    print(f"{kind}: {rel}: -{line.strip()}: {note}", flush=True)
    print(tally)
    return 1 if tally.get("miss") or tally.get("false alarm") else 0


if __name__ == "__main__":
    sys.exit(main())
