"""Runs commands as whole processes and prints what they took.

    measure.py RUNS COMMAND [ARG...]
        prints "seconds kilobytes": the median wall time (steady clock, from just before the start
        to the child's exit) and the largest peak resident memory of the runs (the child's own
        rusage from wait4, so other processes never count).
    measure.py --pair RUNS COMMAND_A... -- COMMAND_B...
        runs A and B in turn (A B A B ..., after one warm-up run of each) and prints
        "a_seconds a_kilobytes b_seconds b_kilobytes ratio": the medians and peaks as above, and
        the median of the pairwise ratios A/B of wall time, which holds when the machine's speed
        drifts during the measurement.
Output of the commands is discarded; a failing run prints its error and "nan" for every figure."""
import os
import statistics
import subprocess
import sys
import tempfile
import time


class Failed(Exception):
    pass


def run_once(command):
    """Wall seconds and peak kilobytes of one run."""
    with tempfile.TemporaryFile() as errors:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors)
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            errors.seek(0)
            sys.stderr.write(errors.read().decode(errors="replace"))
            raise Failed()
    return elapsed, usage.ru_maxrss  # kilobytes on Linux


def single(runs, command):
    times, peaks = [], []
    for _ in range(runs):
        elapsed, peak = run_once(command)
        times.append(elapsed)
        peaks.append(peak)
    print(f"{statistics.median(times):.4f} {max(peaks)}")


def pair(runs, a, b):
    run_once(a)
    run_once(b)
    a_times, b_times, a_peaks, b_peaks, ratios = [], [], [], [], []
    for _ in range(runs):
        a_time, a_peak = run_once(a)
        b_time, b_peak = run_once(b)
        a_times.append(a_time)
        b_times.append(b_time)
        a_peaks.append(a_peak)
        b_peaks.append(b_peak)
        ratios.append(a_time / b_time)
    print(f"{statistics.median(a_times):.4f} {max(a_peaks)} {statistics.median(b_times):.4f} {max(b_peaks)} "
          f"{statistics.median(ratios):.4f}")


def main():
    try:
        if sys.argv[1] == "--pair":
            runs = int(sys.argv[2])
            rest = sys.argv[3:]
            split = rest.index("--")
            pair(runs, rest[:split], rest[split + 1:])
        else:
            single(int(sys.argv[1]), sys.argv[2:])
    except Failed:
        print("nan nan nan nan nan" if sys.argv[1] == "--pair" else "nan nan")


if __name__ == "__main__":
    main()
