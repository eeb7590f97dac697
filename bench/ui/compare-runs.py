#!/usr/bin/env python3
"""Compares the window side with the toolkit's own calls over several process runs of
ui_window_side_bench.

Each run is one process started with --benchmark_enable_random_interleaving
--benchmark_repetitions=N --benchmark_out=<file> --benchmark_out_format=json (pinned with taskset
and QT_QPA_PLATFORM=offscreen). Per run: the median time of the path's repetitions over the median
of its floor's, for wall time and for the GUI thread's CPU time (the benchmark thread's); over the
runs: the median of those ratios, their range and each run's. Usage:
    compare-runs.py run1.json run2.json ...
"""
import collections
import json
import statistics
import sys

PAIRS = (("post", "BM_PostThroughWindowSide", "BM_PostEventBare"),
         ("send", "BM_SendThroughWindowSide", "BM_BlockingInvokeMethod"))
MESSAGES = 1000  # per iteration


def load(file):
    times = {"real_time": collections.defaultdict(list), "cpu_time": collections.defaultdict(list)}
    for result in json.load(open(file))["benchmarks"]:
        if result.get("run_type") == "iteration":
            for kind, by_name in times.items():
                by_name[result["run_name"].split("/")[0]].append(result[kind])
    return times


def main(files):
    runs = [load(file) for file in files]
    median = statistics.median
    print("case  time       ratio median (range)   path us/msg  floor us/msg  runs   per run")
    for label, path, floor in PAIRS:
        for kind in ("real_time", "cpu_time"):
            pairs = [(median(run[kind][path]), median(run[kind][floor]))
                     for run in runs if run[kind][path] and run[kind][floor]]
            if not pairs:
                continue
            ratios = [p / f for p, f in pairs]
            print("%-5s %-9s  %.2fx (%.2f-%.2f)      %11.2f  %12.2f  %4d   %s" % (
                label, kind, median(ratios), min(ratios), max(ratios),
                median(p for p, _ in pairs) / MESSAGES, median(f for _, f in pairs) / MESSAGES,
                len(ratios), " ".join("%.2f" % r for r in ratios)))


if __name__ == "__main__":
    main(sys.argv[1:])
