#!/usr/bin/env python3
"""Times big-float products, quotients and square roots beside Python's decimal.

Usage: farith_compare.py <path of bench_farith> [extra benchmark arguments]

Runs the Google Benchmark program with JSON output, times the same operations
of Python's decimal module with timeit at the same precision (operands of that
many digits, a few of them before the point), and prints the ratio ours/decimal
for 100, 1000 and 10000 digits with the targets at 1000 digits:
multiply faster than decimal, divide within 2x, square root within 3x.
Both sides are timed in processor time, so that other load on the machine
does not count.
"""
import json
import random
import subprocess
import sys
import time
import timeit
from decimal import Decimal, Context

SIZES = (100, 1000, 10000)
# benchmark name -> (decimal operation, target ratio at 1000 digits or None)
OPS = {
    "BM_Mult": ("multiply", 1.0),
    "BM_MultRounded": ("multiply", None),
    "BM_Divide": ("divide", 2.0),
    "BM_Sqrt": ("sqrt", 3.0),
}


def operand(rng, digits, exponent):
    """digits random non-zero digits, `exponent` of them before the point."""
    return Decimal((0, tuple(rng.randint(1, 9) for _ in range(digits)), exponent - digits))


def python_time(op, digits):
    rng = random.Random(digits)
    ctx = Context(prec=digits, Emax=10**6, Emin=-10**6)
    a = operand(rng, digits, 3)
    b = operand(rng, digits, -2)
    fn = {
        "multiply": lambda: ctx.multiply(a, b),
        "divide": lambda: ctx.divide(a, b),
        "sqrt": lambda: ctx.sqrt(a),
    }[op]
    timer = timeit.Timer(fn, timer=time.process_time)
    number, _ = timer.autorange()
    best = min(timer.repeat(repeat=5, number=number)) / number
    return best * 1e6  # microseconds


def ours(bench, extra):
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_filter=BM_(Mult|MultRounded|Divide|Sqrt)/"]
                         + extra, capture_output=True, text=True, check=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue  # aggregates of repetitions: the best repetition is kept below
        name, size = b["name"].split("/")[:2]
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
        key = (name, int(size))
        times[key] = min(times.get(key, float("inf")), b["cpu_time"] * scale)
    return times


def main():
    bench = sys.argv[1]
    times = ours(bench, sys.argv[2:])
    missed = []
    print("%-16s %7s %14s %14s %8s" % ("operation", "digits", "ours (us)", "decimal (us)", "ratio"))
    for name, (op, target) in OPS.items():
        for digits in SIZES:
            mine = times[(name, digits)]
            py = python_time(op, digits)
            ratio = mine / py
            note = ""
            if target is not None and digits == 1000:
                note = "  target < %.0fx: %s" % (target, "met" if ratio < target else "MISSED")
                if ratio >= target:
                    missed.append(name)
            print("%-16s %7d %14.2f %14.2f %8.2f%s" % (name, digits, mine, py, ratio, note))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
