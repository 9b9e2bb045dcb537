#!/usr/bin/env python3
"""Start-up under Xvfb: a bare Qt Widgets window against the desktop program, their runs
taking turns, each timed from exec to its window's first frame by the start-up trace
(TALLYLINE_STARTUP_TRACE, set to the launch time). Prints the medians, their ratio and
the desktop program's trace at its median run.

usage: startup_benchmark.py RUNS BARE_WINDOW TALLYDESK   (DISPLAY must name the X server)
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program):
    with tempfile.TemporaryDirectory() as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, "config"),
                           QT_QPA_PLATFORM="xcb", DBUS_SESSION_BUS_ADDRESS="disabled:")
        # Taken just before the exec, on the clock the trace reads.
        environment["TALLYLINE_STARTUP_TRACE"] = str(time.monotonic_ns())
        process = subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        steps = []
        deadline = time.monotonic() + 30
        for line in process.stderr:
            if line.startswith("startup-trace "):
                _, ms, step = line.rstrip("\n").split(" ", 2)
                steps.append((float(ms), step))
                if step == "first frame":
                    break
            if time.monotonic() > deadline:
                break
        process.kill()
        process.wait()
        if not steps or steps[-1][1] != "first frame":
            sys.exit(f"{program}: no first frame")
        return steps


def main(runs, bare, desk):
    bare_runs, desk_runs = [], []
    run_once(bare)  # the first start of a session loads fonts' caches and libraries from disk
    run_once(desk)
    for _ in range(runs):
        bare_runs.append(run_once(bare))
        desk_runs.append(run_once(desk))
    bare_times = sorted(steps[-1][0] for steps in bare_runs)
    desk_sorted = sorted(desk_runs, key=lambda steps: steps[-1][0])
    bare_median = statistics.median(bare_times)
    desk_median = statistics.median(steps[-1][0] for steps in desk_runs)
    print(f"bare QApplication + QWidget::show(): {bare_median:.1f} ms (median of {runs}, range {bare_times[0]:.0f}-{bare_times[-1]:.0f})")
    print(f"tallydesk to its first frame:        {desk_median:.1f} ms (median of {runs}, range "
          f"{desk_sorted[0][-1][0]:.0f}-{desk_sorted[-1][-1][0]:.0f})")
    print(f"start-up ratio: {desk_median / bare_median:.2f}")
    print("tallydesk's trace at its median run (ms since exec, step):")
    for ms, step in desk_sorted[len(desk_sorted) // 2]:
        print(f"  {ms:7.1f}  {step}")


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2], sys.argv[3])
