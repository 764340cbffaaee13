#!/usr/bin/env python3
"""Exp and Log of TBigFloat beside Python's decimal at the same precisions.

Runs bench_logexp (path as the first argument, default build/dev/bench/
bench_logexp) with --benchmark_format=json, times decimal's exp and ln on the
same arguments with timeit, and prints the times and their ratio
(library / Python: below 1 means the library is faster).
"""
import json
import subprocess
import sys
import timeit
from decimal import Context, Decimal

# The arguments bench/logexp_bench.cpp uses.
ARGUMENTS = {"Exp": Decimal("1.2345678901234567"), "Log": Decimal("12345.678")}


def python_seconds(op, digits):
    ctx = Context(prec=digits)
    x = ARGUMENTS[op]
    call = (lambda: ctx.exp(x)) if op == "Exp" else (lambda: ctx.ln(x))
    number = 1
    while timeit.timeit(call, number=number) < 0.2:
        number *= 2
    return min(timeit.repeat(call, number=number, repeat=5)) / number


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else "build/dev/bench/bench_logexp"
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_filter=BM_(Exp|Log)/",
                          "--benchmark_min_time=0.5"], capture_output=True, text=True, check=True)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    print(f"{'function':10}{'digits':>8}{'library ms':>14}{'decimal ms':>14}{'ratio':>8}")
    for b in json.loads(out.stdout)["benchmarks"]:
        op, digits = b["name"].removeprefix("BM_").split("/")
        ours = b["real_time"] * scale[b["time_unit"]]
        theirs = python_seconds(op, int(digits))
        print(f"{op:10}{digits:>8}{ours * 1e3:14.3f}{theirs * 1e3:14.3f}{ours / theirs:8.2f}")


if __name__ == "__main__":
    main()
