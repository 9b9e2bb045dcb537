#!/usr/bin/env python3
"""Whole processes on one delimited file, their runs taking turns so that a slow spell of
a shared machine falls on every side: the memchr floor, `tallyline analyze FILE --json`
(on all cores and on one) and the peers. Prints medians, the spread of each, ratios and
peak resident memory.

usage: csv_end_to_end.py RUNS FILE NAME=COMMAND... (the first is the floor, the second ours)
"""

import os
import shlex
import statistics
import subprocess
import sys
import time


def run_once(command):
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if status != 0:
        sys.exit(f"failed: {shlex.join(command)}")
    return elapsed, usage.ru_maxrss / 1024


def main(runs, path, named):
    commands = [(name, shlex.split(command) + [path]) for name, command in (n.split("=", 1) for n in named)]
    times = {name: [] for name, _ in commands}
    peaks = {name: 0.0 for name, _ in commands}
    for _ in range(runs):
        for name, command in commands:
            elapsed, peak = run_once(command)
            times[name].append(elapsed)
            peaks[name] = max(peaks[name], peak)
    size_mb = os.path.getsize(path) / 1e6
    medians = {name: statistics.median(values) for name, values in times.items()}
    floor, ours = commands[0][0], commands[1][0]
    for name, _ in commands:
        spread = f"{min(times[name]):.0f}-{max(times[name]):.0f}"
        print(f"{name:28} {medians[name]:8.1f} ms (median of {runs}, range {spread}), peak {peaks[name]:6.1f} MB")
    print(f"file {size_mb:.1f} MB; memory bound for ours: {1.5 * size_mb + 32:.1f} MB")
    for name, _ in commands[1:]:
        print(f"ratio {name} / {floor}: {medians[name] / medians[floor]:.2f}")
    for name, _ in commands[2:]:
        print(f"ratio {ours} / {name}: {medians[ours] / medians[name]:.2f}")


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2], sys.argv[3:])
