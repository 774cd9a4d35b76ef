#!/usr/bin/env python3
"""Times whole processes against a baseline process, the way a user waits
for them: start-up, reading and exit included. The commands run in turn
(baseline, then each measured one, then the baseline again, ...) so that a
busy machine slows them alike; the figures are medians.

usage: process_ratio.py RUNS BASELINE_LABEL BASELINE_CMD LABEL CMD [LABEL CMD ...]

Each command is a shell command (run by `sh -c`). A measured command may be
compared with another one instead of the baseline by giving its label as
"LABEL/OTHER_LABEL". Prints, for each command, the median wall time, its
spread, the median processor time (user and system) and the median peak memory of the process and its children, then the
ratio of the medians. Exits with 1 when a command fails.
"""
import os
import statistics
import subprocess
import sys
import time


def run_once(command):
    start = time.perf_counter()
    process = subprocess.Popen(["sh", "-c", command], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000.0
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit("failed (exit %d): %s" % (process.returncode, command))
    cpu = (usage.ru_utime + usage.ru_stime) * 1000.0
    return elapsed, cpu, usage.ru_maxrss / 1024.0  # kilobytes on Linux


def main():
    args = sys.argv[1:]
    if len(args) < 5 or len(args) % 2 == 0:
        sys.exit(__doc__)
    runs = int(args[0])
    commands = [(args[i], args[i + 1]) for i in range(1, len(args), 2)]
    times = {label: [] for label, _ in commands}
    cpus = {label: [] for label, _ in commands}
    peaks = {label: [] for label, _ in commands}
    load_before = os.getloadavg()[0]
    for label, command in commands:  # warm the page cache, not counted
        run_once(command)
    for _ in range(runs):
        for label, command in commands:
            elapsed, cpu, peak = run_once(command)
            times[label].append(elapsed)
            cpus[label].append(cpu)
            peaks[label].append(peak)
    load_after = os.getloadavg()[0]

    median = {label: statistics.median(values) for label, values in times.items()}
    print("runs: %d alternating, load average %.1f before, %.1f after (2 cores)" % (runs, load_before, load_after))
    for label, _ in commands:
        print("%-24s median %5.0f ms (%4.0f-%4.0f), processor %5.0f ms, peak %4.0f MB" % (
            label.split("/")[0], median[label], min(times[label]), max(times[label]),
            statistics.median(cpus[label]), statistics.median(peaks[label])))
    baseline = commands[0][0]
    for label, _ in commands[1:]:
        name, _, against = label.partition("/")
        against = against or baseline
        base = next(m for l, m in median.items() if l.split("/")[0] == against)
        print("ratio %s / %s: %.2f" % (name, against, median[label] / base))


if __name__ == "__main__":
    main()
