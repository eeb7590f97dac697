#!/usr/bin/env python3
"""Compares the listener with its floor over several process runs of listener_bench.

Each run is one process started with --benchmark_enable_random_interleaving
--benchmark_repetitions=N --benchmark_out=<file> --benchmark_out_format=json. Per run and case
(connections, KiB): the median rate of the path's repetitions over the median of the floor's; over
the runs: the median of those ratios and their range. CPU seconds per GB (process user + system,
and the receiving thread's) are medians over all repetitions. Usage:
    compare-runs.py [--floor BM_RawLoopbackRead] run1.json run2.json ...
(--floor compares the path with another of the program's benchmarks than BM_PageFloor.)
"""
import collections
import json
import re
import statistics
import sys

PATH = "BM_ListenerPages"
FLOOR = "BM_PageFloor"
NAME = re.compile(r"(BM_\w+)/connections:(\d+)/KiB:(\d+)")


def load(file):
    cases = collections.defaultdict(list)
    for result in json.load(open(file))["benchmarks"]:
        match = NAME.match(result["name"])
        if match and result.get("run_type") == "iteration":
            cases[(match.group(1), int(match.group(2)), int(match.group(3)))].append(result)
    return cases


def main(files):
    runs = [load(file) for file in files]
    keys = sorted({(c, k) for run in runs for (_, c, k) in run})
    median = statistics.median
    print("conns   KiB   ratio median (range)    path GB/s  floor GB/s   CPU s/GB: path usr+sys (rx)   floor usr+sys (rx)   runs")
    for connections, kib in keys:
        ratios, cpu = [], {PATH: collections.defaultdict(list), FLOOR: collections.defaultdict(list)}
        rates = {PATH: [], FLOOR: []}
        for run in runs:
            path, floor = run.get((PATH, connections, kib)), run.get((FLOOR, connections, kib))
            if not path or not floor:
                continue
            for name, results in ((PATH, path), (FLOOR, floor)):
                rates[name].append(median(r["bytes_per_second"] for r in results))
                for r in results:
                    for counter in ("usr/GB", "sys/GB", "rx/GB"):
                        cpu[name][counter].append(r[counter])
            ratios.append(rates[PATH][-1] / rates[FLOOR][-1])
        if not ratios:
            continue
        usage = {n: "%.2f+%.2f (%.2f)" % tuple(median(cpu[n][c]) for c in ("usr/GB", "sys/GB", "rx/GB")) for n in cpu}
        print("%5d %5d   %.2fx (%.2f-%.2f)      %9.2f  %10.2f   %27s   %18s   %4d" % (
            connections, kib, median(ratios), min(ratios), max(ratios), median(rates[PATH]) / 1e9,
            median(rates[FLOOR]) / 1e9, usage[PATH], usage[FLOOR], len(ratios)))
        print("             per run: " + " ".join("%.2f" % r for r in ratios))


if __name__ == "__main__":
    arguments = sys.argv[1:]
    if arguments[:1] == ["--floor"]:
        FLOOR = arguments[1]
        arguments = arguments[2:]
    main(arguments)
