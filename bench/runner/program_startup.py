#!/usr/bin/python3
"""Whole-process start to the first painted window: the shipped program, the shell alone and the
bare windows they are held against, in interleaved rounds, with the ratios of the medians.

The program runs as scripts/run-demo starts it: against the stand-in back end with its demo data
on a free loopback port, so that the start-up API-level request is answered. Every program ends
right after the first paint of its first window through a preloaded hook (first_paint_preload.so),
the same for all of them, so the shipped program is timed unchanged. It runs a second time with
libcurl preloaded, as it started when it was linked with libcurl. All run offscreen.

    bench/runner/program_startup.py [--rounds N] [--warmup N] [--release DIR] [--bench DIR]

--release is the release build (the program and the stand-in), --bench the bench build (the bare
window, shell_startup_bench and the hook). Each ratio is the ratio of the medians, then the median
and middle half of the ratios round by round, then the ratio of the fastest runs (on a busy
machine the least disturbed). Exits with 1 when a program fails or never paints.
"""

import argparse
import os
import pathlib
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
RUN_LIMIT_S = 60  # a safety net only: a program that never paints is a failure, not a slow run


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=30, help="counted runs of each program")
    parser.add_argument("--warmup", type=int, default=3, help="rounds run first and not counted")
    parser.add_argument("--release", type=pathlib.Path, default=ROOT / "build/release")
    parser.add_argument("--bench", type=pathlib.Path, default=ROOT / "build/bench")
    return parser.parse_args()


def need(path):
    if not path.exists():
        sys.exit(f"program_startup: {path} is missing; build the release and bench presets")
    return str(path)


def start_stand_in(sim, state):
    port_file = state / "port"
    process = subprocess.Popen(
        [sim, "--demo", "--db", str(state / "korvel.sqlite"), "--port", "0", "--port-file", str(port_file)],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if port_file.exists() and port_file.read_text().strip():
            return process, port_file.read_text().strip()
        if process.poll() is not None:
            sys.exit("program_startup: the stand-in back end did not start")
        time.sleep(0.05)
    process.kill()
    sys.exit("program_startup: the stand-in back end did not report its port")


def run_once(command, env, cwd):
    begin = time.perf_counter_ns()
    try:
        done = subprocess.run(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=RUN_LIMIT_S)
    except subprocess.TimeoutExpired:
        sys.exit(f"program_startup: {command[0]} did not paint within {RUN_LIMIT_S} s")
    elapsed = (time.perf_counter_ns() - begin) / 1e6
    if done.returncode != 0:
        sys.exit(f"program_startup: {command[0]} ended with {done.returncode}:\n{done.stderr.decode(errors='replace')}")
    return elapsed


def main():
    args = parse_args()
    program = need(args.release / "src/app/main/norvo_order_limits")
    sim = need(args.release / "tools/korvel_sim/korvel_sim")
    bare = need(args.bench / "bench/runner/bare_window_bench")
    shell = need(args.bench / "bench/runner/shell_startup_bench")
    hook = need(args.bench / "bench/runner/first_paint_preload.so")

    state = pathlib.Path(tempfile.mkdtemp(prefix="program-startup."))
    sim_process = None
    try:
        (state / "runtime").mkdir(mode=0o700)
        (state / "config").mkdir()
        sim_process, port = start_stand_in(sim, state)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LD_PRELOAD=hook,
                   XDG_CONFIG_HOME=str(state / "config"), XDG_RUNTIME_DIR=str(state / "runtime"))
        program_command = [program, "--rest", f"http://127.0.0.1:{port}", "--socket", f"ws://127.0.0.1:{port}/stomp"]
        # The same program with libcurl and its libraries loaded before main, as when it was linked
        # with libcurl: what loading it at the first request saves.
        curl_at_start = dict(env, LD_PRELOAD=f"{hook}:libcurl.so.4")
        programs = {
            "program": (program_command, env),
            "curl at start": (program_command, curl_at_start),
            "shell": ([shell], env),
            "bare + label": ([bare, "--label"], env),
            "bare": ([bare], env),
        }
        times = {name: [] for name in programs}
        load_before = os.getloadavg()
        for round_index in range(args.warmup + args.rounds):
            # A new order each round, so that no program always follows the same one.
            names = list(programs)
            shift = round_index % len(names)
            for name in names[shift:] + names[:shift]:
                command, command_env = programs[name]
                elapsed = run_once(command, command_env, state)
                if round_index >= args.warmup:
                    times[name].append(elapsed)
        load_after = os.getloadavg()
    finally:
        if sim_process is not None:
            sim_process.send_signal(signal.SIGTERM)
            try:
                sim_process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                sim_process.kill()
        shutil.rmtree(state, ignore_errors=True)

    def pair_ratios(a, b):
        return sorted(x / y for x, y in zip(times[a], times[b]))

    print(f"whole processes to the first painted window, offscreen, {args.rounds} rounds "
          f"(+{args.warmup} not counted), load average {load_before[0]:.1f} before, {load_after[0]:.1f} after")
    print(f"{'program':<14} {'median ms':>9} {'min':>7} {'max':>7}")
    for name, values in times.items():
        print(f"{name:<14} {statistics.median(values):9.1f} {min(values):7.1f} {max(values):7.1f}")
    for a, b in (("program", "bare + label"), ("curl at start", "bare + label"), ("program", "curl at start"),
                 ("shell", "bare + label"), ("shell", "bare")):
        ratios = pair_ratios(a, b)
        quartiles = statistics.quantiles(ratios, n=4)
        print(f"ratio {a} / {b}: {statistics.median(times[a]) / statistics.median(times[b]):.2f} "
              f"(rounds: median {statistics.median(ratios):.2f}, middle half {quartiles[0]:.2f} to {quartiles[2]:.2f}; "
              f"best runs {min(times[a]) / min(times[b]):.2f})")


if __name__ == "__main__":
    main()
