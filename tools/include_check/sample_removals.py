#!/usr/bin/env python3
"""Measures the include check against the compiler.

Usage: sample_removals.py PROJECT_DIR COMPILE_COMMANDS QT_INCLUDE_DIR COUNT [SEED] [JOBS]

COMPILE_COMMANDS is compile_commands.json of a build configured with -DVORKENTA_UNITY=OFF. Takes
one #include out of a file of src/ or tests/ at random, COUNT times, in copies of the two
folders, and asks both the compiler (-fsyntax-only, the file's own command; a header with a
command of its folder) and the include check. Half the removals are picked among those that
leave a class declared but no longer defined in reach of a file that names it. Prints each
miss (the file breaks, the check is silent about it) and each false alarm (the check names a
file that compiles), then the counts. Build that configuration's precompiled headers first
(its cmake_pch.hxx.gch targets), or each compile reads their headers again.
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
    """Each source's compile command as a list, for -fsyntax-only."""
    found = {}
    for entry in json.load(open(path)):
        f = os.path.normpath(entry["file"])
        if not f.startswith(project + "/src/") and not f.startswith(project + "/tests/"):
            continue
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
            if a == "-c":
                continue
            if a == entry["file"] or os.path.normpath(a) == f:
                continue
            out.append(a)
        found[f] = out
    return found


def command_for(cmds, project, f):
    if f in cmds:
        return cmds[f] + ["-fsyntax-only", f]
    folder = os.path.dirname(f)
    while folder.startswith(project):
        for g in sorted(cmds):
            if os.path.dirname(g) == folder:
                return cmds[g] + ["-fsyntax-only", "-Wno-pragma-once-outside-header",
                                  "-x", "c++", f]
        folder = os.path.dirname(folder)
    return None


def candidates(project, qt_dir):
    """Every (file, include line), and those that leave a declared class undefined."""
    tree = include_check.Tree(project, qt_dir)
    files = []
    for top in ("src", "tests"):
        for folder, _, names in os.walk(os.path.join(project, top)):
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


def compiles(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    return r.returncode == 0, r.stderr


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    project = os.path.abspath(sys.argv[1])
    cmds = commands(project, sys.argv[2])
    qt_dir = sys.argv[3]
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
    copies = []
    for j in range(jobs):
        copy = os.path.join(work, str(j))
        for top in ("src", "tests"):
            shutil.copytree(os.path.join(project, top), os.path.join(copy, top))
        copies.append(copy)

    def moved(cmd, copy):
        return [a.replace(project + "/src", copy + "/src").replace(project + "/tests",
                                                                     copy + "/tests")
                for a in cmd]

    def one(job, pick):
        f, line = pick
        copy = copies[job]
        rel = os.path.relpath(f, project)
        cmd = command_for(cmds, project, f)
        if cmd is None:
            return [("skip", rel, line, "no command")]
        target = os.path.join(copy, rel)
        text = open(target).read()
        open(target, "w").write(text.replace(line + "\n", "", 1))
        try:
            ok, err = compiles(moved(cmd, copy))
            r = subprocess.run([sys.executable, CHECK, copy, qt_dir] + ALWAYS.split(),
                               capture_output=True, text=True)
            named = {}
            for out in r.stdout.splitlines():
                m = re.match(r'(\S+): uses ', out)
                if m:
                    named.setdefault(m.group(1), []).append(out)
            results = []
            if not ok and rel not in named and not compiles(cmd)[0]:
                return [("skip", rel, line, "does not compile as it is")]
            if not ok and rel not in named:
                first = next((e for e in err.splitlines() if "error" in e), err[:200])
                results.append(("miss", rel, line, first))
            for g, outs in named.items():
                gcmd = command_for(cmds, project, os.path.join(project, g))
                good = (g == rel and ok) or (g != rel and gcmd and compiles(moved(gcmd, copy))[0])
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
                if kind in ("miss", "false alarm", "caught", "skip"):
                    print(f"{kind}: {rel}: -{line.strip()}: {note}", flush=True)
    shutil.rmtree(work)
    print(tally)
    return 1 if tally.get("miss") or tally.get("false alarm") else 0


if __name__ == "__main__":
    sys.exit(main())
