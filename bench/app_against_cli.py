#!/usr/bin/env python3
"""The app's Analyze on one file (app_benchmark: pick, press, results drawn, offscreen)
against `tallyline analyze FILE --json` as a whole process, their runs taking turns.
Prints medians, the ratio, the longest UI-thread stall of all runs with the most CPU time
the UI thread spent within one stall (the rest of a stall is time it waited for a core on
a busy machine), and whether the busy indicator showed while the file loaded.

usage: app_against_cli.py RUNS FILE APP_BENCHMARK TALLYLINE
"""

import os
import statistics
import subprocess
import sys
import time


def main(runs, path, app, cli):
    app_times, cli_times, stalls, busy, progress = [], [], [], [], set()
    for _ in range(runs):
        line = subprocess.run([app, path], check=True, capture_output=True, text=True).stdout.split()
        app_times.append(float(line[line.index("app") + 1]))
        stalls.append(float(line[line.index("stall") + 1]))
        busy.append(float(line[line.index("busy") + 1]))
        progress.add(" ".join(line[line.index("progress") + 1:]))
        start = time.perf_counter()
        subprocess.run([cli, "analyze", path, "--json"], check=True, stdout=subprocess.DEVNULL)
        cli_times.append((time.perf_counter() - start) * 1000)
    app_median, cli_median = statistics.median(app_times), statistics.median(cli_times)
    print(f"app, Analyze to results drawn: {app_median:.0f} ms (median of {runs}, range {min(app_times):.0f}-{max(app_times):.0f})")
    print(f"tallyline analyze --json:      {cli_median:.0f} ms (median of {runs}, range {min(cli_times):.0f}-{max(cli_times):.0f})")
    print(f"ratio app / command line: {app_median / cli_median:.2f}")
    print(f"peak UI-thread stall (longest of {runs} runs): {max(stalls):.0f} ms, of which the UI thread ran at most "
          f"{max(busy):.0f} ms (median run's longest: {statistics.median(stalls):.0f} ms); "
          f"busy indicator while loading: {', '.join(sorted(progress))}")


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4])
