#!/usr/bin/env python3
"""Runs one compile or link and notes its CPU seconds for build_times.py.

A compiler launcher: configure with
    -DCMAKE_CXX_COMPILER_LAUNCHER=tools/build_times/step_cpu.py
    -DCMAKE_CXX_LINKER_LAUNCHER=tools/build_times/step_cpu.py
and each step adds a line "user<TAB>system<TAB>output" to .step_cpu_log in the folder it runs
in (the build folder, under Ninja). CPU seconds change less than a step's wall time on a machine
that others share.
"""
import fcntl
import os
import subprocess
import sys


def main():
    command = sys.argv[1:]
    child = subprocess.Popen(command)
    _, status, usage = os.wait4(child.pid, 0)
    output = command[command.index("-o") + 1] if "-o" in command[:-1] else "?"
    with open(".step_cpu_log", "a", encoding="utf-8") as log:
        fcntl.flock(log, fcntl.LOCK_EX)
        log.write(f"{usage.ru_utime:.2f}\t{usage.ru_stime:.2f}\t{output}\n")
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
