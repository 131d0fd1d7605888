"""Runs a command several times and prints "seconds kilobytes": the median wall time (steady
clock, from just before the start to the child's exit) and the largest peak resident memory of
the runs (the child's own rusage from wait4, so other processes never count).
    measure.py RUNS COMMAND [ARG...]
Output of the command is discarded; a failing run prints its error and "nan nan"."""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    runs = int(sys.argv[1])
    command = sys.argv[2:]
    times, peaks = [], []
    for _ in range(runs):
        with tempfile.TemporaryFile() as errors:
            start = time.perf_counter()
            child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors)
            _, status, usage = os.wait4(child.pid, 0)
            elapsed = time.perf_counter() - start
            child.returncode = os.waitstatus_to_exitcode(status)
            if child.returncode != 0:
                errors.seek(0)
                sys.stderr.write(errors.read().decode(errors="replace"))
                print("nan nan")
                return
        times.append(elapsed)
        peaks.append(usage.ru_maxrss)  # kilobytes on Linux
    print(f"{statistics.median(times):.4f} {max(peaks)}")


if __name__ == "__main__":
    main()
