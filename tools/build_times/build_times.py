#!/usr/bin/env python3
"""Where a build's time went, read from its .ninja_log.

Usage: tools/build_times/build_times.py [BUILD_DIR]   (default build/test)

Prints the seconds spent per kind of step (test sources, program sources, precompiled
headers, links, moc and autogen, other), the slowest steps, the build's wall time and its
critical path: the chain of steps, each waiting for the one before, that no number of cores
makes shorter (from `ninja -t graph`, when ninja is on the PATH). Only the newest run of each
output counts, as ninja itself keeps it.
"""
import os
import re
import shutil
import subprocess
import sys

# The file beside .ninja_log where step_cpu.py notes each compile's CPU seconds.
STEP_CPU_LOG = ".step_cpu_log"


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


def dependencies(build):
    """Each output of the build and the files its step waits for, order-only ones included."""
    try:
        dot = subprocess.run(["ninja", "-C", build, "-t", "graph", "all"], capture_output=True,
                             text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    label, steps = {}, set()
    for node, name, shape in re.findall(r'^"(\w+)" \[label="([^"]*)"(, shape=ellipse)?', dot, re.M):
        label[node] = name
        if shape:
            label[node] = node
            steps.add(node)
    inputs, outputs = {}, {}
    waits = {}
    # The graph leaves the sources unlabelled: their own names do as well.
    for a, b in re.findall(r'^"(\w+)" -> "(\w+)"', dot, re.M):
        a, b = label.get(a, a), label.get(b, b)
        if b in steps:
            inputs.setdefault(b, []).append(a)
        elif a in steps:
            outputs.setdefault(a, []).append(b)
        else:
            waits.setdefault(b, []).append(a)
    for step, made in outputs.items():
        for output in made:
            waits.setdefault(output, []).extend(inputs.get(step, []))
    return waits


def critical_path(newest, waits):
    """The chain of logged steps that ends last when every step starts as soon as it may."""
    finish, before = {}, {}
    sys.setrecursionlimit(100000)

    def done(output):
        if output not in finish:
            finish[output] = 0.0
            start, prior = 0.0, None
            for dep in waits.get(output, []):
                if done(dep) > start:
                    start, prior = finish[dep], dep
            secs = 0.0
            if output in newest:
                secs = (newest[output][1] - newest[output][0]) / 1000.0
            finish[output], before[output] = start + secs, prior
        return finish[output]

    last = max(newest, key=done)
    chain = []
    while last is not None:
        if last in newest:
            chain.append(((newest[last][1] - newest[last][0]) / 1000.0, last))
        last = before[last]
    return list(reversed(chain))


def read_log(build):
    """The newest run of each step in the build's .ninja_log: its first output, start, end."""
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
        if len(parts) < 5:
            continue
        newest[parts[3]] = (int(parts[0]), int(parts[1]), parts[4])
    if not newest:
        sys.exit(f"{path} holds no steps")
    # A step that makes several files logs each of them with the same times and command.
    steps = {}
    for output, key in newest.items():
        if key not in steps or len(output) < len(steps[key]):
            steps[key] = output
    return {output: (start, end) for (start, end, _), output in steps.items()}, newest


def read_cpu(build):
    """The compiler's CPU seconds per output, where the build ran under step_cpu.py."""
    cpu = {}
    try:
        with open(os.path.join(build, STEP_CPU_LOG), encoding="utf-8") as log:
            for line in log:
                user, system, output = line.rstrip("\n").split("\t", 2)
                cpu[output] = float(user) + float(system)
    except (OSError, ValueError):
        pass
    return cpu


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/test"
    steps, outputs = read_log(build)
    cpu = read_cpu(build)
    totals, count, cpus = {}, {}, {}
    for output, (start, end) in steps.items():
        k = kind(output)
        totals[k] = totals.get(k, 0.0) + (end - start) / 1000.0
        count[k] = count.get(k, 0) + 1
        cpus[k] = cpus.get(k, 0.0) + cpu.get(output, 0.0)
    wall = (max(e for _, e in steps.values()) - min(s for s, _ in steps.values())) / 1000.0
    cpu_column = f"{'CPU seconds':>13}" if cpu else ""
    print(f"{'kind of step':<22}{'steps':>7}{'seconds':>10}{cpu_column}")
    for k in sorted(totals, key=totals.get, reverse=True):
        cpu_figure = f"{cpus[k]:>13.1f}" if cpu else ""
        print(f"{k:<22}{count[k]:>7}{totals[k]:>10.1f}{cpu_figure}")
    cpu_figure = f"{sum(cpus.values()):>13.1f}" if cpu else ""
    print(f"{'all':<22}{len(steps):>7}{sum(totals.values()):>10.1f}{cpu_figure}")
    print(f"wall time of the build: {wall:.1f} s")
    print("slowest steps (seconds, and CPU seconds where measured):")
    by_time = sorted(((end - start) / 1000.0, output) for output, (start, end) in steps.items())
    for secs, output in reversed(by_time[-12:]):
        cpu_figure = f"{cpu[output]:>8.1f}" if output in cpu else ""
        print(f"{secs:>8.1f}{cpu_figure}  {output}")
    waits = dependencies(build) if shutil.which("ninja") else None
    if waits is not None:
        # Every output of a step ends when the step does.
        times = {output: steps.get(output, outputs[output][:2]) for output in outputs}
        chain = critical_path(times, waits)
        print(f"critical path: {sum(secs for secs, _ in chain):.1f} s in {len(chain)} steps")
        for secs, output in chain:
            print(f"{secs:>8.1f}  {output}")


if __name__ == "__main__":
    main()
